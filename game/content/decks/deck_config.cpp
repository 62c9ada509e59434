/*
 * Keeps deck records by id, decides which ids are let in, and turns records and content versions
 * into JSON and back. Listed records enter through AddDecks, saved ones through FromJsonText,
 * which reads them into serializedDeckData and lets Deserialize move the good ones into the map.
 * Both ways test the id and a limit and log what they drop. Dates are saved as tick counts, so
 * InitForSerialization must run before writing and Deserialize after reading. ContentVersionList
 * pairs a vector, which is saved, with a map for lookups, both pointing to the same entries.
 */
#include "game/content/decks/deck_config.h"

#include <cstdio>

#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/net/json/json_limits.h"
#include "engine/net/json/ordered_json_mapper.h"
#include "game/content/settings/content_settings.h"

namespace Charadix {

namespace {

// Counted in bytes. A multi-slot id is tested again with its slot number added, so with two digits
// its base can have at most 126.
constexpr std::size_t kMaxDeckIdLength = 128;

bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

bool EndsWith(std::string_view text, std::string_view end) {
    // The size test comes first because the subtraction would wrap around for a text shorter than
    // end, and substr would then throw.
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// An id shown in a log line: printable ASCII as it is, every other byte as
// \xNN, so an id from outside cannot forge or break log lines.
std::string Printable(std::string_view text) {
    std::string out;
    for (const char c : text) {
        // A plain char can be negative and would be widened to a large number for %02X; as an
        // unsigned byte it prints as two digits.
        const auto byte = static_cast<unsigned char>(c);
        // The quote and the backslash are escaped too, as the id is logged between quotes and an
        // escape must not be mistaken for the id's own text: a"b is shown as a\x22b.
        if (byte >= 0x20 && byte < 0x7f && c != '\\' && c != '"') {
            out.push_back(c);
        } else {
            // Room for the backslash, the x, two digits and the terminating zero.
            char buffer[5];
            std::snprintf(buffer, sizeof buffer, "\\x%02X", byte);
            out += buffer;
        }
    }
    return out;
}

// Nested record types, one definition for each saved form.
[[noreturn]] void FailRecord(const char* what) {
    throw nlohmann::json::type_error::create(302, what,
                                             static_cast<const Engine::OrderedJson*>(nullptr));
}

}  // namespace

// multiplePurchaseCounter is deliberately not carried over: a copy starts at 0, and AddDecks then
// gives it its slot number. The members are listed by hand, so a field added to the record must be
// added here too, or the slots made from a record lose it.
DeckConfig::DeckConfig(const DeckConfig& other)
    : deckId(other.deckId),
      minimalAppVersion(other.minimalAppVersion),
      contentVersion(other.contentVersion),
      allowInstallingUntilDate(other.allowInstallingUntilDate),
      displayAfterDate(other.displayAfterDate),
      allowPlayingUntilDate(other.allowPlayingUntilDate),
      showNewCardsStickerBeginDate(other.showNewCardsStickerBeginDate),
      stopDisplayingNewDate(other.stopDisplayingNewDate),
      downloadContentsUrl(other.downloadContentsUrl),
      sectionId(other.sectionId),
      multiplePurchaseCounter(0),
      allowInstallingUntilDateSerialized(other.allowInstallingUntilDateSerialized),
      displayAfterDateSerialized(other.displayAfterDateSerialized),
      allowPlayingUntilDateSerialized(other.allowPlayingUntilDateSerialized),
      showNewCardsStickerBeginDateSerialized(other.showNewCardsStickerBeginDateSerialized),
      stopDisplayingNewDateSerialized(other.stopDisplayingNewDateSerialized) {}

bool DeckConfig::isCustomDeck() const {
    return Contains(deckId, BuildYourOwnMarker);
}

// The marker must stand at the end here, while isCustomDeck accepts it anywhere. A slot's id has
// digits after the marker, so it still counts as custom but is not split into slots again.
bool DeckConfig::isMultiSlot() const {
    return EndsWith(deckId, BuildYourOwnMarker);
}

void DeckConfig::InitForSerialization() {
    // Only the tick count is kept, not the date's kind; Deserialize has to supply that again.
    allowInstallingUntilDateSerialized = allowInstallingUntilDate.Ticks();
    displayAfterDateSerialized = displayAfterDate.Ticks();
    allowPlayingUntilDateSerialized = allowPlayingUntilDate.Ticks();
    showNewCardsStickerBeginDateSerialized = showNewCardsStickerBeginDate.Ticks();
    stopDisplayingNewDateSerialized = stopDisplayingNewDate.Ticks();
}

void DeckConfig::Deserialize() {
    using Engine::DateTime;
    using Engine::DateTimeKind;
    // Built first, so a bad tick count leaves the record as it was.
    const DateTime installing(allowInstallingUntilDateSerialized);
    // The two dates that control display are restored as UTC; the other three take the
    // constructor's default kind.
    const DateTime displayAfter(displayAfterDateSerialized, DateTimeKind::Utc);
    const DateTime playing(allowPlayingUntilDateSerialized);
    const DateTime sticker(showNewCardsStickerBeginDateSerialized);
    const DateTime stopNew(stopDisplayingNewDateSerialized, DateTimeKind::Utc);
    allowInstallingUntilDate = installing;
    displayAfterDate = displayAfter;
    allowPlayingUntilDate = playing;
    showNewCardsStickerBeginDate = sticker;
    stopDisplayingNewDate = stopNew;
}

const Engine::JsonFieldMapper<DeckConfig>& DeckConfig::JsonMap() {
    static const auto map =
        Engine::JsonFieldMapper<DeckConfig>()
            .Field("deckId", &DeckConfig::deckId)
            .Field("minimalAppVersion", &DeckConfig::minimalAppVersion)
            .Field("contentVersion", &DeckConfig::contentVersion)
            .Field("downloadContentsUrl", &DeckConfig::downloadContentsUrl)
            .Field("sectionId", &DeckConfig::sectionId)
            .Field("multiplePurchaseCounter", &DeckConfig::multiplePurchaseCounter)
            .Field("allowInstallingUntilDateSerialized",
                   &DeckConfig::allowInstallingUntilDateSerialized)
            .Field("displayAfterDateSerialized", &DeckConfig::displayAfterDateSerialized)
            .Field("allowPlayingUntilDateSerialized", &DeckConfig::allowPlayingUntilDateSerialized)
            .Field("showNewCardsStickerBeginDateSerialized",
                   &DeckConfig::showNewCardsStickerBeginDateSerialized)
            .Field("stopDisplayingNewDateSerialized", &DeckConfig::stopDisplayingNewDateSerialized);
    return map;
}

std::string ShortDeckId(std::string_view deckId) {
    // Keeps what follows the last dot: "a.b.cats" gives "cats". An id without a dot is returned
    // whole, and one that ends in a dot gives an empty text.
    const auto dot = deckId.rfind('.');
    return std::string(dot == std::string_view::npos ? deckId : deckId.substr(dot + 1));
}

bool IsAcceptableDeckId(std::string_view deckId) {
    if (deckId.empty() || deckId.size() > kMaxDeckIdLength) return false;
    // With slashes ruled out by the character test below, these are the remaining names that a
    // file system would read as a folder reference and not as a plain name.
    if (deckId == "." || deckId == "..") return false;
    for (const char c : deckId) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                        (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-';
        if (!ok) return false;
    }
    // The prefix comes from the current settings, so after a change of prefix saved records with
    // the old one are dropped when they are read back.
    return deckId.starts_with(ContentSettings::Current().deckIdPrefix);
}

void LogDroppedDeckRecord(std::string_view deckId, std::string_view why) {
    Engine::Debug::LogWarning("Deck list record dropped: " + std::string(why) + " for \"" +
                              Printable(deckId) + "\"");
}

void LogDroppedDeckId(std::string_view deckId) {
    Engine::Debug::LogWarning("Deck list record dropped: unacceptable deck id \"" +
                              Printable(deckId) + "\"");
}

// DeckConfigList ------------------------------------------------------------

std::vector<DeckConfigPtr> DeckConfigList::allDecks() const {
    std::vector<DeckConfigPtr> out;
    out.reserve(static_cast<std::size_t>(decks_.Count()));
    for (const auto& entry : decks_.Entries()) out.push_back(entry.Value);
    return out;
}

void DeckConfigList::Store(const DeckConfigPtr& record) {
    // A later record with the same id replaces the earlier one. The key is taken from the record
    // at this moment, so its deckId must not change while it is stored.
    decks_.SetItem(record->deckId, record);
}

namespace {

std::string SlotId(const std::string& base, int n) {
    // Holds three digits and the terminating zero. Numbers below 10 are padded, so slot 3 of a
    // base gets "03" at its end; a number above 999 would be cut short.
    char digits[4];
    std::snprintf(digits, sizeof digits, "%02d", n);
    return base + digits;
}

void LogRecordsOverLimit(int dropped, int limit) {
    if (dropped > 0)
        Engine::Debug::LogWarning("Deck list: " + std::to_string(dropped) +
                                  " records past the limit of " + std::to_string(limit) +
                                  " decks are dropped");
}

}  // namespace

void DeckConfigList::AddDecks(const std::vector<DeckConfigPtr>& records) {
    // The limit counts listed records, not stored entries. With a limit of 2, a multi-slot record
    // and one plain record fill the list, though the first is stored as several entries; a second
    // plain record is dropped and counted for the log.
    const int limit = ContentSettings::Current().maxDecks;
    int dropped = 0;
    for (const DeckConfigPtr& record : records) {
        if (!record) continue;
        if (!IsAcceptableDeckId(record->deckId)) {
            LogDroppedDeckId(record->deckId);
            continue;
        }
        // The slots' ids are what is stored and read back: each must pass
        // the rule, not only the base.
        if (record->isMultiSlot() &&
            !IsAcceptableDeckId(SlotId(record->deckId, DeckConfig::MultiSlotCount))) {
            // Testing the last slot covers the others, since its number is the longest and digits
            // are permitted characters.
            LogDroppedDeckId(SlotId(record->deckId, DeckConfig::MultiSlotCount));
            continue;
        }
        // Slot 1 stands for the whole multi-slot record, because nothing is stored here under its
        // base id. A deck already in the map passes even at the limit, so a full list can still be
        // updated.
        if (!decks_.ContainsKey(record->isMultiSlot() ? SlotId(record->deckId, 1)
                                                      : record->deckId) &&
            taken_ >= limit) {
            ++dropped;
            continue;
        }
        if (!record->isMultiSlot()) {
            // Has to be asked before Store, after which the id is present in any case.
            if (!decks_.ContainsKey(record->deckId)) ++taken_;
            Store(record);
            continue;
        }
        if (!decks_.ContainsKey(SlotId(record->deckId, 1))) ++taken_;
        for (int n = 1; n <= DeckConfig::MultiSlotCount; ++n) {
            // Each slot is a record of its own, so a change to one does not reach the others. A
            // plain record, by contrast, is stored as the caller's own object.
            auto slot = std::make_shared<DeckConfig>(*record);
            slot->deckId = SlotId(record->deckId, n);
            slot->multiplePurchaseCounter = n;
            Store(slot);
        }
    }
    LogRecordsOverLimit(dropped, limit);
}

DeckConfigPtr DeckConfigList::GetDeck(const std::string& deckId) const {
    DeckConfigPtr found;
    decks_.TryGetValue(deckId, found);
    return found;
}

DeckConfigPtr DeckConfigList::GetDeckShortId(std::string_view shortId) const {
    // Searches the whole map and returns the first match. Short ids need not be unique: "a.cats"
    // and "b.cats" both answer to "cats".
    for (const auto& entry : decks_.Entries())
        if (ShortDeckId(entry.Value->deckId) == shortId) return entry.Value;
    return nullptr;
}

void DeckConfigList::InitForSerialization() {
    // The vector shares its records with the map, so the tick counts are written into the live
    // records.
    serializedDeckData = allDecks();
    for (const DeckConfigPtr& record : serializedDeckData) record->InitForSerialization();
}

void DeckConfigList::Deserialize() {
    // The saved list holds the slots one by one: the limit counts the decks
    // the server listed, so the slots of one record count once.
    const int limit = ContentSettings::Current().maxDecks + DeckConfig::MultiSlotCount;
    int dropped = 0;
    for (const DeckConfigPtr& record : serializedDeckData) {
        if (!record) continue;
        if (!IsAcceptableDeckId(record->deckId)) {
            LogDroppedDeckId(record->deckId);
            continue;
        }
        // Entries are counted here, one for each slot. If maxDecks were 100 and a record had 10
        // slots, the limit would be 110, enough for 99 plain decks and one multi-slot deck, which
        // make 109 entries.
        if (!decks_.ContainsKey(record->deckId) && decks_.Count() >= limit) {
            ++dropped;
            continue;
        }
        try {
            // Caught for each record, so a date out of range costs that record alone and the rest
            // of the list still loads.
            record->Deserialize();
        } catch (const Engine::ArgumentOutOfRangeException&) {
            Engine::Debug::LogWarning("Deck list record dropped: a date out of range for \"" +
                                      Printable(record->deckId) + "\"");
            continue;
        }
        Store(record);
    }
    LogRecordsOverLimit(dropped, limit);
}

std::string DeckConfigList::ToJsonText() {
    // Without this step the text would hold the records and ticks of the last preparation, not the
    // present content of the map.
    InitForSerialization();
    return JsonMap().WriteText(*this);
}

std::optional<DeckConfigList> DeckConfigList::FromJsonText(std::string_view text) {
    DeckConfigList list;
    const Engine::OrderedJson parsed = Engine::OutsideJson::Parse(text);
    if (parsed.is_discarded() || !parsed.is_object() || !parsed.contains("serializedDeckData") ||
        !JsonMap().Read(parsed, list))
        return std::nullopt;
    // Records dropped in this step do not make the read fail: a list that loses all its records
    // comes back empty, whereas text of the wrong form gives nullopt.
    list.Deserialize();
    return list;
}

const Engine::JsonFieldMapper<DeckConfigList>& DeckConfigList::JsonMap() {
    static const auto map = Engine::JsonFieldMapper<DeckConfigList>().Field(
        "serializedDeckData", &DeckConfigList::serializedDeckData);
    return map;
}

// Content versions ------------------------------------------------------------

const Engine::JsonFieldMapper<ContentVersionData>& ContentVersionData::JsonMap() {
    static const auto map = Engine::JsonFieldMapper<ContentVersionData>()
                                .Field("deckId", &ContentVersionData::deckId)
                                .Field("contentVersion", &ContentVersionData::contentVersion);
    return map;
}

void ContentVersionList::Init() {
    // When an id occurs twice, the later entry answers lookups, but both stay in the vector and
    // are saved again.
    for (const ContentVersionDataPtr& entry : versionList)
        if (entry) versionMap_.SetItem(entry->deckId, entry);
}

int ContentVersionList::GetVersion(const std::string& deckId) const {
    ContentVersionDataPtr entry;
    // An unknown id gives 0, the same as a stored 0. A list that was just read answers 0 for its
    // entries until Init has filled the map.
    return versionMap_.TryGetValue(deckId, entry) && entry ? entry->contentVersion : 0;
}

void ContentVersionList::SetVersion(const std::string& deckId, int version) {
    ContentVersionDataPtr entry;
    // Looks only in the map, so Init must come first on a list that was read; otherwise a second
    // entry for the same id is appended. Changing a found entry is enough for both containers, as
    // they share it.
    if (versionMap_.TryGetValue(deckId, entry) && entry) {
        entry->contentVersion = version;
    } else {
        entry = std::make_shared<ContentVersionData>(deckId, version);
        versionList.push_back(entry);
        versionMap_.SetItem(deckId, entry);
    }
    // Set even when the version given equals the one already there.
    isDirty_ = true;
}

std::string ContentVersionList::ToJsonText() const {
    return JsonMap().WriteText(*this);
}

std::optional<ContentVersionList> ContentVersionList::FromJsonText(std::string_view text) {
    ContentVersionList list;
    const Engine::OrderedJson parsed = Engine::OutsideJson::Parse(text);
    if (parsed.is_discarded() || !parsed.is_object() || !parsed.contains("versionList") ||
        !JsonMap().Read(parsed, list))
        return std::nullopt;
    // Only the vector is filled at this point; the caller runs Init before any lookup.
    return list;
}

const Engine::JsonFieldMapper<ContentVersionList>& ContentVersionList::JsonMap() {
    static const auto map = Engine::JsonFieldMapper<ContentVersionList>().Field(
        "versionList", &ContentVersionList::versionList);
    return map;
}

// JSON conversions --------------------------------------------------------------

void to_json(Engine::OrderedJson& json, const DeckConfigPtr& record) {
    // A null record is written as JSON null, which keeps its place in the array.
    json = record ? DeckConfig::JsonMap().Write(*record) : Engine::OrderedJson();
}

void from_json(const Engine::OrderedJson& json, DeckConfigPtr& record) {
    // Read into a new record that is handed over only on success, so a failure leaves the caller's
    // pointer as it was.
    auto read = std::make_shared<DeckConfig>();
    if (!DeckConfig::JsonMap().Read(json, *read)) FailRecord("a deck record of the wrong form");
    record = std::move(read);
}

void to_json(Engine::OrderedJson& json, const ContentVersionDataPtr& record) {
    json = record ? ContentVersionData::JsonMap().Write(*record) : Engine::OrderedJson();
}

void from_json(const Engine::OrderedJson& json, ContentVersionDataPtr& record) {
    // A new entry also keeps the read from overwriting one that a lookup map may still share.
    auto read = std::make_shared<ContentVersionData>();
    if (!ContentVersionData::JsonMap().Read(json, *read))
        FailRecord("a content version of the wrong form");
    record = std::move(read);
}

}  // namespace Charadix
