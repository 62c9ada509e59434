/*
 * Turns typed questions about launches, consent, decks and cards into reads and writes of the
 * key-value store, the getters supplying what an absent key stands for. Keys built through
 * ProfileKey depend on the profile id held at the moment of the call, so setting another id
 * switches to other entries without moving any data. Times are kept in three forms: tick counts,
 * which are range-checked on reading, formatted text for seen events, and plain doubles for play
 * and action times. The archived deck list alone is held in memory, parsed by the first
 * CheckInitialized.
 */
#include "game/content/localdata/charadix_local_data.h"

#include <algorithm>
#include <limits>

#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "game/content/locale/language_util.h"

namespace Charadix {

using Engine::DateTime;
using Engine::Localization::LocalePtr;
using Engine::Localization::LocalizationSettings;

CharadixLocalData::CharadixLocalData(std::shared_ptr<Tavrix::IDataStore> dataStore)
    : dataStore_(std::move(dataStore)) {
    // The member is tested, not the parameter: the move has already emptied the parameter, which
    // would look null even for a valid store.
    if (!dataStore_) throw Engine::ArgumentNullException("dataStore");
}

// An absent key reads as true, so a launch counts as the first until false is stored.
// IsFirstLaunchSet tells that default apart from a stored true.
bool CharadixLocalData::IsFirstLaunch() {
    return dataStore_->GetBool(IS_FIRST_LAUNCH, true);
}
bool CharadixLocalData::IsFirstLaunchSet() {
    return dataStore_->HasKey(IS_FIRST_LAUNCH);
}
void CharadixLocalData::SetFirstLaunch(bool value) {
    dataStore_->SetBool(IS_FIRST_LAUNCH, value);
}

bool CharadixLocalData::IsBeckonFirstLaunch() {
    return dataStore_->GetBool(IS_BECKON_FIRST_LAUNCH, true);
}
void CharadixLocalData::SetBeckonFirstLaunch(bool value) {
    dataStore_->SetBool(IS_BECKON_FIRST_LAUNCH, value);
}

bool CharadixLocalData::IsInitialCCPAShown() {
    return dataStore_->GetBool(CCPA_SHOWN, false);
}
void CharadixLocalData::SetInitialCCPAShown(bool value) {
    dataStore_->SetBool(CCPA_SHOWN, value);
}

// Absent means true here and for the tailored and affiliates ads flags, so these three are on
// until a false is stored. The CCPA, reported and push notification flags start at false instead.
bool CharadixLocalData::IsSellInfo() {
    return dataStore_->GetBool(SELL_INFORMATION, true);
}
void CharadixLocalData::SetSellInfo(bool value) {
    dataStore_->SetBool(SELL_INFORMATION, value);
}

bool CharadixLocalData::GetSellInfoReported() {
    return dataStore_->GetBool(SELL_INFORMATION_REPORTED, false);
}
void CharadixLocalData::SetSellInfoReported(bool value) {
    dataStore_->SetBool(SELL_INFORMATION_REPORTED, value);
}

bool CharadixLocalData::GetTailoredAdsInfo() {
    return dataStore_->GetBool(TAILORED_ADS, true);
}
void CharadixLocalData::SetTailoredAdsInfo(bool value) {
    dataStore_->SetBool(TAILORED_ADS, value);
}

bool CharadixLocalData::GetAffiliatesAdsInfo() {
    return dataStore_->GetBool(AFFILIATES_ADS, true);
}
void CharadixLocalData::SetAffiliatesAdsInfo(bool value) {
    dataStore_->SetBool(AFFILIATES_ADS, value);
}

int CharadixLocalData::GetGDPRVersion() {
    return dataStore_->GetInt(GDPR_VERSION, 0);
}
void CharadixLocalData::SaveGDPRVersion(int version) {
    dataStore_->SetInt(GDPR_VERSION, version);
}

bool CharadixLocalData::ArePushNotificationsAllowed() {
    return dataStore_->GetBool(PUSH_NOTIFICATIONS_ENABLED, false);
}
void CharadixLocalData::SetPushNotificationsAllowed(bool value) {
    dataStore_->SetBool(PUSH_NOTIFICATIONS_ENABLED, value);
}
// Keeps the moment of asking as ticks, not a flag; a later call overwrites the earlier moment.
void CharadixLocalData::SetPushNotificationsAsked() {
    dataStore_->SetLong(PUSH_NOTIFICATIONS_ASKED, DateTime::Now().Ticks());
}

bool CharadixLocalData::WasAskForReviewAsked() {
    return dataStore_->GetBool(ASK_FOR_REVIEW_ASKED, false);
}
void CharadixLocalData::SetAskForReviewAsked(bool asked) {
    dataStore_->SetBool(ASK_FOR_REVIEW_ASKED, asked);
}

// The key must arrive complete, since no profile prefix is added here. An absent counter starts
// from 0, so the first call stores and returns 1.
int CharadixLocalData::Increase(const std::string& key) {
    int count = dataStore_->GetInt(key, 0);
    // A counter at the top of its range stays there rather than wrapping to
    // a negative count.
    if (count < std::numeric_limits<int>::max()) ++count;
    dataStore_->SetInt(key, count);
    return count;
}

int CharadixLocalData::GetSaveAndShareCount() {
    return dataStore_->GetInt(SAVE_AND_SHARE_COUNT, 0);
}
void CharadixLocalData::IncreaseSaveAndShareCount() {
    Increase(SAVE_AND_SHARE_COUNT);
}
// Kept per profile, unlike the save-and-share count: with the id "p1" the key is
// "p1ROUND_COMPLETE_COUNT", and with an empty id it is the bare constant. Reader and writer must
// both go through ProfileKey or they would use different entries.
int CharadixLocalData::GetRoundCompleteCount() {
    return dataStore_->GetInt(ProfileKey(ROUND_COMPLETE_COUNT), 0);
}
void CharadixLocalData::IncreaseRoundCompleteCount() {
    Increase(ProfileKey(ROUND_COMPLETE_COUNT));
}

// A null locale is stored as "en", so it does not undo an earlier choice; only ClearSavedLanguage
// brings back the state in which nothing is stored.
void CharadixLocalData::SaveSelectedLanguage(const LocalePtr& locale) {
    dataStore_->SetString(ProfileKey(LANGUAGE), LanguageUtil::GetLanguageCode(locale));
}

LocalePtr CharadixLocalData::GetSavedLanguage() {
    const std::string key = ProfileKey(LANGUAGE);
    if (!dataStore_->HasKey(key)) return nullptr;
    const auto code = dataStore_->GetString(key, std::nullopt);
    if (!code) return nullptr;
    for (const auto& locale : LocalizationSettings::AvailableLocales())
        if (locale && locale->code() == *code) return locale;
    return nullptr;
}

void CharadixLocalData::ClearSavedLanguage() {
    const std::string key = ProfileKey(LANGUAGE);
    if (dataStore_->HasKey(key)) dataStore_->DeleteKey(key);
}

std::string CharadixLocalData::GetLumigramName() {
    return dataStore_->GetString(LUMIGRAM_NAME, std::string()).value_or(std::string());
}
void CharadixLocalData::SaveLumigramName(const std::string& name) {
    dataStore_->SetString(LUMIGRAM_NAME, name);
}

// The nullopt default lets a caller tell an absent entry from a stored empty text, whereas
// GetLumigramName gives the empty text for both.
Tavrix::OptionalText CharadixLocalData::GetCurrentIterator() {
    return dataStore_->GetString(CURRENT_ITERATOR_OFFER, std::nullopt);
}
void CharadixLocalData::SetCurrentIterator(const std::string& name) {
    dataStore_->SetString(CURRENT_ITERATOR_OFFER, name);
}

DateTime CharadixLocalData::GetEventSeen(const std::string& name) {
    const std::string text =
        dataStore_->GetString(EVENT_SEEN_PREFIX + name, std::string()).value_or(std::string());
    DateTime seen;
    // Writing and reading share one format constant, in which a text starting "03/09" means 9
    // March. Changing the constant would make entries already stored unreadable, and their events
    // would then count as never seen.
    if (text.empty() || !DateTime::TryParseExact(text, EVENT_SEEN_FORMAT, seen))
        return DateTime::MinValue();
    return seen;
}

void CharadixLocalData::SetEventSeen(const std::string& name) {
    // The invariant form whatever the device's culture, so the date reads
    // back the same after a change of language.
    dataStore_->SetString(EVENT_SEEN_PREFIX + name, DateTime::Now().ToString(EVENT_SEEN_FORMAT));
}

DateTime CharadixLocalData::TicksAsDate(const std::string& key) {
    const std::int64_t ticks = dataStore_->GetLong(key, 0);
    // The range is tested first so that a damaged count never reaches the DateTime constructor.
    // The entry itself is left alone, so the warning returns on each read until a new time is
    // stored.
    if (ticks < DateTime::MinTicks || ticks > DateTime::MaxTicks) {
        Engine::Debug::LogWarning("The stored time of " + key + " is out of range; read as 0");
        return DateTime();
    }
    return DateTime(ticks);
}

// The deck id comes first in this key and no profile id is added: deck "d7" gives "d7_Click_time",
// one entry shared by all profiles on the device.
DateTime CharadixLocalData::GetLastDeckClick(const std::string& deckId) {
    return TicksAsDate(deckId + CLICK_TIME_SUFFIX);
}
void CharadixLocalData::SaveLastDeckClick(const std::string& deckId, DateTime time) {
    dataStore_->SetLong(deckId + CLICK_TIME_SUFFIX, time.Ticks());
}

double CharadixLocalData::GetLastActionTime(const std::string& deckId) {
    return dataStore_->GetDouble(ProfileKey(DECK_LAST_ACTION_TIME + deckId), 0.0);
}

void CharadixLocalData::SetLastActionTime(const std::string& deckId, double timestamp) {
    // With 500 stored, 400 changes nothing and 600 replaces it. An absent entry reads as 0, so a
    // zero or negative timestamp never creates one, and NaN fails the comparison and is dropped.
    if (timestamp > GetLastActionTime(deckId))
        dataStore_->SetDouble(ProfileKey(DECK_LAST_ACTION_TIME + deckId), timestamp);
}

// The play time is overwritten even by an earlier timestamp, while the action time only moves
// forward, so the two can differ after this call.
void CharadixLocalData::SetLastPlayTime(const std::string& deckId, double timestamp) {
    dataStore_->SetDouble(ProfileKey(DECK_LAST_PLAY_TIME + deckId), timestamp);
    SetLastActionTime(deckId, timestamp);
}

// The default differs from the 0 of GetLastActionTime: an unplayed deck compares as later than any
// real play time, so test for it before doing arithmetic on the result.
double CharadixLocalData::GetDeckLastPlayTime(const std::string& deckId) {
    return dataStore_->GetDouble(ProfileKey(DECK_LAST_PLAY_TIME + deckId),
                                 std::numeric_limits<double>::max());
}

int CharadixLocalData::GetDeckCurrentCardIndex(const std::string& deckId) {
    return dataStore_->GetInt(ProfileKey(DECK_CURRENT_CARD_INDEX + deckId), 0);
}
void CharadixLocalData::SetDeckCurrentCardIndex(const std::string& deckId, int currentIndex) {
    dataStore_->SetInt(ProfileKey(DECK_CURRENT_CARD_INDEX + deckId), currentIndex);
}

// The order is opaque text at this level: it is neither parsed nor checked against the deck's
// cards, and nullopt means that none was saved.
Tavrix::OptionalText CharadixLocalData::GetDeckCardOrder(const std::string& deckId) {
    return dataStore_->GetString(ProfileKey(DECK_CARD_ORDER + deckId), std::nullopt);
}
void CharadixLocalData::SetDeckCardOrder(const std::string& deckId, const std::string& order) {
    dataStore_->SetString(ProfileKey(DECK_CARD_ORDER + deckId), order);
}

std::string CharadixLocalData::CardKey(const std::string& deckId, const std::string& cardId) const {
    std::string key = ProfileKey(CARD_LAST_SEEN_TIME + deckId + "_" + cardId);
    // Runs over the finished key, so spaces in the profile id are replaced too: "p1", "my deck"
    // and "c 3" give "p1CardLastSeenTime_my_deck_c_3". The other per-deck keys keep their spaces,
    // so a card key must be built here and not by hand.
    std::replace(key.begin(), key.end(), ' ', '_');
    return key;
}

DateTime CharadixLocalData::GetLastCardSeenDateTime(const std::string& deckId,
                                                    const std::string& cardId) {
    return TicksAsDate(CardKey(deckId, cardId));
}
void CharadixLocalData::SetLastCardSeenDateTime(const std::string& deckId,
                                                const std::string& cardId) {
    dataStore_->SetLong(CardKey(deckId, cardId), DateTime::Now().Ticks());
}

void CharadixLocalData::CheckInitialized() {
    if (archiveInitialized_) return;
    // Set before the read, so an empty archive also counts as read and later calls return at once;
    // a change to the stored text after this point is not picked up.
    archiveInitialized_ = true;
    archivedDecks_.clear();
    const std::string text =
        dataStore_->GetString(DECK_ARCHIVE, std::string()).value_or(std::string());
    if (text.empty()) return;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = text.find(',', start);
        // For "a,b" the first pass takes one character from 0 and the second starts at 2. There
        // comma is npos, and the huge length is cut by substr to the rest of the text, "b". Empty
        // parts are kept: "a,,b" gives three entries and "a," gives two.
        archivedDecks_.push_back(text.substr(start, comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
}

}  // namespace Charadix
