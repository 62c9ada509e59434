#pragma once
// The names of the menu's own sections and of the sample categories in the
// languages the game offers, put into the "StringTable" under their
// category keys, where a section header looks its name up. English keeps
// the readable key ("animals-and-nature" as "Animals and nature").

namespace Charadix {

class SectionNames {
  public:
    SectionNames() = delete;
    // Adds the entries a table does not hold yet; an entry the content
    // brought stays as it is.
    static void Add();
};

}  // namespace Charadix
