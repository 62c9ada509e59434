/*
 * Takes a picture from the camera or the picker to the deck box's cover. An album picture passes
 * through OnAlbumAnswer, which moves it into the covers folder, while a camera picture goes
 * straight to OnPhotoChosen; both end in UsePicture, which decodes the file and updates the deck
 * data and the box. externalActionInProgress_ is set while the camera or picker is out and holds
 * back the buttons and keys until an answer or Hide clears it. When a permission is missing, the
 * wanted action is remembered and Update starts it once the permission is there. Init has to name
 * the box before Show can turn on cover manipulation.
 */
#include "game/menu/editor/ui_customize_cover_manager.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/core/log.h"
#include "engine/media/exif.h"
#include "engine/media/image_io.h"
#include "engine/os/permissions.h"
#include "engine/os/photo_picker.h"
#include "engine/scene/scene_object.h"
#include "engine/system/application.h"
#include "engine/system/files.h"
#include "engine/system/input.h"
#include "engine/system/time.h"
#include "framework/presentation/images/advanced_texture.h"
#include "game/menu/deckbox/ui_deck_icon.h"
#include "game/menu/editor/touch_manipulate_transform.h"

namespace Charadix {

using Self = UICustomizeCoverManager;
using Engine::Permissions;

namespace {

// Works on single bytes, so path separators fail it and so does each byte of a UTF-8 letter
// outside ASCII: a two-byte letter becomes two underscores.
bool SafeChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' ||
           c == '_' || c == '-';
}

// FNV-1a: a short stable tag that keeps apart ids which read alike once made safe.
std::string Tag(const std::string& text) {
    std::uint64_t h = 1469598103934665603ull;
    for (unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ull;
    }
    // Sixteen hex digits for the 64 bits plus the closing zero; the zero padding keeps the tag's
    // length fixed.
    char out[17];
    std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(h));
    return out;
}

}  // namespace

// --- file names ---

std::string Self::CoverFileName(const std::string& deckId) {
    std::string safe;
    bool changed = false;
    for (char c : deckId) {
        if (SafeChar(c)) {
            safe += c;
        } else {
            safe += '_';
            changed = true;
        }
    }
    // By now the text is plain ASCII, so the cut can't split a character. The longest name is 120
    // + 1 + 16 + 9 = 146 bytes.
    if (safe.size() > MaxIdInFileName) {
        safe.resize(MaxIdInFileName);
        changed = true;
    }
    // The tag is made from the whole original id, so ids that differ only after the cut still get
    // different tags. "my deck" becomes "my_deck-", the tag and "Cover.png", while an id that
    // already reads "my_deck" gives plain "my_deckCover.png".
    if (changed) safe += "-" + Tag(deckId);
    return safe + "Cover.png";
}

std::string Self::CoverPath(const std::string& deckId) {
    const std::string folder = Engine::Path::Combine(Engine::Application::PersistentDataPath(), CoversFolder);
    return Engine::Path::Combine(folder, CoverFileName(deckId));
}

// --- the hub's operations ---

void Self::Init(UIDeckIcon* deckIcon) {
    deckIcon_ = deckIcon;
    // Null when the box holds another kind of deck, so each use of customDeckData_ has to check it
    // first.
    customDeckData_ = deckIcon ? std::dynamic_pointer_cast<CustomDeckData>(deckIcon->deckData()) : nullptr;
    if (deckIcon) TouchManipulateTransform::AttachTo(*deckIcon);
}

void Self::Show() {
    shownFrame_ = Engine::Time::frameCount();
    Engine::Input::setMultiTouchEnabled(true);
    sceneObject()->SetActive(true);
    ShowMessage(false);
    Tavrix::TweenBase* tween = showTween.get();
    auto enable = [this] {
        UIDeckIcon* box = deckIcon_.value().get();
        // Without a stored cover there is nothing to move yet; UsePicture turns manipulation on
        // when the first picture arrives.
        const CustomDeckData* deck = customDeckData_.value().get();
        if (box && deck && !deck->customDeckSerializedData.customCoverPath.value_or("").empty())
            box->EnableCoverManipulation(true);
    };
    if (!tween) {
        enable();
        return;
    }
    // Show and Hide share this tween's onComplete. A handler left by an interrupted Hide would
    // switch the panel off at the end of its slide in.
    tween->onComplete.Clear();
    tween->onComplete.Add(Engine::Delegate<void()>::Keyed(this, 1, [this, enable] {
        if (Tavrix::TweenBase* t = showTween.get()) t->onComplete.Clear();
        enable();
    }));
    tween->StartIn();
}

