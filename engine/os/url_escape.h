#pragma once
// Escaping a text for a URL's query: UTF-8 bytes outside the unreserved
// set (letters, digits, "-", "_", ".", "~") become "%XX" in capitals, and a
// space becomes "+", as forms send it. Callers who need "%20" for a space
// (a mail client reading "+" literally) replace "+" afterwards: a "+" of
// the text itself was escaped as "%2B", so only spaces are hit.

#include <string>
#include <string_view>

namespace Engine::Url {

std::string EscapeQueryValue(std::string_view text);

}  // namespace Engine::Url
