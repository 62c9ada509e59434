#pragma once
// Styled pieces in the engine's UI model, for the screen builders: rects,
// shape images, icons, texts in a role, raised cards with soft shadows,
// buttons, pills, the round's word card and popups. Each call makes its
// objects under the parent and hands back the parts a screen goes on to
// place, fill or animate. Sizes are in the screens' reference units; a new
// rect is centred on its parent's centre (anchors and pivot at the middle),
// so a screen moves it with its anchored position or a layout group.

#include <optional>
#include <string>
#include <vector>

#include "engine/scene/rect_transform.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "game/ui/look/look_text.h"
#include "game/ui/look/palette.h"
#include "game/ui/look/shapes.h"
#include "game/ui/look/space.h"
#include "game/ui/look/sprites.h"

namespace Charadix::Look {

// A new rect under the parent, centred, of that size.
Engine::RectTransform* Node(Engine::Transform* parent, const std::string& name,
                            Engine::Vector2 size);
// Stretches a rect over its parent, `inset` in from every edge.
void Stretch(Engine::RectTransform* rect, float inset = 0);

// An image of a look shape, drawn at the canvas's scale, tinted by `color`.
Engine::Image* ShapeGraphic(Engine::Transform* parent, const std::string& name, const Shape& shape,
                            Engine::Color color, Engine::Vector2 size);
// An icon, mirrored in a right-to-left language when it points along the reading direction.
Engine::Image* IconGraphic(Engine::Transform* parent, const std::string& name, Icon icon,
                           float size, Engine::Color color, bool rightToLeft = false);

// A text in a role and language.
LookText* Label(Engine::Transform* parent, const std::string& name, const std::string& text,
                TypeRole role, Engine::Color color, const std::string& language,
                Engine::Vector2 size, Align align = Align::Start);

// A raised rounded surface: its soft shadow and its fill, both under `rect`;
// content goes under `rect` after them.
struct Surface {
    Engine::RectTransform* rect = nullptr;
    Engine::Image* shadow = nullptr;  // null for a flat surface
    Engine::Image* fill = nullptr;
};
Surface Card(Engine::Transform* parent, const std::string& name, Engine::Vector2 size,
             Engine::Color fill, float radius = Radius::large,
             Elevation elevation = Elevation::Raised());

enum class ButtonKind {
    Primary,    // the one main action: sun with ink
    Secondary,  // on the night background: raised night with snow
    Quiet,      // on paper (popups, sheets): shaded paper with ink
    Danger,     // erase, delete
};
Swatch ButtonColors(ButtonKind kind);

// Shows a button's state beyond the tint of its face: the focus ring while
// the keyboard or gamepad has selected it, and the whole button faded
// while it cannot be pressed.
class ButtonLook : public Engine::Behaviour {
  public:
    Engine::Ref<Engine::Selectable> target;
    Engine::Ref<Engine::Graphic> focusRing;
    Engine::Ref<Engine::CanvasGroup> group;
    static constexpr float disabledAlpha = 0.45f;
    // Brings ring and fade up to date at once (also every frame).
    void Apply();

  protected:
    void Update() override { Apply(); }
    void OnEnable() override { Apply(); }
    void RemapReferences(const Engine::CloneMap& map) override;
};

struct StyledButton {
    Engine::RectTransform* rect = nullptr;
    Engine::Button* button = nullptr;
    Engine::Image* shadow = nullptr;
    Engine::Image* face = nullptr;
    Engine::Image* focusRing = nullptr;
    LookText* label = nullptr;  // null for an icon button
    Engine::Image* icon = nullptr;
};
// A pill button with a label (and an icon before it); `width` 0 fits the label.
StyledButton MakeButton(Engine::Transform* parent, const std::string& name,
                        const std::string& label, ButtonKind kind, const std::string& language,
                        std::optional<Icon> icon = std::nullopt, float width = 0,
                        float height = Size::button);
// A round button holding an icon.
StyledButton MakeIconButton(Engine::Transform* parent, const std::string& name, Icon icon,
                            ButtonKind kind, const std::string& language,
                            float diameter = Size::button);

struct StyledPill {
    Engine::RectTransform* rect = nullptr;
    Engine::Image* fill = nullptr;
    LookText* label = nullptr;
    Engine::Image* icon = nullptr;
};
// A pill with a short label (and an icon), sized to fit it.
StyledPill MakePill(Engine::Transform* parent, const std::string& name, const std::string& text,
                    Swatch colors, const std::string& language, std::optional<Icon> icon = std::nullopt);
// Sizes a pill of that height again to its label's text in the label's
// language (after either changed) and places the icon and the label in its
// reading order, as MakePill does. The icon may be null.
void FitPill(Engine::RectTransform* pill, LookText* label, Engine::Image* icon = nullptr);

// The round's card: its face in a state's colour and the fitted word.
struct WordCard {
    Surface surface;
    LookText* word = nullptr;
    LookText* timer = nullptr;
};
WordCard MakeWordCard(Engine::Transform* parent, const std::string& name, Engine::Vector2 size,
                      const std::string& word, const std::string& language);
// Recolours a card for a state: the face and the text on it.
void SetCardState(WordCard& card, const CardColors& colors, CardState state);

// A popup: the dimming layer over the parent, the paper panel with title,
// message and a row of buttons (the last is the primary one), centred.
struct PopupChoice {
    std::string label;
    ButtonKind kind = ButtonKind::Quiet;
};
struct StyledPopup {
    Engine::RectTransform* dim = nullptr;
    Surface panel;
    LookText* title = nullptr;
    LookText* message = nullptr;
    std::vector<StyledButton> buttons;
};
StyledPopup MakePopup(Engine::Transform* parent, const std::string& name, const std::string& title,
                      const std::string& message, const std::vector<PopupChoice>& buttons,
                      const std::string& language, float width = Size::popupWidth);

// The width a text takes on one line in a role and language (installed metrics).
float TextWidth(const std::string& text, TypeRole role, const std::string& language);
// The height a text takes wrapped at a width.
float TextHeight(const std::string& text, TypeRole role, const std::string& language, float width);

}  // namespace Charadix::Look
