#include "platform/testscreens/test_texts.h"

#include "engine/core/encoding.h"

namespace Vantor::TestScreens {

namespace {

std::string Head(const std::string& text, std::size_t units) {
    std::u16string wide = Engine::Utf8ToUtf16(text);
    if (wide.size() <= units) return text;
    return Engine::Utf16ToUtf8(std::u16string_view(wide).substr(0, units));
}

}  // namespace

std::size_t Utf16Units(const std::string& text) {
    return Engine::Utf16Length(text);
}

std::string DebugText(const std::string& text, std::size_t shown) {
    return Head(text, shown) + " ...(" + std::to_string(Utf16Units(text)) + ")";
}

std::string Shortened(const std::string& text) {
    constexpr std::size_t kKept = 16;
    const std::size_t length = Utf16Units(text);
    if (length <= kKept) return text;
    return Head(text, kKept) + "...(" + std::to_string(length) + ")";
}

std::string HexPairs(const std::vector<std::uint8_t>& bytes) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(bytes.size() * 3);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i) out += '-';
        out += kDigits[bytes[i] >> 4];
        out += kDigits[bytes[i] & 0xF];
    }
    return out;
}

std::string LengthOnly(const std::optional<std::string>& text) {
    if (!text) return "none";
    return "<" + std::to_string(Utf16Units(*text)) + " chars>";
}

}  // namespace Vantor::TestScreens
