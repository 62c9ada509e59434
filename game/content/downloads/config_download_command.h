#pragma once
// The shared road of the configuration index downloads (categories,
// bundles, content items, special events, weekly specials, welcome
// offers): each waits its own start delay before every try, so requests
// that a queue starts together leave staggered; the downloaded document
// has its string values percent-decoded after parsing and is cached in
// that decoded form; the cached copy is read back as it is.
//
// A downloaded document the kind's reader refuses fails the command with
// DataParsingError and nothing is cached; a cached copy it refuses is a
// cache miss (fetched again).

#include <cstdint>
#include <memory>
#include <string>

#include "engine/net/json/ordered_json_fwd.h"
#include "game/content/remote/cache_data_remote_command.h"

namespace Tavrix {
class Sequence;
}

namespace Charadix {

class ConfigDownloadCommand : public CacheDataRemoteCommand {
  public:
    ConfigDownloadCommand(std::string url, const std::string& fileName, float startDelay,
                          Tavrix::EventDispatcher* eventDispatcher);
    ~ConfigDownloadCommand() override;

    // After the start delay, the cached command's HEAD or GET.
    void Execute() override;
    void Abort() override;
    float startDelay() const noexcept { return startDelay_; }

  protected:
    // Parses a document's text; null when it does not read. By default the
    // configuration reader's, which also refuses a name given twice.
    virtual std::shared_ptr<Engine::OrderedJson> ParseText(std::string_view text);
    // Reads the kind's configuration from the decoded document and stores
    // it; false (or an error) when the document does not hold one.
    virtual bool ReadConfig(const std::shared_ptr<Engine::OrderedJson>& document) = 0;

    void ProcessData() override;
    bool ProcessCachedData(const std::string& data) override;
    std::string GetDataToCache() override { return jsonData; }

    // The decoded text of the latest download, handed to the cache.
    std::string jsonData;

  private:
    void CancelStart();
    float startDelay_;
    std::shared_ptr<Tavrix::Sequence> start_;
    std::uint64_t startToken_ = 0;
};

}  // namespace Charadix
