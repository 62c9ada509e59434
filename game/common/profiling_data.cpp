#include "game/common/profiling_data.h"

#include "engine/core/culture.h"
#include "engine/core/log.h"
#include "engine/system/time.h"

namespace Charadix {

namespace {

std::string Seconds(float value) {
    return Engine::Culture::Invariant().ToString(value);
}

// "<label><value>" lines, a line feed between them.
struct Lines {
    std::string text;
    void Add(const std::string& line) {
        if (!text.empty()) text += '\n';
        text += line;
    }
    void Add(const std::string& label, float value) { Add(label + Seconds(value)); }
};

}  // namespace

DeckProfilingData& ProfilingData::GetDeckData(const std::string& deckId) {
    return deckProfilingData[deckId];
}

void ProfilingData::LogAll() const {
    LogAll(Engine::Time::realtimeSinceStartup());
}

void ProfilingData::LogAll(float now) const {
    const float total = now - initStateStartTime;
    const float menuStart = now - changeStateStartTime;
    DeckProfilingData sum;
    for (const auto& [deckId, deck] : deckProfilingData) {
        sum.diskLoadingTime += deck.diskLoadingTime;
        sum.xmlParsingTime += deck.xmlParsingTime;
        sum.jsonLoadingTime += deck.jsonLoadingTime;
        sum.textureLoadTime += deck.textureLoadTime;
        sum.processingTime += deck.processingTime;
        sum.savingTime += deck.savingTime;
        sum.preProcessingTime += deck.preProcessingTime;
        sum.downloadingTime += deck.downloadingTime;
        sum.unzippingTime += deck.unzippingTime;
        Lines lines;
        lines.Add("PROFILING: " + deckId);
        lines.Add("diskLoadingTime: ", deck.diskLoadingTime);
        lines.Add("xmlParsingTime: ", deck.xmlParsingTime);
        lines.Add("jsonParsingTime: ", deck.jsonLoadingTime);
        lines.Add("textureLoadinTime: ", deck.textureLoadTime);
        lines.Add("processingTime: ", deck.processingTime);
        lines.Add("savingTime: ", deck.savingTime);
        lines.Add("preProcessingTime: ", deck.preProcessingTime);
        Engine::Debug::Log(lines.text);
    }

    Lines results;
    results.Add("");
    results.Add("PROFILING: RESULTS");
    results.Add("");
    results.Add("PROFILING: Deck list loading Time: ", deckListLoadingTime);
    results.Add("PROFILING: Deck list downloading Time: ", deckListDownloadingTime);
    results.Add("PROFILING: Deck list parsing Time: ", deckListParsingTime);
    results.Add("PROFILING: Bundle Config loading Time: ", bundleConfigLoadingTime);
    results.Add("PROFILING: Bundle Config downloading Time:: ", bundleConfigDownloadingTime);
    results.Add("PROFILING: Bundle Config parsing Time: ", bundleConfigParsingTime);
    results.Add("PROFILING: Event Config loading Time: ", eventConfigLoadingTime);
    results.Add("PROFILING: Event Config downloading Time:: ", eventConfigDownloadingTime);
    results.Add("PROFILING: Event Config parsing Time: ", eventConfigParsingTime);
    results.Add("PROFILING: Init preloading Time: ", initPreloadingTime);
    // Lines joins with a line feed; the leading empty line needs the first one kept.
    Engine::Debug::Log("\n" + results.text);

    Lines totals;
    totals.Add("PROFILING: RESULTS");
    totals.Add("");
    totals.Add("PROFILING: Total Packages Asset loading time: ", packagesAssetLoadingTime);
    totals.Add("PROFILING: Total Asset loading time: ", assetLoadingTime);
    totals.Add("PROFILING:     Total downloadingTime time: ", sum.downloadingTime);
    totals.Add("PROFILING:     Total unzippingTime time: ", sum.unzippingTime);
    totals.Add("PROFILING:     Total diskLoadingTime time: ", sum.diskLoadingTime);
    totals.Add("PROFILING:     Total xmlParsingTime time: ", sum.xmlParsingTime);
    totals.Add("PROFILING:     Total jsonParsingTime time: ", sum.jsonLoadingTime);
    totals.Add("PROFILING:     Total textureLoadinTime time: ", sum.textureLoadTime);
    totals.Add("PROFILING:     Total processingTime time: ", sum.processingTime);
    totals.Add("PROFILING:     Total saving time: ", sum.savingTime);
    totals.Add("PROFILING:     Total preProcessingTime time: ", sum.preProcessingTime);
    totals.Add("PROFILING: Total Asset loading time: ", dataLoadingTotalTime);
    totals.Add("PROFILING: Version Json Loading Time: ", sum.jsonLoadingTime);
    totals.Add("PROFILING: Start Menu Time: ", menuStart);
    totals.Add("PROFILING: Menu Decks Initialization Time: ", menuDecksInitializationTime);
    totals.Add("PROFILING: Menu Bundles Initialization Time: ", menuBundlesInitializationTime);
    totals.Add("PROFILING: Total Game Initialization Time: ", total);
    Engine::Debug::Log(totals.text);
}

}  // namespace Charadix
