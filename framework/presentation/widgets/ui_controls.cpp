/*
 * Puts a decision in front of the toolkit's input callbacks. The scroll view picks the receiver
 * when a drag begins and keeps it to the end; the button compares click times; the filter turns
 * its masks into sets in Awake and checks added characters against them; the link text converts a
 * screen point into the text's own space and uses the link index found there to pick a url.
 */
#include "framework/presentation/widgets/ui_controls.h"

#include <cmath>

#include "engine/core/encoding.h"
#include "engine/core/log.h"
#include "engine/system/application.h"
#include "engine/system/input.h"
#include "engine/system/time.h"
#include "engine/ui/canvas.h"

namespace Tavrix {

void ScrollRectExtension::OnInitializePotentialDrag(Engine::PointerEventData& eventData) {
    // The direction is not judged until OnBeginDrag, so the ancestors and this view both get
    // ready.
    DoForParents<Engine::IInitializePotentialDragHandler>(
        [&](Engine::IInitializePotentialDragHandler* h) {
            h->OnInitializePotentialDrag(eventData);
        });
    ScrollRect::OnInitializePotentialDrag(eventData);
}

void ScrollRectExtension::OnBeginDrag(Engine::PointerEventData& eventData) {
    const float dx = std::fabs(eventData.delta.x), dy = std::fabs(eventData.delta.y);
    // In a view that scrolls only vertically, a delta of (8, 3) goes to the parents and (3, 8)
    // scrolls here. Equal parts satisfy neither comparison and stay here.
    if ((!horizontal() && dx > dy) || (!vertical() && dx < dy)) {
        routeToParent = true;
        DoForParents<Engine::IBeginDragHandler>(
            [&](Engine::IBeginDragHandler* h) { h->OnBeginDrag(eventData); });
        return;
    }
    routeToParent = false;
    ScrollRect::OnBeginDrag(eventData);
}

void ScrollRectExtension::OnDrag(Engine::PointerEventData& eventData) {
    if (routeToParent)
        DoForParents<Engine::IDragHandler>([&](Engine::IDragHandler* h) { h->OnDrag(eventData); });
    else
        ScrollRect::OnDrag(eventData);
}

void ScrollRectExtension::OnEndDrag(Engine::PointerEventData& eventData) {
    if (routeToParent)
        DoForParents<Engine::IEndDragHandler>(
            [&](Engine::IEndDragHandler* h) { h->OnEndDrag(eventData); });
    else
        ScrollRect::OnEndDrag(eventData);
    // Cleared last, since the branch above needs it to send the end where the beginning went.
    routeToParent = false;
}

void MultiClickSecuredButton::OnPointerClick(Engine::PointerEventData& eventData) {
    const float now = Engine::Time::realtimeSinceStartup();
    // With a wait of 1, clicks at 5.0, 5.6 and 6.1 seconds give yes, no, yes: an ignored click
    // does not extend the wait. As the stored time starts at 0, clicks in the first second after
    // start-up are ignored too.
    if (now < lastPointerClickTime + restoreInteractableAfterSeconds) return;
    lastPointerClickTime = now;
    Button::OnPointerClick(eventData);
}

bool InputFieldFilter::IsWhite(char32_t ch) {
    return ch == '\t' || ch == ' ' || ch == '\r' || ch == '\n';
}

void InputFieldFilter::Awake() {
    if (!inputField) inputField = GetComponent<Engine::InputField>();
    Engine::InputField* field = inputField.get();
    if (!field) {
        Engine::Debug::LogError("inputField is null in " + name(), this);
        return;
    }
    // DecodeUtf8 moves i past each character, hence no increment here. The sets hold code points,
    // and mask changes made after this do not reach them.
    for (std::size_t i = 0; i < blackMask.size();)
        blackSet.insert(Engine::DecodeUtf8(blackMask, i));
    for (std::size_t i = 0; i < whiteMask.size();)
        whiteSet.insert(Engine::DecodeUtf8(whiteMask, i));
    // The field's own checks would run first and could refuse what the masks allow.
    field->setContentType(Engine::InputField::ContentType::Custom);
    field->setOnValidateInput({this, &InputFieldFilter::HandleOnValidateInput});
}

char32_t InputFieldFilter::HandleOnValidateInput(const std::string& text, int charIndex,
                                                 char32_t addedChar) {
    // Each test can only refuse, so a character found in both sets is refused. An empty set tests
    // nothing.
    if (!blackSet.empty() && blackSet.count(addedChar)) return ZERO;
    if (!whiteSet.empty() && !whiteSet.count(addedChar)) return ZERO;
    if (filterNewLineAndCarriageReturn && (addedChar == 10 || addedChar == 13)) return ZERO;
    if (filterNonPrintable && (addedChar < 32 || addedChar == 127)) return ZERO;
    if (trimWhiteChars && IsWhite(addedChar)) {
        if (charIndex <= 0) return ZERO;
        // The text is UTF-8 but charIndex counts UTF-16 units: in "é " the space is unit 1 but
        // byte 2, so indexing the bytes would read the wrong place.
        const std::u16string units = Engine::Utf8ToUtf16(text);
        const auto before = static_cast<std::size_t>(charIndex - 1);
        if (before < units.size() && IsWhite(units[before])) return ZERO;
    }
    if (onlyASCII && addedChar >= 128) return ZERO;
    return addedChar;
}

void UILinkText::Awake() {
    // With no canvas or no camera on it, canvasCamera stays as it was; when that is empty, ClickAt
    // uses the rectangle conversion.
    if (Engine::Canvas* canvas = Engine::Canvas::Find(transform()))
        canvasCamera = dynamic_cast<Engine::Camera*>(canvas->worldCamera());
    text = GetComponent<Engine::Text>();
}

void UILinkText::OnPointerClick(Engine::PointerEventData& eventData) {
    ClickAt(eventData.position);
}

void UILinkText::OnPointerClick() {
    const Engine::Vector3 mouse = Engine::Input::mousePosition();
    ClickAt(Engine::Vector2(mouse.x, mouse.y));
}

void UILinkText::ClickAt(Engine::Vector2 screenPoint) {
    Engine::Text* t = text.get();
    if (!t || !t->rectTransform()) return;
    Engine::RectTransform* rect = t->rectTransform();
    Engine::Vector2 local;
    if (Engine::Camera* cam = canvasCamera.get()) {
        // Through the camera onto the text's plane.
        const float depth = cam->WorldToScreenPoint(rect->position()).z;
        const Engine::Vector3 world =
            cam->ScreenToWorldPoint(Engine::Vector3(screenPoint.x, screenPoint.y, depth));
        const Engine::Vector3 p = rect->InverseTransformPoint(world);
        local = Engine::Vector2(p.x, p.y);
    } else if (!Engine::ScreenPointToLocalPointInRectangle(rect, screenPoint, local)) {
        return;
    }
    const int index = t->FindLinkAt(local);
    // A negative index, or a link with no matching entry in urls, does nothing.
    if (index < 0 || index >= static_cast<int>(urls.size())) return;
    Engine::Application::OpenURL("https://" + urls[static_cast<std::size_t>(index)]);
}

}  // namespace Tavrix
