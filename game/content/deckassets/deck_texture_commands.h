#pragma once
// The deck images decoded when a screen needs them, each stored in the
// deck model by its command before the command reports.

#include <memory>
#include <string>

#include "game/content/deckassets/load_texture_command.h"

namespace Charadix {

class DeckData;
class LocalizedDeckData;

// The card back, from backTexturePath into back.
class LoadBackTextureCommand : public LoadTextureCommand {
  public:
    explicit LoadBackTextureCommand(std::shared_ptr<DeckData> deckData);
    // Also false when the deck already has its back image.
    bool IsValid() override;
    std::shared_ptr<DeckData> deckData;

  protected:
    void NotifySuccess() override;
};

// The scrolling banner, from bannerTexturePath into banner.
class LoadBannerTextureCommand : public LoadTextureCommand {
  public:
    explicit LoadBannerTextureCommand(std::shared_ptr<DeckData> deckData);
    std::shared_ptr<DeckData> deckData;

  protected:
    void NotifySuccess() override;
};

// A language's back overlay, from the caller's path into backOverlay.
class LoadBackOverlayTextureCommand : public LoadTextureCommand {
  public:
    LoadBackOverlayTextureCommand(std::shared_ptr<LocalizedDeckData> localizedDeckData,
                                  std::string backOverlayTexturePath);
    std::shared_ptr<LocalizedDeckData> localizedDeckData;

  protected:
    void NotifySuccess() override;
};

// A language's cover overlay, from coverOverlayTexturePath into coverOverlay.
class LoadCoverOverlayTextureCommand : public LoadTextureCommand {
  public:
    explicit LoadCoverOverlayTextureCommand(std::shared_ptr<LocalizedDeckData> localizedDeckData);
    std::shared_ptr<LocalizedDeckData> localizedDeckData;

  protected:
    void NotifySuccess() override;
};

// The results overlay as a sprite: the phone form with its nine-slice
// border, the tablet form plain. Reports 0.1 s after the sprite was made;
// an image that could not be read reports the same way, without a sprite.
class LoadCustomOverlaySpriteCommand : public LoadTextureCommand {
  public:
    LoadCustomOverlaySpriteCommand(std::shared_ptr<DeckData> deckData, bool iPhoneVersion);
    std::shared_ptr<DeckData> deckData;
    bool iPhoneVersion = false;

  protected:
    void NotifySuccess() override;
};

}  // namespace Charadix