void Self::Hide() {
    Engine::Input::setMultiTouchEnabled(false);
    if (UIDeckIcon* box = deckIcon_.value().get()) box->EnableCoverManipulation(false);
    if (Tavrix::TweenBase* tween = showTween.get()) {
        tween->onComplete.Clear();
        // The panel stays active until the slide out has ended; switching it off here would make
        // it vanish at once.
        tween->onComplete.Add(Engine::Delegate<void()>::Keyed(this, 2, [this] {
            if (Tavrix::TweenBase* t = showTween.get()) t->onComplete.Clear();
            sceneObject()->SetActive(false);
        }));
        tween->StartOut();
    } else {
        sceneObject()->SetActive(false);
    }
    // Forgets a permission still being waited for, so a grant that comes after closing doesn't
    // open the camera or the picker.
    autoCheckPermissionsMode_ = PermissionAction::None;
    externalActionInProgress_ = false;
}

void Self::OnDoneClicked() {
    if (externalActionInProgress_) return;
    onDoneClicked_.value().Raise();
}

// --- the camera and the pictures ---

void Self::OnTakePicture() {
    if (externalActionInProgress_) return;
    ShowMessage(false);
    if (Permissions::HasPermission(CameraPermission)) {
        // Set before the call, so an answer that arrives during it clears the flag for good
        // instead of having it set again afterwards.
        externalActionInProgress_ = true;
        // A weak reference on purpose: a shared one held by the callback would keep the token
        // alive, and the expiry test could never stop a late answer.
        std::weak_ptr<int> alive = life_.value();
        Engine::PhotoPicker::TakePicture(Engine::PhotoPicker::Answer::Keyed(this, 3, [this, alive](const std::string& path) {
            if (!alive.expired()) OnPhotoChosen(path);
        }));
        return;
    }
    Permissions::Request({CameraPermission}, PermissionRequestCode);
    // Two watchers follow the request: Update polls for the grant and starts the action, while the
    // coroutine reports a permission that is still missing after half a second.
    autoCheckPermissionsMode_ = PermissionAction::Photo;
    StartCoroutine(CheckPermissionLater(PermissionAction::Photo));
}

bool Self::StorageGranted() {
    return Permissions::HasPermission(ReadStoragePermission) && Permissions::HasPermission(WriteStoragePermission);
}

void Self::OnChooseImage() {
    if (externalActionInProgress_) return;
    ShowMessage(false);
    std::vector<std::string> missing;
    for (const char* name : {ReadStoragePermission, WriteStoragePermission})
        if (!Permissions::HasPermission(name)) missing.emplace_back(name);
    if (!missing.empty()) {
        Permissions::Request(missing, PermissionRequestCode);
        autoCheckPermissionsMode_ = PermissionAction::Picture;
        StartCoroutine(CheckPermissionLater(PermissionAction::Picture));
        return;
    }
    externalActionInProgress_ = true;
    const std::string deckId = customDeckData_.value() ? customDeckData_.value()->deckId() : std::string();
    std::weak_ptr<int> alive = life_.value();
    Engine::PhotoPicker::PickImage(CoverFileName(deckId),
                                   Engine::PhotoPicker::Answer::Keyed(this, 4, [this, alive](const std::string& path) {
                                       if (alive.expired()) return;
                                       if (path.empty())
                                           OnPhotoCanceled();
                                       else
                                           OnAlbumAnswer(path);
                                   }));
}

// The action is passed in rather than read from autoCheckPermissionsMode_, because Update may have
// reset that to None before the wait ends. The mode is left alone here, so a grant after the
// reminder still starts the action.
Engine::Routine Self::CheckPermissionLater(PermissionAction action) {
    co_await Engine::WaitForSeconds(0.5f);
    if (action == PermissionAction::Photo) {
        if (!Permissions::HasPermission(CameraPermission)) onCameraRightsDeclined_.value().Raise();
    } else if (!StorageGranted()) {
        onStorageRightsDeclined_.value().Raise();
    }
}

void Self::Update() {
    // A permission granted later, even from the system settings, still starts the action.
    if (autoCheckPermissionsMode_ == PermissionAction::Picture && StorageGranted()) {
        // Cleared before the call: the action may set the mode again if it has to ask once more,
        // and a mode left standing would start it again on later frames.
        autoCheckPermissionsMode_ = PermissionAction::None;
        OnChooseImage();
    } else if (autoCheckPermissionsMode_ == PermissionAction::Photo && Permissions::HasPermission(CameraPermission)) {
        autoCheckPermissionsMode_ = PermissionAction::None;
        OnTakePicture();
    }
    ReadKeys();
}

