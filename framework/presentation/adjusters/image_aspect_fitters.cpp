/*
 * Compares a picture's width-to-height ratio with that of the space it has to fill, then writes a
 * size delta or, for the tiled image, a UV height. The setters store a new picture and resize at
 * once, while the start and enable hooks handle one assigned beforehand. Both keepers reduce their
 * picture to a ratio and leave the limits to the shared Preserve. A missing picture or rectangle
 * ends the work early and leaves the last size in place.
 */
#include "framework/presentation/adjusters/image_aspect_fitters.h"

#include "engine/scene/scene_object.h"
#include "engine/system/screen.h"

namespace Tavrix {

void AdjustRawImageWithRatio::SetTargetSprite(Engine::Sprite* overrideSprite) {
    ratioSprite = overrideSprite;
    UpdateViewSize();
}

void AdjustRawImageWithRatio::UpdateViewSize() {
    if (!image) image = GetComponent<Engine::RawImage>();
    Engine::RawImage* raw = image.get();
    if (!raw || !raw->texture()) return;
    // Without a reference picture there is no shape to keep.
    Engine::Sprite* reference = ratioSprite.get();
    if (!reference || !reference->texture()) return;
    const float W = static_cast<float>(Engine::Screen::width());
    const float H = static_cast<float>(Engine::Screen::height());
    const float sw = static_cast<float>(reference->texture()->width());
    const float sh = static_cast<float>(reference->texture()->height());
    const float tw = static_cast<float>(raw->texture()->width());
    const float th = static_cast<float>(raw->texture()->height());

    // c is the screen's width and d the reference's, both scaled to a height of CANVAS_SIZE. A 720
    // by 1280 screen gives c = 720 and a square reference gives d = 1280.
    const float c = W * CANVAS_SIZE / H;
    const float d = CANVAS_SIZE / sh * sw;
    float w, h;
    // Without overflow the box fits inside the screen, with it the box covers the screen: for c =
    // 720 and d = 1280, 720 by 720 or 1280 by 1280.
    if ((c > d && overflow) || (c < d && !overflow)) {
        w = c;
        h = c / d * CANVAS_SIZE;
    } else {
        w = d;
        h = CANVAS_SIZE;
    }
    const float A = tw / th;
    Engine::Vector2 size = h / A < w ? Engine::Vector2(w, w * A) : Engine::Vector2(h / A, h);
    if (invertAxis) size = Engine::Vector2(size.y, size.x);
    raw->rectTransform()->setSizeDelta(size);
}

void TiledAspectRatioFitter::OnEnable() {
    StartCoroutine(FitAtEndOfFrame(this));
}

Engine::Routine TiledAspectRatioFitter::FitAtEndOfFrame(TiledAspectRatioFitter* self) {
    co_await Engine::WaitForEndOfFrame();
    self->Fit();
}

void TiledAspectRatioFitter::Fit() {
    Engine::RawImage* tiled = tiledImage.get();
    Engine::Sprite* sprite = originalImage.get();
    if (!tiled || !sprite) return;
    const Engine::Rect rect = tiled->rectTransform()->rect();
    const Engine::Rect picture = sprite->rect();
    // One tile spans the full width in the picture's shape. A 200 by 600 rectangle with a 100 by
    // 50 picture has tiles 100 high, so the UV height becomes 6.
    const float tileHeight = rect.width / picture.width * picture.height;
    // The negated test also turns away NaN, which a 0 by 0 picture produces.
    if (!(tileHeight > 0)) return;
    Engine::Rect uv = tiled->uvRect();
    uv.height = rect.height / tileHeight;
    tiled->setUvRect(uv);
}

Engine::RectTransform* AspectKeeperBase::rectTransform() {
    if (!_rectTransform) _rectTransform = Engine::ComponentCast<Engine::RectTransform>(transform());
    return _rectTransform.get();
}

Engine::RectTransform* AspectKeeperBase::parentRectTarnsform() {
    Engine::RectTransform* own = rectTransform();
    return own ? Engine::ComponentCast<Engine::RectTransform>(own->parent()) : nullptr;
}

void AspectKeeperBase::Preserve(float r, float q, Engine::RectTransform* target) {
    Engine::RectTransform* own = rectTransform();
    Engine::RectTransform* parent = parentRectTarnsform();
    if (!own || !parent || !target || !(r > 0)) return;
    const float P = parent->rect().width - widthDelta;
    const float maxX = replaceAxis ? maxHeight : P;
    const float maxY = replaceAxis ? P : maxHeight;
    const Engine::Vector2 now = own->sizeDelta();
    // Keeps the size only when the ratio already matches, neither limit is exceeded and at least
    // one is reached. A 0 by 0 rectangle makes q NaN, which differs from r, so it is still sized.
    if (!(q != r || maxX < now.x || maxY < now.y || (maxX > now.x && maxY > now.y))) return;
    Engine::Vector2 size;
    // The height limit decides if the width it calls for fits in P, otherwise P does. With r = 2
    // and maxHeight = 300, P = 800 gives 600 by 300 and P = 500 gives 500 by 250; replaceAxis
    // swaps the two numbers.
    if (r * maxHeight < P) {
        size = replaceAxis ? Engine::Vector2(maxHeight, r * maxHeight)
                           : Engine::Vector2(r * maxHeight, maxHeight);
    } else {
        const float h = P / r;
        size = replaceAxis ? Engine::Vector2(h, P) : Engine::Vector2(P, h);
    }
    target->setSizeDelta(size);
}

Engine::Graphic* KeepSpriteAspectRatio::graphic() {
    if (!_graphic) _graphic = GetComponent<Engine::Graphic>();
    return _graphic.get();
}

void KeepSpriteAspectRatio::SetTargetSprite(Engine::Sprite* sprite) {
    targetSprite = sprite;
    PreserveSpriteAspectRatio();
}

void KeepSpriteAspectRatio::PreserveSpriteAspectRatio() {
    Engine::Sprite* sprite = targetSprite.get();
    Engine::RectTransform* own = rectTransform();
    Engine::Graphic* g = graphic();
    if (!sprite || !own || !g || sprite->rect().height == 0) return;
    const float r = sprite->rect().width / sprite->rect().height;
    const Engine::Vector2 s = own->sizeDelta();
    // Under replaceAxis the picture's width lies along y, so the ratio is turned over to stay
    // comparable with r.
    const float q = replaceAxis ? s.y / s.x : s.x / s.y;
    Preserve(r, q, g->rectTransform());
}

void KeepTextureAspectRatio::SetTargetTexture(std::shared_ptr<Engine::Texture2D> texture) {
    targetTexture = std::move(texture);
    PreserveSpriteAspectRatio();
}

void KeepTextureAspectRatio::PreserveSpriteAspectRatio() {
    Engine::RectTransform* own = rectTransform();
    if (!targetTexture || !own || targetTexture->height() == 0) return;
    const float r =
        static_cast<float>(targetTexture->width()) / static_cast<float>(targetTexture->height());
    const Engine::Vector2 s = own->sizeDelta();
    Preserve(r, s.x / s.y, own);
}

}  // namespace Tavrix
