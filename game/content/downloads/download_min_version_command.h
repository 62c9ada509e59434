#pragma once
// Downloads the version document ("version.txt", JSON): the lowest app
// version that may run, the privacy-policy version and the content version.
// A document without "version" is unusable: when it looks like text (a
// run of word characters around two other characters) the stored date is
// forgotten and it is fetched again, once; after that, or when it does not
// look like text, the command fails.

#include <optional>
#include <string>

#include "engine/net/json/ordered_json_fwd.h"
#include "game/content/remote/cache_data_remote_command.h"

namespace Charadix {

class DownloadMinVersionCommand : public CacheDataRemoteCommand {
  public:
    DownloadMinVersionCommand(Tavrix::EventDispatcher* eventDispatcher, int retryCount,
                              int retryDelay);

    const std::optional<std::string>& minVersion() const noexcept { return minVersion_; }
    int gdprVersion() const noexcept { return gdprVersion_; }
    int contentVersion() const noexcept { return contentVersion_; }
    std::string ToString() const override { return "DownloadMinVersionCommand"; }

    // Whether a text matches "\w+.\w+.\w+" somewhere ("." being any
    // character but a line feed).
    static bool LooksLikeText(std::string_view text);

  protected:
    void ProcessData() override;
    bool ProcessCachedData(const std::string& data) override;
    std::string GetDataToCache() override { return jsonData; }

  private:
    // Fills the properties; false when the document has no "version".
    bool Read(const std::optional<Engine::OrderedJson>& json);
    void OnUnusable(const std::string& text);

    std::optional<std::string> minVersion_;
    int gdprVersion_ = 0;
    int contentVersion_ = -1;
    std::string jsonData;
    bool fetchedAgain_ = false;
};

}  // namespace Charadix
