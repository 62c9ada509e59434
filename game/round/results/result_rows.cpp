/*
 * Implements the rows of the results list: the word, the replay preview, the save button, the
 * promotional banner and the permission request. The rows are set up through Init or a direct call
 * and from then on react to input and callbacks, reporting outward by raising their own callback
 * lists. The save and permission rows listen to objects outside themselves and keep a flag so that
 * adding and removing the listener stay paired. References to scene objects are null-checked in
 * most places, so a row can work with some of its parts absent.
 */
#include "game/round/results/result_rows.h"

#include <algorithm>
#include <cmath>
#include <regex>

#include "engine/core/log.h"
#include "engine/localization/localization.h"
#include "engine/scene/scene_object.h"
#include "engine/system/application.h"
#include "engine/system/input.h"
#include "engine/system/screen.h"
#include "framework/presentation/images/advanced_texture.h"
#include "framework/presentation/tweens/transform_tweens.h"
#include "framework/services/events/event_dispatcher.h"
#include "framework/services/registry/game_components.h"
#include "framework/sound/sound_manager.h"
#include "game/common/components_provider.h"
#include "game/content/decks/deck_data.h"
#include "game/content/events/game_events.h"
#include "game/content/locale/language_util.h"
#include "game/content/localdata/charadix_local_data.h"
#include "game/content/sound/sound_id.h"
#include "game/round/cards/gameplay_session_result.h"
#include "game/round/recording/file_manager.h"
#include "game/round/recording/recording_support.h"

namespace Charadix {

namespace {

// Null is accepted, so callers can switch optional parts without checking them first.
void SetActive(Engine::SceneObject* object, bool on) {
    if (object) object->SetActive(on);
}

// Switches the whole scene object that carries the component, not just the component.
void SetActive(Engine::Component* component, bool on) {
    if (component) component->sceneObject()->SetActive(on);
}

// Gives 0 when there is no parent or the parent is not a RectTransform.
float ParentWidth(const Engine::Transform* t) {
    auto* parent = t ? dynamic_cast<const Engine::RectTransform*>(t->parent()) : nullptr;
    return parent ? parent->rect().width : 0;
}

}  // namespace

// --- the word row ------------------------------------------------------------

std::string UITextResultEntry::WithNonBreakingHyphens(std::string_view text) {
    // Replaces each hyphen with the non-breaking one so that a line cannot wrap there. Going byte
    // by byte does not disturb UTF-8 text, because an ASCII hyphen never occurs inside a
    // multi-byte character. The new character takes three bytes in UTF-8, so "T-shirt" grows from
    // 7 bytes to 9, past the reserved size.
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == '-')
            out += "\u2011";
        else
            out += c;
    }
    return out;
}

bool UITextResultEntry::HasLatinLetter(std::string_view text) {
    // Matches plain ASCII letters only; an accented letter alone does not count. The pattern is
    // static, so it is compiled once.
    static const std::regex latin("[a-zA-Z]");
    return std::regex_search(text.begin(), text.end(), latin);
}

void UITextResultEntry::Init(const std::string& text, bool isCorrect,
                             std::optional<Engine::Color> overrideColor) {
    Look::LookText* field = textField.get();
    if (!field) {
        Engine::Debug::LogError("The word row has no text.");
        return;
    }
    const std::string shown = WithNonBreakingHyphens(text);
    const auto locale = Engine::Localization::LocalizationSettings::SelectedLocale();
    field->SetLanguage(LanguageUtil::GetLanguageCode(locale));
    if (LanguageUtil::IsRightToLeft(locale)) {
        field->setRightToLeft(true);
        // A word mixing scripts stays on one line: wrapped, its parts
        // would change places.
        field->setHorizontalOverflow(HasLatinLetter(shown) ? Engine::Text::HorizontalWrapMode::Overflow
                                                           : Engine::Text::HorizontalWrapMode::Wrap);
    }
    field->setText(shown);
    // The deck's colour wins over the row's own pair when one is given.
    field->setColor(overrideColor ? *overrideColor : isCorrect ? correctColor : incorrectColor);

    auto* row = dynamic_cast<Engine::RectTransform*>(transform());
    // Keeps the height and leaves 30 units of the parent's width free: a parent 1000 wide gives
    // 970.
    if (row) row->setSizeDelta({ParentWidth(row) - 30, row->sizeDelta().y});
    // Never wider than the screen, in the canvas's units.
    const float screenHeight = float(std::max(1, Engine::Screen::height()));
    // Converts the screen's width to canvas units through its height. On a screen of 1000 by 2000
    // pixels the limit is half of CANVAS_HEIGHT. The height is held at 1 or more above to avoid
    // dividing by zero.
    const float limit = float(Engine::Screen::width()) * CANVAS_HEIGHT / screenHeight;
    Engine::RectTransform* textRect = field->rectTransform();
    if (textRect && textRect->rect().width > limit)
        textRect->setSizeDelta({limit - 180, textRect->sizeDelta().y});
}

