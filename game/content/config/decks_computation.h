#pragma once
// A rule that picks decks from the whole catalogue: the free section, the
// other sections, or both, never the excluded ones.

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/net/json/ordered_json_fwd.h"

namespace Charadix {

class DecksComputation {
  public:
    using IdList = std::vector<std::optional<std::string>>;

    // Shares the object it is made from.
    explicit DecksComputation(std::shared_ptr<const Engine::OrderedJson> metaData);
    virtual ~DecksComputation() = default;

    // A present member that is not a boolean reads as false.
    virtual bool freeDecks() const;
    virtual bool paidDecks() const;
    // Parsed once; empty when absent, and (with a line logged once) when it
    // is not a list. An element that is not a text names no deck.
    const IdList& excludedDecks();
    bool IsExcluded(const std::string& shortId);

    std::shared_ptr<const Engine::OrderedJson> metaData;

  private:
    bool Flag(const char* key) const;
    std::optional<IdList> excludedDecks_;
};

}  // namespace Charadix
