#pragma once
// The texts the platform test screens show: long texts cut to a readable
// head with their full length, short ids, bytes as hexadecimal pairs, and
// log lines that tell ids and handles by their length only. Lengths count
// UTF-16 code units, as the platform counts them.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Vantor::TestScreens {

// The first `shown` units of the text, then " ...(<length>)"; the suffix
// goes on short texts too, so a reader always sees the whole length.
std::string DebugText(const std::string& text, std::size_t shown);
// A text of at most 16 units as it is, a longer one as its first 16 units
// and "...(<length>)".
std::string Shortened(const std::string& text);
// "0A-00-FF": each byte as two upper-case hexadecimal digits.
std::string HexPairs(const std::vector<std::uint8_t>& bytes);
// For a log line: "<n chars>", or "none".
std::string LengthOnly(const std::optional<std::string>& text);
std::size_t Utf16Units(const std::string& text);

}  // namespace Vantor::TestScreens
