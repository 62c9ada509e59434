#include "game/menu/editor/editor_look.h"

#include "engine/math/animation_curve.h"
#include "game/ui/look/fonts.h"

namespace Charadix::EditorLook {

using namespace Look;
using Engine::Vector2;

Reading::Reading(std::string code) : language(std::move(code)), rightToLeft(Fonts::IsRightToLeft(language)) {}

Engine::RectTransform* At(Engine::RectTransform* r, float x, float y) {
    r->setAnchoredPosition(Vector2(x, y));
    return r;
}

Engine::Image* Rounded(Engine::Transform* parent, const char* name, Vector2 size, float radius, Engine::Color color) {
    return ShapeGraphic(parent, name, Shape::RoundedRect(radius), color, size);
}

void SetSlideCurves(Tavrix::TweenBase& t, float in, float out, const char* label) {
    t.inDuration = in;
    t.outDuration = out;
    t.animationIn = Engine::AnimationCurve({Engine::Keyframe{0, 0, 0, 2.2f}, Engine::Keyframe{1, 1, 0, 0}});
    t.animationOut = Engine::AnimationCurve({Engine::Keyframe{0, 1, 0, 0}, Engine::Keyframe{1, 0, -2.2f, 0}});
    t.label = label;
    t.setEnabled(false);
}

Engine::SceneObject* Hint(Engine::Transform* parent, const char* name, Icon icon, const std::string& text,
                          float x, float y, float width, const Reading& reading, bool iconFollowsReading) {
    Engine::RectTransform* hint = At(Node(parent, name, Vector2(width, 48)), x, y);
    Engine::Image* mark = IconGraphic(hint, "Icon", icon, Size::iconSmall, Palette::inkMuted,
                                      reading.rightToLeft && iconFollowsReading);
    At(mark->rectTransform(), reading.X(-width / 2 + Size::iconSmall / 2), 0);
    LookText* label = Label(hint, "Text", text, TypeRole::Caption, Palette::inkMuted, reading.language,
                            Vector2(width - Size::iconSmall - Space::xs, 48), Align::Start);
    // One line whatever the language: a long hint takes a smaller size.
    label->SetFitted(true, 18);
    At(label->rectTransform(), reading.X((Size::iconSmall + Space::xs) / 2), 0);
    return hint->sceneObject();
}

LookText* KeyHint(Engine::Transform* parent, const char* name, const std::string& key,
                             const std::string& action, float x, float y, float width, const Reading& reading,
                             Engine::Color ink) {
    Engine::RectTransform* hint = At(Node(parent, name, Vector2(width, 48)), x, y);
    const float chip = key.size() > 3 ? 104 : 72;
    Engine::Image* cap = Rounded(hint, "Key", Vector2(chip, 44), Radius::small, Palette::ink);
    At(cap->rectTransform(), reading.X(-width / 2 + chip / 2), 0);
    LookText* keyName = Label(cap->transform(), "Label", key, TypeRole::Fine, Palette::snow, "en",
                              Vector2(chip - 8, 40), Align::Center);
    keyName->SetLeftToRight(true);
    const float rest = width - chip - Space::xs;
    LookText* what = Label(hint, "Action", action, TypeRole::Caption, ink, reading.language, Vector2(rest, 48),
                           Align::Start);
    what->SetFitted(true, 18);
    At(what->rectTransform(), reading.X(width / 2 - rest / 2), 0);
    return keyName;
}

}  // namespace Charadix::EditorLook
