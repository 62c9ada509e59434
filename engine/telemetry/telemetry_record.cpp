/*
 * Shortens identifiers to pseudonyms and keeps telemetry records in memory, appending them to a
 * file when one is named. One mutex covers both the file write and the list, so lines and records
 * keep the same order.
 */
#include "engine/telemetry/telemetry_record.h"

#include "engine/core/encoding.h"
#include "engine/core/log.h"
#include "engine/system/files.h"

namespace Engine::Telemetry {

std::string Pseudonym(std::string_view id) {
    if (id.empty()) return {};
    const auto digest = Md5(id);
    return "~" + HexString(digest.data(), 4);
}

Journal::Journal(std::string jsonLinesPath) : path_(std::move(jsonLinesPath)) {}

void Journal::Append(std::string jsonObjectText) {
    bool reportFailure = false;
    {
        std::lock_guard lock(mutex_);
        if (!path_.empty() && !fileFailed_) {
            try {
                // Looked at for each record, so a folder deleted meanwhile is made again.
                const std::string folder = Path::GetDirectoryName(path_);
                if (!folder.empty() && !Directory::Exists(folder)) Directory::CreateDirectory(folder);
                TextFileWriter writer(path_, true);
                writer.WriteLine(jsonObjectText);
                writer.Close();
            } catch (const std::exception&) {
                // The first failure ends file writing for this journal; this record and later ones
                // still reach records_.
                fileFailed_ = true;
                reportFailure = true;
            }
        }
        records_.push_back(std::move(jsonObjectText));
    }
    // Outside the lock: a log handler may record into a journal itself.
    if (reportFailure)
        Debug::LogWarning("Telemetry records can't be written to " + path_ +
                          "; they are kept in memory only.");
}

std::vector<std::string> Journal::Records() const {
    std::lock_guard lock(mutex_);
    return records_;
}

}  // namespace Engine::Telemetry
