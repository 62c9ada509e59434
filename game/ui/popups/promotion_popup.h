#pragma once
// The campaign promotion popup: an engagement-campaign message shown as a
// flyer of three downloaded images, the flyer itself (the message's first
// button), an OK button (the second) and a cancel button (the third). Its
// owner (the campaign popup queue) sets the callbacks, calls Init with the
// message, which starts the downloads, and shows the popup only once every
// load has ended without a failure (IsReady).
//
// The images come from the content server's campaign folder:
//   <server>/charadix-beckon-assets/<env>/<message name>/bg.png, ok.png, cancel.png
// The message name comes from the campaign service, so it is escaped as
// one path segment: it never leaves its folder.
//
// It moves in and out with PromotionPopupTweenProvider (its template names
// the class): the flyer rises, settles with a small pop, then the buttons
// rise from under it. Without a message (opened from the developers' popup
// list) it shows its template; the flyer does nothing and the two buttons
// only close it. Keys, while it is wholly shown: the arrow keys and Tab
// move the focus between the flyer and its buttons, Enter or Space presses
// the focused one (OK when none has the focus yet, else the flyer).

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/delegate.h"
#include "engine/core/not_cloned.h"
#include "engine/math/vector.h"
#include "engine/scene/object.h"
#include "engine/telemetry/engagement.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "framework/presentation/popups/popup.h"
#include "framework/presentation/tweens/tween_base.h"

namespace Engine {
class Transform;
}
namespace Tavrix {
class AdvancedTexture;
class ParallelCommandQueue;
class PopupFactory;
namespace SFX {
class SoundManager;
}
}  // namespace Tavrix

namespace Charadix {

class ComponentsProvider;
namespace Look {
class LookText;
}

class PromotionPopup : public Tavrix::Popup {
  public:
    static constexpr Engine::Vector2 BG_SIZE{559, 728};
    static constexpr Engine::Vector2 BUTTON_SIZE{259, 119};
    static constexpr const char* DefaultEnv = "appstore/android";
    static constexpr const char* AssetsFolder = "charadix-beckon-assets/";
    static constexpr const char* TweenProviderClassName = "Charadix.PromotionPopupTweenProvider";

    using Chosen = Engine::Delegate<void(PromotionPopup*, const std::string&)>;
    using Handler = Engine::Delegate<void(PromotionPopup*)>;

    // Set by the owner after creation.
    Engine::NotCloned<Chosen> onChosen;
    Engine::NotCloned<Handler> onDismissed;
    Engine::NotCloned<Handler> onAssetsLoaded;

    // Set by the template.
    Engine::Ref<Tavrix::TweenBase> showMoveTween, showScaleTween, showButtonsTween, hideMoveTween;
    Engine::Ref<ComponentsProvider> componentsProvider;
    Engine::Ref<Engine::Button> okButton, cancelButton;
    Engine::Ref<Engine::Image> background;
    // What shows while a picture is missing (hidden once it has come).
    Engine::Ref<Engine::SceneObject> backgroundPlaceholder, okPlaceholder, cancelPlaceholder;
    Engine::Ref<Look::LookText> keysHint;
    // The template's title, message and two button labels, drawn again in
    // the selected language at every show.
    std::vector<Engine::Ref<Look::LookText>> templateTexts;
    // The focus rings of the flyer, OK and cancel, in that order.
    std::vector<Engine::Ref<Engine::Graphic>> focusRings;
    Engine::Ref<Engine::Image> dim;

    std::string env{DefaultEnv};
    bool isReady = false;
    bool areAssetsMissing = false;
    std::string popupName;

    const Engine::Telemetry::EngagementMessagePtr& message() const noexcept { return message_; }
    void setMessage(Engine::Telemetry::EngagementMessagePtr message) { message_ = std::move(message); }

    // Keeps the message and starts its image downloads.
    void Init(Engine::Telemetry::EngagementMessagePtr message);
    bool IsReady() const noexcept { return isReady && !areAssetsMissing; }

    void Show(Tavrix::PopupManager* manager, Tavrix::Popup* parentPopup) override;
    void OnPrepareToHide() override;

    void OnBackgroundClicked();
    void OnOk();
    void OnCancel();
    // Reports the press, then runs onChosen with the action text (an action
    // button) or onDismissed (a dismiss button), reporting the dismissal
    // after or before it; then closes.
    void CheckAction(const Engine::Telemetry::EngagementButton& button);

    // The three image addresses, from env and popupName as they are now.
    std::string BackgroundAddress() const { return Address("bg.png"); }
    std::string OkAddress() const { return Address("ok.png"); }
    std::string CancelAddress() const { return Address("cancel.png"); }
    // The message's name as one path segment: URL-escaped ("/" too, and a
    // space as "%20"); "." and ".." have their dots escaped.
    static std::string PathSegment(const std::string& name);

    // For an owner that drops a popup it never showed: the popup's images
    // leave the shared cache and the popup is destroyed (a popup that never
    // became active never runs its own destroy hook).
    void Discard();

    // Which of the flyer (0), OK (1) and cancel (2) has the keys' focus.
    std::optional<int> FocusedButton() const { return focused_.value(); }

    // Makes the template (inactive, under `holder` when given) and registers
    // it under PopupList::PromotionPopup.
    static PromotionPopup* RegisterTemplate(Tavrix::PopupFactory& factory,
                                            Engine::Transform* holder, ComponentsProvider* provider);

    PromotionPopup() = default;
    PromotionPopup(const PromotionPopup&) = default;
    PromotionPopup& operator=(const PromotionPopup&) = default;

  protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void RemapReferences(const Engine::CloneMap& map) override;

  private:
    std::string Address(const char* file) const;
    void ForgetImages();
    void ApplyLanguage();
    Tavrix::SFX::SoundManager* Sounds();
    void PressButton(std::size_t index);
    void OnBackgroundImage(std::shared_ptr<Tavrix::AdvancedTexture> image);
    void OnOkImage(std::shared_ptr<Tavrix::AdvancedTexture> image);
    void OnCancelImage(std::shared_ptr<Tavrix::AdvancedTexture> image);
    void OnButtonImage(Engine::Button* button, Engine::SceneObject* placeholder,
                       const std::shared_ptr<Tavrix::AdvancedTexture>& image);
    void OnQueueComplete();
    // The flyer and the buttons that are up, in focus order.
    std::vector<int> Focusable() const;
    void Focus(int index);

    Engine::Telemetry::EngagementMessagePtr message_;
    Engine::NotCloned<Engine::Ref<Tavrix::SFX::SoundManager>> soundManager_;
    Engine::NotCloned<std::shared_ptr<Tavrix::ParallelCommandQueue>> queue_;
    Engine::NotCloned<std::optional<int>> focused_;
};

}  // namespace Charadix
