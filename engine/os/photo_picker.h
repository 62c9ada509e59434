#pragma once
// Pictures for a deck's cover: one chosen by the player, or one still from
// the camera. Each call answers exactly once, in a later frame, on the main
// thread: with the path of the stored picture, or with an empty path when
// there is none (cancelled, refused, no camera, another pick still open).
//
// Where the chosen picture comes from, in this order:
//   - a fixed file named by the settings (photo-picker-path): tests, CI;
//   - the desktop's file chooser, zenity or kdialog when on PATH, started
//     through an argument vector (photo-picker: auto, zenity, kdialog,
//     drop, none);
//   - otherwise a file dropped onto the window; Escape cancels the wait.
// The chosen file must be a PNG or JPEG of at most 32 MiB; its bytes are
// copied unchanged (EXIF kept) into the persistent data folder under the
// name the caller gives, which must be one plain file name.
//
// The camera's still comes from a capture the camera code installs
// (SetStillCamera); the picture is written as JPEG into the persistent
// data folder under a new name each time.

#include <optional>
#include <string>

#include "engine/core/delegate.h"
#include "engine/media/image_io.h"
#include "engine/system/setting_lookup.h"

namespace Engine {

class PhotoPicker {
  public:
    PhotoPicker() = delete;

    using Answer = Delegate<void(const std::string& path)>;
    enum class Chooser { Auto, Zenity, Kdialog, Drop, None };

    static void PickImage(const std::string& fileName, Answer answer);
    static void TakePicture(Answer answer);
    // A pick or a picture is waiting for its answer.
    static bool busy();

    // A file dropped onto the window (engine/sdl): it answers a pick that
    // waits for one, and is ignored otherwise.
    static void OfferDroppedFile(const std::string& path);

    // Empty clears it.
    static void SetFixedPath(const std::string& path);
    static void SetChooser(Chooser chooser);
    // Takes one still and hands it over (nullopt: none), possibly later.
    using StillDone = Delegate<void(std::optional<PixelImage>)>;
    using StillCamera = Delegate<void(StillDone done)>;
    static void SetStillCamera(StillCamera camera);

    // photo-picker-path and photo-picker.
    static void ApplySettings(const SettingLookup& settings);
    static void ResetForTests();

    static constexpr std::size_t kMaxPictureBytes = 32u << 20;
};

}  // namespace Engine
