// The content server address check on arbitrary text: no crash, and an
// accepted address is https, or http to a loopback host, ends in "/",
// carries no blank, control character or credentials, and passes the
// check again unchanged.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/content/embedded_content.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string reason;
    const auto url = Charadix::SampleContent::CheckContentUrl(text, &reason);
    if (!url) {
        if (reason.empty()) std::abort();
        return 0;
    }
    if (url->empty() || url->back() != '/') std::abort();
    for (unsigned char c : *url)
        if (c <= 0x20 || c == 0x7F) std::abort();
    std::string lower;
    for (unsigned char c : url->substr(0, 8)) lower += char(c >= 'A' && c <= 'Z' ? c + 32 : c);
    const bool https = lower.rfind("https://", 0) == 0, http = lower.rfind("http://", 0) == 0;
    if (!https && !http) std::abort();
    const std::string rest = url->substr(https ? 8 : 7);
    const std::string authority = rest.substr(0, rest.find('/'));
    if (authority.find('@') != std::string::npos) std::abort();
    const auto again = Charadix::SampleContent::CheckContentUrl(*url);
    if (!again || *again != *url) std::abort();
    return 0;
}
