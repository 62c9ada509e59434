// Downloaded documents and cache files as a damaged or hostile server or
// disk may give them: the decoding of configuration text, the version
// document's plain-text test and version comparison, and the cache cipher.
// Recipes (deep_inputs.h) stand for documents nested past the cap.
// A decoded JSON document must write back to text that reads as the same
// document; deciphering may refuse only with its documented errors.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "game/content/downloads/data_validator.h"
#include "game/content/downloads/download_min_version_command.h"
#include "game/content/downloads/remote_document.h"
#include "game/content/remote/encryption.h"
#include "tests/fuzz/deep_inputs.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Engine::Debug::SetConsoleEcho(false);
    const std::string text =
        FuzzInputs::Json(std::string_view(reinterpret_cast<const char*>(data), size));

    const Charadix::RemoteDocument::Decoded decoded = Charadix::RemoteDocument::Decode(text);
    if (decoded.json) {
        const auto again = Charadix::RemoteDocument::Parse(decoded.text);
        if (!again || *again != *decoded.json) std::abort();
        // Decoding only touches string values: the shape stays.
        const auto raw = Charadix::RemoteDocument::Parse(text);
        if (!raw || raw->type() != decoded.json->type() || raw->size() != decoded.json->size())
            std::abort();
    }
    Charadix::DownloadMinVersionCommand::LooksLikeText(text);
    Charadix::DataValidator::IsVersionValid(text, true);
    Charadix::DataValidator::IsVersionValid(text, false);

    try {
        const std::string plain = Charadix::Encryption::Decrypt(text);
        (void)plain;
    } catch (const Engine::FormatException&) {
    } catch (const Engine::ArgumentNullException&) {
    }
    // A leading byte-order mark is taken as one and dropped on the way back.
    const bool marked = text.starts_with("\xEF\xBB\xBF") || text.starts_with("\xFF\xFE") ||
                        text.starts_with("\xFE\xFF");
    if (!text.empty() && !marked &&
        Charadix::Encryption::Decrypt(Charadix::Encryption::Encrypt(text)) != text)
        std::abort();
    return 0;
}
