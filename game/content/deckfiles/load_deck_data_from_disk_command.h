#pragma once
// Reads a downloaded deck's folder into its deck. The folder's layout:
//
//   <data folder>/<deck id>/
//     data.json            the JSON copy of the first successful read
//     Deck.plist           common data
//     Back.png, BackSmall.png, Cover.png, CoverSmall.png
//     Additions/           Additions.plist, overlays, banner, font packs, sounds
//     <code>.lproj/        Deck.strings, Cards.strings, BackOverlay.png,
//                          CoverOverlay.png, CoverOverlaySmall.png
//
// Names compare case-sensitively; anything else is ignored. Only the cover
// is decoded here; the other images are located and decoded on demand. In
// low-memory mode the large images are replaced once, on disk, by copies
// of half their size. A "data.json" that does not read (a crash cut it
// short before it reached the disk) is removed and the property lists are
// read in its place; the read then writes it again.

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/lifetime.h"
#include "engine/system/texture2d.h"
#include "framework/presentation/images/advanced_texture.h"
#include "framework/services/commands/command_queue.h"
#include "game/content/deckfiles/deck_cover_pool.h"

namespace Charadix {

class DeckConfig;
class DeckData;
class GameData;
class DeckCommonDataXMLDeserializer;
class DeckLocalizedDataXMLDeserializer;
struct DeckFolderListing;

class LoadDeckDataFromDiskCommand : public Tavrix::BaseCommand {
  public:
    // OutOfMemory: the folder may well be sound; it is read again next time,
    // not replaced.
    enum class FailReason : std::int32_t { DeckMissing = 0, DeckCorrupted = 1, OutOfMemory = 2 };
    // Timings of one deck's read; carried for a profiler, read by nothing.
    struct DeckProfilingData {
        std::string deckId;
    };

    static constexpr const char* DIR_ADDITIONS = "Additions";
    static constexpr const char* DIR_LANG_SUFFIX = ".lproj";
    static constexpr const char* FILE_BACK = "Back.png";
    static constexpr const char* FILE_BACK_SMALL = "BackSmall.png";
    static constexpr const char* FILE_COVER = "Cover.png";
    static constexpr const char* FILE_COVER_SMALL = "CoverSmall.png";
    static constexpr const char* FILE_BACK_OVERLAY = "BackOverlay.png";
    static constexpr const char* FILE_COVER_OVERLAY = "CoverOverlay.png";
    static constexpr const char* FILE_COVER_OVERLAY_SMALL = "CoverOverlaySmall.png";
    static constexpr const char* FILE_DECK = "Deck.plist";
    static constexpr const char* FILE_CARDS_STRINGS = "Cards.strings";
    static constexpr const char* FILE_DECK_STRINGS = "Deck.strings";
    static constexpr const char* FILE_ADDITIONS = "Additions.plist";
    static constexpr const char* FILE_CUSTOM_OVERLAY_IPHONE = "words-scored-overlay@2x~iphone.png";
    static constexpr const char* FILE_CUSTOM_OVERLAY_IPAD = "words-scored-overlay@2x~ipad.png";
    static constexpr const char* FILE_SCROLLING_BANNER_IPAD = "scrolling-banner@2x~ipad.png";
    static constexpr const char* FILE_DATA_JSON = "data.json";
    static const std::vector<std::string> IGNORE_LIST;

    // The game data is not owned: a deck read after it went joins nothing.
    LoadDeckDataFromDiskCommand(std::shared_ptr<DeckConfig> deck,
                                std::shared_ptr<DeckData> deckData, GameData* gameData);
    LoadDeckDataFromDiskCommand(std::shared_ptr<DeckConfig> deck,
                                std::shared_ptr<DeckData> deckData, GameData* gameData,
                                std::shared_ptr<DeckProfilingData> deckProfilingData);
    ~LoadDeckDataFromDiskCommand() override;

