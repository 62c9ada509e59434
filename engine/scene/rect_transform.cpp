#include "engine/scene/rect_transform.h"

namespace Engine {

Vector2 RectTransform::anchoredPosition() const {
    Vector3 p = localPosition();
    Vector2 ref = AnchorReferencePoint();
    return {p.x - ref.x, p.y - ref.y};
}

void RectTransform::setAnchoredPosition(Vector2 position) {
    Vector2 ref = AnchorReferencePoint();
    Vector3 p = localPosition();
    setLocalPosition(Vector3(ref.x + position.x, ref.y + position.y, p.z));
}

}  // namespace Engine
