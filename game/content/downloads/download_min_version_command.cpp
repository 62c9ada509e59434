/*
 * Reads the version document from a download or from the cache and takes the same three values
 * from either. Both routes go through Read; when that refuses the document, OnUnusable decides
 * between failing and one fresh fetch, a single allowance shared by downloaded and cached copies.
 * A download is decoded first and its decoded text is what the cache receives, so the cached copy
 * is only parsed.
 */
#include "game/content/downloads/download_min_version_command.h"

#include <cctype>

#include "engine/core/log.h"
#include "engine/net/json/ordered_json_mapper.h"
#include "engine/system/player_prefs.h"
#include "game/content/downloads/remote_document.h"
#include "game/content/remote/game_statics.h"

namespace Charadix {

namespace {
// Takes unsigned char because std::isalnum is undefined for negative values other than EOF;
// callers cast each char first.
bool IsWord(unsigned char c) {
    return std::isalnum(c) || c == '_' ||
           c >= 0x80;  // letters beyond ASCII count as word characters
}
}  // namespace

DownloadMinVersionCommand::DownloadMinVersionCommand(Tavrix::EventDispatcher* dispatcher,
                                                     int retries, int delay)
    : CacheDataRemoteCommand(GameStatics::MIN_VERSION_FILE_NAME, dispatcher, retries, delay) {
    url = GameStatics::MIN_VERSION_URL();
}

bool DownloadMinVersionCommand::LooksLikeText(std::string_view s) {
    const std::size_t n = s.size();
    // The shortest match has five characters, hence i + 4. In "1.10.2" the middle run has to grow
    // to "10" before a separator and the 2 follow; five plain letters match as well.
    for (std::size_t i = 0; i + 4 < n; ++i) {
        if (!IsWord(static_cast<unsigned char>(s[i])) || s[i + 1] == '\n') continue;
        // The middle run starts at i + 2; try each length it can have.
        for (std::size_t end = i + 2; end < n && IsWord(static_cast<unsigned char>(s[end]));
             ++end) {
            if (end + 2 < n && s[end + 1] != '\n' && IsWord(static_cast<unsigned char>(s[end + 2])))
                return true;
        }
    }
    return false;
}

bool DownloadMinVersionCommand::Read(const std::optional<Engine::OrderedJson>& json) {
    if (!json || !json->is_object()) return false;
    // The checks on "version" come before the assignments, so a refused document leaves earlier
    // values as they were.
    const auto version = json->find("version");
    if (version == json->end()) return false;
    if (version->is_string())
        minVersion_ = version->get<std::string>();
    else if (version->is_number())
        minVersion_ = version->dump();
    else
        return false;
    // A missing or unreadable number keeps the value held so far, at first 0 here and -1 for the
    // content version.
    if (const auto it = json->find("privacyPolicy"); it != json->end())
        gdprVersion_ = RemoteDocument::ReadInt(*it).value_or(gdprVersion_);
    if (const auto it = json->find("contentVersion"); it != json->end())
        contentVersion_ = RemoteDocument::ReadInt(*it).value_or(contentVersion_);
    return true;
}

void DownloadMinVersionCommand::ProcessData() {
    RemoteDocument::Decoded document = RemoteDocument::Decode(downloadRequest->text());
    jsonData = document.text;
    if (!Read(document.json)) {
        OnUnusable(document.text);
        return;
    }
    CacheDataRemoteCommand::ProcessData();
}

bool DownloadMinVersionCommand::ProcessCachedData(const std::string& data) {
    if (Read(RemoteDocument::Parse(data))) return true;
    OnUnusable(data);
    return false;
}

void DownloadMinVersionCommand::OnUnusable(const std::string& text) {
    if (!LooksLikeText(text)) {
        NotifyFail();
        return;
    }
    if (fetchedAgain_) {
        Engine::Debug::LogError("The version document has no \"version\" again: " + url);
        FailWith(ErrorReason::DataParsingError);
        return;
    }
    fetchedAgain_ = true;
    // Has to precede the Execute below, which is to ask for the document without its stored date.
    Engine::PlayerPrefs::DeleteKey(url);
    // At once, even within a batch of dates: a run that ends early must not
    // find the date of a document it could not use.
    Engine::PlayerPrefs::Save();
    Execute();
}

}  // namespace Charadix