    bool IsValid() override { return deck != nullptr; }
    // Reads the folder and reports before it returns: DeckMissing when the
    // folder is not there (or the id names no folder of its own),
    // DeckCorrupted when the deck is not valid afterwards (its cover or back
    // missing or not an image, the folder unreadable), OutOfMemory when
    // decoding its cover ran out of memory.
    void Execute() override;
    std::string ToString() const override;

    // Starts decoding the folder's "Cover.png" on the pool, for Execute to
    // take when it reaches the file (waiting only if the decode has not
    // ended). Nothing in low-memory mode, where the read may first replace
    // the file by its half-size copy, nor for an id that names no folder.
    void DecodeCoverAhead(DeckCoverPool& pool);
    // What a validation decoded of the cover: the image and the name of its
    // file in the folder; no texture when the deck has no cover.
    struct ValidatedCover {
        std::string fileName;
        DeckImage image;
    };
    // The cover of this deck's folder decoded already (by the check of the
    // folder before it was put in place), taken instead of decoding that
    // file again; nothing in low-memory mode, as above, nor without a
    // texture.
    void UseCoverAhead(ValidatedCover cover);
    // What a check of a folder (Validate) read, for the read of that same
    // folder once it is the deck's own: the deck as its property lists and
    // strings files (or a "data.json" that came with it) gave it, where it
    // was read, which folder that was (device and inode, which the rename
    // into place keeps) and its decoded cover.
    struct ValidatedDeck {
        ValidatedCover cover;
        std::shared_ptr<DeckData> parsed;
        std::string folder;
        std::uint64_t device = 0;
        std::uint64_t inode = 0;
    };
    // The read takes the validated deck's parsed content in place of
    // parsing the property lists and strings files again, its paths moved
    // from where it was read to the deck's folder, but only while the deck's
    // folder is the very folder that was checked; any other folder is read
    // whole. Images and paths still come from the folder's own listing.
    void UseValidatedDeck(ValidatedDeck validated);
    // A decode of this deck's "Cover.png" begun earlier by DecodeCoverIn.
    void UseCoverAhead(std::shared_ptr<DeckCoverPool::Pending> cover);
    // Begins decoding "Cover.png" of the deck's folder (DeckPaths) on the
    // pool as DecodeCoverAhead does, for a read made later, at the largest
    // side given; none in low-memory mode, where DecodeCoverAhead begins none.
    static std::shared_ptr<DeckCoverPool::Pending> DecodeCoverIn(const std::string& deckFolder,
                                                                 DeckCoverPool& pool, int maxSide);

    // Starts gathering the folder's listings and its "data.json" on the
    // pool (PreparedDeckFolder), for Execute to take in place of listing
    // and reading them itself; none where DecodeCoverAhead begins none.
    // The gathering must be of the folder as Execute finds it: nothing may
    // replace the folder in between.
    void PrepareFolderAhead(DeckCoverPool& pool);
    void UseFolderAhead(std::shared_ptr<DeckCoverPool::PendingFolder> folder);
    static std::shared_ptr<DeckCoverPool::PendingFolder> PrepareFolder(const std::string& deckFolder,
                                                                       DeckCoverPool& pool);

    // Reads a folder that is not (yet) the deck's own, such as a freshly
    // unpacked one, the way Execute reads the deck's folder, but writes
    // nothing into it and keeps nothing, and stricter: its property lists
    // and strings files must read too. Empty when the deck reads and is
    // valid, else why not.
    // With a pool, the cover decodes on it while the property lists are
    // read (coverAhead: a decode of the folder's "Cover.png" begun already,
    // taken instead); with kept, what a valid folder read is handed out.
    // It reads no setting of its own when maxImageSide is given (0 reads
    // the image-side setting), and, being a check, not the low-memory flag,
    // so it may run on a worker thread.
    static std::string Validate(std::shared_ptr<DeckConfig> deck, const std::string& folder,
                                DeckCoverPool* pool = nullptr, ValidatedDeck* kept = nullptr,
                                std::shared_ptr<DeckCoverPool::Pending> coverAhead = nullptr,
                                int maxImageSide = 0);

