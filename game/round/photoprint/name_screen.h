#pragma once
// The photo-print name screen's scene data, built by code in the game's
// look: the background and its drawn frame, the title, the video's preview
// frame with the name on its plate (the text field), the line under it and
// the Enter key; its slide in, half away and out.

#include <vector>

#include "engine/scene/behaviour.h"
#include "engine/scene/object.h"
#include "engine/scene/rect_transform.h"
#include "game/round/photoprint/ui_lumigram_screen.h"
#include "game/round/screens/key_hint.h"
#include "game/round/screens/localized_label.h"

namespace Charadix {

// The keys of the screen's texts in the game's string table.
struct NameScreenStrings {
    NameScreenStrings() = delete;
    static constexpr const char* TITLE = "PhotoPrintNameTitle";
    static constexpr const char* MESSAGE = "PhotoPrintNameMessage";
    static constexpr const char* EDIT_KEY = "PhotoPrintNameEditKey";
};

// Sets the screen's texts in the selected language and stacks the screen
// for them and for its size, whenever it is switched on or resized.
class NameScreenLayout : public Engine::Behaviour, public Engine::IRectTransformDimensionsHandler {
  public:
    std::vector<LocalizedLabel> labels;
    Engine::Ref<Look::LookText> title, message;
    Engine::Ref<Engine::RectTransform> preview;
    Engine::Ref<KeyHint> keyHint;

    void Apply();
    void OnRectTransformDimensionsChange() override;

  protected:
    void OnEnable() override { Apply(); }
    void RemapReferences(const Engine::CloneMap& map) override;
};

// The screen under `parent` (the round screen), stretched over it and
// switched off.
UILumigramScreen* BuildNameScreen(Engine::RectTransform* parent);

}  // namespace Charadix
