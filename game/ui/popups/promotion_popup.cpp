/*
 * Shows a promotion whose pictures are fetched from the network, and turns presses into campaign
 * reports and callbacks. Init takes the message, decides which buttons exist and starts the
 * downloads; each picture replaces its placeholder as it arrives, and OnQueueComplete announces
 * that the popup is ready. Show then fills in the language's texts and hands the popup to the
 * manager. Clicks and keys end in the same three handlers, which go through PressButton to
 * CheckAction. One numbering runs through it all: 0 is the flyer, 1 is OK and 2 is cancel, for
 * message buttons, focus and rings alike.
 */
#include "game/ui/popups/promotion_popup.h"

#include <algorithm>
#include <cmath>

#include "engine/localization/localization.h"
#include "engine/math/animation_curve.h"
#include "engine/os/url_escape.h"
#include "engine/scene/scene_object.h"
#include "engine/system/input.h"
#include "engine/telemetry/engagement.h"
#include "framework/presentation/images/advanced_texture.h"
#include "framework/presentation/popups/popup_manager.h"
#include "framework/presentation/tweens/transform_tweens.h"
#include "framework/presentation/tweens/tween_group.h"
#include "framework/presentation/tweens/ui_tweens.h"
#include "framework/services/commands/parallel_command_queue.h"
#include "framework/sound/sound_manager.h"
#include "game/common/components_provider.h"
#include "game/common/popup_list.h"
#include "game/content/assets/asset_downloading_manager.h"
#include "game/content/assets/load_remote_texture_command.h"
#include "game/content/locale/language_util.h"
#include "game/content/remote/game_statics.h"
#include "game/content/sound/sound_id.h"
#include "game/ui/look/build.h"
#include "game/ui/popups/popup_texts.h"

