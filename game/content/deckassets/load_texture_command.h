#pragma once
// Reads one image file of a deck into image content. The subclasses
// (deck_texture_commands.h) store the result in the deck model.

#include <memory>
#include <string>

#include "framework/presentation/images/advanced_texture.h"
#include "framework/services/commands/command_queue.h"

namespace Charadix {

class DeckData;

class LoadTextureCommand : public Tavrix::BaseCommand {
  public:
    using TexturePtr = std::shared_ptr<Tavrix::AdvancedTexture>;

    // No file yet: the subclasses set their own.
    LoadTextureCommand() = default;
    explicit LoadTextureCommand(std::string filePath) : filePath(std::move(filePath)) {}
    // The deck's round overlay, "Additions/gameoverlay@2x~ipad.png"; no
    // path when the deck has no "Additions" folder (or an unsafe id).
    explicit LoadTextureCommand(const std::shared_ptr<DeckData>& deckData);

    // A path is set and names an existing file.
    bool IsValid() override;
    // Reports success in every case; an image that cannot be read (not a
    // regular file, not an image, wider or taller than maxSide) leaves
    // texture none, with a warning.
    void Execute() override;

    const TexturePtr& texture() const noexcept { return texture_; }
    void setTexture(TexturePtr texture) { texture_ = std::move(texture); }

    std::string filePath;
    // 0: the image-side setting, for the images a server sent; a player's
    // own photo is read up to the largest texture.
    int maxSide = 0;

  protected:
    void PreNotifyClean() override {}
    void PostNotifyClean() override {}

    TexturePtr texture_;
};

}  // namespace Charadix
