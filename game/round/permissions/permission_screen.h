#pragma once
// The recording-permission screen's scene data, built by code in the
// game's look: the night background, the explanation with its button and
// Enter key on the reading side, the explanatory video in a raised frame on
// the other, above the band where the restart card stands; its slide in,
// half away and out.

#include <vector>

#include "engine/scene/behaviour.h"
#include "engine/scene/object.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/graphic.h"
#include "engine/video/video_player.h"
#include "game/round/permissions/ui_camera_permissions_screen.h"
#include "game/round/screens/key_hint.h"
#include "game/round/screens/localized_label.h"

namespace Charadix {

// The keys of the screen's texts in the game's string table.
struct PermissionStrings {
    PermissionStrings() = delete;
    static constexpr const char* TITLE = "RecordPermissionTitle";
    static constexpr const char* MESSAGE = "RecordPermissionMessage";
    static constexpr const char* ALLOW = "RecordPermissionAllow";
    static constexpr const char* ALLOW_KEY = "RecordPermissionAllowKey";
};

// Sets the screen's texts in the selected language and lays the screen out
// for them and for its size, whenever it is switched on or resized.
class PermissionScreenLayout : public Engine::Behaviour, public Engine::IRectTransformDimensionsHandler {
  public:
    std::vector<LocalizedLabel> labels;
    Engine::Ref<Engine::RectTransform> textColumn, videoFrame;
    Engine::Ref<Look::LookText> title, message;
    Engine::Ref<Engine::RectTransform> button;
    Engine::Ref<Look::LookText> buttonLabel;
    Engine::Ref<Engine::Image> buttonIcon;
    Engine::Ref<KeyHint> keyHint;

    void Apply();
    void OnRectTransformDimensionsChange() override;

  protected:
    void OnEnable() override { Apply(); }
    void RemapReferences(const Engine::CloneMap& map) override;
};

// The video's poster, drawn into the player's picture the first time the
// screen shows: most sessions never show it, and the drawing is a scene of
// its own rendered off screen. Until then the picture is blank.
class TutorialPoster : public Engine::Behaviour {
  public:
    Engine::Ref<Engine::VideoPlayer> player;
    bool drawn() const noexcept { return drawn_; }

  protected:
    void OnEnable() override;
    void RemapReferences(const Engine::CloneMap& map) override { player = map.Remap(player); }

  private:
    bool drawn_ = false;
};

// The screen under `parent` (the round screen), stretched over it and
// switched off; its video plays the game's clip (TutorialClip), whose
// poster the picture shows until then.
UICameraPermissionsScreen* BuildPermissionScreen(Engine::RectTransform* parent);

}  // namespace Charadix
