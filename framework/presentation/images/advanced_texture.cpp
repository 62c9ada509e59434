/*
 * Builds image content from file bytes, a player or a texture, and keeps the UI images that show
 * it supplied with its current picture. The constructors settle whether there is a player.
 * Attaching clears the image, enters the serving object in the static registry, shows the current
 * picture and, for an animation, adds a hook to the static update event. AdvancedTextureUpdated
 * raises that event, and a hook changes its image only when Advance reports a new picture.
 * Registry entry, stored hook and event must stay in step, which is why detaching ends in
 * DetachRegistered.
 */
#include "framework/presentation/images/advanced_texture.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/media/image_conversion.h"
#include "engine/scene/scene_object.h"
#include "engine/system/time.h"

namespace Tavrix {

using Engine::Sprite;
using Engine::SpriteMeshType;
using Engine::Texture2D;

namespace {

bool LooksLikePng(std::span<const std::uint8_t> bytes) {
    static constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // The length test must come first, because std::equal reads eight bytes from the start of the
    // span.
    return bytes.size() >= 8 &&
           std::equal(std::begin(kSignature), std::end(kSignature), bytes.begin());
}

// A sprite over the whole texture, pivot at its centre, 100 pixels per unit.
Sprite* WholeSprite(const AdvancedTexture::TexturePtr& texture, SpriteMeshType mesh,
                    Engine::Vector4 border = Engine::Vector4::zero()) {
    // A missing texture gives a null sprite, so attaching empty content leaves the image without a
    // picture.
    if (!texture) return nullptr;
    // At 100 pixels per unit, a 200 x 100 texture makes a sprite of 2 x 1 units.
    return Sprite::Create(texture,
                          Engine::Rect(0, 0, float(texture->width()), float(texture->height())),
                          Engine::Vector2(0.5f, 0.5f), 100, 0, mesh, border);
}

}  // namespace

// ------------------------------------------------------------- construction

AdvancedTexture::AdvancedTexture(std::span<const std::uint8_t> byteArray, bool prerender) {
    try {
        apngTexture_ = std::make_shared<APNGTexture>(byteArray, prerender);
        // Inside the try because fetching the first picture may compose it, which can fail after
        // the player itself was built.
        activeTexture2D_ = apngTexture_->CurrentTexture();
        return;
    } catch (const std::exception& e) {
        // JPEG files come this way as a matter of course; a PNG only when
        // the player refused it, which someone may want to know.
        if (LooksLikePng(byteArray))
            Engine::Debug::LogWarning(std::string("A PNG image is shown without animation: ") +
                                      e.what());
    }
    // The player may already be set if only CurrentTexture threw. Dropping it makes the rest of
    // the class treat this object as a still.
    apngTexture_.reset();
    auto still = std::make_shared<Texture2D>(2, 2);
    // A failed decode does not throw; it is only recorded in decoded_, and the texture made above
    // is still the one shown.
    decoded_ = Engine::ImageConversion::LoadImage(*still, byteArray);
    activeTexture2D_ = std::move(still);
}

AdvancedTexture::AdvancedTexture(std::shared_ptr<APNGTexture> texture)
    : apngTexture_(std::move(texture)) {
    if (!apngTexture_) throw Engine::ArgumentNullException("texture");
    activeTexture2D_ = apngTexture_->CurrentTexture();
}

// Register reaches this through make_shared, so the copy gets an owner of its own and can hand out
// weak references to itself.
AdvancedTexture::AdvancedTexture(const AdvancedTexture& texture)
    : std::enable_shared_from_this<AdvancedTexture>() {
    if (!texture.apngTexture_) {
        // Still contents are shown by one object everywhere; a copy of one
        // simply shows the same texture.
        activeTexture2D_ = texture.activeTexture2D_;
        return;
    }
    // The copied player shares the frame list but counts its own time and position, so advancing
    // one leaves the other where it is.
    apngTexture_ = std::make_shared<APNGTexture>(*texture.apngTexture_);
    apngTexture_->Reset();
    activeTexture2D_ = apngTexture_->CurrentTexture();
}

AdvancedTexture::AdvancedTexture(TexturePtr texture2D) : activeTexture2D_(std::move(texture2D)) {}

// --------------------------------------------------------------- attachment

std::shared_ptr<AdvancedTexture> AdvancedTexture::Register(Engine::Graphic* image) {
    std::shared_ptr<AdvancedTexture> self = weak_from_this().lock();
    if (!self)
        throw Engine::InvalidOperationException(
            "An AdvancedTexture must be held by a shared_ptr to be attached.");
    // With a player, attaching to image A and then B gives A this object and B a copy. Once A is
    // detached, this object is free to serve the next image itself.
    std::shared_ptr<AdvancedTexture> registered = self;
    if (apngTexture_) {
        const bool servesAnother =
            std::any_of(images_.begin(), images_.end(),
                        [&](const auto& entry) { return entry.second.texture == self; });
        if (servesAnother) registered = std::make_shared<AdvancedTexture>(*this);
    }
    // The entry owns the content, so an attached animation keeps running even if the caller drops
    // its own pointer.
    images_[image->GetInstanceID()] = Registration{Engine::Ref<Engine::Graphic>(image), registered};
    return registered;
}

void AdvancedTexture::AddHook(Hook hook) {
    // A content has one hook at most. Without removing the old one, the event would advance the
    // player twice per frame.
    if (updateImageAction_) onUpdate_.Remove(updateImageAction_);
    updateImageAction_ = std::move(hook);
    onUpdate_.Add(updateImageAction_);
}

void AdvancedTexture::AttachTo(Engine::Image* image, bool rotate, bool clockwise) {
    if (!image) throw Engine::ArgumentNullException("image");
    // Must precede Register: the image's own old entry would otherwise count as another user, and
    // attaching again would make a needless copy.
    Detach(image);
    std::shared_ptr<AdvancedTexture> registered = Register(image);

    registered->rotate_ = rotate;
    registered->clockwise_ = clockwise;
    if (rotate && registered->activeTexture2D_)
        registered->activeTexture2D_ = RotateTexture(registered->activeTexture2D_, clockwise);

    // Read from this object rather than from registered, since a copy does not carry the
    // pre-generated sprite.
    if (Sprite* made = pregGeneratedSprite_.get())
        image->setSprite(made);
    else
        image->setSprite(WholeSprite(registered->activeTexture2D_, SpriteMeshType::Tight));

    if (!Animated(*this)) return;
    const int id = image->GetInstanceID();
    // The hook is stored in the content it drives, so it holds that content weakly; a shared_ptr
    // here would be a cycle that keeps it alive. The id is captured because the handle yields
    // nothing once the image is gone.
    registered->AddHook(
        [handle = Engine::Ref<Engine::Image>(image), weak = std::weak_ptr(registered), id] {
            Engine::Image* live = handle.get();
            if (!live) {
                DetachRegistered(id);
                return;
            }
            // Hidden images keep their place in the animation.
            if (!live->sceneObject()->activeInHierarchy()) return;
            std::shared_ptr<AdvancedTexture> content = weak.lock();
            if (!content || !content->Advance()) return;
            // Advance has just put the player's unturned frame in place, so the turn is repeated
            // at each change.
            if (content->rotate_)
                content->activeTexture2D_ =
                    RotateTexture(content->activeTexture2D_, content->clockwise_);
            Sprite* made = WholeSprite(content->activeTexture2D_, SpriteMeshType::FullRect);
            live->setSprite(made);
            // Nothing else holds the sprite of the frame before (nor, when
            // rotating, the turned texture it alone keeps): left alive, one
            // of each would pile up at every frame change for as long as
            // the image animates.
            if (Sprite* before = content->frameSprite_.get()) Engine::Object::Destroy(before);
            // Only sprites made by this hook are recorded, so the shared pre-generated sprite is
            // never the one destroyed above.
            content->frameSprite_ = made;
        });
}

void AdvancedTexture::AttachTo(Engine::RawImage* image) {
    if (!image) throw Engine::ArgumentNullException("image");
    Detach(image);
    std::shared_ptr<AdvancedTexture> registered = Register(image);
    image->setTexture(registered->activeTexture2D_);

    if (!Animated(*this)) return;
    const int id = image->GetInstanceID();
    registered->AddHook(
        [handle = Engine::Ref<Engine::RawImage>(image), weak = std::weak_ptr(registered), id] {
            Engine::RawImage* live = handle.get();
            if (!live) {
                DetachRegistered(id);
                return;
            }
            if (!live->sceneObject()->activeInHierarchy()) return;
            std::shared_ptr<AdvancedTexture> content = weak.lock();
            if (!content || !content->Advance()) return;
            // The texture is shown directly, so unlike the sprite hook there is nothing to
            // destroy.
            live->setTexture(content->activeTexture2D_);
        });
}

bool AdvancedTexture::Advance() {
    // Leaving before Update means frozen time is not counted, and the animation later resumes
    // where it stopped.
    if (freezeAnimation_ || !apngTexture_) return false;
    // With a 0.1 s delay and steps of 0.04 s, the first two calls return false; the third reaches
    // 0.12 s, changes the frame and carries 0.02 s over.
    if (!apngTexture_->Update(Engine::Time::deltaTime())) return false;
    activeTexture2D_ = apngTexture_->CurrentTexture();
    return true;
}

void AdvancedTexture::Detach(Engine::Graphic* image) {
    if (!image) return;
    if (image->alive()) {
        if (auto* ui = dynamic_cast<Engine::Image*>(image))
            ui->setSprite(nullptr);
        else if (auto* raw = dynamic_cast<Engine::RawImage*>(image))
            raw->setTexture(nullptr);
    }
    DetachRegistered(image->GetInstanceID());
}

void AdvancedTexture::DetachRegistered(int instanceId) {
    auto entry = images_.find(instanceId);
    if (entry == images_.end()) return;
    // Keeps the content alive past the erase, which may drop its last other owner, so that its
    // hook can still be removed.
    std::shared_ptr<AdvancedTexture> content = std::move(entry->second.texture);
    images_.erase(entry);
    // A still has no hook, so one shared by several images loses only this image's entry.
    if (content && content->updateImageAction_) {
        onUpdate_.Remove(content->updateImageAction_);
        content->updateImageAction_ = nullptr;
    }
}

std::shared_ptr<AdvancedTexture> AdvancedTexture::RegisteredFor(const Engine::Graphic* image) {
    if (!image) return nullptr;
    auto entry = images_.find(image->GetInstanceID());
    return entry == images_.end() ? nullptr : entry->second.texture;
}

void AdvancedTexture::StopAnimating(const Engine::Graphic* image) {
    // Acts on the serving object, so other images showing copies of the same animation go on
    // playing.
    if (auto content = RegisteredFor(image)) content->freezeAnimation_ = true;
}

void AdvancedTexture::StartAnimating(const Engine::Graphic* image) {
    if (auto content = RegisteredFor(image)) content->freezeAnimation_ = false;
}

void AdvancedTexture::ResetForTests() {
    // Contents held elsewhere outlive the registry, so their stored hooks are cleared to match the
    // emptied event.
    for (auto& [id, registration] : images_)
        if (registration.texture) registration.texture->updateImageAction_ = nullptr;
    images_.clear();
    onUpdate_.Clear();
}

// ---------------------------------------------------------------- the player

void AdvancedTexture::setLoopCount(std::uint32_t count) {
    // The player takes a count of 0 as endless play.
    if (apngTexture_) apngTexture_->setLoopCount(count);
}

void AdvancedTexture::Reset() {
    if (!apngTexture_) return;
    apngTexture_->Reset();
    // The picture is the first frame again: left on the last one, a replay
    // would open on the end of the animation and never show its start.
    activeTexture2D_ = apngTexture_->CurrentTexture();
    // The player hands back its unturned frame, so a rotated content must be turned again.
    if (rotate_ && activeTexture2D_) activeTexture2D_ = RotateTexture(activeTexture2D_, clockwise_);
}

// ------------------------------------------------------------------- sprites

void AdvancedTexture::PreGenerateSprite(bool sliced) {
    // The first sprite stays: a later call does nothing, even with a different sliced value.
    if (!activeTexture2D_ || pregGeneratedSprite_) return;
    if (!sliced) {
        pregGeneratedSprite_ = WholeSprite(activeTexture2D_, SpriteMeshType::Tight);
        return;
    }
    const double w = activeTexture2D_->width(), h = activeTexture2D_->height();
    // A 200 x 100 texture gets borders of 60, 30, 60 and 30 pixels.
    const Engine::Vector4 border(float(0.3 * w), float(0.3 * h), float(0.3 * w), float(0.3 * h));
    pregGeneratedSprite_ = WholeSprite(activeTexture2D_, SpriteMeshType::Tight, border);
}

AdvancedTexture::TexturePtr AdvancedTexture::RotateTexture(const Texture2D* texture,
                                                           bool clockwise) {
    if (!texture) throw Engine::ArgumentNullException("texture");
    const int w = texture->width(), h = texture->height();
    const std::vector<Engine::Color32> source = texture->GetPixels32();
    std::vector<Engine::Color32> turned(source.size());
    // The result is h wide and w high.
    for (int y = 0; y < w; ++y)
        for (int x = 0; x < h; ++x) {
            // For a 3 x 2 source, the first result pixel comes from source index 2 when clockwise
            // (sx 2, sy 0) and from index 3 otherwise (sx 0, sy 1). Rows count from the bottom, so
            // changing either formula alone would mirror the picture.
            const int sx = clockwise ? w - 1 - y : y;
            const int sy = clockwise ? x : h - 1 - x;
            turned[std::size_t(y) * std::size_t(h) + std::size_t(x)] =
                source[std::size_t(sy) * std::size_t(w) + std::size_t(sx)];
        }
    auto result = std::make_shared<Texture2D>(h, w);
    result->SetPixels32(turned);
    result->Apply();
    return result;
}

// ------------------------------------------------------------------- updater

void AdvancedTextureUpdated::Update() {
    auto& event = AdvancedTexture::onUpdate();
    // Hooks run only inside this call; without it, attached animations stay on the picture they
    // were given.
    if (!event.Empty()) event.Raise();
}

}  // namespace Tavrix
