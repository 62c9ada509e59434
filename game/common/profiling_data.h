#pragma once
// A start-up timing report: how long the loading steps took, per deck and
// in total, in seconds. The loading commands may carry one; this build
// makes none and nothing fills it, but a developer who fills it can print
// it with LogAll.

#include <map>
#include <string>

namespace Charadix {

struct DeckProfilingData {
    float diskLoadingTime = 0;
    float xmlParsingTime = 0;
    float downloadingTime = 0;
    float unzippingTime = 0;
    float plainTextXmlparsingTime = 0;
    float binaryXmlparsingTime = 0;
    float additionsXmlParsingTime = 0;
    float cardsXmlParsingTime = 0;
    float deckInfosXmlParsingTime = 0;
    float deckLocalizedParsingTime = 0;
    float jsonLoadingTime = 0;
    float textureLoadTime = 0;
    float processingTime = 0;
    float savingTime = 0;
    float preProcessingTime = 0;
    // Property lists read, by kind.
    int plainTextXml = 0;
    int binaryXml = 0;
};

struct ProfilingData {
    // Times since start-up.
    float initStateStartTime = 0;
    float changeStateStartTime = 0;
    float assetLoadingTime = 0;
    float spriteCreatingTime = 0;
    float versionListSavingTime = 0;
    float versionListLoadingTime = 0;
    float deckListLoadingTime = 0;
    float deckListDownloadingTime = 0;
    float deckListParsingTime = 0;
    float bundleInitializationTime = 0;
    float initPreloadingTime = 0;
    float bundleConfigLoadingTime = 0;
    float bundleConfigDownloadingTime = 0;
    float bundleConfigParsingTime = 0;
    float eventConfigLoadingTime = 0;
    float eventConfigDownloadingTime = 0;
    float eventConfigParsingTime = 0;
    float packagesAssetLoadingTime = 0;
    float dataLoadingTotalTime = 0;
    float menuDecksInitializationTime = 0;
    float menuBundlesInitializationTime = 0;
    std::map<std::string, DeckProfilingData> deckProfilingData;

    // The deck's entry, made empty when missing.
    DeckProfilingData& GetDeckData(const std::string& deckId);

    // One engine log message per deck, then the loading results and the
    // totals; `now` is the real time since start-up.
    void LogAll() const;
    void LogAll(float now) const;
};

}  // namespace Charadix
