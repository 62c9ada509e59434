// Remote configuration as it may come from a damaged or hostile server: the
// input is read as a configuration document into a container of every kind
// whose every lookup runs, as one item of every kind whose every getter and
// validity rule runs, and as a categories document. Nothing may escape but
// the documented FormatException of the vector reader, and nothing may
// crash. Recipes (deep_inputs.h) stand for documents nested past the cap.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/net/json/json_limits.h"
#include "engine/net/json/ordered_json_mapper.h"
#include "game/content/config/bundle_config.h"
#include "game/content/config/carousel_config.h"
#include "game/content/config/category_config.h"
#include "game/content/config/config.h"
#include "game/content/config/config_item.h"
#include "game/content/config/content_items_config.h"
#include "game/content/config/event_config.h"
#include "game/content/config/initial_decks_config.h"
#include "game/content/config/json_config_deserializer.h"
#include "game/content/config/welcome_event_config.h"
#include "game/content/decks/game_data.h"
#include "tests/fuzz/deep_inputs.h"

namespace {

// One input takes two routes. The game's own reader parses the text into a document that feeds
// each typed container, and a second parse yields plain JSON that is wrapped directly as one item
// of each kind. Both routes end in the ExerciseKind overloads, which run the shared ExerciseItem
// first and then what their kind adds. Nearly all answers are dropped, so an input fails by a
// crash, an escaping exception or an abort. The deck table is shared by all inputs of the process.
class FuzzItem : public Charadix::ConfigItem {
  public:
    using ConfigItem::ConfigItem;
    // Gives the fuzz item the copy-with-overrides form that ExerciseItemOf asks of every kind.
    FuzzItem(const FuzzItem& item, const Json* overrides) : ConfigItem(item, overrides) {}
    // A fixed no, whatever the input says, so a base rule that asks about assets takes its
    // not-loaded branch.
    bool IsAssetsLoaded() override { return false; }
};

void ExerciseItem(Charadix::ConfigItem& item);
void ExerciseKind(FuzzItem& item) {
    ExerciseItem(item);
}

void ExerciseItem(Charadix::ConfigItem& item) {
    // A fixed moment rather than the clock, so the checks that take it get the same argument on
    // every run. At 23:30 it lies inside a daily window that runs past midnight, such as 23:00 to
    // 01:00.
    const Engine::DateTime at(2025, 6, 15, 23, 30, 0);
    item.active();
    item.inactiveOnFirstAppLaunch();
    item.startDate();
    item.endDate();
    item.dailyStartTime();
    item.dailyEndTime();
    item.countdownTimer();
    // The one getter whose answer is checked: it must be non-null for any document, even one that
    // says nothing of a cooldown.
    if (!item.Cooldown()) std::abort();
    item.TimeLimit();
    item.IgnoreDuring();
    item.appearanceSoundEffectURL();
    item.CopyItem();
    item.IsValid();
    item.IsTimeValid(at);
    item.IsOutdated(at);
    item.IsIgnoreDuring(at);
    item.GetShowUntilDate();
}

// A small deck table: a free deck, a paid one and two build-your-own slots.
Charadix::GameData& Decks() {
    static Charadix::GameData data;
    // The lambda runs on the first call only, so later inputs reuse the table instead of adding
    // the same decks again.
    static const bool filled = [] {
        const std::pair<const char*, Charadix::SectionIds> decks[] = {
            {"A", Charadix::SectionIds::FreeDecks},
            {"B", Charadix::SectionIds::BestSellers},
            {"BuildYourOwn01", Charadix::SectionIds::None},
            {"BuildYourOwnSponsor", Charadix::SectionIds::None},
        };
        for (const auto& [shortId, section] : decks) {
            auto config = std::make_shared<Charadix::DeckConfig>();
            // The table holds full ids: "A" is stored as "net.charadix.Deck.A".
            config->deckId = std::string("net.charadix.Deck.") + shortId;
            config->sectionId = section;
            // Added only once id and section are set, so the table never receives a half-filled
            // config.
            data.AddData(std::make_shared<Charadix::DeckData>(config));
        }
        return true;
    }();
    (void)filled;
    return data;
}

void ExerciseKind(Charadix::BundleConfigItem& item) {
    ExerciseItem(item);
    item.decks();
    // A document may yield no computation rule, hence the null test.
    if (auto rule = item.decksComputation()) rule->excludedDecks();
    item.offeredeDecksCount();
    item.fgColor();
    item.decksGridCardShadowOffset();
    item.decksGridCardShadowColor();
    item.decksGridCardOffset();
    item.decksPerRow();
    // The deck queries run against the shared table before the cache is cleaned below, so they see
    // what the calls before them left behind.
    item.GenerateDeckData(Decks());
    item.ComputeDecks(Decks());
    item.HasEnoughDecks();
    item.OfferedDecks();
    item.IsAssetsLoaded();
    item.IsContentLoaded();
    item.CleanCachedData();
    item.SetCleanCacheLock(false);
}

void ExerciseKind(Charadix::EventConfigItem& item) {
    ExerciseItem(item);
    item.type();
    item.deck();
    item.gameplayMode();
    item.showDeckInGrid();
    item.AndroidBannerURL();
    item.scorecardVideoPreviewBezelURL();
    item.GetDeck(Decks());
    item.GenerateGameplayModeSettings();
    // Read only after the generating call above, and still tested, since the settings may be null.
    if (auto settings = item.gameplayModeSettings) {
        settings->wordShrinkFactor();
        settings->roundLengthSeconds();
        settings->exportVideoTextColor();
        settings->exportVideoFont();
        settings->exportVideoSize();
        settings->exportVideoEndCardDuration();
    }
}

void ExerciseKind(Charadix::WelcomeEventConfigItem& item) {
    ExerciseItem(item);
    item.bundleName();
    item.backgroundImageURL();
    item.confettiColors();
    item.GetSeenDate();
    item.IsOnCooldown();
    item.IsContentLoaded();
    item.CleanCachedData();
}

void ExerciseKind(Charadix::CarouselConfigItem& item) {
    ExerciseItem(item);
    item.contentID();
    item.type();
    item.contentType();
    item.backgroundImageURL();
    item.IsContentLoaded();
    item.CleanCachedData();
}

void ExerciseKind(Charadix::ContentItemsConfigItem& item) {
    ExerciseItem(item);
    item.contentType();
    item.rowLayout();
    item.bundleName();
    item.deckNames();
    item.hiddenDeckNames();
    // Null when the item yields no rule; the exclusion test then gets a short id, not a full one.
    if (auto rule = item.decksComputation()) {
        rule->freeDecks();
        rule->paidDecks();
        rule->IsExcluded("A");
    }
    item.CountdownText();
    item.CountdownTextColor();
    item.particleColors();
    item.IsAssetsLoaded();
    item.CleanCachedData();
}

template <class Config>
void ExerciseContainer(Config& config) {
    config.GetActiveDetails("");
    config.GetActiveDetails("main");
    // The item's static type picks the ExerciseKind overload, so a new container kind needs an
    // overload of its own declared above this template.
    for (const auto& item : config.GetAllDetailsWithAlternates()) ExerciseKind(*item);
    config.GetAllActiveDetails();
    config.GetAllNotOutdatedItems();
    config.GetDetails("A");
    // Comes last, so the lookups above work on the details as the deserializer left them.
    config.GenerateDetails();
}

// Item needs two constructors: name with shared JSON, and source item with a raw overrides
// pointer. The caller's shared pointer keeps the document alive for both items.
template <class Item>
void ExerciseItemOf(const std::shared_ptr<Engine::OrderedJson>& json) {
    Item item("fuzz", json);
    ExerciseKind(item);
    // A copy with the document laid over itself as overrides.
    Item copy(item, json.get());
    // Every key of the input is now present in base and overrides alike, so values of a wrong type
    // arrive by both ways.
    ExerciseKind(copy);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Engine::Debug::SetConsoleEcho(false);
    const std::string text =
        FuzzInputs::Json(std::string_view(reinterpret_cast<const char*>(data), size));
    using Reader = Charadix::JSONConfigDeserializer;
    // Without a document only the containers are skipped; the readers further down take the text
    // itself and still run.
    if (auto document = Reader::ParseDocument(text)) {
        if (auto config = Reader::DeserializeConfig<FuzzItem>(document)) ExerciseContainer(*config);
        if (auto bundles = Reader::DeserializeBundleConfig(document)) {
            // Init precedes every lookup, so the items are exercised with a deck table in place;
            // the second argument is deliberately null.
            bundles->Init(&Decks(), nullptr);
            ExerciseContainer(*bundles);
            bundles->GetBundle("A");
        }
        if (auto events = Reader::DeserializeEventConfig(document)) {
            ExerciseContainer(*events);
            // Matches each deck of the table against events that came from the input.
            for (const auto& entry : Decks().decks().Entries()) events->MatchDeck(*entry.Value);
        }
        if (auto offers = Reader::DeserializeWelcomeEventConfig(document)) {
            ExerciseContainer(*offers);
            offers->GetActiveItem();
            offers->GetIteratorSlots();
        }
        if (auto carousel = Reader::DeserializeCarouselConfig(document)) {
            ExerciseContainer(*carousel);
            carousel->GetItemAlternateList("A");
        }
        if (auto contentItems = Reader::DeserializeContentItemsConfig(document)) {
            ExerciseContainer(*contentItems);
            contentItems->ActiveContentTypeExists(Charadix::ContentItemsContentType::FOOTER);
        }
    }
    Charadix::CategoryConfigContainer categories;
    Charadix::CategoryConfigContainer::Read(text, categories);
    Charadix::InitialDecksConfig initial;
    initial.Populate(text);
    initial.IsMatch("A");

    // As the game reads outside JSON: measured first.
    auto json = std::make_shared<Engine::OrderedJson>(Engine::OutsideJson::Parse(text));
    // The parse reports failure by a discarded value, not by throwing. Any other root goes on, so
    // the texts null, 5 and [] also reach each item kind, not just objects.
    if (json->is_discarded()) return 0;

    ExerciseItemOf<FuzzItem>(json);
    ExerciseItemOf<Charadix::BundleConfigItem>(json);
    ExerciseItemOf<Charadix::EventConfigItem>(json);
    ExerciseItemOf<Charadix::WelcomeEventConfigItem>(json);
    ExerciseItemOf<Charadix::CarouselConfigItem>(json);
    ExerciseItemOf<Charadix::ContentItemsConfigItem>(json);

    // Only a root string gets here: the input "1,2" with its quotes hands the parsers the bare
    // text 1,2.
    if (json->is_string()) {
        const auto& value = json->get_ref<const std::string&>();
        Charadix::Config::ParseColor(value);
        // ParseColor stays outside the guard, so an exception from it counts as a failure, while
        // ParseVector2 may throw FormatException.
        try {
            Charadix::Config::ParseVector2(value);
        } catch (const Engine::FormatException&) {
        }
    }
    return 0;
}
