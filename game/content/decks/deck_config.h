#pragma once
// The deck list: one record per deck the content server publishes, the
// expansion of the build-your-own record into its numbered slots, the saved
// form "deckList.json", and the per-deck content versions of the local
// "versions" file.
//
// Deck ids come from the server and later name folders and files, so the
// list takes only ids that pass IsAcceptableDeckId; a record with any other
// id is dropped where the list is read, with one log line naming it.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/system_object.h"
#include "engine/net/json/ordered_json_fwd.h"
#include "engine/system/datetime.h"
#include "framework/foundation/collections/dictionary.h"

namespace Charadix {

// The deck's section in the deck list, stored as its number.
enum class SectionIds : int {
    None = 0,
    NewDecks = 1,
    LimitedDecks = 2,
    FreeDecks = 3,
    BestSellers = 4,
    FranchiseOne = 5,
    BundleBonanza = 6,
    FranchiseTwo = 7,
    Hidden = 8,
};

class DeckConfig {
  public:
    static constexpr std::string_view BuildYourOwnMarker = "Deck.BuildYourOwn";
    // Number of numbered slots the build-your-own record stands for.
    static constexpr int MultiSlotCount = 50;

    std::string deckId;
    std::string minimalAppVersion;
    int contentVersion = 0;
    Engine::DateTime allowInstallingUntilDate;
    Engine::DateTime displayAfterDate;
    Engine::DateTime allowPlayingUntilDate;
    Engine::DateTime showNewCardsStickerBeginDate;
    Engine::DateTime stopDisplayingNewDate;
    std::string downloadContentsUrl;
    SectionIds sectionId = SectionIds::None;
    int multiplePurchaseCounter = 0;
    // The five dates as tick counts, for the saved form only.
    std::int64_t allowInstallingUntilDateSerialized = 0;
    std::int64_t displayAfterDateSerialized = 0;
    std::int64_t allowPlayingUntilDateSerialized = 0;
    std::int64_t showNewCardsStickerBeginDateSerialized = 0;
    std::int64_t stopDisplayingNewDateSerialized = 0;

    DeckConfig() = default;
    // A copy of every field but the slot number, which starts at 0: copies
    // are made for the numbered slots, which set their own. Records are
    // shared through std::shared_ptr; moving keeps every field.
    DeckConfig(const DeckConfig& other);
    DeckConfig(DeckConfig&&) noexcept = default;
    DeckConfig& operator=(const DeckConfig&) = default;
    DeckConfig& operator=(DeckConfig&&) noexcept = default;

    // Every build-your-own slot and the sponsor's build-your-own deck.
    bool isCustomDeck() const;
    // The record that stands for the numbered slots.
    bool isMultiSlot() const;

    // Tick fields from the dates.
    void InitForSerialization();
    // Dates from the tick fields: displayAfterDate and stopDisplayingNewDate
    // marked UTC, the other three unmarked. A tick count outside the date
    // range throws ArgumentOutOfRangeException.
    void Deserialize();

    // The saved fields, in their saved order.
    static const Engine::JsonFieldMapper<DeckConfig>& JsonMap();
};

using DeckConfigPtr = std::shared_ptr<DeckConfig>;

// The text after the last "." of a deck id (the whole id without one).
std::string ShortDeckId(std::string_view deckId);

// Letters, digits, ".", "_" and "-" only; not "." or ".."; at most 128
// characters; beginning with the content's deck-id prefix.
bool IsAcceptableDeckId(std::string_view deckId);
// Logs the one line that names a dropped id (shown escaped: it came from
// outside).
void LogDroppedDeckId(std::string_view deckId);
// The same for a record dropped for another reason.
void LogDroppedDeckRecord(std::string_view deckId, std::string_view why);

// Registered in the service registry by the loading state once read.
class DeckConfigList : public Engine::SystemObject {
  public:
    DeckConfigList() = default;

    // The saved form; filled only for saving and after reading it.
    std::vector<DeckConfigPtr> serializedDeckData;

    // A new list of every record in map order.
    std::vector<DeckConfigPtr> allDecks() const;
    // Stores the records in order: the build-your-own record as its 50
    // numbered slots, any other under its id (a record of the same id is
    // replaced in its place). Records with an unacceptable id (for the
    // build-your-own record: slot ids that would be) are dropped, and so
    // are new ones past the deck limit of the content settings.
    void AddDecks(const std::vector<DeckConfigPtr>& records);
    DeckConfigPtr GetDeck(const std::string& deckId) const;
    // The first record in map order whose short id equals shortId.
    DeckConfigPtr GetDeckShortId(std::string_view shortId) const;

    void InitForSerialization();
    // Rebuilds the map from serializedDeckData. A record with an
    // unacceptable id or dates out of range is dropped with a log line, and
    // so are records past the deck limit.
    void Deserialize();

    // "deckList.json": InitForSerialization, then the saved form.
    std::string ToJsonText();
    // Reads the saved form and runs Deserialize; nullopt for a text that is
    // not the saved form.
    static std::optional<DeckConfigList> FromJsonText(std::string_view text);

    static const Engine::JsonFieldMapper<DeckConfigList>& JsonMap();

  private:
    void Store(const DeckConfigPtr& record);

    Tavrix::Collections::Dictionary<std::string, DeckConfigPtr> decks_;
    // Decks taken by AddDecks (the build-your-own slots counting once).
    int taken_ = 0;
};

class ContentVersionData {
  public:
    std::string deckId;
    int contentVersion = 0;

    ContentVersionData() = default;
    ContentVersionData(std::string deckId, int version)
        : deckId(std::move(deckId)), contentVersion(version) {}

    static const Engine::JsonFieldMapper<ContentVersionData>& JsonMap();
};

using ContentVersionDataPtr = std::shared_ptr<ContentVersionData>;

class ContentVersionList {
  public:
    ContentVersionList() = default;

    // The saved form.
    std::vector<ContentVersionDataPtr> versionList;

    // Indexes versionList (a later entry of the same id wins); needed after
    // the saved form was read.
    void Init();
    // 0 for an unknown id.
    int GetVersion(const std::string& deckId) const;
    void SetVersion(const std::string& deckId, int version);
    bool isDirty() const noexcept { return isDirty_; }

    // The local "versions" file.
    std::string ToJsonText() const;
    // nullopt for a text that is not the saved form; the result still
    // needs Init.
    static std::optional<ContentVersionList> FromJsonText(std::string_view text);

    static const Engine::JsonFieldMapper<ContentVersionList>& JsonMap();

  private:
    Tavrix::Collections::Dictionary<std::string, ContentVersionDataPtr> versionMap_;
    bool isDirty_ = false;
};

// The saved forms' JSON conversions, found by argument lookup.
void to_json(Engine::OrderedJson& json, const DeckConfigPtr& record);
void from_json(const Engine::OrderedJson& json, DeckConfigPtr& record);
void to_json(Engine::OrderedJson& json, const ContentVersionDataPtr& record);
void from_json(const Engine::OrderedJson& json, ContentVersionDataPtr& record);

}  // namespace Charadix