// References that a clone must carry over pass through the map here, so a new reference field
// needs its own line.
void UITextResultEntry::RemapReferences(const Engine::CloneMap& map) {
    textField = map.Remap(textField);
}

// --- the replay row ----------------------------------------------------------

void UIReplayPreview::Awake() {
    // Any missing link in this chain leaves the sound manager null, and the row then works without
    // sounds.
    if (componentsProvider)
        if (Tavrix::GameComponents* registry = componentsProvider->components())
            soundManager_ = registry->TryGet<Tavrix::SFX::SoundManager>();
}

// Undoes what ShowProcessing set up: the waiting pictures go off, the video parts come on and the
// animation is detached from its image. This happens even when there is no player to start.
void UIReplayPreview::PlayVideo(const std::string& previewFileUrl) {
    SetActive(processingImage.get(), false);
    SetActive(processingAnimationImage.get(), false);
    SetActive(bg.get(), true);
    SetActive(video.get(), true);
    if (processingAnimationImage) Tavrix::AdvancedTexture::Detach(processingAnimationImage.get());
    Engine::VideoPlayer* player = videoPlayer.get();
    if (!player) {
        Engine::Debug::LogError("The replay has no video player.");
        return;
    }
    player->setUrl(previewFileUrl);
    player->ClearTarget();
    player->Play();
}

void UIReplayPreview::ShowProcessing(const std::shared_ptr<Tavrix::AdvancedTexture>& animation) {
    SetActive(processingImage.get(), true);
    SetActive(bg.get(), false);
    SetActive(video.get(), false);
    // The animation is optional; without it only the still processing picture is shown.
    if (animation && processingAnimationImage) {
        SetActive(processingAnimationImage.get(), true);
        animation->AttachTo(processingAnimationImage.get());
    }
}

void UIReplayPreview::SaveClicked() {
    Engine::Debug::Log("SaveClicked");
}

Engine::Vector2 UIReplayPreview::PointerPosition() {
    // A finger takes precedence over the mouse, which is read only when nothing touches the
    // screen.
    if (Engine::Input::touchCount() > 0) return Engine::Input::GetTouch(0).position;
    const Engine::Vector3 mouse = Engine::Input::mousePosition();
    return {mouse.x, mouse.y};
}

// Starts tracking a press. Update follows it from here and decides about the click, while
// OnPointerUp only plays a sound.
void UIReplayPreview::OnPointerDown(Engine::PointerEventData& eventData) {
    touchStartPosition_ = eventData.position;
    touchLastPosition_ = eventData.position;
    touchInProgress_ = true;
}

void UIReplayPreview::OnPointerUp(Engine::PointerEventData&) {
    if (soundManager_.value()) soundManager_.value()->PlaySound(SoundID::ButtonUp);
}

void UIReplayPreview::Update() {
    if (!touchInProgress_) return;
    if (Engine::Input::touchCount() > 0 || Engine::Input::GetMouseButton(0)) {
        // The position is stored on every frame the press is held, because once the finger is
        // lifted there is no touch left to read. EndTouch measures up to this last stored point.
        touchLastPosition_ = PointerPosition();
        return;
    }
    EndTouch();
}

