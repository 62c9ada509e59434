#pragma once
// Decks the player builds: a title, a description, cards typed one by one
// and an optional cover photo with its placement. The player's content is
// a CustomDeckSerializedData owned by the deck and saved after every
// reported change (deckfiles/custom_deck_file.h); CustomDeckDataManager
// (deckfiles/custom_deck_data_manager.h) hooks each custom deck so a report
// saves it at once.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/delegate.h"
#include "engine/math/vector.h"
#include "engine/net/json/ordered_json_fwd.h"
#include "game/content/decks/deck_data.h"

namespace Charadix {

class CustomCard {
  public:
    std::optional<std::string> text;

    CustomCard() = default;
    // The card has the text only when isText is set.
    CustomCard(std::string value, bool isText);

    bool operator==(const CustomCard&) const = default;

    static const Engine::JsonFieldMapper<CustomCard>& JsonMap();
};

// The card's saved form, found by argument lookup.
void to_json(Engine::OrderedJson& json, const CustomCard& card);
void from_json(const Engine::OrderedJson& json, CustomCard& card);

class CustomDeckSerializedData {
  public:
    std::optional<std::string> title;
    std::optional<bool> isCustomTitle;  // not saved
    std::optional<std::string> description;
    bool isCustomDescription = false;
    std::vector<CustomCard> cards;
    bool hasCards = false;
    std::optional<std::string> customCoverPath;
    bool isCustomCover = false;
    Engine::Vector2 customCoverPosition{0, 0};
    Engine::Vector3 customCoverRotation{0, 0, 0};
    Engine::Vector3 customCoverScale{1, 1, 1};

    CustomDeckSerializedData() = default;

    // Marks what is set (an empty title, description or cover path counts);
    // never clears a mark.
    void Prep();
    // Drops the title unless the player set it.
    void Validate();
    // Takes the other's non-empty texts and placements that differ from the
    // defaults. The other's cards, when it has any, replace the own: the
    // other is the newer reading of the same deck, so appending would
    // repeat every card on each reading.
    void Merge(const CustomDeckSerializedData& other);

    // The saved form: every field but isCustomTitle, in order.
    static const Engine::JsonFieldMapper<CustomDeckSerializedData>& JsonMap();
};

class CustomDeckData : public DeckData {
  public:
    using UpdatedCallback = Engine::Delegate<void(CustomDeckData&)>;

    explicit CustomDeckData(DeckConfigPtr config);

    UpdatedCallback onDataUpdated;
    CustomDeckSerializedData customDeckSerializedData;
    bool hasAdditionalData = false;
    int multiplePurchaseCounter = 0;

    const std::optional<std::string>& customTitle() const { return customDeckSerializedData.title; }
    void setCustomTitle(std::optional<std::string> value) {
        customDeckSerializedData.title = std::move(value);
    }
    const std::optional<std::string>& customDescription() const {
        return customDeckSerializedData.description;
    }
    void setCustomDescription(std::optional<std::string> value) {
        customDeckSerializedData.description = std::move(value);
    }

    // A custom deck never loads cards from a folder.
    bool HasLoadedCards() const override { return true; }
    // The player's words are in no one language: the deck is offered in
    // every one, even while it has no word yet (its box is where the words
    // are written).
    bool IsAvailableInLocale(std::string_view) const override { return true; }
    using DeckData::Merge;
    void Merge(const DeckData* deckData) override;
    // The selected language's title, else the player's; the empty text
    // (with the "UNDEFINED" lookup's error) when neither is given.
    std::optional<std::string> GetTitle() const override;

    // Calls onDataUpdated with the deck when it is set.
    void NotifyChange();
};

using CustomDeckDataPtr = std::shared_ptr<CustomDeckData>;

}  // namespace Charadix
