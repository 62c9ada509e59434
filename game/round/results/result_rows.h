#pragma once
// The rows of the results list: a word with its verdict, the replay of the
// round's recording, the save button, the banner that opens the deck's
// promotion page, and the row asking for the recording permissions. The
// results screen's commands make each from its template and set it up;
// the rows lay themselves out in the list's width.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/delegate.h"
#include "engine/core/not_cloned.h"
#include "engine/math/vector.h"
#include "engine/os/permissions.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/object.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/video/video_player.h"
#include "game/common/components_provider.h"
#include "game/round/recording/file_manager.h"
#include "game/round/results/ask_permission_row.h"
#include "game/ui/look/look_text.h"

namespace Tavrix {
class AdvancedTexture;
class TweenScale;
namespace SFX {
class SoundManager;
}
}  // namespace Tavrix

namespace Charadix {

class DeckData;
class CharadixLocalData;
class GameplaySessionResult;

// A row template: builds one row under the list's content and hands back
// its component. Empty for none.
template <class T>
using RowTemplate = std::function<T*(Engine::RectTransform* container)>;

// One word of the round, in the correct or the passed colour.
class UITextResultEntry : public Engine::Behaviour {
  public:
    // The reference canvas height the row's widths are measured in.
    static constexpr float CANVAS_HEIGHT = 1280;

    Engine::Ref<Look::LookText> textField;
    Engine::Color correctColor{1, 1, 1, 1};
    Engine::Color incorrectColor{1, 1, 1, 0.5f};

    void Init(const std::string& text, bool isCorrect, std::optional<Engine::Color> overrideColor);

    // Every "-" made a non-breaking hyphen, so a word never breaks there.
    static std::string WithNonBreakingHyphens(std::string_view text);
    static bool HasLatinLetter(std::string_view text);

  protected:
    void RemapReferences(const Engine::CloneMap& map) override;
};

// The replay of the round: a waiting view until the recording's file is
// written, then the file playing through the video player. A tap (a press
// and release that stayed in place) runs onClick.
class UIReplayPreview : public Engine::Behaviour,
                        public Engine::IPointerDownHandler,
                        public Engine::IPointerUpHandler {
  public:
    Engine::CallbackList<> onClick;
    Engine::Ref<ComponentsProvider> componentsProvider;
    Engine::Ref<Engine::VideoPlayer> videoPlayer;
    Engine::Ref<Tavrix::TweenScale> clickTween;
    // The player's view: its backing and the picture the player fills.
    Engine::Ref<Engine::SceneObject> bg, video;
    // The waiting view: its still picture and the export animation's.
    Engine::Ref<Engine::RawImage> processingImage, processingAnimationImage;

    void PlayVideo(const std::string& previewFileUrl);
    void ShowProcessing(const std::shared_ptr<Tavrix::AdvancedTexture>& animation);
    // No caller: it only logs.
    void SaveClicked();

    bool touchInProgress() const noexcept { return touchInProgress_; }

    void OnPointerDown(Engine::PointerEventData& eventData) override;
    void OnPointerUp(Engine::PointerEventData& eventData) override;
    // The end of a press: a tap when it stayed within 1% of the screen's height.
    void EndTouch();

  protected:
    void Awake() override;
    void Update() override;
    void RemapReferences(const Engine::CloneMap& map) override;

  private:
    static Engine::Vector2 PointerPosition();
    Engine::NotCloned<Engine::Ref<Tavrix::SFX::SoundManager>> soundManager_;
    Engine::NotCloned<Engine::Vector2> touchStartPosition_;
    Engine::NotCloned<Engine::Vector2> touchLastPosition_;
    Engine::NotCloned<bool> touchInProgress_ = false;
};

// Copies the round's recording to the movies folder when pressed.
class UISaveVideoButton : public Engine::Behaviour {
  public:
    Engine::CallbackList<> onVideoSaveStarted, onVideoSaved, onVideoSaveFailed;
    Engine::Ref<Engine::SceneObject> saveButton;
    Engine::Ref<Engine::SceneObject> savedCompleteMessage;

    void Init(FileManager* fileManager, CharadixLocalData* dataStore,
              std::shared_ptr<GameplaySessionResult> sessionResult);
    // Only while the video is ready.
    void SaveVideo();
    bool shareCountIncrease() const noexcept { return shareCountIncrease_; }

  protected:
    void OnDestroy() override { Subscribe(false); }
    void RemapReferences(const Engine::CloneMap& map) override;

  private:
    void Subscribe(bool on);
    void OnSaveFailed();
    void OnSaveComplete();

    Engine::NotCloned<Engine::Ref<FileManager>> fileManager_;
    Engine::NotCloned<CharadixLocalData*> dataStore_ = nullptr;
    Engine::NotCloned<std::shared_ptr<GameplaySessionResult>> sessionResult_;
    Engine::NotCloned<bool> shareCountIncrease_ = false;
    Engine::NotCloned<bool> subscribed_ = false;
};

// A button that runs onClick, then opens its address in the browser.
class OpenURLOnClick : public Engine::Behaviour {
  public:
    static constexpr const char* kWebPrefix = "https://";

    std::string url;
    // Puts kWebPrefix before an address that comes without a scheme.
    bool addHttpToUrl = false;
    Engine::CallbackList<> onClick;

    void Click();
    // The address Click opens.
    std::string Address() const;
};

// The deck's promotion banner.
class UIResultPromoImage : public Engine::Behaviour {
  public:
    Engine::Ref<OpenURLOnClick> openUrlOnClick;
    Engine::Ref<Engine::Image> image;

    void Init(std::shared_ptr<DeckData> deckData, ComponentsProvider* provider);

  protected:
    void RemapReferences(const Engine::CloneMap& map) override;

  private:
    Engine::NotCloned<std::shared_ptr<DeckData>> deckData_;
    Engine::NotCloned<Engine::Ref<ComponentsProvider>> provider_;
};

// The results' own permission row: a button that asks for the recording
// permissions and reports a request that ended without them.
class UIResultPermissionRow : public Engine::Behaviour, public IAskPermissionRow {
  public:
    Engine::Ref<Engine::Button> button;
    // The line above the button that says why the game films the players;
    // the results screen inks it for the sheet's colour.
    Engine::Ref<Engine::Graphic> explanation;
    Engine::CallbackList<>& rightsDeclined() override { return rightsDeclined_; }
    // Asks for the permissions that are missing.
    void Ask();

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void RemapReferences(const Engine::CloneMap& map) override;

  private:
    void OnAnswer(const Engine::PermissionAnswer& answer);
    Engine::NotCloned<Engine::CallbackList<>> rightsDeclined_;
    Engine::NotCloned<bool> asking_ = false;
    Engine::NotCloned<bool> listening_ = false;
};

}  // namespace Charadix
