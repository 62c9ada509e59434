/*
 * Handles paths and URLs as plain text, wraps the engine's file calls so that an IOException
 * becomes a false, empty or smallest-date result, and prunes file lists by age. Pruning is a
 * chain: LimitFilesToLatest sorts through SortByUpdateTime, which asks SafeGetFileUpdateTime for
 * the dates, and then deletes from the front of the list. The text functions keep no state. The
 * storage paths at the end share one cache behind a mutex: Initialize fills it once and
 * Initialize_Debug logs it, so the latter shows empty paths when it runs first.
 */
#include "framework/services/io/io_utils.h"

#include <algorithm>
#include <filesystem>
#include <mutex>

#include "engine/core/culture.h"
#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/system/application.h"
#include "engine/system/files.h"

namespace Tavrix {

using Engine::DateTime;

namespace {

bool IsSeparator(char c) {
    return c == '/' || c == '\\';
}

// "<Kind>: <message>", the text by which an error is logged in full.
std::string FullText(const std::exception& error) {
    const char* kind = "Exception";
    // The pointer form of dynamic_cast gives null for an error outside the engine's own types,
    // which then keeps the plain kind "Exception".
    if (auto e = dynamic_cast<const Engine::Exception*>(&error)) kind = e->kind();
    return std::string(kind) + ": " + error.what();
}

// Scans from left to right and never looks again at inserted text, so a replacement may contain
// the searched text. `from` must not be empty: find would then hit at pos itself and the loop
// would not advance.
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    while (true) {
        std::size_t hit = text.find(from, pos);
        if (hit == std::string_view::npos) break;
        out.append(text.substr(pos, hit - pos));
        out.append(to);
        pos = hit + from.size();
    }
    out.append(text.substr(pos));
    return out;
}

// Form escaping of query parts: unreserved characters stay, a blank becomes
// "+", every other byte of the UTF-8 text "%XX".
std::string EscapeQueryPart(std::string_view text) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    for (char ch : text) {
        // Where char is signed, a byte above 0x7F is negative and would index hex out of range
        // after the shift. As unsigned, 0xC3 gives hex[12] and hex[3], hence "%C3".
        auto c = static_cast<unsigned char>(ch);
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
            c == '-' || c == '_' || c == '.' || c == '~') {
            out.push_back(ch);
        } else if (c == ' ') {
            out.push_back('+');
        } else {
            out.push_back('%');
            out.push_back(hex[c >> 4]);
            out.push_back(hex[c & 0xF]);
        }
    }
    return out;
}

}  // namespace

std::string IOUtils::CombineSlashPath(std::string_view a, std::string_view b) {
    if (a.empty()) return std::string(b);
    if (b.empty()) return std::string(a);
    if (a.back() == '/' || b.front() == '/') return std::string(a) + std::string(b);
    return std::string(a) + "/" + std::string(b);
}

std::vector<std::string> IOUtils::SplitPath(std::string_view path) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    // The index runs one past the end so that the last part is closed by the same branch; the size
    // test comes first and keeps path[i] in range. In "a//b\c" the empty stretch between the
    // slashes fails i > start, which leaves a, b and c.
    for (std::size_t i = 0; i <= path.size(); ++i) {
        if (i == path.size() || IsSeparator(path[i])) {
            if (i > start) parts.emplace_back(path.substr(start, i - start));
            start = i + 1;
        }
    }
    return parts;
}

// Strips separators of both kinds from the two ends and leaves inner ones alone: "//a/b\" gives
// "a/b". A path of nothing but separators gives an empty string, since both loops stop where b
// meets e.
std::string IOUtils::TrimPath(std::string_view path) {
    std::size_t b = 0, e = path.size();
    while (b < e && IsSeparator(path[b])) ++b;
    while (e > b && IsSeparator(path[e - 1])) --e;
    return std::string(path.substr(b, e - b));
}

