/*
 * Decides whether a name or a path stays below a given folder, in two ways: one resolves both
 * sides on disk, following links, and compares them part by part; the other works on the text
 * alone. Names are joined to a folder only after passing the single-component test. A refusal
 * comes back as false or nullopt, so callers must test the result before using a path.
 */
#include "game/content/deckfiles/deck_paths.h"

#include <filesystem>
#include <system_error>

#include "engine/system/application.h"
#include "engine/system/files.h"

namespace Charadix {

namespace fs = std::filesystem;

namespace {

// weakly_canonical follows links in the part of the path that exists and tidies the rest as text,
// so a target not yet created can be checked too.
std::optional<fs::path> Resolve(const fs::path& path) {
    std::error_code ec;
    fs::path absolute = fs::absolute(path, ec);
    if (ec) return std::nullopt;
    fs::path resolved = fs::weakly_canonical(absolute, ec);
    if (ec) return std::nullopt;
    return resolved;
}

}  // namespace

bool DeckPaths::IsSingleComponent(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    // The length is given because the set ends in a NUL, at which a view made from the bare
    // literal would stop.
    return name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

std::optional<std::string> DeckPaths::StrictlyInside(const std::string& folder,
                                                     const std::string& child) {
    if (folder.empty() || child.empty()) return std::nullopt;
    auto base = Resolve(folder);
    auto target = Resolve(child);
    if (!base || !target) return std::nullopt;
    // Compare part by part: "/data/decks2" is not inside "/data/decks".
    auto b = base->begin(), t = target->begin();
    for (; b != base->end(); ++b, ++t) {
        if (b->empty()) continue;  // a trailing separator of the folder
        if (t == target->end() || *b != *t) return std::nullopt;
    }
    // Equal paths leave no part over, which is how the folder itself is refused.
    bool deeper = false;
    for (; t != target->end(); ++t)
        if (!t->empty()) deeper = true;
    if (!deeper) return std::nullopt;
    return target->string();
}

std::optional<std::string> DeckPaths::ChildOf(const std::string& folder, std::string_view name) {
    if (!IsSingleComponent(name)) return std::nullopt;
    // The name must be checked before the join: an absolute right-hand side would replace the
    // folder altogether.
    return StrictlyInside(folder, (fs::path(folder) / fs::path(name)).string());
}

std::optional<std::string> DeckPaths::InDataFolder(std::string_view name) {
    return ChildOf(Engine::Application::PersistentDataPath(), name);
}

bool DeckPaths::IsDeckFolderName(std::string_view deckId) {
    // The component test comes first because front() needs a name that is not empty.
    if (!IsSingleComponent(deckId) || deckId.front() == '.' || deckId.size() > 255) return false;
    // The cast matters where char is signed: UTF-8 bytes from 0x80 up would be negative and count
    // as control characters.
    for (const char c : deckId)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return false;
    return true;
}

std::optional<std::string> DeckPaths::DeckFolderOf(std::string_view deckId) {
    if (!IsDeckFolderName(deckId)) return std::nullopt;
    return DeckFolderIn(Engine::Application::PersistentDataPath(), deckId);
}

std::optional<std::string> DeckPaths::DeckFolderIn(const std::string& dataFolder,
                                                   std::string_view deckId) {
    if (dataFolder.empty() || !IsDeckFolderName(deckId)) return std::nullopt;
    return Engine::Path::Combine(dataFolder, deckId);
}

// With "/data/decks" and "/data/decks/a/b" the rest is "a/b", and each part is tested.
// "/data/decks/a//b" and "/data/decks/a/" fail on an empty part. A lone "/" as folder is kept, and
// needs no further separator.
bool DeckPaths::LexicallyInside(std::string_view folder, std::string_view path) {
    while (folder.size() > 1 && folder.back() == '/') folder.remove_suffix(1);
    if (folder.empty() || path.size() <= folder.size() || !path.starts_with(folder)) return false;
    std::string_view rest = path.substr(folder.size());
    if (folder != "/") {
        if (rest.front() != '/') return false;  // "/data/decks2" is not inside "/data/decks"
        rest.remove_prefix(1);
    }
    if (rest.empty()) return false;
    for (;;) {
        const std::size_t slash = rest.find('/');
        const std::string_view part = rest.substr(0, slash);
        if (!IsSingleComponent(part)) return false;
        if (slash == std::string_view::npos) return true;
        rest.remove_prefix(slash + 1);
    }
}

std::optional<std::string> DeckPaths::InDeckFolder(std::string_view deckId,
                                                   std::initializer_list<std::string_view> parts) {
    if (!IsSingleComponent(deckId)) return std::nullopt;
    const std::string data = Engine::Application::PersistentDataPath();
    fs::path path = fs::path(data) / fs::path(deckId);
    for (std::string_view part : parts) {
        if (!IsSingleComponent(part)) return std::nullopt;
        path /= fs::path(part);
    }
    // The whole path must stay below the deck's own folder, not merely
    // below the data folder: a linked "Additions" must not lead elsewhere.
    auto deck = StrictlyInside(data, (fs::path(data) / fs::path(deckId)).string());
    if (!deck) return std::nullopt;
    // Answered here, since the check below would refuse the deck's folder as not lying inside
    // itself.
    if (parts.size() == 0) return deck;
    // deck is in resolved form by now, so a link among the parts is measured against the folder's
    // real place.
    return StrictlyInside(*deck, path.string());
}

}  // namespace Charadix
