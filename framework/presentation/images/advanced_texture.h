#pragma once
// Image content as the screens use it: a still texture, or an animated PNG
// with its player, attached to UI images (which show a sprite) and raw
// images (which show a texture).
//
// One content may be shown by several images. The first attachment uses the
// content itself; a further one gets a copy with a player of its own over
// the same composed frames, so every image animates on its own clock. The
// static registry says which object serves which image, and the one update
// event, raised each frame by AdvancedTextureUpdated, carries a hook per
// animated attachment.
//
// Contents are shared: make them with std::make_shared, since an attachment
// registers the content itself.

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/delegate.h"
#include "engine/scene/object.h"
#include "engine/system/texture2d.h"
#include "engine/ui/graphic.h"
#include "framework/presentation/images/apng_texture.h"
#include "framework/services/registry/scene_singleton.h"

namespace Tavrix {

class AdvancedTexture : public std::enable_shared_from_this<AdvancedTexture> {
  public:
    using TexturePtr = std::shared_ptr<Engine::Texture2D>;
    using Hook = Engine::Delegate<void()>;

    // Which object serves an attached image.
    struct Registration {
        Engine::Ref<Engine::Graphic> image;
        std::shared_ptr<AdvancedTexture> texture;
    };
    // By the image's instance id, which no other object ever gets.
    using Registry = std::map<int, Registration>;

    // From file bytes: an animated or plain PNG gets a player (composing
    // every frame now with prerender); anything else, or a PNG the player
    // refuses, is decoded as a still image.
    AdvancedTexture(std::span<const std::uint8_t> byteArray, bool prerender);
    // Over a finished player.
    explicit AdvancedTexture(std::shared_ptr<APNGTexture> texture);
    // A copy for a further attachment: a player of its own over the same
    // frames, from the first frame. Rotation, freezing, the pre-generated
    // sprite and the hook stay with the original.
    explicit AdvancedTexture(const AdvancedTexture& texture);
    // A still texture without a player.
    explicit AdvancedTexture(TexturePtr texture2D);
    AdvancedTexture& operator=(const AdvancedTexture&) = delete;

    // Shows the content in the UI image (a null image raises
    // ArgumentNullException), turned by 90 degrees when rotate is set.
    void AttachTo(Engine::Image* image, bool rotate = false, bool clockwise = true);
    // Shows the content in the raw image.
    void AttachTo(Engine::RawImage* image);
    // Clears what the image shows and ends its registration and hook.
    static void Detach(Engine::Graphic* image);
    // Freeze or free the animation of the object registered for the image.
    static void StopAnimating(const Engine::Graphic* image);
    static void StartAnimating(const Engine::Graphic* image);

    // Makes the sprite that every UI image showing this content gets, once:
    // sliced, it carries a nine-slice border of 30% of each side.
    void PreGenerateSprite(bool sliced);

    // Set the player's number of plays / play again from the first frame.
    // Nothing for a still texture.
    void setLoopCount(std::uint32_t count);
    void Reset();

    const TexturePtr& activeTexture2D() const noexcept { return activeTexture2D_; }
    void setActiveTexture2D(TexturePtr texture) { activeTexture2D_ = std::move(texture); }

    // A new texture of H x W holding the W x H texture turned by 90 degrees.
    // A null texture raises ArgumentNullException.
    static TexturePtr RotateTexture(const Engine::Texture2D* texture, bool clockwise);
    static TexturePtr RotateTexture(const TexturePtr& texture, bool clockwise) {
        return RotateTexture(texture.get(), clockwise);
    }

    // Raised once per frame; its hooks advance the animated attachments.
    static Engine::CallbackList<>& onUpdate() noexcept { return onUpdate_; }
    static const Registry& images() noexcept { return images_; }
    // The object registered for the image, or null.
    static std::shared_ptr<AdvancedTexture> RegisteredFor(const Engine::Graphic* image);
    // Forgets every registration and hook, for tests between scenes.
    static void ResetForTests();

    const std::shared_ptr<APNGTexture>& apngTexture() const noexcept { return apngTexture_; }
    // False when the bytes it was made from were no image at all: it then
    // shows an empty still texture.
    bool decoded() const noexcept { return decoded_; }
    const Hook& updateImageAction() const noexcept { return updateImageAction_; }
    bool rotate() const noexcept { return rotate_; }
    bool clockwise() const noexcept { return clockwise_; }
    bool freezeAnimation() const noexcept { return freezeAnimation_; }
    Engine::Sprite* pregGeneratedSprite() const noexcept { return pregGeneratedSprite_.get(); }

  private:
    // The object that serves a new attachment: this one, or a copy when this
    // one already serves another image and has a player.
    std::shared_ptr<AdvancedTexture> Register(Engine::Graphic* image);
    void AddHook(Hook hook);
    // Moves the player on by the frame's time; true when the picture changed.
    bool Advance();
    static void DetachRegistered(int instanceId);
    static bool Animated(const AdvancedTexture& content) {
        return content.apngTexture_ && !content.apngTexture_->isSimplePng();
    }

    std::shared_ptr<APNGTexture> apngTexture_;
    TexturePtr activeTexture2D_;
    Hook updateImageAction_;
    bool rotate_ = false;
    bool clockwise_ = true;
    bool freezeAnimation_ = false;
    bool decoded_ = true;
    Engine::Ref<Engine::Sprite> pregGeneratedSprite_;
    // The sprite the hook made for the frame shown now.
    Engine::Ref<Engine::Sprite> frameSprite_;

    static inline Registry images_;
    static inline Engine::CallbackList<> onUpdate_;
};

// Raises the update event of the image content once per frame. The
// application's start-up registers (and so creates) it.
class AdvancedTextureUpdated : public SceneSingleton<AdvancedTextureUpdated> {
  protected:
    void Update() override;
};

}  // namespace Tavrix
