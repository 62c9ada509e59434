#pragma once
// The panel shown while the player edits the photo cover of a deck they
// built: take a picture with the camera or choose one from the pictures,
// asking for the permissions these need; the picture's EXIF orientation
// turns it upright, the deck box fits it into its cover, and the player
// moves, turns and pinches it there (TouchManipulateTransform). The deck
// event hub opens and closes the panel and shows the reminders when a
// permission is refused.
//
// A chosen picture is kept in the data folder's covers folder under a name
// made from the deck id, with anything but letters, digits, ".", "_" and
// "-" replaced, so no deck id can place it anywhere else. A picture that
// does not decode, or is larger than the picker's cap, is refused with a
// message on the panel and the old cover stays.
//
// On a keyboard: C takes a picture, P chooses one, Return is done.
// Main thread only; the platform's answers arrive on it.

#include <string>

#include "engine/core/delegate.h"
#include "engine/core/not_cloned.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/object.h"
#include "engine/scene/routine.h"
#include "framework/presentation/tweens/tween_base.h"
#include "game/content/decks/custom_deck_data.h"
#include "game/menu/deckbox/cover_editor.h"
#include "game/ui/look/look_text.h"

namespace Charadix {

class UIDeckIcon;

class UICustomizeCoverManager : public Engine::Behaviour, public ICoverEditor {
  public:
    enum class PermissionAction { None = 0, Picture = 1, Photo = 2 };

    static constexpr int PermissionRequestCode = 575757;
    static constexpr const char* CameraPermission = "android.permission.CAMERA";
    static constexpr const char* ReadStoragePermission = "android.permission.READ_EXTERNAL_STORAGE";
    static constexpr const char* WriteStoragePermission = "android.permission.WRITE_EXTERNAL_STORAGE";
    // Where chosen pictures are kept, inside the persistent data folder.
    static constexpr const char* CoversFolder = "covers";
    // Longest deck-id part of a cover's file name (the file system allows 255 bytes).
    static constexpr std::size_t MaxIdInFileName = 120;

    // --- set by the prefab ---
    // Slides the panel in (in part) and out.
    Engine::Ref<Tavrix::TweenBase> showTween;
    // Where a refused picture is explained; hidden otherwise.
    Engine::Ref<Look::LookText> message;

    // --- the hub's operations ---
    void Init(UIDeckIcon* deckIcon) override;
    void Show() override;
    void Hide() override;
    Engine::CallbackList<>& onDoneClicked() override { return onDoneClicked_; }
    Engine::CallbackList<>& onCameraRightsDeclined() override { return onCameraRightsDeclined_; }
    Engine::CallbackList<>& onStorageRightsDeclined() override { return onStorageRightsDeclined_; }

    // --- buttons ---
    void OnTakePicture();
    void OnChooseImage();
    void OnDoneClicked();

    // --- answers of the camera and the picker ---
    void OnPhotoChosen(const std::string& imagePath);
    void OnPhotoCanceled();
    void OnImageCanceled(const std::string& error);

    UIDeckIcon* deckIcon() const noexcept { return deckIcon_.value().get(); }
    const CustomDeckDataPtr& customDeckData() const noexcept { return customDeckData_; }
    PermissionAction autoCheckPermissionsMode() const noexcept { return autoCheckPermissionsMode_; }
    bool externalActionInProgress() const noexcept { return externalActionInProgress_; }

    // The file name a chosen picture is stored under: the deck id made safe
    // and short enough, then "Cover.png".
    static std::string CoverFileName(const std::string& deckId);
    // That file in the covers folder of the persistent data folder.
    static std::string CoverPath(const std::string& deckId);

    UICustomizeCoverManager() = default;
    UICustomizeCoverManager(const UICustomizeCoverManager&) = default;
    UICustomizeCoverManager& operator=(const UICustomizeCoverManager&) = delete;

  protected:
    void Update() override;
    void RemapReferences(const Engine::CloneMap& map) override;

  private:
    Engine::Routine CheckPermissionLater(PermissionAction action);
    static bool StorageGranted();
    // The picker stored the picture in the data folder: it moves into the
    // covers folder once it decodes; a refused one is removed.
    void OnAlbumAnswer(const std::string& storedPath);
    // The picture decoded and applied to the box; false (with the message shown) when refused.
    bool UsePicture(const std::string& path);
    void Refuse(const std::string& why);
    void ShowMessage(bool on);
    void ReadKeys();

    Engine::NotCloned<Engine::CallbackList<>> onDoneClicked_;
    Engine::NotCloned<Engine::CallbackList<>> onCameraRightsDeclined_;
    Engine::NotCloned<Engine::CallbackList<>> onStorageRightsDeclined_;
    Engine::NotCloned<Engine::Ref<UIDeckIcon>> deckIcon_;
    Engine::NotCloned<CustomDeckDataPtr> customDeckData_;
    Engine::NotCloned<PermissionAction> autoCheckPermissionsMode_ = PermissionAction::None;
    Engine::NotCloned<bool> externalActionInProgress_ = false;
    // The frame the panel was shown in: the key that asked for it (Enter on
    // the box's cover button) is not also its done key.
    Engine::NotCloned<int> shownFrame_ = -1;
    // Answers that come after the panel went do nothing.
    Engine::NotCloned<std::shared_ptr<int>> life_ = std::make_shared<int>(0);
};

}  // namespace Charadix
