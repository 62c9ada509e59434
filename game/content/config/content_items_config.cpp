/*
 * Reads the menu sections and decorations out of configuration items and answers whether their
 * assets are present. Most accessors look their key up anew on each call, while the lists, the
 * deck computation and the countdown texts are kept in members. contentType() is the pivot:
 * IsAssetsLoaded, CleanCachedData and ActiveContentTypeExists all branch on it. The asset members
 * are public and are filled from outside; the code here only tests and releases them.
 */
#include "game/content/config/content_items_config.h"

#include <utility>

#include "framework/presentation/images/advanced_texture.h"
#include "game/content/config/carousel_config.h"
#include "game/content/config/config_keys.h"

namespace Charadix {
namespace {

using Type = ContentItemsContentType;

// Clears the texture held by the wrapper but keeps the wrapper, so the item's pointer stays
// non-null and IsAssetsLoaded still counts the image as present after a clean-up.
void ReleaseTexture(const ContentItemsConfigItem::TexturePtr& texture) {
    if (texture) texture->setActiveTexture2D(nullptr);
}

}  // namespace

ContentItemsContentType ContentItemsConfigItem::contentType() const {
    // Built once, on the first call, and searched from the top. "new" and "trending" share one
    // type, so the two cannot be told apart from the result.
    static const std::pair<const char*, Type> names[] = {
        {"particle-effect", Type::PARTICLE_EFFECT},
        {"screen-side-borders", Type::SCREEN_SIDE_BORDERS},
        {"decks-collection-music", Type::DECKS_COLLECTION_MUSIC},
        {"welcome-offer", Type::WELCOME_OFFER},
        {"weekly-specials", Type::WEEKLY_SPECIALS},
        {"my-decks", Type::MY_DECKS},
        {"bundle", Type::BUNDLE},
        {"new", Type::NEW_AND_TRENDING},
        {"trending", Type::NEW_AND_TRENDING},
        {"deck-section", Type::DECK_SECTION},
        {"footer", Type::FOOTER},
    };
    const std::string text = GetString(configKeys::contentType);
    for (const auto& [name, type] : names)
        if (text == name) return type;
    // Nothing is remembered between calls, so an item with an unlisted type gets here each time
    // its type is asked for.
    LogUnknownContentType(text);
    return Type::UNKNOWN;
}

// Returns a flag, not an address, with false as the fallback.
bool ContentItemsConfigItem::groupDecksByCategoryURL() const {
    return GetBool(configKeys::groupDecksByCategory, false);
}
std::string ContentItemsConfigItem::bgImageURL() const {
    return GetString(configKeys::bgImage);
}
std::string ContentItemsConfigItem::headerImageURL() const {
    return GetString(configKeys::headerImage);
}
std::string ContentItemsConfigItem::bgOverlayTopLeftImageURL() const {
    return GetString(configKeys::bgOverlayTopLeftImage);
}
std::string ContentItemsConfigItem::bgOverlayTopRightImageURL() const {
    return GetString(configKeys::bgOverlayTopRightImage);
}
std::string ContentItemsConfigItem::bgOverlayHorizontalTileImageURL() const {
    return GetString(configKeys::bgOverlayHorizontalTileImage);
}
std::string ContentItemsConfigItem::topSeparatorImageURL() const {
    return GetString(configKeys::topSeparatorImage);
}
std::string ContentItemsConfigItem::tileBGURL() const {
    return GetString(configKeys::tileBG);
}

// The comparison is exact, so "Centered" gives UNKNOWN.
ContentItemsRowLayout ContentItemsConfigItem::rowLayout() const {
    const std::string text = GetString(configKeys::rowLayout);
    if (text == "scrollable") return ContentItemsRowLayout::SCROLLABLE;
    if (text == "centered") return ContentItemsRowLayout::CENTERED;
    return ContentItemsRowLayout::UNKNOWN;
}

std::string ContentItemsConfigItem::bundleName() const {
    return GetString(configKeys::bundleName);
}

std::shared_ptr<DecksComputation> ContentItemsConfigItem::decksComputation() {
    if (decksComputation_) return decksComputation_;
    // Only a found object is kept. While the key is absent the member stays null, and the next
    // call looks again.
    if (auto object = MemberObject(configKeys::decksComputation))
        decksComputation_ = std::make_shared<Charadix::DecksComputation>(std::move(object));
    return decksComputation_;
}

std::string ContentItemsConfigItem::CountdownText() {
    // The optional separates "not read yet" from "read and empty", so an empty text is not looked
    // up a second time.
    if (!countdownText_) countdownText_ = GetString(configKeys::countdownText);
    return *countdownText_;
}
std::string ContentItemsConfigItem::CountdownTextColor() {
    if (!countdownTextColor_) countdownTextColor_ = GetString(configKeys::countdownTextColor);
    return *countdownTextColor_;
}
std::string ContentItemsConfigItem::musicURL() const {
    return GetString(configKeys::music);
}
std::string ContentItemsConfigItem::leftBorderImageURL() const {
    return GetString(configKeys::leftBorderImage);
}
std::string ContentItemsConfigItem::rightBorderImageURL() const {
    return GetString(configKeys::rightBorderImage);
}
std::string ContentItemsConfigItem::particleBehavior() const {
    return GetString(configKeys::particleBehavior);
}
std::string ContentItemsConfigItem::particleImageURL() const {
    return GetString(configKeys::particleImage);
}
std::string ContentItemsConfigItem::buyButtonImageURL() const {
    return GetString(configKeys::buyButtonImage);
}
std::string ContentItemsConfigItem::discountImageURL() const {
    return GetString(configKeys::discountImage);
}
std::shared_ptr<ConfigItem::IdList> ContentItemsConfigItem::deckNames() {
    return ReadIdList(configKeys::deckNames, deckNames_);
}
std::shared_ptr<ConfigItem::IdList> ContentItemsConfigItem::hiddenDeckNames() {
    return ReadIdList(configKeys::hiddenDeckNames, hiddenDeckNames_);
}
std::shared_ptr<std::vector<ColorWrapper>> ContentItemsConfigItem::particleColors() {
    return ReadColorList(configKeys::particleColors, particleColors_);
}

// Called for the side effect: the return values are dropped, and decksComputation() leaves its
// object in the member for later callers.
void ContentItemsConfigItem::ReadKindKeys() {
    decksComputation();
    deckNames();
    hiddenDeckNames();
    particleColors();
}

bool ContentItemsConfigItem::IsAssetsLoaded() {
    switch (contentType()) {
        case Type::PARTICLE_EFFECT:
            // The particle image is optional: an item without an address for it counts as loaded,
            // and one with an address must have its texture.
            return particleImageURL().empty() || particleImage != nullptr;
        case Type::SCREEN_SIDE_BORDERS:
            // Both borders are required; one alone does not count as loaded.
            return leftBorderImage != nullptr && rightBorderImage != nullptr;
        case Type::DECKS_COLLECTION_MUSIC:
            return music != nullptr;
        case Type::WELCOME_OFFER:
        case Type::WEEKLY_SPECIALS:
            return bgImage != nullptr;
        default:
            // The remaining types, UNKNOWN included, wait for no asset, so a missing header or
            // tile image does not hold them back.
            return true;
    }
}

void ContentItemsConfigItem::CleanCachedData() {
    // While the lock is set nothing is released, whatever the content type.
    if (cleanCacheLock) return;
    switch (contentType()) {
        case Type::DECKS_COLLECTION_MUSIC:
            // Gives up this item's share of the clip; other holders keep it alive. IsAssetsLoaded
            // then answers false until a clip is assigned again, unlike for the textures below.
            music.reset();
            break;
        case Type::SCREEN_SIDE_BORDERS:
            ReleaseTexture(leftBorderImage);
            ReleaseTexture(rightBorderImage);
            break;
        case Type::PARTICLE_EFFECT:
            ReleaseTexture(particleImage);
            break;
        default:
            break;
    }
}

// Stops at the first match. Asking for UNKNOWN finds an active item whose type text is not in the
// table.
bool ContentItemsConfig::ActiveContentTypeExists(ContentType contentType) {
    const auto active = GetActiveDetails("");
    for (const auto& item : *active)
        if (item->contentType() == contentType) return true;
    return false;
}

}  // namespace Charadix
