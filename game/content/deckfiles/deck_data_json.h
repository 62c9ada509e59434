#pragma once
// "data.json": the JSON copy of a parsed deck, so that later starts skip
// the property lists and strings files. Only the appearance data and the
// languages' texts are kept; textures, the folder's own paths, flags and
// cards are not.

#include "engine/net/json/ordered_json_fwd.h"

namespace Charadix {

class DeckData;

class DeckDataJson {
  public:
    DeckDataJson() = delete;

    static Engine::OrderedJson Write(const DeckData& deck);
    // Fills a new deck from the JSON copy; keys that are absent keep the
    // deck's defaults. A value of the wrong kind throws nlohmann's
    // type_error, a root that is no object too.
    static void Read(const Engine::OrderedJson& json, DeckData& deck);
};

}  // namespace Charadix
