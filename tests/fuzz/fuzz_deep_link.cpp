// A link handed over by the system: what the grammar accepts is a link of
// the game's own action scheme, short, printable ASCII, whose identifier
// holds no path separator; after the system's "?" is turned into "/", it
// still names the same action; matching never throws.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "game/flow/deeplinks/deep_link_grammar.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using Charadix::DeepLinkAction;
    using Charadix::DeepLinkGrammar;
    Engine::Debug::SetConsoleEcho(false);
    const std::string input(reinterpret_cast<const char*>(data), size);
    const DeepLinkAction raw = DeepLinkGrammar::Match(input);
    if (!DeepLinkGrammar::IsAcceptedSystemLink(input)) return 0;
    if (input.size() > DeepLinkGrammar::MaxSystemLinkLength || !input.starts_with(DeepLinkGrammar::ActionPrefix))
        std::abort();
    for (char c : input)
        if (static_cast<unsigned char>(c) <= 0x20 || static_cast<unsigned char>(c) >= 0x7f) std::abort();
    const DeepLinkAction executed = DeepLinkGrammar::Match(DeepLinkGrammar::FromSystem(input));
    if (executed.kind == DeepLinkAction::Kind::WebLink || executed.eventName != raw.eventName) std::abort();
    if (executed.parameter) {
        const std::string_view id = std::string_view(*executed.parameter).substr(0, executed.parameter->find('/'));
        if (id.empty() || id.size() > DeepLinkGrammar::MaxParameterLength) std::abort();
        // At most one "/" (the query's), never a ".." path step of its own.
        if (executed.parameter->find('/') != executed.parameter->rfind('/')) std::abort();
    }
    return 0;
}
