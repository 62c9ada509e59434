#pragma once
// The generator of the served content tree: from the sources of
// content/src/ (content_sources.h) it makes every file the content server
// serves, in the server's layout: the version file, the deck list, the
// category and index documents with their artwork and sounds, and one zip
// per deck holding the deck folder. The same sources always give the same
// bytes.

#include <cstddef>
#include <map>
#include <string>
#include <string_view>

#include "app/content/content_sources.h"
#include "engine/core/encoding.h"
#include "game/content/settings/content_settings.h"

namespace Charadix::SampleContent {

// The deck list names each zip by absolute address; the generated text holds
// this token where the address begins, and the content server fills in its
// own (Engine::ContentServer::SetBaseUrlPlaceholder).
inline constexpr std::string_view kBaseUrlPlaceholder = "@CONTENT_BASE_URL@";

inline constexpr std::string_view kVersionPath = "charadix-version/version.txt";
// A small page that is always there: the time request reads the "Date" of
// its answer and the network probe asks for it, so neither meets a 404.
inline constexpr std::string_view kStatusPath = "status.txt";
inline constexpr std::string_view kDeckZipFolder = "charadix-decks/";

// The file the generator keeps in its output folder: it refuses to write
// into a folder that holds files but not this one.
inline constexpr std::string_view kStampName = ".charadix-content";

struct GeneratedTree {
    std::map<std::string, Engine::Bytes> files;  // path in the tree -> bytes
};

// The full deck id of a short id, and where its zip is in the tree.
std::string DeckId(const ContentSettings& settings, const std::string& shortId);
std::string DeckZipPath(const ContentSettings& settings, const std::string& shortId);
// The deck list's place in the tree: "charadix/" + the deck domain.
std::string DeckListPath(const ContentSettings& settings);

// The sources with their downloadable word decks repeated, in order and
// under new short ids (the original's id and a number: "Animals2"), until
// the deck list holds `count` decks with a zip: a load of many decks made
// from the same word lists, for measuring. Copies keep their original's
// words, looks and section, so each costs what its original costs to load;
// no document names them. Sources that already hold as many are returned
// as they are.
Sources WithDeckCount(const Sources& sources, std::size_t count);

// Every served file; SourceError when the sources contradict themselves
// (an asset or deck named but not there).
GeneratedTree Generate(const Sources& sources, const ContentSettings& settings);

struct WriteSummary {
    std::size_t written = 0, unchanged = 0, removed = 0;
};

// Makes the folder hold exactly the tree. A file whose bytes are already
// right is left alone, so its time (the server's "Last-Modified") changes
// only when its content does; files the tree no longer has are removed.
// std::runtime_error when the folder holds other things than an earlier
// tree, or cannot be written.
WriteSummary WriteTree(const GeneratedTree& tree, const std::string& folder);

}  // namespace Charadix::SampleContent
