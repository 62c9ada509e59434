#pragma once
// Writers of the served formats: property lists (XML and binary, libplist)
// from the engine's property-list tree, and zip archives (libzip) whose
// bytes depend only on their entries: entries sorted by name, one fixed
// time and fixed Unix permissions on every entry.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/encoding.h"
#include "engine/net/plist/property_list.h"

namespace Charadix::SampleContent {

// Tree builders for the values the content uses.
Engine::PlistNode PlistString(std::string text);
Engine::PlistNode PlistInteger(std::int64_t value);
Engine::PlistNode PlistBool(bool value);
Engine::PlistNode PlistArray(std::vector<Engine::PlistNode> items);
Engine::PlistNode PlistDict(std::vector<std::pair<std::string, Engine::PlistNode>> entries);

// The XML form with the standard document type, or the "bplist00" form.
// Dictionaries keep their order. Integers, strings, booleans, arrays and
// dictionaries only.
std::string WritePlistXml(const Engine::PlistNode& root);
Engine::Bytes WritePlistBinary(const Engine::PlistNode& root);

// A zip of the files (name -> bytes, "/" between folders), with an entry for
// every folder on the way; text is deflated, PNG and MP3 stored as they are.
Engine::Bytes WriteZip(const std::map<std::string, Engine::Bytes>& files);

}  // namespace Charadix::SampleContent
