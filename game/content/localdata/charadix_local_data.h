#pragma once
// The one place that knows the game's stored keys: a typed getter and
// setter for every stored fact, over the framework's key-value store (the
// scrambled persistent store in the game). Keys that belong to one player
// are prefixed with the signed-in platform profile's id, so several
// profiles on one device keep separate histories. Every call goes straight
// to the store; only the profile id is kept here. The start-up registers
// the one instance in the service registry. Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/system_object.h"
#include "engine/localization/localization.h"
#include "engine/system/datetime.h"
#include "framework/services/storage/data_store.h"

namespace Charadix {

class CharadixLocalData : public Engine::SystemObject {
  public:
    // Stored keys (prefixes and suffixes for the per-deck and per-item ones).
    static constexpr const char* IS_FIRST_LAUNCH = "IS_FIRST_LAUNCH";
    // The engagement service's own flag; nothing in the game uses it.
    static constexpr const char* IS_BECKON_FIRST_LAUNCH = "IS_BECKON_FIRST_LAUNCH";
    static constexpr const char* CCPA_SHOWN = "CCPA_SHOWN";
    static constexpr const char* SELL_INFORMATION = "SELL_INFORMATION";
    static constexpr const char* SELL_INFORMATION_REPORTED = "SELL_INFORMATION_REPORTED";
    static constexpr const char* TAILORED_ADS = "TAILORED_ADS";
    static constexpr const char* AFFILIATES_ADS = "AFFILIATES_ADS";
    static constexpr const char* GDPR_VERSION = "GDPR_VERSION";
    static constexpr const char* PUSH_NOTIFICATIONS_ENABLED = "PUSH_NOTIFICATIONS_ENABLED";
    static constexpr const char* PUSH_NOTIFICATIONS_ASKED = "PUSH_NOTIFICATIONS_ASKED";
    static constexpr const char* ASK_FOR_REVIEW_ASKED = "ASK_FOR_REVIEW_ASKED";
    static constexpr const char* SAVE_AND_SHARE_COUNT = "SAVE_AND_SHARE_COUNT";
    static constexpr const char* ROUND_COMPLETE_COUNT = "ROUND_COMPLETE_COUNT";  // profile
    static constexpr const char* LANGUAGE = "LANGUAGE";                          // profile
    static constexpr const char* LUMIGRAM_NAME = "LUMIGRAM_NAME";
    static constexpr const char* CURRENT_ITERATOR_OFFER = "CURRENT_ITERATOR_OFFER";
    static constexpr const char* EVENT_SEEN_PREFIX = "EVENT_SEEN_";          // + item name
    static constexpr const char* CLICK_TIME_SUFFIX = "_Click_time";          // deck id +
    static constexpr const char* DECK_LAST_PLAY_TIME = "LastPlayTime_";      // profile, + deck id
    static constexpr const char* DECK_LAST_ACTION_TIME = "LastActionTime_";  // profile, + deck id
    static constexpr const char* DECK_CURRENT_CARD_INDEX = "DeckCurrentCardIndex_";  // profile
    static constexpr const char* DECK_CARD_ORDER = "DeckCardOrder_";                 // profile
    // profile, + deck id + "_" + card id
    static constexpr const char* CARD_LAST_SEEN_TIME = "CardLastSeenTime_";
    static constexpr const char* DECK_ARCHIVE = "DECK_ARCHIVE";
    // Declared for the stored layout; nothing uses it.
    static constexpr const char* DECK_POSITION_PREFIX = "Position_";

    // The form of the welcome-offer seen dates.
    static constexpr const char* EVENT_SEEN_FORMAT = "MM/dd/yyyy HH:mm:ss";

    // ArgumentNullException naming "dataStore" for no store.
    explicit CharadixLocalData(std::shared_ptr<Tavrix::IDataStore> dataStore);

    const std::shared_ptr<Tavrix::IDataStore>& dataStore() const noexcept { return dataStore_; }
    bool archiveInitialized() const noexcept { return archiveInitialized_; }
    const std::vector<std::string>& archivedDecks() const noexcept { return archivedDecks_; }

