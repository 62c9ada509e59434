// The game's stored keys read back from a preferences file that may have
// been damaged or edited: the input is split at newlines into the stored
// texts of the seen date, the archived-deck list, a deck's click ticks and
// the saved language. Reading must never crash, and a seen date that reads
// must come back to the second when written again.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"
#include "framework/services/storage/obscured_data_store.h"
#include "framework/services/storage/plain_data_stores.h"
#include "game/content/localdata/charadix_local_data.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Engine::Debug::SetConsoleEcho(false);
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (parts.size() < 4) {
        const std::size_t end = input.find('\n', start);
        parts.emplace_back(input.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    parts.resize(4);

    // The game's store keeps typed values as text, so any text may come
    // back where a number is expected.
    auto store = std::make_shared<Tavrix::ObscuredDataStore>(
        std::make_shared<Tavrix::RAMDataStore>(), Tavrix::ObscuredDataStoreSettings::BuiltIn());
    store->SetString("EVENT_SEEN_offer", parts[0]);
    store->SetString("DECK_ARCHIVE", parts[1]);
    store->SetString("deck_Click_time", parts[2]);
    store->SetString("LANGUAGE", parts[3]);

    Charadix::CharadixLocalData local(store);
    const Engine::DateTime seen = local.GetEventSeen("offer");
    local.CheckInitialized();
    std::size_t joined = 0;
    for (const auto& id : local.archivedDecks()) joined += id.size() + 1;
    // The store keeps text as Unicode, so bytes that are no UTF-8 come back
    // replaced: the list must split what the store gives back, not the input.
    const std::string archive = store->GetString("DECK_ARCHIVE", std::nullopt).value_or("");
    if (!archive.empty() && joined != archive.size() + 1) std::abort();
    (void)local.GetLastDeckClick("deck");
    (void)local.GetSavedLanguage();

    if (seen != Engine::DateTime::MinValue()) {
        store->SetString("EVENT_SEEN_again",
                         seen.ToString(Charadix::CharadixLocalData::EVENT_SEEN_FORMAT));
        if (local.GetEventSeen("again") != seen) std::abort();
    }
    return 0;
}
