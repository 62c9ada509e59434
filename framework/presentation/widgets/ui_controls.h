#pragma once
// Small controls on top of the UI toolkit: a scroll view that hands drags
// along the axis it does not scroll to its parents, a button that ignores
// repeated clicks, a character filter for text fields, and a text whose
// links open web pages.

#include <set>
#include <string>
#include <vector>

#include "engine/graphics/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/input_field.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace Tavrix {

class ScrollRectExtension : public Engine::ScrollRect {
  public:
    // The current drag goes to the parents instead of scrolling this view.
    bool routeToParent = false;

    void OnInitializePotentialDrag(Engine::PointerEventData& eventData) override;
    void OnBeginDrag(Engine::PointerEventData& eventData) override;
    void OnDrag(Engine::PointerEventData& eventData) override;
    void OnEndDrag(Engine::PointerEventData& eventData) override;

    // Calls the action with every component of type T of every ancestor,
    // from the parent up to the root, in component order.
    template <class T, class Action>
    void DoForParents(Action&& action) {
        for (Engine::Transform* p = transform()->parent(); p; p = p->parent()) {
            Engine::SceneObject* owner = p->sceneObject();
            for (std::size_t i = 0; i < owner->componentCount(); ++i)
                if (T* handler = Engine::ComponentCast<T>(owner->GetComponentAt(i)))
                    action(handler);
        }
    }
};

class MultiClickSecuredButton : public Engine::Button {
  public:
    float restoreInteractableAfterSeconds = 1;
    // Real seconds since start-up of the last click that counted.
    float lastPointerClickTime = 0;

    void OnPointerClick(Engine::PointerEventData& eventData) override;
};

class InputFieldFilter : public Engine::Behaviour {
  public:
    // The answer that refuses a character.
    static constexpr char32_t ZERO = U'\0';

    Engine::Ref<Engine::InputField> inputField;
    std::string blackMask, whiteMask;
    bool filterNewLineAndCarriageReturn = false;
    bool filterNonPrintable = false;
    // No white character first or right after another one.
    bool trimWhiteChars = false;
    bool onlyASCII = false;
    std::set<char32_t> blackSet, whiteSet;

    // charIndex counts UTF-16 code units, as the field does.
    char32_t HandleOnValidateInput(const std::string& text, int charIndex, char32_t addedChar);
    static bool IsWhite(char32_t ch);

  protected:
    void Awake() override;
};

class UILinkText : public Engine::Behaviour, public Engine::IPointerClickHandler {
  public:
    // Addresses without their scheme: a click opens "https://" + url.
    std::vector<std::string> urls;
    Engine::Ref<Engine::Text> text;
    Engine::Ref<Engine::Camera> canvasCamera;

    void OnPointerClick(Engine::PointerEventData& eventData) override;
    // A click at the mouse's current place.
    void OnPointerClick();

  protected:
    void Awake() override;

  private:
    void ClickAt(Engine::Vector2 screenPoint);
};

}  // namespace Tavrix
