#pragma once
// The stored form of a deck's card order: the card ids in order, joined by
// "," without blanks. An id holding "," or "\" has them written as "\," and
// "\\", so no id splits in two or swallows its neighbour. Ids without a
// backslash are written exactly as they always were, so orders stored
// earlier read the same.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Charadix::CardOrderText {

std::string Join(const std::vector<std::string_view>& ids);

// The ids of a stored order, empty pieces kept ("a,,b" holds an empty id).
// Nothing when the text is not one: a backslash that ends it or that comes
// before anything but "," or "\".
std::optional<std::vector<std::string>> Split(std::string_view text);

}  // namespace Charadix::CardOrderText
