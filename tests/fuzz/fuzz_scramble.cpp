// The scrambling store's reader on arbitrary stored text: a damaged entry
// must give the caller's default, never a crash, and whatever the store
// writes must read back as written.
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>

#include "engine/core/encoding.h"
#include "framework/services/storage/obscured_data_store.h"
#include "framework/services/storage/plain_data_stores.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    auto target = std::make_shared<Tavrix::RAMDataStore>();
    Tavrix::ObscuredDataStore store(target, Tavrix::ObscuredDataStoreSettings::BuiltIn());

    // The input as a stored value under a scrambled key, read through every getter.
    std::string storedKey = store.EKKey("k");
    target->SetString(storedKey, text);
    (void)store.GetString("k", std::nullopt);
    (void)store.GetBool("k", false);
    (void)store.GetInt("k", 0);
    (void)store.GetLong("k", 0);
    (void)store.GetFloat("k", 0.f);
    (void)store.GetDouble("k", 0.0);
    try {
        (void)store.DKValue(text);
    } catch (const std::exception&) {
        // Not Base64: the public decoder reports it; the getters above must not.
    }

    // And as text to store: it must come back unchanged (text is UTF-8, so
    // invalid sequences are compared in their replaced form). An empty text
    // reads back as the caller's default, as the store defines it.
    store.SetString("v", text);
    auto back = store.GetString("v", std::nullopt);
    if (text.empty()) {
        if (back) std::abort();
        return 0;
    }
    std::string expected = Engine::Utf16ToUtf8(Engine::Utf8ToUtf16(text));
    if (!back || (*back != text && *back != expected)) std::abort();
    return 0;
}