    // For tests: hears the path of every property list and strings file a
    // read or a check parses. Empty removes it. Set on the main thread while
    // nothing parses; called on the thread that parses (a download's check
    // runs on its unpacking thread).
    static void SetParseObserverForTests(std::function<void(const std::string& file)> observer);

    FailReason failReason() const noexcept { return failReason_; }
    // Why the read failed, naming the file where one is to blame.
    const std::string& problem() const noexcept { return problem_; }
    // The data folder joined with the deck id.
    std::string path() const;

    std::shared_ptr<DeckConfig> deck;
    std::shared_ptr<DeckData> deckData;
    Engine::Ref<GameData> gameData;
    std::unique_ptr<DeckCommonDataXMLDeserializer> commonDataDeserializer;
    std::unique_ptr<DeckLocalizedDataXMLDeserializer> localizedDataDeserializer;
    std::shared_ptr<DeckProfilingData> deckProfilingData;

  protected:
    // The deck joins the game data (which may keep another object for it).
    void NotifySuccess() override;
    void PreNotifyClean() override {}
    void PostNotifyClean() override {}

  private:
    void LoadAsJsonIfAble(const DeckFolderListing& listing);
    void LoadBasicData(const DeckFolderListing& listing);
    // A sub-folder's listing, as gathered ahead when it was.
    std::optional<DeckFolderListing> ListSubfolder(const std::string& folder) const;
    void LoadAdditionsData(const std::string& folder);
    void LoadLanguageData(const std::string& languageCode, const std::string& folder);
    std::shared_ptr<Tavrix::AdvancedTexture> LoadTexture(const std::string& filePath);
    // In low-memory mode: the half-size copy beside the large file (made
    // first when missing, the large file then removed); the large file
    // when the copy cannot be made.
    std::string LowResolutionFile(const std::string& largeFile, const char* smallName);
    // Halves the texture (halves round to the even neighbour) and writes
    // it as PNG under fileName beside filePath; false when it cannot be
    // written.
    bool SaveLowResTexture(Engine::Texture2D& texture, const std::string& filePath,
                           const std::string& fileName);

    // Takes the validated deck's content when it was read from this very
    // folder; true when it did.
    bool TakeValidatedDeck();
    // The property lists and strings files are not to be parsed: a
    // "data.json" or the validated deck stands for them.
    bool ContentRead() const;
    static void NoteParse(const std::string& file);

    // Fails the read with the reason and the problem; true when it did.
    bool FailWhenInvalid();
    // A property list or strings file that did not read.
    void NoteUnreadable(const std::string& file, const std::exception& error);
    void ReadFolder(const DeckFolderListing& listing);

    FailReason failReason_ = FailReason::DeckMissing;
    std::string problem_;
    // What the cover read said when it failed; empty when it read.
    std::string coverProblem_;
    bool outOfMemory_ = false;
    // The checked folder of this deck, set by Execute.
    std::string folder_;
    // A validation: nothing is written into the folder, nothing kept, and
    // a property list or strings file that does not read fails it.
    bool dryRun_ = false;
    // The largest image side the read's own decodes allow; 0 the setting.
    int maxImageSide_ = 0;
    std::string unreadable_;
    // The cover decoding ahead, until the read takes it.
    std::shared_ptr<DeckCoverPool::Pending> coverAhead_;
    // That cover's file once the listing reached it: taken after the
    // property lists are read, so that they are read while it decodes.
    std::string coverAheadFile_;
    // The file the deck's cover came from.
    std::string coverFile_;
    // The folder's gathering ahead, until Execute takes it; what it
    // gathered, while Execute runs.
    std::shared_ptr<DeckCoverPool::PendingFolder> folderAhead_;
    std::optional<PreparedDeckFolder> prepared_;
    // Handed by the download that put the folder in place, until taken.
    std::optional<ValidatedDeck> validated_;
    bool validatedRead_ = false;
};

}  // namespace Charadix