void Self::ReadKeys() {
    using Engine::Input;
    using Engine::KeyCode;
    if (externalActionInProgress_ || shownFrame_ == Engine::Time::frameCount()) return;
    if (Input::GetKeyDown(KeyCode::C))
        OnTakePicture();
    else if (Input::GetKeyDown(KeyCode::P))
        OnChooseImage();
    else if (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::KeypadEnter))
        OnDoneClicked();
}

void Self::OnPhotoCanceled() {
    Engine::Debug::LogError("CANCELLED!", this);
    externalActionInProgress_ = false;
}

void Self::OnImageCanceled(const std::string&) {
    Engine::Debug::LogError("Choose Image CANCELED", this);
}

void Self::OnAlbumAnswer(const std::string& storedPath) {
    const std::string deckId = customDeckData_.value() ? customDeckData_.value()->deckId() : std::string();
    const std::string target = CoverPath(deckId);
    std::error_code error;
    // A failure isn't tested here; without the folder the rename below fails and is reported
    // there.
    std::filesystem::create_directories(std::filesystem::path(target).parent_path(), error);
    // Decoded where the picker left it, so a refused picture never replaces the kept one.
    if (!Engine::ImageFiles::Load(storedPath)) {
        std::filesystem::remove(storedPath, error);
        Refuse("the chosen picture does not decode");
        externalActionInProgress_ = false;
        return;
    }
    // The name depends only on the deck id, so a new picture takes the place of the deck's earlier
    // one.
    std::filesystem::rename(storedPath, target, error);
    if (error) {
        std::filesystem::remove(storedPath, error);
        Refuse("the chosen picture could not be kept: " + error.message());
        externalActionInProgress_ = false;
        return;
    }
    OnPhotoChosen(target);
}

void Self::OnPhotoChosen(const std::string& imagePath) {
    if (imagePath.empty()) {
        OnPhotoCanceled();
        return;
    }
    UsePicture(imagePath);
    // Released whether the picture was used or refused, so the player can try again.
    externalActionInProgress_ = false;
}

bool Self::UsePicture(const std::string& path) {
    std::string bytes;
    bool read = false;
    try {
        // An exception and a plain false lead to the same refusal; the exception's text is logged
        // as well.
        read = Engine::File::ReadOwnFile(path, Engine::PhotoPicker::kMaxPictureBytes, bytes);
    } catch (const std::exception& e) {
        Engine::Debug::LogWarning(std::string("Cover photo: ") + e.what(), this);
    }
    if (!read) {
        Refuse("the picture can't be read or is larger than 32 MiB");
        return false;
    }
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    const std::span<const std::uint8_t> span(data, bytes.size());
    // Read from the encoded bytes. The pixels are not turned here; the angle is handed to the box
    // in UpdateCustomCover.
    const int rotation = Engine::Exif::RotationDegrees(Engine::Exif::Orientation(span));
    std::optional<Engine::PixelImage> image = Engine::ImageFiles::Decode(span);
    std::shared_ptr<Engine::Texture2D> texture = image ? Engine::ImageFiles::ToTexture(*image) : nullptr;
    if (!texture) {
        Refuse("the picture does not decode");
        return false;
    }
    auto cover = std::make_shared<Tavrix::AdvancedTexture>(texture);
    UIDeckIcon* box = deckIcon_.value().get();
    // With the box gone there is nowhere to put the cover, but the picture itself was good, so
    // this doesn't count as a refusal and no message is shown.
    if (!box) return true;
    if (auto custom = std::dynamic_pointer_cast<CustomDeckData>(box->deckData())) {
        custom->customDeckSerializedData.customCoverPath = path;
        custom->customDeckSerializedData.isCustomCover = true;
        custom->cover = cover;
    } else {
        Engine::Debug::LogError("CustomDeckData cast failed", this);
    }
    box->UpdateCustomCover(rotation);
    // Show leaves manipulation off for a deck without a cover, so its first picture has to turn it
    // on.
    box->EnableCoverManipulation(true);
    return true;
}

// The reason goes only to the log; the player sees the panel's message without it.
void Self::Refuse(const std::string& why) {
    Engine::Debug::LogWarning("Cover photo refused: " + why, this);
    ShowMessage(true);
}

void Self::ShowMessage(bool on) {
    if (Look::LookText* text = message.get()) text->sceneObject()->SetActive(on);
}

void Self::RemapReferences(const Engine::CloneMap& map) {
    showTween = map.Remap(showTween);
    message = map.Remap(message);
}

}  // namespace Charadix