namespace Charadix {

using Engine::Input;
using Engine::KeyCode;
using Engine::Vector2;
using Engine::Vector3;
using Engine::Telemetry::EngagementActionType;
using Engine::Telemetry::EngagementButton;
using Engine::Telemetry::EngagementMessagePtr;
using TexturePtr = std::shared_ptr<Tavrix::AdvancedTexture>;

namespace {

std::string ShownLanguage() {
    return LanguageUtil::GetLanguageCode(Engine::Localization::LocalizationSettings::SelectedLocale());
}

}  // namespace

// --- addresses ---

std::string PromotionPopup::PathSegment(const std::string& name) {
    // Makes a name fit for one step of a URL path. "Deal 1+1" is first escaped as "Deal+1%2B1",
    // and then its remaining plus, which stands for the space, becomes "%20": "Deal%201%2B1".
    std::string escaped = Engine::Url::EscapeQueryValue(name);
    // A query's space is "+"; a path's is "%20" (a "+" of the name was escaped already).
    std::string out;
    for (char c : escaped) {
        if (c == '+')
            out += "%20";
        else
            out += c;
    }
    // The unreserved set keeps dots: "." and ".." would be folder steps.
    if (out == "." || out == "..") {
        std::string dots;
        for (std::size_t i = 0; i < out.size(); ++i) dots += "%2E";
        return dots;
    }
    return out;
}

std::string PromotionPopup::Address(const char* file) const {
    // Only popupName is escaped; env and file go in as they are. No slash is added between the
    // base address and env.
    return GameStatics::PROMO_POPUP_ASSETS_URL() + env + "/" + PathSegment(popupName) + "/" + file;
}

// --- set-up ---

Tavrix::SFX::SoundManager* PromotionPopup::Sounds() {
    // Looked up on first need and kept. If the registry isn't there yet, the next call tries
    // again, so callers have to test the result for null.
    if (!soundManager_.value())
        if (Tavrix::GameComponents* registry =
                componentsProvider ? componentsProvider->components() : nullptr)
            soundManager_ = registry->TryGet<Tavrix::SFX::SoundManager>();
    return soundManager_.value().get();
}

void PromotionPopup::Init(EngagementMessagePtr message) {
    message_ = std::move(message);
    // Read from message_, because the argument was just moved from. The name has to be set before
    // the pushes below, as Address builds the picture URLs from it.
    popupName = message_ ? message_->name : std::string();
    Sounds();

    auto queue = std::make_shared<Tavrix::ParallelCommandQueue>(3);
    queue_ = queue;
    std::size_t buttonCount = 3;
    // The count includes the flyer: 1 means the flyer alone, 2 adds OK and 3 adds cancel. Without
    // a message or a format it stays at 3. A button that isn't wanted is hidden and its picture
    // not fetched.
    if (message_ && !message_->formats.empty()) buttonCount = message_->formats.front().buttons.size();

    auto push = [&](std::string url, LoadRemoteTextureCommand::Ready ready) {
        auto command = std::make_shared<LoadRemoteTextureCommand>(std::move(url), std::move(ready));
        // Ahead of the queue's own handler, so a failure is known before the queue completes.
        command->onFail.Add(Tavrix::BaseCommand::Callback::Bound(
            this, [this](Tavrix::BaseCommand&) { areAssetsMissing = true; }));
        queue->PushCommand(std::move(command));
    };
    push(BackgroundAddress(),
         LoadRemoteTextureCommand::Ready(this, &PromotionPopup::OnBackgroundImage));
    Engine::SceneObject* ok = okButton ? okButton->sceneObject() : nullptr;
    Engine::SceneObject* cancel = cancelButton ? cancelButton->sceneObject() : nullptr;
    if (buttonCount > 1) {
        push(OkAddress(), LoadRemoteTextureCommand::Ready(this, &PromotionPopup::OnOkImage));
        if (ok) ok->SetActive(true);
        if (buttonCount > 2) {
            push(CancelAddress(),
                 LoadRemoteTextureCommand::Ready(this, &PromotionPopup::OnCancelImage));
            if (cancel) cancel->SetActive(true);
        } else if (cancel) {
            cancel->SetActive(false);
        }
    } else {
        if (ok) ok->SetActive(false);
        if (cancel) cancel->SetActive(false);
    }
    // Added before the queue starts, so that even a queue that completes at once is heard.
    queue->onComplete.Add(Engine::Delegate<void()>(this, &PromotionPopup::OnQueueComplete));
    queue->StartProcessing();
}

void PromotionPopup::OnQueueComplete() {
    // Set before the callback, which may ask for it. Ready means that loading is over, not that it
    // went well; areAssetsMissing tells whether a picture failed.
    isReady = true;
    if (onAssetsLoaded.value()) onAssetsLoaded.value()(this);
}

void PromotionPopup::OnBackgroundImage(TexturePtr image) {
    Engine::Image* target = background.get();
    // Without a picture the placeholder stays visible.
    if (!image || !target) return;
    image->AttachTo(target, false);
    target->setPreserveAspect(true);
    target->setColor(Engine::Color::white());
    target->rectTransform()->setSizeDelta(BG_SIZE);
    if (Engine::SceneObject* placeholder = backgroundPlaceholder.get()) placeholder->SetActive(false);
}

void PromotionPopup::OnOkImage(TexturePtr image) {
    OnButtonImage(okButton.get(), okPlaceholder.get(), image);
}

void PromotionPopup::OnCancelImage(TexturePtr image) {
    OnButtonImage(cancelButton.get(), cancelPlaceholder.get(), image);
}

void PromotionPopup::OnButtonImage(Engine::Button* button, Engine::SceneObject* placeholder,
                                   const TexturePtr& image) {
    if (!image || !button) return;
    auto* picture = button->sceneObject()->GetComponent<Engine::Image>();
    auto* rect = button->sceneObject()->GetComponent<Engine::RectTransform>();
    if (!picture || !rect) return;
    image->AttachTo(picture, false);
    picture->setPreserveAspect(true);
    picture->setColor(Engine::Color::white());
    rect->setSizeDelta(BUTTON_SIZE);
    const Vector2 at = rect->anchoredPosition();
    // The size has to be set first, since the height is read here. A button 120 high is moved to y
    // = -120 with its x unchanged, and the tween then takes that place as the start of its rise.
    rect->setAnchoredPosition(Vector2(at.x, -rect->rect().height));
    if (auto* rise = button->sceneObject()->GetComponent<Tavrix::TweenAnchoredPosition>())
        rise->CacheCurrentAsStartValue();
    if (placeholder) placeholder->SetActive(false);
}

// --- showing ---

void PromotionPopup::ApplyLanguage() {
    const std::string language = ShownLanguage();
    const PopupTextSet* texts = PopupTexts::For(PopupList::PromotionPopup, language);
    if (!texts) return;
    // The slots follow the order of templateTexts: title, message, first button, second button. A
    // null slot or label is skipped and keeps the text it had.
    const std::string* values[] = {&texts->header, &texts->message,
                                   texts->buttons.size() > 0 ? &texts->buttons[0] : nullptr,
                                   texts->buttons.size() > 1 ? &texts->buttons[1] : nullptr};
    for (std::size_t i = 0; i < templateTexts.size() && i < std::size(values); ++i)
        if (Look::LookText* label = templateTexts[i].get(); label && values[i]) {
            label->SetLanguage(language);
            label->setText(*values[i]);
        }
    if (Look::LookText* hint = keysHint.get()) {
        hint->SetLanguage(language);
        // Counts the buttons that are active now, so Init has to have shown or hidden them before
        // Show for the hint to fit.
        hint->setText(PopupTexts::KeysHint(language, Focusable().size() < 2));
    }
}

void PromotionPopup::Show(Tavrix::PopupManager* manager, Tavrix::Popup* parentPopup) {
    // A popup that a manager already holds ignores a second Show, so the sound isn't played again.
    if (popupManager()) return;
    ApplyLanguage();
    if (Tavrix::SFX::SoundManager* sound = Sounds()) sound->PlaySound(SoundID::PremiumPopUp);
    // Under a manager that fades its own shadow, the popup's dimming stays clear.
    if (Engine::Image* d = dim.get())
        d->setColor(manager && manager->popupShadow ? Engine::Color(0, 0, 0, 0) : Look::Palette::dim);
    Popup::Show(manager, parentPopup);
}

void PromotionPopup::OnPrepareToHide() {
    Popup::OnPrepareToHide();
    if (Tavrix::SFX::SoundManager* sound = Sounds()) sound->PlaySound(SoundID::PremiumPopDown);
}

// --- buttons ---

void PromotionPopup::PressButton(std::size_t index) {
    if (!message_) return;
    const Engine::Telemetry::EngagementFormat* format = message_->PortraitFormat();
    // The message may describe fewer buttons than the popup draws; a press on one it doesn't know
    // is dropped here.
    if (!format || index >= format->buttons.size()) return;
    CheckAction(format->buttons[index]);
}

void PromotionPopup::OnBackgroundClicked() {
    PressButton(0);
}

void PromotionPopup::OnOk() {
    PressButton(1);
    // Closes the popup even when PressButton found no button in the message. A click on the flyer
    // has no such step and leaves the popup open in that case.
    Close();
}

void PromotionPopup::OnCancel() {
    PressButton(2);
    Close();
}

// Reports the press first, then tells the caller. On a dismissal the campaign is reported as
// dismissed before onDismissed runs; on any other action onChosen gets the button's action text
// first and the report follows.
void PromotionPopup::CheckAction(const EngagementButton& button) {
    Engine::Telemetry::IEngagementService& service = Engine::Telemetry::Engagement::Service();
    // The message stays alive through callbacks that may drop the popup's hold on it.
    const EngagementMessagePtr message = message_;
    if (message) service.ReportButtonPressed(*message, button);
    if (button.actionType == EngagementActionType::Dismiss) {
        if (message) service.ReportCampaignDismissed(*message);
        if (onDismissed.value()) onDismissed.value()(this);
    } else {
        if (onChosen.value()) onChosen.value()(this, button.actionText);
        if (message) service.ReportCampaignDismissed(*message);
    }
    Close();
}

void PromotionPopup::Awake() {
    // Ties a button to a handler under its own key and skips a missing button. ignoreInput is read
    // at each click, not when the listener is added.
    auto hook = [this](Engine::Button* button, std::uintptr_t key, void (PromotionPopup::*handler)()) {
        if (!button) return;
        button->onClick().AddListener(Engine::Delegate<void()>::Keyed(this, key, [this, handler] {
            if (!ignoreInput) (this->*handler)();
        }));
    };
    if (Engine::Image* bg = background.get())
        hook(bg->sceneObject()->GetComponent<Engine::Button>(), 1, &PromotionPopup::OnBackgroundClicked);
    hook(okButton.get(), 2, &PromotionPopup::OnOk);
    hook(cancelButton.get(), 3, &PromotionPopup::OnCancel);
    for (const auto& ring : focusRings)
        if (Engine::Graphic* g = ring.get()) g->setEnabled(false);
}

// The addresses are built anew from env and popupName, so these must not change after Init, or the
// cached pictures would not be found. Stopping the queue ends the downloads still under way.
void PromotionPopup::ForgetImages() {
    AssetDownloadingManager& cache = AssetDownloadingManager::instance();
    cache.RemoveFromCache(BackgroundAddress());
    cache.RemoveFromCache(OkAddress());
    cache.RemoveFromCache(CancelAddress());
    if (std::shared_ptr<Tavrix::ParallelCommandQueue> queue = queue_.value()) queue->StopProcessing();
}

void PromotionPopup::Discard() {
    // Done at once, because the object itself is destroyed later, at the frame's end.
    ForgetImages();
    Engine::Object::Destroy(sceneObject());
}

void PromotionPopup::OnDestroy() {
    ForgetImages();
    Popup::OnDestroy();
}

// After cloning, these references still point at the template's parts; each is switched to the
// clone's own. A new reference field needs a line here too, or the clone would act on the
// template.
void PromotionPopup::RemapReferences(const Engine::CloneMap& map) {
    showMoveTween = map.Remap(showMoveTween);
    showScaleTween = map.Remap(showScaleTween);
    showButtonsTween = map.Remap(showButtonsTween);
    hideMoveTween = map.Remap(hideMoveTween);
    okButton = map.Remap(okButton);
    cancelButton = map.Remap(cancelButton);
    background = map.Remap(background);
    backgroundPlaceholder = map.Remap(backgroundPlaceholder);
    okPlaceholder = map.Remap(okPlaceholder);
    cancelPlaceholder = map.Remap(cancelPlaceholder);
    keysHint = map.Remap(keysHint);
    for (auto& text : templateTexts) text = map.Remap(text);
    dim = map.Remap(dim);
    for (auto& ring : focusRings) ring = map.Remap(ring);
}

// --- keys ---

std::vector<int> PromotionPopup::Focusable() const {
    // With everything shown the order is {2, 0, 1}; with cancel hidden it is {0, 1}. Hidden
    // buttons are left out, so the keys can't reach them.
    std::vector<int> order;
    // In reading order: cancel (left), the flyer, OK (right).
    if (cancelButton && cancelButton->sceneObject()->activeSelf()) order.push_back(2);
    if (background) order.push_back(0);
    if (okButton && okButton->sceneObject()->activeSelf()) order.push_back(1);
    return order;
}

void PromotionPopup::Focus(int index) {
    focused_ = index;
    for (std::size_t i = 0; i < focusRings.size(); ++i)
        if (Engine::Graphic* g = focusRings[i].get()) g->setEnabled(int(i) == index);
}

void PromotionPopup::Update() {
    if (popupState() != Tavrix::PopupState::Showed || ignoreInput) return;
    const std::vector<int> order = Focusable();
    if (order.empty()) return;
    if (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::Space)) {
        // With no focus yet, Enter means OK when it is shown and the flyer otherwise.
        int index = focused_.value() ? *focused_.value()
                                     : (std::find(order.begin(), order.end(), 1) != order.end() ? 1 : 0);
        if (index == 0)
            OnBackgroundClicked();
        else if (index == 1)
            OnOk();
        else
            OnCancel();
        return;
    }
    int step = 0;
    if (Input::GetKeyDown(KeyCode::RightArrow) || Input::GetKeyDown(KeyCode::Tab)) step = 1;
    if (Input::GetKeyDown(KeyCode::LeftArrow)) step = -1;
    if (step == 0) return;
    // A focused button that has since been hidden isn't found either, and counts as no focus.
    auto at = focused_.value() ? std::find(order.begin(), order.end(), *focused_.value()) : order.end();
    if (at == order.end()) {
        // The first key only shows where the focus is.
        Focus(std::find(order.begin(), order.end(), 1) != order.end() ? 1 : order.front());
        return;
    }
    const int n = int(order.size());
    // C++ keeps the sign in a remainder, so n is added before the second modulo. In {2, 0, 1},
    // left from position 0 gives (-1 + 3) % 3 = 2, which is OK.
    const int next = ((int(at - order.begin()) + step) % n + n) % n;
    Focus(order[std::size_t(next)]);
}

}  // namespace Charadix
