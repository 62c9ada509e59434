#pragma once
// Path joining and splitting, URL forming, file operations that turn
// input/output errors into a plain result, and pruning of files by their
// update time; plus the application's storage folders.
//
// The Safe... operations catch only input/output errors (a missing file or
// folder among them); a denied access or a malformed path reaches the
// caller. Their flag only decides whether a caught error is logged.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/encoding.h"
#include "engine/system/datetime.h"

namespace Tavrix {

class IOUtils {
  public:
    IOUtils() = delete;

    static constexpr std::string_view SLASH_DIRECTORY_SEPARATOR = "/";
    static constexpr char SLASH_DIRECTORY_SEPARATOR_CHAR = '/';
    static constexpr std::string_view ALL_SUPPORTED_DIRECTORY_SEPARATORS[] = {"/", "\\"};
    static constexpr char ALL_SUPPORTED_DIRECTORY_SEPARATOR_CHARS[] = {'/', '\\'};

    // a and b with one slash between them, unless a ends or b begins with
    // one (then both stay as they are); the other one when either is empty.
    static std::string CombineSlashPath(std::string_view a, std::string_view b);
    // The parts between slashes and backslashes, empty parts removed.
    static std::vector<std::string> SplitPath(std::string_view path);
    static std::string TrimPath(std::string_view path);
    // The relative reference from the folder basePath to absolutePath, with
    // blanks escaped as in a URI.
    static std::string MakeRelativePath(std::string_view basePath, std::string_view absolutePath);
    // Ordinal, case-insensitive comparison of each text with the end of
    // path; the texts are taken literally (no dot is added).
    static bool HasPathOneOfExtensions(std::string_view path,
                                       const std::vector<std::string>& extensions);

    static std::string EscapeForURL(std::string_view value);
    static std::string UnescapeFromURL(std::string_view value);
    static std::string GetURLForPath(std::string_view path);
    static std::string GetPathForURL(std::string_view path);
    static std::string GetPackagedAssetsPath(std::string_view relativePath);
    // basePath, "?", then key=value pairs joined by "&", each side escaped.
    // ArgumentException when the two lists differ in length.
    static std::string FormGetURL(std::string_view basePath, const std::vector<std::string>& keys,
                                  const std::vector<std::string>& values);

    // Makes every missing folder of the path; a denied folder is logged and
    // the walk goes on.
    static void CreateDirectory(const std::string& path);
    static void CleanDirectory(const std::string& path);

    static std::optional<Engine::Bytes> SafeLoadFile(const std::string& path,
                                                     bool verboseLog = false);
    static bool SafeSaveFile(const std::string& path, const std::vector<std::string>& lines,
                             bool verboseLog = false);
    static bool SafeSaveFile(const std::string& path, std::string_view text,
                             bool verboseLog = false);
    // Unlike its two sister forms this one has never written anything: it
    // returns false and leaves the file as it is. Kept so for callers that
    // may rely on it; use the text form to write bytes.
    static bool SafeSaveFile(const std::string& path, const Engine::Bytes& data,
                             bool verboseLog = false);
    static bool SafeFileDelete(const std::string& path, bool verboseError = false);
    static bool SafeFileCopy(const std::string& pathSource, const std::string& pathDestination,
                             bool overwrite = false, bool verboseError = false);
    static std::vector<std::string> SafeGetDirectoryFiles(const std::string& path,
                                                          bool verboseError = false);
    static std::vector<std::string> SafeGetDirectoryFiles(const std::string& path,
                                                          std::string_view searchPattern,
                                                          bool verboseError = false);
    // So that a pattern literal never picks the flag overload.
    static std::vector<std::string> SafeGetDirectoryFiles(const std::string& path,
                                                          const char* searchPattern,
                                                          bool verboseError = false);
    // The later of the last-write and creation time (UTC); the smallest
    // date when it cannot be read.
    static Engine::DateTime SafeGetFileUpdateTime(const std::string& path,
                                                  bool verboseError = false);
    static Engine::DateTime UpdateTime(const std::string& path);
    // Oldest first.
    static void SortByUpdateTime(std::vector<std::string>& paths, bool verboseError = false);
    // Deletes all but the `maximum` newest files, oldest first, and leaves
    // paths sorted. ArgumentOutOfRangeException naming "maximum" below 1.
    static void LimitFilesToLatest(std::vector<std::string>& paths, int maximum,
                                   bool verboseError = false);
};

// The application's storage folders. On this platform both the internal
// and the external folder are the persistent data folder: logs and data
// never go to a folder that other applications can read.
class PathsHelper {
  public:
    PathsHelper() = delete;

    static std::string InternalStoragePersistentPath();
    static std::string ExternalStoragePersistentPath();
    static std::string InternalStorageCachePath();
    static bool InternalAndExternalAreTheSame();
    static void Initialize();
    static void Initialize_Debug();
};

}  // namespace Tavrix
