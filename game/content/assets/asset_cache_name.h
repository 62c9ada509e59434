#pragma once
// Where a downloaded image or sound is kept: the address with its asset
// folder cut from the front and every "/" turned into "_", in the persistent
// data folder. Addresses come from the content configurations, so a name
// that could not stay a plain file name in that folder (empty, "." or "..",
// too long for the file system, or holding a NUL) is replaced by a digest
// of the whole address.

#include <string>
#include <string_view>
#include <vector>

namespace Charadix::AssetCacheName {

// The plain file name for url: the first folder address it starts with is
// cut from its front (a url under none is logged and kept whole).
std::string FileName(std::string_view url, const std::vector<std::string>& folders);

// FileName joined to the persistent data folder.
std::string FullPath(std::string_view url, const std::vector<std::string>& folders);

}  // namespace Charadix::AssetCacheName
