/*
 * Ties texture loading to the deck model: constructors take the file path from the model or the
 * caller, and the NotifySuccess overrides store the result there. Storing comes before the base
 * NotifySuccess, so listeners find the model already filled. The custom overlay command differs in
 * building a sprite from the texture and reporting after a delay.
 */
#include "game/content/deckassets/deck_texture_commands.h"

#include "engine/ui/graphic.h"
#include "framework/presentation/actions/action_manager.h"
#include "game/content/decks/deck_data.h"

namespace Charadix {

LoadBackTextureCommand::LoadBackTextureCommand(std::shared_ptr<DeckData> deck)
    : deckData(std::move(deck)) {
    // The path is read once, here; a later change to the deck's path does not reach this command.
    // A null deck sets no path.
    if (deckData) filePath = deckData->backTexturePath;
}

bool LoadBackTextureCommand::IsValid() {
    // The deck is tested before its back is read. The other commands in this group have no test
    // for an image already present and replace it.
    return LoadTextureCommand::IsValid() && deckData && !deckData->back;
}

void LoadBackTextureCommand::NotifySuccess() {
    deckData->back = texture_;
    LoadTextureCommand::NotifySuccess();
}

LoadBannerTextureCommand::LoadBannerTextureCommand(std::shared_ptr<DeckData> deck)
    : deckData(std::move(deck)) {
    if (deckData) filePath = deckData->bannerTexturePath;
}

void LoadBannerTextureCommand::NotifySuccess() {
    deckData->banner = texture_;
    LoadTextureCommand::NotifySuccess();
}

LoadBackOverlayTextureCommand::LoadBackOverlayTextureCommand(
    std::shared_ptr<LocalizedDeckData> language, std::string backOverlayTexturePath)
    : LoadTextureCommand(std::move(backOverlayTexturePath)),
      localizedDeckData(std::move(language)) {}

void LoadBackOverlayTextureCommand::NotifySuccess() {
    localizedDeckData->backOverlay = texture_;
    LoadTextureCommand::NotifySuccess();
}

LoadCoverOverlayTextureCommand::LoadCoverOverlayTextureCommand(
    std::shared_ptr<LocalizedDeckData> language)
    : localizedDeckData(std::move(language)) {
    // Reads the member, not the parameter: language has been moved from by now and is empty.
    if (localizedDeckData) filePath = localizedDeckData->coverOverlayTexturePath;
}

void LoadCoverOverlayTextureCommand::NotifySuccess() {
    localizedDeckData->coverOverlay = texture_;
    LoadTextureCommand::NotifySuccess();
}

LoadCustomOverlaySpriteCommand::LoadCustomOverlaySpriteCommand(std::shared_ptr<DeckData> deck,
                                                               bool phone)
    : deckData(std::move(deck)), iPhoneVersion(phone) {
    if (deckData)
        filePath = iPhoneVersion ? deckData->customCustomizeOverlayIPhonePath
                                 : deckData->customCustomizeOverlayIPadPath;
}

void LoadCustomOverlaySpriteCommand::NotifySuccess() {
    // No texture and a texture without a 2D image both give null here; the sprite field then keeps
    // its former value.
    const auto& image = texture_ ? texture_->activeTexture2D() : nullptr;
    if (image) {
        const Engine::Rect whole(0, 0, static_cast<float>(image->width()),
                                 static_cast<float>(image->height()));
        const Engine::Vector2 centre(0.5f, 0.5f);
        // Only the phone sprite is given a mesh type and a border; the tablet call leaves both to
        // their defaults.
        if (iPhoneVersion) {
            deckData->customCustomizeOverlayIPhoneSprite = Engine::Sprite::Create(
                image, whole, centre, 100, 0, Engine::SpriteMeshType::FullRect,
                Engine::Vector4(73, 85, 73, 227));
        } else {
            deckData->customCustomizeOverlayIPadSprite =
                Engine::Sprite::Create(image, whole, centre, 100);
        }
    }
    // The report waits a moment, also without a sprite: the caller always
    // hears back the same way.
    auto self = std::static_pointer_cast<LoadCustomOverlaySpriteCommand>(shared_from_this());
    // The captured self keeps the command alive until the delayed call. The qualified name calls
    // the base version directly; a plain NotifySuccess() would dispatch back to this override and
    // schedule itself again without end.
    Tavrix::Delayed::Call(0.1f, [self] { self->LoadTextureCommand::NotifySuccess(); });
}

}  // namespace Charadix