    // The id of the signed-in profile; empty when none is.
    const std::string& profileID() const noexcept { return profileID_; }
    void setProfileID(std::string value) { profileID_ = std::move(value); }

    bool IsFirstLaunch();
    bool IsFirstLaunchSet();
    void SetFirstLaunch(bool value);
    bool IsBeckonFirstLaunch();
    void SetBeckonFirstLaunch(bool value);
    bool IsInitialCCPAShown();
    void SetInitialCCPAShown(bool value);
    bool IsSellInfo();
    void SetSellInfo(bool value);
    bool GetSellInfoReported();
    void SetSellInfoReported(bool value);
    bool GetTailoredAdsInfo();
    void SetTailoredAdsInfo(bool value);
    bool GetAffiliatesAdsInfo();
    void SetAffiliatesAdsInfo(bool value);
    int GetGDPRVersion();
    void SaveGDPRVersion(int version);
    bool ArePushNotificationsAllowed();
    void SetPushNotificationsAllowed(bool value);
    // Never: the menus do not ask.
    bool CanAskAboutPushNotifications() const noexcept { return false; }
    void SetPushNotificationsAsked();
    bool WasAskForReviewAsked();
    void SetAskForReviewAsked(bool asked);

    int GetSaveAndShareCount();
    void IncreaseSaveAndShareCount();
    int GetRoundCompleteCount();
    void IncreaseRoundCompleteCount();

    // The locale's code ("en" for none) under the profile's key.
    void SaveSelectedLanguage(const Engine::Localization::LocalePtr& locale);
    // The first available locale (any, not only the allowed ones) with the
    // stored code; null when nothing is stored or no locale has that code.
    Engine::Localization::LocalePtr GetSavedLanguage();
    void ClearSavedLanguage();

    std::string GetLumigramName();
    void SaveLumigramName(const std::string& name);
    Tavrix::OptionalText GetCurrentIterator();
    void SetCurrentIterator(const std::string& name);

    // When the welcome offer of that name was last seen, to the second; the
    // minimum date when never (or when the stored text does not read).
    Engine::DateTime GetEventSeen(const std::string& name);
    void SetEventSeen(const std::string& name);

    Engine::DateTime GetLastDeckClick(const std::string& deckId);
    void SaveLastDeckClick(const std::string& deckId, Engine::DateTime time);

    double GetLastActionTime(const std::string& deckId);
    // Only ever raises the stored time.
    void SetLastActionTime(const std::string& deckId, double timestamp);
    void SetLastPlayTime(const std::string& deckId, double timestamp);
    // The largest double for a deck never played.
    double GetDeckLastPlayTime(const std::string& deckId);
    int GetDeckCurrentCardIndex(const std::string& deckId);
    void SetDeckCurrentCardIndex(const std::string& deckId, int currentIndex);
    Tavrix::OptionalText GetDeckCardOrder(const std::string& deckId);
    void SetDeckCardOrder(const std::string& deckId, const std::string& order);
    Engine::DateTime GetLastCardSeenDateTime(const std::string& deckId, const std::string& cardId);
    void SetLastCardSeenDateTime(const std::string& deckId, const std::string& cardId);

    // Reads the archived-deck list once.
    void CheckInitialized();

    // The stored form of a per-profile key, and of a card's seen-time key.
    std::string ProfileKey(const std::string& key) const { return profileID_ + key; }
    std::string CardKey(const std::string& deckId, const std::string& cardId) const;

  private:
    int Increase(const std::string& key);
    // A stored tick count as a date; a count outside the date range (a
    // damaged entry) is logged and read as 0 ticks.
    Engine::DateTime TicksAsDate(const std::string& key);

    std::shared_ptr<Tavrix::IDataStore> dataStore_;
    bool archiveInitialized_ = false;
    std::vector<std::string> archivedDecks_;
    std::string profileID_;
};

}  // namespace Charadix