// Drops the leading folders that both paths share, climbs out of the remaining base folders and
// appends the rest of the target. From "/a/b" to "/a/c/d.txt" the shared parts are the empty root
// name and "a", so one "../" is followed by "c/d.txt". Names are compared with case, and "." or
// ".." parts are not resolved.
std::string IOUtils::MakeRelativePath(std::string_view basePath, std::string_view absolutePath) {
    std::string base(basePath);
    if (base.empty() || !IsSeparator(base.back())) base += "/";
    // URIs know only the slash; the folder part of base is everything up to
    // its last separator.
    std::string from = ReplaceAll(base, "\\", "/");
    std::string to = ReplaceAll(absolutePath, "\\", "/");
    // Unlike SplitPath this keeps empty parts: a leading slash becomes an empty first part, so the
    // positions in both lists match. The result has at least one part, even for an empty text.
    auto split = [](const std::string& s) {
        std::vector<std::string> parts;
        std::size_t start = 0;
        for (std::size_t i = 0; i <= s.size(); ++i)
            if (i == s.size() || s[i] == '/') {
                parts.push_back(s.substr(start, i - start));
                start = i + 1;
            }
        return parts;
    };
    auto fromParts = split(from);
    fromParts.pop_back();  // the empty name after the final slash
    auto toParts = split(to);
    std::size_t common = 0;
    // The target's last part is kept out of the comparison because it is the name to point at.
    // With "/a/b" as both base and target, common stops at 2 and the result is "../b" instead of
    // an empty text.
    while (common < fromParts.size() && common + 1 < toParts.size() &&
           fromParts[common] == toParts[common])
        ++common;
    std::string rel;
    for (std::size_t i = common; i < fromParts.size(); ++i) rel += "../";
    for (std::size_t i = common; i < toParts.size(); ++i) {
        rel += toParts[i];
        if (i + 1 < toParts.size()) rel += "/";
    }
    return EscapeForURL(rel);
}

bool IOUtils::HasPathOneOfExtensions(std::string_view path,
                                     const std::vector<std::string>& extensions) {
    for (const auto& ext : extensions) {
        // Without this test the unsigned subtraction below would wrap for a text longer than the
        // path, and substr would throw. An empty text passes and matches any path.
        if (ext.size() > path.size()) continue;
        if (Engine::CompareStrings(path.substr(path.size() - ext.size()), ext,
                                   Engine::StringComparison::OrdinalIgnoreCase) == 0)
            return true;
    }
    return false;
}

// Changes blanks and tabs only; other characters, "%" included, stay as they are. EscapeQueryPart
// is the stricter form used for query parts.
std::string IOUtils::EscapeForURL(std::string_view value) {
    return ReplaceAll(ReplaceAll(value, " ", "%20"), "\t", "%09");
}

std::string IOUtils::UnescapeFromURL(std::string_view value) {
    return ReplaceAll(ReplaceAll(value, "%20", " "), "%09", "\t");
}

std::string IOUtils::GetURLForPath(std::string_view path) {
    if (path.find("://") != std::string_view::npos) return std::string(path);
    return "file://" + EscapeForURL(path);
}

std::string IOUtils::GetPathForURL(std::string_view path) {
    std::size_t at = path.find("://");
    if (at == std::string_view::npos) return std::string(path);
    return UnescapeFromURL(path.substr(at + 3));
}

std::string IOUtils::GetPackagedAssetsPath(std::string_view relativePath) {
    return Engine::Path::Combine(Engine::Application::PackagedAssetsPath(), relativePath);
}

// Keys q and n with values "a b" and "1&2" on the base "u" give "u?q=a+b&n=1%262". basePath must
// not hold a query yet, as the "?" is added without looking for one; with no keys it comes back
// unchanged.
std::string IOUtils::FormGetURL(std::string_view basePath, const std::vector<std::string>& keys,
                                const std::vector<std::string>& values) {
    if (keys.size() != values.size())
        throw Engine::ArgumentException("Keys and values arrays must have this same length.");
    std::string url(basePath);
    if (keys.empty()) return url;
    url += "?";
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (i > 0) url += "&";
        url += EscapeQueryPart(keys[i]) + "=" + EscapeQueryPart(values[i]);
    }
    return url;
}

void IOUtils::CreateDirectory(const std::string& path) {
    if (Engine::Directory::Exists(path)) return;
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= path.size(); ++i) {
        if (i == path.size() || IsSeparator(path[i])) {
            // Empty parts are kept here, because an empty first part is how a leading separator is
            // recognised below.
            parts.push_back(path.substr(start, i - start));
            start = i + 1;
        }
    }
    if (parts.empty()) return;
    // A path that begins with a separator starts at the root it names. (The
    // last separator of a mixed path would turn "/a\b" into the relative
    // "\a".)
    std::string current = parts[0].empty() ? std::string(1, path[0]) : parts[0];
    // Grows current by one part per round, so parents are made before their children: "/a/b"
    // visits "/", "/a" and "/a/b". An empty part from a doubled separator only repeats the check
    // of the same folder.
    for (std::size_t i = 0;; ++i) {
        if (i > 0) {
            if (!current.empty() && !IsSeparator(current.back())) current += "/";
            current += parts[i];
        }
        if (!current.empty() && !Engine::Directory::Exists(current)) {
            try {
                // Errors other than a denied access leave the function, and the folders made so
                // far stay.
                Engine::Directory::CreateDirectory(current);
            } catch (const Engine::UnauthorizedAccessException& denied) {
                Engine::Debug::LogException(denied);
            }
        }
        if (i + 1 >= parts.size()) break;
    }
}