void UIReplayPreview::EndTouch() {
    touchInProgress_ = false;
    const Engine::Vector2 moved = touchLastPosition_.value() - touchStartPosition_.value();
    const float distance = std::sqrt(moved.x * moved.x + moved.y * moved.y);
    // A press counts as a click only if it moved less than 1% of the screen's height: on a screen
    // 2000 pixels high, 19 pixels is a click and 20 is a drag. This keeps scrolling the list from
    // triggering the replay.
    if (!(distance < 0.01f * float(Engine::Screen::height()))) return;
    if (soundManager_.value()) soundManager_.value()->PlaySound(SoundID::ButtonDown);
    // The press animation is skipped while the video plays; the click is still raised.
    if (clickTween && !(videoPlayer && videoPlayer->isPlaying())) clickTween->StartIn();
    onClick.Raise();
}

void UIReplayPreview::RemapReferences(const Engine::CloneMap& map) {
    componentsProvider = map.Remap(componentsProvider);
    videoPlayer = map.Remap(videoPlayer);
    clickTween = map.Remap(clickTween);
    bg = map.Remap(bg);
    video = map.Remap(video);
    processingImage = map.Remap(processingImage);
    processingAnimationImage = map.Remap(processingAnimationImage);
}

// --- the save row ------------------------------------------------------------

void UISaveVideoButton::Init(FileManager* fileManager, CharadixLocalData* dataStore,
                             std::shared_ptr<GameplaySessionResult> sessionResult) {
    fileManager_ = fileManager;
    dataStore_ = dataStore;
    sessionResult_ = std::move(sessionResult);
    sceneObject()->SetActive(true);
    SetActive(saveButton.get(), true);
    SetActive(savedCompleteMessage.get(), false);
}

void UISaveVideoButton::Subscribe(bool on) {
    FileManager* files = fileManager_.value().get();
    // Repeated calls with the same state change nothing, so the two listeners are never added
    // twice. Without a file manager the flag stays as it was.
    if (!files || on == subscribed_.value()) return;
    subscribed_ = on;
    if (on) {
        files->onSaveVideoFailed.value().Add({this, &UISaveVideoButton::OnSaveFailed});
        files->onSaveVideoComplete.value().Add({this, &UISaveVideoButton::OnSaveComplete});
    } else {
        files->onSaveVideoFailed.value().Remove({this, &UISaveVideoButton::OnSaveFailed});
        files->onSaveVideoComplete.value().Remove({this, &UISaveVideoButton::OnSaveComplete});
    }
}

// Starts a save if the video is ready. The outcome comes back through OnSaveFailed or
// OnSaveComplete, which both drop the listeners again.
void UISaveVideoButton::SaveVideo() {
    const auto& session = sessionResult_.value();
    FileManager* files = fileManager_.value().get();
    if (!session || !session->IsVideoReady() || !files) return;
    onVideoSaveStarted.Raise();
    Subscribe(false);
    Subscribe(true);
    // Listening and hiding the button come before the save starts, so a failure reported during
    // the call below is heard and its handler can show the button again. The hidden button also
    // keeps a second press from starting another save.
    SetActive(saveButton.get(), false);
    files->SaveVideoFilesToMoviesDirectory();
    // Counts once per row, when the first save starts: a failed attempt followed by a retry adds
    // one, not two.
    if (!shareCountIncrease_) {
        shareCountIncrease_ = true;
        if (CharadixLocalData* data = dataStore_) data->IncreaseSaveAndShareCount();
    }
}

void UISaveVideoButton::OnSaveFailed() {
    Subscribe(false);
    // Brings the button back so that the player can try again.
    SetActive(saveButton.get(), true);
    onVideoSaveFailed.Raise();
}

void UISaveVideoButton::OnSaveComplete() {
    Subscribe(false);
    SetActive(saveButton.get(), false);
    SetActive(savedCompleteMessage.get(), true);
    onVideoSaved.Raise();
}

void UISaveVideoButton::RemapReferences(const Engine::CloneMap& map) {
    saveButton = map.Remap(saveButton);
    savedCompleteMessage = map.Remap(savedCompleteMessage);
}

// --- the banner ----------------------------------------------------------------

std::string OpenURLOnClick::Address() const {
    // Only an address without "://" gets the prefix, so one that already names its scheme is left
    // as it is.
    if (addHttpToUrl && url.find("://") == std::string::npos) return kWebPrefix + url;
    return url;
}

void OpenURLOnClick::Click() {
    // Listeners run before the address is read and are told of the click even when there is no
    // address to open.
    onClick.Raise();
    if (!url.empty()) Engine::Application::OpenURL(Address());
}

