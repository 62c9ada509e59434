#pragma once
// A remote command for a text document kept in an enciphered cache file.
// Once a document was downloaded, later runs ask the server only for its
// "Last-Modified" date (HEAD) and read the cached copy when the date is
// unchanged, or when the server cannot be reached after every try.
//
// Per url the plain preferences store keeps the date of the cached copy
// (key: the url) and the enciphered mark ("encrypted_" + url, 1). A url
// counts as cached when its date key and the file exist. A cache file that
// cannot be read or deciphered, or whose document no longer reads, is a
// cache miss: the file and both keys go, and the document is fetched again.
// A file whose date key is lost is fetched again too; but while the start-up
// has marked the dates lost (the preferences were damaged and started
// afresh), such a file is used as it is when the server gives no answer at
// all: deciphering it is what vouches for it.

#include <optional>
#include <string>

#include "game/content/remote/remote_command.h"

namespace Charadix {

class CacheDataRemoteCommand : public RemoteCommad {
  public:
    // The cache file is fileName in the persistent data folder.
    CacheDataRemoteCommand(const std::string& fileName, Tavrix::EventDispatcher* eventDispatcher,
                           int retryCount, int retryDelay);

    // HEAD when the url is cached and enciphered, else a GET.
    void Execute() override;

    bool IsCached() const;
    bool IsEncrypted() const;

    // The plain preferences key that says the caches' dates were lost.
    static constexpr const char* CACHE_DATES_LOST_KEY = "CACHE_DATES_LOST";
    // Set (and saved) by a start that found the preferences damaged; taken
    // away once every document has been fetched with its date again.
    static void MarkCacheDatesLost();
    static void ForgetCacheDatesLost();
    static bool CacheDatesLost();

    // A step that caches several documents at once (the configuration
    // downloads) opens one of these: the documents' dates are then saved
    // with the preferences once, when the last open batch closes (or goes),
    // after a sync that makes the cache files durable first, so a date on
    // the disk never names a copy that is not. A crash before that loses
    // only the dates: those documents are fetched again. Outside a batch
    // each date is saved as its document is cached. Main thread only.
    class DateBatch {
      public:
        DateBatch();
        ~DateBatch();
        DateBatch(const DateBatch&) = delete;
        DateBatch& operator=(const DateBatch&) = delete;
        // Saves the dates now when no other batch is open; the destructor
        // then does nothing.
        void Close();

      private:
        bool open_ = true;
    };
    const std::string& cachePath() const noexcept { return path; }
    // The "Last-Modified" of the latest HEAD or GET answer; none when the
    // server sent none.
    const std::optional<std::string>& lastModified() const noexcept { return contentDate; }

  protected:
    void OnDownloadCompleted(Engine::HttpRequest& operation) override;
    virtual void OnHeadReceived(Engine::HttpRequest& operation);
    // Fills the command's result from a cached document; does not report.
    // False when the document was unusable and the subclass has taken
    // care of the outcome itself (no success report follows).
    virtual bool ProcessCachedData(const std::string& data) = 0;
    // The text to cache after a successful download.
    virtual std::string GetDataToCache() = 0;
    // After a subclass read the download: caches it and succeeds.
    void ProcessData() override;

    // The cache file read and deciphered; throws when it does not read.
    std::string ReadCachedText() const;
    // Reads, deciphers and hands the cached document over, then succeeds;
    // fails (reason unchanged) when the file is gone.
    void LoadCachedData();
    // Enciphers the text into the cache file and stores the date and mark.
    void SaveCachedData(const std::string& data);
    // Removes the cache file and the url's two keys.
    void ForgetCache();

    std::optional<std::string> contentDate;
    std::string path;

  private:
    void OnHeadStep(Engine::HttpRequest& operation) { OnHeadReceived(operation); }
    // The cache file without its date, after a GET got no answer: read,
    // deciphered and handed over, or the command fails.
    void UseUndatedCache();
};

}  // namespace Charadix