// Empties a folder by deleting it with its contents and making it anew; a missing folder is simply
// made. An IOException from the deletion skips the re-creation and is neither logged nor reported,
// so a caller that depends on an empty folder has to check it.
void IOUtils::CleanDirectory(const std::string& path) {
    try {
        if (Engine::Directory::Exists(path)) Engine::Directory::Delete(path, true);
        CreateDirectory(path);
    } catch (const Engine::IOException&) {
    }
}

// An empty optional means that the read failed; an empty file still gives a value with no bytes.
std::optional<Engine::Bytes> IOUtils::SafeLoadFile(const std::string& path, bool verboseLog) {
    try {
        return Engine::File::ReadAllBytes(path);
    } catch (const Engine::IOException& e) {
        if (verboseLog)
            Engine::Debug::LogError("File '" + path + "' read fail with exception: " + FullText(e));
        return std::nullopt;
    }
}

bool IOUtils::SafeSaveFile(const std::string& path, const std::vector<std::string>& lines,
                           bool verboseLog) {
    // Each line is ended, the last one too: "a" and "b" are written as "a\nb\n", and an empty list
    // as an empty text.
    std::string text;
    for (const auto& line : lines) {
        text += line;
        text += '\n';
    }
    return SafeSaveFile(path, std::string_view(text), verboseLog);
}

bool IOUtils::SafeSaveFile(const std::string& path, std::string_view text, bool verboseLog) {
    try {
        Engine::File::WriteAllText(path, text);
        return true;
    } catch (const Engine::IOException& e) {
        if (verboseLog)
            Engine::Debug::LogError("File '" + path +
                                    "' write fail with exception: " + FullText(e));
        return false;
    }
}

bool IOUtils::SafeSaveFile(const std::string&, const Engine::Bytes&, bool) {
    return false;
}

bool IOUtils::SafeFileDelete(const std::string& path, bool verboseError) {
    try {
        Engine::File::Delete(path);
        return true;
    } catch (const Engine::IOException& e) {
        if (verboseError)
            Engine::Debug::LogError("Removing file '" + path +
                                    "' fail with exception: " + FullText(e));
        return false;
    }
}

bool IOUtils::SafeFileCopy(const std::string& pathSource, const std::string& pathDestination,
                           bool overwrite, bool verboseError) {
    try {
        Engine::File::Copy(pathSource, pathDestination, overwrite);
        return true;
    } catch (const Engine::IOException& e) {
        // This log entry carries the bare message, without the kind that FullText puts in front
        // elsewhere.
        if (verboseError)
            Engine::Debug::LogError("File copy from '" + pathSource + "' to '" + pathDestination +
                                    "' fail with exception: " + e.message());
        return false;
    }
}

std::vector<std::string> IOUtils::SafeGetDirectoryFiles(const std::string& path,
                                                        const char* searchPattern,
                                                        bool verboseError) {
    // A null pattern lists everything. The conversion to string_view selects the overload that
    // does the work; passing the pointer on would call this one again.
    return SafeGetDirectoryFiles(path, std::string_view(searchPattern ? searchPattern : "*"),
                                 verboseError);
}

std::vector<std::string> IOUtils::SafeGetDirectoryFiles(const std::string& path,
                                                        bool verboseError) {
    return SafeGetDirectoryFiles(path, "*", verboseError);
}

std::vector<std::string> IOUtils::SafeGetDirectoryFiles(const std::string& path,
                                                        std::string_view searchPattern,
                                                        bool verboseError) {
    try {
        return Engine::Directory::GetFiles(path, searchPattern);
    } catch (const Engine::IOException& e) {
        if (verboseError) Engine::Debug::LogException(e);
        // Callers cannot tell a caught error from a folder without matches, unless they have it
        // logged.
        return {};
    }
}

// A copied file can keep an old write time and still get a new creation time, so the later of the
// two decides its age. Errors pass through to the caller; SafeGetFileUpdateTime is the form that
// catches them.
DateTime IOUtils::UpdateTime(const std::string& path) {
    DateTime written = Engine::File::GetLastWriteTimeUtc(path);
    DateTime created = Engine::File::GetCreationTimeUtc(path);
    return written > created ? written : created;
}

