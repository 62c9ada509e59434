/*
 * Drives the sample's screens: level buttons, HUD, progress bar and popups. Components that the
 * states look up enter the provider's registry in Awake and leave it in OnDestroy. Clicks travel
 * outwards either as events through the registry's dispatcher or, in the result popup, through the
 * callbacks set on it. Listeners are added in OnEnable and removed in OnDisable, and the classes
 * made to be cloned remap their references so that a copy works on its own children.
 */
#include "game/flow/sample/sample_screens.h"

#include <algorithm>
#include <memory>

#include "engine/core/errors.h"
#include "engine/scene/scene_object.h"
#include "framework/services/events/event_dispatcher.h"
#include "game/flow/sample/sample_names.h"

namespace Charadix::Sample {

// A missing provider is an error, but a provider without a registry is not: the component then
// stays unregistered, and nothing tries again later.
void SelfRegistered::Awake() {
    if (!componentProvider) throw Engine::ArgumentNullException("componentProvider");
    if (Tavrix::GameComponents* r = registry()) {
        RegisterSelf(*r);
        registered_ = true;
    }
}

// Only a component that did register takes itself out. The registry is asked for afresh, as it may
// already be gone at shutdown, and then there is nothing to undo.
void SelfRegistered::OnDestroy() {
    if (!registered_) return;
    registered_ = false;
    if (Tavrix::GameComponents* r = registry()) UnregisterSelf(*r);
}

Tavrix::GameComponents* SelfRegistered::registry() const {
    return componentProvider ? componentProvider->components() : nullptr;
}

// The value is clamped before it is stored, so value() stays within 0 and 1: with a width of 480,
// 0.25 gives a fill of 120 and 1.5 gives 480. The fill's height is left alone, and without a fill
// the value is still kept.
void SampleProgressBar::SetValue(float value) {
    value_ = std::clamp(value, 0.0f, 1.0f);
    if (!fill) return;
    Engine::Vector2 size = fill->sizeDelta();
    fill->setSizeDelta(Engine::Vector2(width * value_, size.y));
}

// Without the remap, a copied bar would go on resizing the fill of the bar it was copied from.
void SampleProgressBar::RemapReferences(const Engine::CloneMap& map) {
    Engine::Behaviour::RemapReferences(map);
    fill = map.Remap(fill);
}

// The registry pointer is borrowed, so the registry has to outlive the button's clicks. Null is
// allowed and makes clicks do nothing.
void LevelSelectorButton::Init(Tavrix::GameComponents* registry, int index) {
    components = registry;
    levelIndex = index;
}

void LevelSelectorButton::UpdateView() {
    if (levelNumberText) levelNumberText->setText(std::to_string(levelIndex + 1));
}

void LevelSelectorButton::OnClick() {
    if (!components) return;
    // The event carries the index from 0, not the number on the label: the button showing 3 sends
    // 2.
    auto event = std::make_shared<LevelSelectorEvent>(levelIndex);
    components->Get<Tavrix::IEventDispatcher>().Dispatch(event);
}

// The listener is identified by object and method, so OnDisable must name the same pair to take it
// off again.
void LevelSelectorButton::OnEnable() {
    if (button) button->onClick().AddListener({this, &LevelSelectorButton::OnClick});
}

void LevelSelectorButton::OnDisable() {
    if (button) button->onClick().RemoveListener({this, &LevelSelectorButton::OnClick});
}

// Unmapped, every copy would write its number on the template's label and listen to the template's
// button.
void LevelSelectorButton::RemapReferences(const Engine::CloneMap& map) {
    Engine::Behaviour::RemapReferences(map);
    levelNumberText = map.Remap(levelNumberText);
    button = map.Remap(button);
}

// The template and the list must be set before the first call, since later calls return at once. A
// count of 0 makes no buttons.
void LevelSelectorManager::InitLevels(int count) {
    if (initied) return;
    initied = true;
    if (!buttonTemplate || !scrollListContent) return;
    for (int i = 0; i < count; ++i) {
        Engine::SceneObject* copy = Engine::SceneObject::Instantiate(buttonTemplate->sceneObject(),
                                                                     scrollListContent.get());
        copy->setName("Level " + std::to_string(i + 1));
        // The copy is inactive like its template. Switching it on runs OnEnable, which connects
        // the click to the copy's own, already remapped button.
        copy->SetActive(true);
        auto* levelButton = copy->GetComponent<LevelSelectorButton>();
        levelButton->Init(registry(), i);
        levelButton->UpdateView();
    }
}

void GameplayHUD::Init(int levelIndex) {
    if (levelNumber) levelNumber->setText("LEVEL " + std::to_string(levelIndex + 1));
}

// Each label is optional and a missing one is skipped. Text and colour are set for both outcomes,
// so nothing of an earlier result remains.
void SampleResultPopup::Init(bool isWon, int winCount, int loosesCount) {
    if (messageText) {
        messageText->setText(isWon ? "YOU WON!" : "YOU LOST!");
        messageText->setColor(isWon ? kWonColor : kLostColor);
    }
    if (winsCountText) winsCountText->setText("WINS: " + std::to_string(winCount));
    if (loosesCountText) loosesCountText->setText("LOOSES: " + std::to_string(loosesCount));
}

// The callback runs before Close, so it still gets an open popup.
void SampleResultPopup::OnFinishClicked() {
    if (onFinish.value()) onFinish.value()(this);
    Close();
}

void SampleResultPopup::OnRestartClicked() {
    if (onRestart.value()) onRestart.value()(this);
    Close();
}

void SampleResultPopup::OnQueued() {
    Tavrix::Popup::OnQueued();
    // A copy made at the scene's root keeps its template's place; in the
    // container it covers the container whole.
    if (auto* rect = GetComponent<Engine::RectTransform>()) {
        rect->setAnchorMin(Engine::Vector2(0, 0));
        rect->setAnchorMax(Engine::Vector2(1, 1));
        rect->setPivot(Engine::Vector2(0.5f, 0.5f));
        // With the anchors at the container's corners, zero offsets leave no margin on any side,
        // whatever size the container has.
        rect->setOffsetMin(Engine::Vector2(0, 0));
        rect->setOffsetMax(Engine::Vector2(0, 0));
    }
}

void SampleResultPopup::OnEnable() {
    Tavrix::Popup::OnEnable();
    if (finishButton) finishButton->onClick().AddListener({this, &SampleResultPopup::OnFinishClicked});
    if (restartButton)
        restartButton->onClick().AddListener({this, &SampleResultPopup::OnRestartClicked});
}

// The reverse order of OnEnable: the popup's own listeners go first, the base class last.
void SampleResultPopup::OnDisable() {
    if (finishButton)
        finishButton->onClick().RemoveListener({this, &SampleResultPopup::OnFinishClicked});
    if (restartButton)
        restartButton->onClick().RemoveListener({this, &SampleResultPopup::OnRestartClicked});
    Tavrix::Popup::OnDisable();
}

void SampleResultPopup::RemapReferences(const Engine::CloneMap& map) {
    Tavrix::Popup::RemapReferences(map);
    finishButton = map.Remap(finishButton);
    restartButton = map.Remap(restartButton);
    messageText = map.Remap(messageText);
    winsCountText = map.Remap(winsCountText);
    loosesCountText = map.Remap(loosesCountText);
}

// Both services are looked up once, here. One that is registered later isn't noticed, and without
// a dispatcher the play button does nothing.
void LevelInfoPopup::Awake() {
    Tavrix::Popup::Awake();
    if (Tavrix::GameComponents* registry = componentsProvider ? componentsProvider->components() : nullptr) {
        dispatcher_ = registry->TryGet<Tavrix::IEventDispatcher>();
        sessionData_ = registry->TryGet<SessionData>();
    }
}

void LevelInfoPopup::OnPlayClicked() {
    if (dispatcher_) dispatcher_->Dispatch(std::make_shared<Tavrix::Event>(BaseEvents::GoToGameplay));
}

void LevelInfoPopup::OnEnable() {
    Tavrix::Popup::OnEnable();
    if (closeButton) closeButton->onClick().AddListener({this, &LevelInfoPopup::OnCloseClicked});
    if (playButton) playButton->onClick().AddListener({this, &LevelInfoPopup::OnPlayClicked});
}

void LevelInfoPopup::OnDisable() {
    if (closeButton) closeButton->onClick().RemoveListener({this, &LevelInfoPopup::OnCloseClicked});
    if (playButton) playButton->onClick().RemoveListener({this, &LevelInfoPopup::OnPlayClicked});
    Tavrix::Popup::OnDisable();
}

// The provider is not remapped: it is a shared asset and not a child of the popup, so copies go on
// using the same one.
void LevelInfoPopup::RemapReferences(const Engine::CloneMap& map) {
    Tavrix::Popup::RemapReferences(map);
    closeButton = map.Remap(closeButton);
    playButton = map.Remap(playButton);
    levelNumberText = map.Remap(levelNumberText);
}

// The gameplay scene files its template under this string. A value without a case falls back to
// its number, so 3 would give "3".
std::string PopupName(PopupNames name) {
    switch (name) {
        case PopupNames::SampleResultPopup:
            return "SampleResultPopup";
    }
    return std::to_string(static_cast<int>(name));
}

}  // namespace Charadix::Sample