void UIResultPromoImage::Init(std::shared_ptr<DeckData> deckData, ComponentsProvider* provider) {
    deckData_ = deckData;
    provider_ = provider;
    auto* row = dynamic_cast<Engine::RectTransform*>(transform());
    Engine::Image* picture = image.get();
    // The deck and provider are already stored by now, but without a banner the row keeps its size
    // and no click listener is added.
    if (!row || !picture || !deckData || !deckData->banner) return;
    const float w = ParentWidth(row) - 30;
    deckData->banner->AttachTo(picture, false);
    Engine::RectTransform* imageRect = picture->rectTransform();
    const auto& texture = deckData->banner->activeTexture2D();
    const float textureWidth = texture ? float(texture->width()) : 0;
    const float textureHeight = texture ? float(texture->height()) : 0;
    // Shrinks a wide picture to fit but never enlarges a small one. With w at 1000, a 2000 by 600
    // texture gives 0.5 and an image of 1000 by 300; a 500 by 200 texture gives 2 and stays 500 by
    // 200. Without a texture width the scale is 1.
    const float r = textureWidth > 0 ? w / textureWidth : 1;
    if (r > 1) {
        imageRect->setSizeDelta({textureWidth, textureHeight});
    } else {
        imageRect->setSizeDelta({w, r * textureHeight});
        row->setSizeDelta(imageRect->sizeDelta());
    }
    if (OpenURLOnClick* opener = openUrlOnClick.get()) {
        opener->url = deckData->promotionURL;
        Engine::Ref<UIResultPromoImage> self(this);
        // Clearing first means a repeated Init does not dispatch the event twice per click. It
        // also drops listeners that others have added.
        opener->onClick.Clear();
        opener->onClick.Add(Engine::Delegate<void()>::Bound(this, [self] {
            if (!self || !self->deckData_.value()) return;
            ComponentsProvider* p = self->provider_.value().get();
            Tavrix::GameComponents* registry = p ? p->components() : nullptr;
            auto* dispatcher = registry ? registry->TryGet<Tavrix::EventDispatcher>() : nullptr;
            if (!dispatcher) return;
            DeckEvent clicked(DeckEvent::PROMO_URL_CLICKED, self->deckData_.value());
            dispatcher->Dispatch(clicked);
        }));
    }
    // The row ends up 20 units higher than its image: 320 for the 300 above. This comes last
    // because the shrinking case has just copied the image's size into the row.
    row->setSizeDelta({row->sizeDelta().x, imageRect->sizeDelta().y + 20});
}

void UIResultPromoImage::RemapReferences(const Engine::CloneMap& map) {
    openUrlOnClick = map.Remap(openUrlOnClick);
    image = map.Remap(image);
}

// --- the permission row --------------------------------------------------------

void UIResultPermissionRow::OnEnable() {
    if (listening_) return;
    listening_ = true;
    Engine::Permissions::answered().Add({this, &UIResultPermissionRow::OnAnswer});
}

void UIResultPermissionRow::OnDisable() {
    if (!listening_) return;
    listening_ = false;
    Engine::Permissions::answered().Remove({this, &UIResultPermissionRow::OnAnswer});
    // An answer that arrives after the row was switched off is no longer taken as its own.
    asking_ = false;
}

void UIResultPermissionRow::Ask() {
    // With the permission already there nothing is asked and nothing is raised.
    if (RecordingSupport::HasRecordingPermission()) return;
    asking_ = true;
    RecordingSupport::RequestRecordingPermissions();
}

void UIResultPermissionRow::OnAnswer(const Engine::PermissionAnswer& answer) {
    // The answers are shared by all requests, so only one with the recording code, and only while
    // this row is asking, is taken.
    if (!asking_ || answer.requestCode != RecordingSupport::kPermissionRequestCode) return;
    asking_ = false;
    const bool all = std::all_of(answer.granted.begin(), answer.granted.end(), [](bool g) { return g; });
    // An empty answer counts as a refusal. It needs its own test because all_of is true for an
    // empty range.
    if (!all || answer.granted.empty()) rightsDeclined_.value().Raise();
}

void UIResultPermissionRow::RemapReferences(const Engine::CloneMap& map) {
    button = map.Remap(button);
    explanation = map.Remap(explanation);
}

}  // namespace Charadix