DateTime IOUtils::SafeGetFileUpdateTime(const std::string& path, bool verboseError) {
    try {
        return UpdateTime(path);
    } catch (const Engine::IOException& e) {
        if (verboseError) Engine::Debug::LogException(e);
        // The smallest date sorts an unreadable file as the oldest, which puts it first in line
        // for deletion in LimitFilesToLatest.
        return DateTime::MinValue();
    }
}

void IOUtils::SortByUpdateTime(std::vector<std::string>& paths, bool verboseError) {
    if (paths.size() < 2) return;
    // Dates are read once, before the sort, so the comparison sees fixed values even if a file
    // changes meanwhile.
    std::vector<std::pair<DateTime, std::string>> timed;
    timed.reserve(paths.size());
    // std::move(p) is only a cast here; the string is moved inside emplace_back, after the date
    // has been read, so p is still whole for that call.
    for (auto& p : paths) timed.emplace_back(SafeGetFileUpdateTime(p, verboseError), std::move(p));
    // Only dates are compared and std::sort is not stable, so files with equal dates may end up in
    // any order.
    std::sort(timed.begin(), timed.end(),
              [](const auto& x, const auto& y) { return x.first < y.first; });
    for (std::size_t i = 0; i < paths.size(); ++i) paths[i] = std::move(timed[i].second);
}

void IOUtils::LimitFilesToLatest(std::vector<std::string>& paths, int maximum, bool verboseError) {
    // Must come before the casts below, where a negative maximum would turn into a huge unsigned
    // count.
    if (maximum <= 0) throw Engine::ArgumentOutOfRangeException("maximum", "must be bigger than 0");
    // A list within the limit returns untouched, in the caller's order and without any file
    // access.
    if (paths.size() <= static_cast<std::size_t>(maximum)) return;
    // The sort is kept silent; verboseError covers the deletions alone.
    SortByUpdateTime(paths, false);
    // With 5 paths and a maximum of 3 the excess is 2, so paths[0] and paths[1], the oldest, are
    // deleted. A deletion that fails with an IOException does not stop the next, and the names of
    // deleted files stay in the list.
    std::size_t excess = paths.size() - static_cast<std::size_t>(maximum);
    for (std::size_t i = 0; i < excess; ++i) SafeFileDelete(paths[i], verboseError);
}

// ---------------------------------------------------------------- PathsHelper

namespace {
struct PathsCache {
    std::mutex mutex;
    bool initialized = false;
    bool internalAndExternalAreTheSame = true;
    std::string internalStoragePersistentPath;
    std::string externalStoragePersistentPath;
};
// The local static is built on the first call, and the language makes that safe across threads.
// Hold the mutex while touching the other fields.
PathsCache& Cache() {
    static PathsCache cache;
    return cache;
}
}  // namespace

// The platform's own storage folders would be asked for here; this build
// has only the persistent data folder, for both.
std::string PathsHelper::InternalStoragePersistentPath() {
    return Engine::Application::PersistentDataPath();
}
std::string PathsHelper::ExternalStoragePersistentPath() {
    return Engine::Application::PersistentDataPath();
}
std::string PathsHelper::InternalStorageCachePath() {
    return Engine::Application::TemporaryCachePath();
}
// Has to agree with the two persistent getters above and with the copy made in Initialize, which
// all use the same folder.
bool PathsHelper::InternalAndExternalAreTheSame() {
    return true;
}

void PathsHelper::Initialize() {
    auto& c = Cache();
    std::lock_guard lock(c.mutex);
    // Later calls keep the first result, so the cache does not follow a change of the engine's
    // path, whereas the getters above ask anew each time.
    if (c.initialized) return;
    c.initialized = true;
    c.internalStoragePersistentPath = Engine::Application::PersistentDataPath();
    c.externalStoragePersistentPath = c.internalStoragePersistentPath;
    c.internalAndExternalAreTheSame = true;
}

void PathsHelper::Initialize_Debug() {
    auto& c = Cache();
    // The paths are copied under the lock and logged after its release, so logging never runs with
    // the mutex held; std::mutex cannot be locked again by the thread that owns it.
    std::string internal, external;
    {
        std::lock_guard lock(c.mutex);
        internal = c.internalStoragePersistentPath;
        external = c.externalStoragePersistentPath;
    }
    Engine::Debug::Log("Internal storage path: '" + internal + "'");
    Engine::Debug::Log("External storage path: '" + external + "'");
}

}  // namespace Tavrix
