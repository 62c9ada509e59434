/*
 * Reads a deck folder into a DeckData, for play through Execute or as a check through Validate;
 * both run ReadFolder and then FailWhenInvalid. The content comes from an already validated deck,
 * else from the JSON copy, else from the property lists and strings files, which ContentRead makes
 * stand aside once one of the first two has served. Image files in the folder are looked at
 * whichever source was used. A folder listing or cover prepared ahead must be handed in before
 * Execute and is used only when its path matches. Execute then saves the JSON copy and reports
 * success.
 */
#include "game/content/deckfiles/load_deck_data_from_disk_command.h"

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <exception>
#include <optional>
#include <string_view>
#include <utility>

#include "engine/core/log.h"
#include "engine/media/image_io.h"
#include "engine/system/application.h"
#include "engine/system/files.h"
#include "framework/foundation/scene/texture_scale.h"
#include "game/content/deckfiles/deck_config_json_commands.h"
#include "game/content/deckfiles/deck_folder_listing.h"
#include "game/content/deckfiles/deck_image.h"
#include "game/content/deckfiles/deck_paths.h"
#include "game/content/decks/deck_common_data_xml_deserializer.h"
#include "game/content/decks/deck_data.h"
#include "game/content/decks/deck_localized_data_xml_deserializer.h"
#include "game/content/decks/game_data.h"
#include "game/content/remote/game_statics.h"
#include "game/content/settings/content_settings.h"

namespace Charadix {

using Engine::Directory;
using Engine::File;
using Engine::Path;

const std::vector<std::string> LoadDeckDataFromDiskCommand::IGNORE_LIST{".DS_Store"};

namespace {

std::function<void(const std::string&)>& ParseObserver() {
    static std::function<void(const std::string&)> observer;
    return observer;
}

// The folder at the path, by device and inode; nullopt when it is not one.
std::optional<std::pair<std::uint64_t, std::uint64_t>> FolderIdentity(const std::string& folder) {
    // lstat does not follow a link, so a link to a folder has no identity. A rename within one
    // file system keeps both numbers, which lets a folder be recognised after it was moved.
    struct stat st {};
    if (::lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return std::nullopt;
    return std::pair<std::uint64_t, std::uint64_t>(st.st_dev, st.st_ino);
}

// A path inside from, moved to the same place inside to; others unchanged.
void MovePath(std::string& path, const std::string& from, const std::string& to) {
    // The slash test keeps out neighbours: with from "/data/a", "/data/a/x.png" moves and
    // "/data/ab/x.png" does not. The length test comes first so that the index is within the path.
    // from must not end in a slash.
    if (path.size() > from.size() && path.compare(0, from.size(), from) == 0 &&
        path[from.size()] == '/')
        path = to + path.substr(from.size());
}

void MovePaths(DeckData& deck, const std::string& from, const std::string& to) {
    for (std::string* path : {&deck.backTexturePath, &deck.bannerTexturePath,
                              &deck.customCustomizeOverlayIPhonePath,
                              &deck.customCustomizeOverlayIPadPath})
        MovePath(*path, from, to);
    // Languages that LoadLanguageData adds are shared between this list and the map by code, so
    // moving their paths here shows in both.
    for (const LocalizedDeckDataPtr& language : deck.serializedLocalizedDeckData) {
        if (!language) continue;
        MovePath(language->coverOverlayTexturePath, from, to);
        MovePath(language->backOverlayTexturePath, from, to);
    }
}

}  // namespace

void LoadDeckDataFromDiskCommand::SetParseObserverForTests(
    std::function<void(const std::string& file)> observer) {
    ParseObserver() = std::move(observer);
}

// Called just before a file is parsed, so a file that then fails is noted too. Without an observer
// it does nothing.
void LoadDeckDataFromDiskCommand::NoteParse(const std::string& file) {
    if (const auto& observer = ParseObserver()) observer(file);
}

LoadDeckDataFromDiskCommand::LoadDeckDataFromDiskCommand(std::shared_ptr<DeckConfig> deck_,
                                                         std::shared_ptr<DeckData> deckData_,
                                                         GameData* gameData_)
    : deck(std::move(deck_)), deckData(std::move(deckData_)), gameData(gameData_) {}

LoadDeckDataFromDiskCommand::LoadDeckDataFromDiskCommand(
    std::shared_ptr<DeckConfig> deck_, std::shared_ptr<DeckData> deckData_, GameData* gameData_,
    std::shared_ptr<DeckProfilingData> profiling)
    : deck(std::move(deck_)),
      deckData(std::move(deckData_)),
      gameData(gameData_),
      deckProfilingData(std::move(profiling)) {}

LoadDeckDataFromDiskCommand::~LoadDeckDataFromDiskCommand() = default;

std::string LoadDeckDataFromDiskCommand::ToString() const {
    return "LoadDeckDataFromDisk (" + (deck ? deck->deckId : std::string()) + ")";
}

std::string LoadDeckDataFromDiskCommand::path() const {
    return Path::Combine(Engine::Application::PersistentDataPath(), deck ? deck->deckId : "");
}

std::shared_ptr<DeckCoverPool::Pending> LoadDeckDataFromDiskCommand::DecodeCoverIn(
    const std::string& deckFolder, DeckCoverPool& pool, int maxSide) {
    // In low-memory mode the read may choose the small cover instead, so the large one is not
    // decoded ahead. Null simply means that nothing is pending.
    if (GameStatics::lowMemoryMode) return nullptr;
    return pool.Decode(Path::Combine(deckFolder, FILE_COVER), maxSide);
}

void LoadDeckDataFromDiskCommand::DecodeCoverAhead(DeckCoverPool& pool) {
    if (!deck) return;
    // An id that cannot name a folder starts nothing; Execute later fails it as a missing deck.
    if (auto folder = DeckPaths::DeckFolderOf(deck->deckId))
        coverAhead_ = DecodeCoverIn(*folder, pool, ContentSettings::Current().maxImageSide);
}

std::shared_ptr<DeckCoverPool::PendingFolder> LoadDeckDataFromDiskCommand::PrepareFolder(
    const std::string& deckFolder, DeckCoverPool& pool) {
    if (GameStatics::lowMemoryMode) return nullptr;
    return pool.Prepare(deckFolder, FILE_DATA_JSON);
}

// Must come before Execute, which takes the result if there is one and otherwise lists the folder
// itself.
void LoadDeckDataFromDiskCommand::PrepareFolderAhead(DeckCoverPool& pool) {
    if (!deck) return;
    if (auto folder = DeckPaths::DeckFolderOf(deck->deckId))
        folderAhead_ = PrepareFolder(*folder, pool);
}

void LoadDeckDataFromDiskCommand::UseFolderAhead(
    std::shared_ptr<DeckCoverPool::PendingFolder> folder) {
    // The folder's path is not compared here: Execute does that and drops one gathered for another
    // path.
    if (deck && !GameStatics::lowMemoryMode) folderAhead_ = std::move(folder);
}

// A cover with a path that the read does not ask for stays unused and is let go at the end of
// Execute.
void LoadDeckDataFromDiskCommand::UseCoverAhead(std::shared_ptr<DeckCoverPool::Pending> cover) {
    if (deck && !GameStatics::lowMemoryMode) coverAhead_ = std::move(cover);
}

void LoadDeckDataFromDiskCommand::UseCoverAhead(ValidatedCover cover) {
    if (!deck || GameStatics::lowMemoryMode || !cover.image.texture) return;
    auto folder = DeckPaths::DeckFolderOf(deck->deckId);
    if (!folder) return;
    // The image was decoded from the folder that was checked, which may have had another path. Its
    // file name is joined to the deck's own folder here, because the read matches a pending cover
    // by its full path.
    coverAhead_ = DeckCoverPool::Decoded(Path::Combine(*folder, cover.fileName),
                                         std::move(cover.image));
}

void LoadDeckDataFromDiskCommand::UseValidatedDeck(ValidatedDeck validated) {
    // Without a parsed deck there is nothing to merge, so validated_ stays as it is and the folder
    // is read in the usual way.
    if (deck && validated.parsed) validated_ = std::move(validated);
}

// Returns whether the validated deck was used. It is moved out before the folder is compared, so
// one that is turned down is not tried again.
bool LoadDeckDataFromDiskCommand::TakeValidatedDeck() {
    if (!validated_) return false;
    ValidatedDeck validated = std::move(*validated_);
    validated_.reset();
    // Another folder in its place since the check (replaced, or put back
    // by hand) is read as any folder is.
    const auto identity = FolderIdentity(folder_);
    if (!identity || identity->first != validated.device || identity->second != validated.inode)
        return false;
    // Done before the merge, so that what is merged already names files in the deck's present
    // folder and not in the one where the check ran. This changes the validated deck itself.
    MovePaths(*validated.parsed, validated.folder, folder_);
    deckData->Merge(validated.parsed);
    // Only ever raised here: a deck that was already initialised stays so when the validated one
    // was not.
    if (validated.parsed->isInitialized) deckData->isInitialized = true;
    // Needed besides isInitialized: a deck validated from its property lists is not marked as
    // initialised, and without this flag the same files would be parsed a second time.
    validatedRead_ = true;
    return true;
}

// True once the content came from the JSON copy or a validated deck. The readers below then skip
// the property lists and strings files but still pick up image paths.
bool LoadDeckDataFromDiskCommand::ContentRead() const {
    return deckData->isInitialized || validatedRead_;
}

void LoadDeckDataFromDiskCommand::Execute() {
    commonDataDeserializer = std::make_unique<DeckCommonDataXMLDeserializer>();
    localizedDataDeserializer = std::make_unique<DeckLocalizedDataXMLDeserializer>();
    // Files are written into the folder and a large image may be removed:
    // an id that names no folder of its own inside the data folder, or a
    // folder that is a link, is treated as a missing deck.
    auto checked = DeckPaths::DeckFolderOf(deck->deckId);
    std::optional<DeckFolderListing> listing;
    std::string unlisted;
    if (folderAhead_) {
        // Used only when it was gathered for exactly this folder. If the gathering failed, the
        // folder is listed again below, so that the failure is met and reported there.
        std::optional<PreparedDeckFolder> prepared = folderAhead_->Take();
        folderAhead_.reset();
        if (checked && prepared && prepared->folder == *checked && !GameStatics::lowMemoryMode)
            prepared_ = std::move(prepared);
    }
    if (prepared_) {
        // A copy, since prepared_ still serves the sub-folder listings and the parsed JSON during
        // ReadFolder.
        listing = prepared_->listing;
    } else if (checked) {
        try {
            listing = DeckFolderListing::Read(*checked);
            // No folder, or a link in its place: emptying checked leads to DeckMissing below. A
            // listing that throws leaves checked set, and its message goes into problem_ instead.
            if (!listing) checked.reset();
        } catch (const std::exception& e) {
            unlisted = e.what();
        }
    }
    if (!checked) {
        coverAhead_.reset();
        prepared_.reset();
        failReason_ = FailReason::DeckMissing;
        problem_ = "the deck has no folder";
        NotifyFail();
        return;
    }
    folder_ = *checked;
    if (listing) {
        ReadFolder(*listing);
    } else {
        // A folder the process may not read: the deck does not read.
        problem_ = "the folder does not read: " + unlisted;
    }
    // A decode the read did not take (the folder had no "Cover.png") ends here.
    coverAhead_.reset();
    // Let go before the outcome is reported, so that a finished command holds no gathered data.
    prepared_.reset();
    if (FailWhenInvalid()) return;
    // Matches anywhere in the id. It comes after the read so that opaque black wins over whatever
    // colour the folder gave.
    if (deck->deckId.find("Orbitfall") != std::string::npos)
        deckData->cardColorNormal = ColorWrapper(Engine::Color(0, 0, 0, 1));

    auto save = std::make_shared<SaveDeckConfigAsJsonCommand>(
        Path::Combine(folder_, FILE_DATA_JSON), deckData);
    if (save->IsValid()) {
        // The callback holds a shared pointer to this command, which keeps it alive until the save
        // has ended. The command must therefore be owned by a shared_ptr.
        auto self = std::static_pointer_cast<LoadDeckDataFromDiskCommand>(shared_from_this());
        auto done = Tavrix::BaseCommand::Callback::Keyed(
            this, 1, [self](Tavrix::BaseCommand&) { self->NotifySuccess(); });
        save->onSuccess += done;
        // A save that fails still ends in success: the deck has been read, and the copy only
        // spares later starts the parsing.
        save->onFail += done;
        save->Execute();
    } else {
        // With no save to run, nothing would call back, so success is reported directly.
        NotifySuccess();
    }
}

void LoadDeckDataFromDiskCommand::ReadFolder(const DeckFolderListing& listing) {
    try {
        // The content sources go first, because the steps below ask ContentRead whether to parse
        // their files.
        if (!TakeValidatedDeck()) LoadAsJsonIfAble(listing);
        LoadBasicData(listing);
        for (const std::string& sub : listing.folders) {
            const std::string name = Path::GetFileName(sub);
            const std::string_view suffix = DIR_LANG_SUFFIX;
            if (name == DIR_ADDITIONS) {
                LoadAdditionsData(sub);
            } else if (name.ends_with(suffix)) {
                // The language code is the folder's name without the suffix.
                LoadLanguageData(name.substr(0, name.size() - suffix.size()), sub);
            }
        }
        // A cover being decoded elsewhere is fetched last, which gives the decode the time spent
        // on parsing. The exchange empties the name, so the cover is taken once.
        if (!coverAheadFile_.empty()) {
            const std::string file = std::exchange(coverAheadFile_, {});
            deckData->cover = LoadTexture(file);
        }
    } catch (const std::bad_alloc&) {
        // Kept apart from a damaged deck: FailWhenInvalid gives it a reason of its own, as the
        // folder may well be sound.
        outOfMemory_ = true;
        problem_ = "out of memory while reading the folder";
    } catch (const std::exception& e) {
        // A folder or file the process may not read: the deck does not read.
        problem_ = std::string("the folder does not read: ") + e.what();
        // A half-read deck must not pass for a whole one, and a deck without a cover is turned
        // down in FailWhenInvalid.
        deckData->cover.reset();
    }
}

// Keeps the first file that failed during a check; later ones do not replace it. Outside a check
// it does nothing.
void LoadDeckDataFromDiskCommand::NoteUnreadable(const std::string& file, const std::exception& e) {
    // The deck's own folder keeps playing with what did read; a folder that
    // is to replace it must read whole.
    if (dryRun_ && unreadable_.empty())
        unreadable_ = Path::GetFileName(file) + " does not read: " + e.what();
}

// True means that the failure has been notified and the caller must stop. Even a deck that IsValid
// accepts fails when memory ran out or, in a check, when one of its files did not read.
bool LoadDeckDataFromDiskCommand::FailWhenInvalid() {
    // A problem already recorded for the whole folder takes precedence over one for a single file.
    if (dryRun_ && !unreadable_.empty() && problem_.empty()) problem_ = unreadable_;
    if (deckData->IsValid() && !outOfMemory_ && !(dryRun_ && !unreadable_.empty())) return false;
    if (outOfMemory_) {
        failReason_ = FailReason::OutOfMemory;
        // When it was the cover that ran out of memory, LoadTexture left its message in
        // coverProblem_ only.
        if (problem_.empty()) problem_ = coverProblem_;
    } else {
        failReason_ = FailReason::DeckCorrupted;
        // A missing cover is named first, with LoadTexture's reason if it gave one; when there is
        // a cover, the back image is what is left to blame.
        if (problem_.empty())
            problem_ = !deckData->cover ? (coverProblem_.empty() ? std::string("it has no cover")
                                                                 : "its cover: " + coverProblem_)
                                        : "it has no back image";
    }
    NotifyFail();
    return true;
}

// Returns an empty string when the folder reads as a whole deck, otherwise the reason. It reads
// into a new DeckData with no GameData, saves no JSON copy and makes no small images. A
// "data.json" that does not read is still removed.
std::string LoadDeckDataFromDiskCommand::Validate(std::shared_ptr<DeckConfig> deck,
                                                  const std::string& folder, DeckCoverPool* pool,
                                                  ValidatedDeck* kept,
                                                  std::shared_ptr<DeckCoverPool::Pending> coverAhead,
                                                  int maxImageSide) {
    if (!deck) return "no deck";
    auto read = std::make_shared<LoadDeckDataFromDiskCommand>(
        deck, std::make_shared<DeckData>(deck), nullptr);
    read->dryRun_ = true;
    read->maxImageSide_ = maxImageSide;
    // Set directly, because the folder being checked need not be the deck's own place in the data
    // folder.
    read->folder_ = folder;
    read->commonDataDeserializer = std::make_unique<DeckCommonDataXMLDeserializer>();
    read->localizedDataDeserializer = std::make_unique<DeckLocalizedDataXMLDeserializer>();
    std::optional<DeckFolderListing> listing;
    try {
        listing = DeckFolderListing::Read(folder);
    } catch (const std::exception& e) {
        return std::string("the folder does not read: ") + e.what();
    }
    if (!listing) return "the folder is not there";
    const std::string cover = Path::Combine(folder, FILE_COVER);
    // A decode handed in counts only if it is for this folder's cover. Otherwise the pool starts
    // one when the file is listed; without a pool, LoadTexture reads the file itself.
    if (coverAhead && coverAhead->path() == cover)
        read->coverAhead_ = std::move(coverAhead);
    else if (pool && listing->HasFile(FILE_COVER))
        read->coverAhead_ = pool->Decode(cover, maxImageSide);
    read->ReadFolder(*listing);
    read->coverAhead_.reset();
    if (read->FailWhenInvalid()) return read->problem_;
    // Filled only once the deck has passed, so after a failure kept is as the caller gave it.
    if (kept) {
        // The image is handed out once, apart from the parsed deck.
        if (read->deckData->cover) {
            kept->cover.fileName = Path::GetFileName(read->coverFile_);
            kept->cover.image.texture = std::move(read->deckData->cover);
            kept->cover.image.problem = DeckImage::Problem::None;
        }
        // Without an identity, parsed is not set, and UseValidatedDeck ignores a result that has
        // no parsed deck.
        if (const auto identity = FolderIdentity(folder)) {
            kept->parsed = read->deckData;
            kept->folder = folder;
            kept->device = identity->first;
            kept->inode = identity->second;
        }
    }
    return {};
}

void LoadDeckDataFromDiskCommand::NotifySuccess() {
    // AddData may hand back another object than the one passed in, so deckData is replaced before
    // the listeners are told.
    if (gameData) deckData = gameData->AddData(deckData);
    BaseCommand::NotifySuccess();
}

void LoadDeckDataFromDiskCommand::LoadAsJsonIfAble(const DeckFolderListing& listing) {
    if (!listing.HasFile(FILE_DATA_JSON)) return;
    const std::string json = Path::Combine(folder_, FILE_DATA_JSON);
    // A validation reads what a server shipped: its "data.json" is checked
    // the same way as the game's own.
    auto load = std::make_shared<LoadDeckConfigAsJsonCommand>(json, deckData);
    // Left null when the file was not read or parsed ahead.
    if (prepared_) load->parsedAhead = prepared_->dataJson;
    load->Execute();
    // Asked right after Execute, so the load has to be finished when Execute returns.
    if (!load->read()) {
        // Most likely a copy that a crash cut short before it reached the
        // disk: it goes, the property lists it stood for are read instead,
        // and the read writes it again.
        try {
            File::Delete(json);
        } catch (const std::exception& e) {
            Engine::Debug::LogWarning("Could not remove " + json + ": " + e.what());
        }
        // isInitialized is not set on this way out, which lets the property lists and strings
        // files be parsed.
        return;
    }
    deckData->isInitialized = true;
}

void LoadDeckDataFromDiskCommand::LoadBasicData(const DeckFolderListing& listing) {
    for (const std::string& file : listing.files) {
        const std::string name = Path::GetFileName(file);
        // Both back files set the same path, so when both are listed the later one in the
        // listing's order wins.
        if (name == FILE_BACK_SMALL) {
            deckData->backTexturePath = file;
        } else if (name == FILE_BACK) {
            // A check keeps the large file's path, since choosing the small one could write to and
            // delete from the folder being checked.
            deckData->backTexturePath = !dryRun_ && GameStatics::lowMemoryMode
                                            ? LowResolutionFile(file, FILE_BACK_SMALL)
                                            : file;
        } else if (name == FILE_COVER_SMALL) {
            // The later of the two files is the cover, as when both are read in turn.
            coverAheadFile_.clear();
            deckData->cover = LoadTexture(file);
        } else if (name == FILE_COVER) {
            const std::string cover = !dryRun_ && GameStatics::lowMemoryMode
                                          ? LowResolutionFile(file, FILE_COVER_SMALL)
                                          : file;
            // Only the name is noted here; ReadFolder fetches the image after the rest has been
            // read.
            if (coverAhead_ && coverAhead_->path() == cover) {
                // A small cover read earlier is dropped now, so it does not stand in if the
                // pending decode turns out to have failed.
                deckData->cover.reset();
                coverAheadFile_ = cover;
            } else {
                deckData->cover = LoadTexture(cover);
            }
        } else if (name == FILE_DECK) {
            // Goes on with the next file rather than returning, as images may follow in the
            // listing.
            if (ContentRead()) continue;
            try {
                NoteParse(file);
                commonDataDeserializer->DeserializeData(file, *deckData);
            } catch (const std::exception& e) {
                // What was read before the fault stays; the read goes on.
                NoteUnreadable(file, e);
            }
        }
    }
}

// A sub-folder that was not gathered is listed from the disk, so an error met while gathering
// comes up again here and is caught in ReadFolder.
std::optional<DeckFolderListing> LoadDeckDataFromDiskCommand::ListSubfolder(
    const std::string& folder) const {
    if (prepared_)
        if (auto it = prepared_->subfolders.find(folder); it != prepared_->subfolders.end())
            return it->second;
    return DeckFolderListing::Read(folder);
}

void LoadDeckDataFromDiskCommand::LoadAdditionsData(const std::string& folder) {
    auto listing = ListSubfolder(folder);
    // The sub-folder went away or was replaced since its parent was listed; that is not an error.
    if (!listing) return;
    for (const std::string& file : listing->files) {
        const std::string name = Path::GetFileName(file);
        if (name == FILE_ADDITIONS) {
            if (ContentRead()) continue;
            try {
                NoteParse(file);
                commonDataDeserializer->DeserializeData(file, *deckData);
            } catch (const std::exception& e) {
                NoteUnreadable(file, e);
            }
        } else if (name == FILE_CUSTOM_OVERLAY_IPHONE) {
            // Only the path is kept; the image is not opened during this read.
            deckData->customCustomizeOverlayIPhonePath = file;
        } else if (name == FILE_CUSTOM_OVERLAY_IPAD) {
            deckData->customCustomizeOverlayIPadPath = file;
        } else if (name == FILE_SCROLLING_BANNER_IPAD) {
            deckData->bannerTexturePath = file;
        }
    }
}

void LoadDeckDataFromDiskCommand::LoadLanguageData(const std::string& languageCode,
                                                   const std::string& folder) {
    if (!IsDeckLanguageAllowed(languageCode)) return;
    std::shared_ptr<LocalizedDeckData> language;
    // A language that came with the content is reused, so that its texts stay and only its image
    // paths are set anew.
    if (auto it = deckData->localizedDeckData.find(languageCode);
        it != deckData->localizedDeckData.end())
        language = it->second;
    if (!language) {
        language = std::make_shared<LocalizedDeckData>();
        language->language = languageCode;
        // The map finds the language by code and the list keeps the order in which languages were
        // added. Both hold the same object, so what is read below shows in both.
        deckData->localizedDeckData[languageCode] = language;
        deckData->serializedLocalizedDeckData.push_back(language);
    }
    auto listing = ListSubfolder(folder);
    // The language was entered before its folder was listed, so it stays in the deck even when
    // nothing is read here.
    if (!listing) return;
    for (const std::string& file : listing->files) {
        const std::string name = Path::GetFileName(file);
        if (name == FILE_BACK_OVERLAY) {
            language->backOverlayTexturePath = file;
        } else if (name == FILE_COVER_OVERLAY_SMALL) {
            // When the overlay's texture is already held, its path is left alone.
            if (!language->coverOverlay) language->coverOverlayTexturePath = file;
        } else if (name == FILE_COVER_OVERLAY) {
            if (language->coverOverlay) continue;
            language->coverOverlayTexturePath =
                !dryRun_ && GameStatics::lowMemoryMode
                    ? LowResolutionFile(file, FILE_COVER_OVERLAY_SMALL)
                    : file;
        } else if (name == FILE_DECK_STRINGS) {
            if (ContentRead()) continue;
            try {
                NoteParse(file);
                localizedDataDeserializer->DeserializeData(file, *language);
            } catch (const std::exception& e) {
                NoteUnreadable(file, e);
            }
        }
    }
}

std::shared_ptr<Tavrix::AdvancedTexture> LoadDeckDataFromDiskCommand::LoadTexture(
    const std::string& filePath) {
    DeckImage image;
    if (coverAhead_ && coverAhead_->path() == filePath) {
        image = coverAhead_->Take();
        // Dropped once taken, so that a later cover file is read from the disk.
        coverAhead_.reset();
    } else {
        image = DeckImage::Read(filePath, maxImageSide_);
    }
    if (image.problem == DeckImage::Problem::None) {
        coverFile_ = filePath;
        // The latest attempt decides: if the small cover failed and the large one then decodes,
        // neither the old message nor the out-of-memory mark may fail the deck.
        coverProblem_.clear();
        outOfMemory_ = false;
        return std::move(image.texture);
    }
    // Noted rather than thrown, because another cover file may still follow in the listing.
    coverProblem_ = image.why;
    outOfMemory_ = image.problem == DeckImage::Problem::OutOfMemory;
    Engine::Debug::LogWarning("Deck " + (deck ? deck->deckId : std::string()) + ": cannot use " +
                              image.why);
    return nullptr;
}

// Gives the path to use: the small file if it exists or can be made, otherwise the large one.
// After making the small file it deletes the large one; when the small file was already there, the
// large one is left in place.
std::string LoadDeckDataFromDiskCommand::LowResolutionFile(const std::string& largeFile,
                                                           const char* smallName) {
    const std::string smallFile = Path::Combine(Path::GetDirectoryName(largeFile), smallName);
    if (File::Exists(smallFile)) return smallFile;
    std::shared_ptr<Engine::Texture2D> texture;
    try {
        std::string bytes;
        // A file over 64 MiB is not decoded, and its own path is used.
        if (!File::ReadOwnFile(largeFile, 64u << 20, bytes)) return largeFile;
        const std::span<const std::uint8_t> data(
            reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
        auto image = Engine::ImageFiles::Decode(data, ContentSettings::Current().maxImageSide);
        if (image) texture = Engine::ImageFiles::ToTexture(*image);
    } catch (const std::exception& e) {
        Engine::Debug::LogWarning("Cannot read " + largeFile + ": " + e.what());
    }
    // The texture is tested first, so a failed decode never reaches the save. The large file may
    // go only after this line, when its copy has been written.
    if (!texture || !SaveLowResTexture(*texture, largeFile, smallName)) return largeFile;
    try {
        File::Delete(largeFile);
    } catch (const std::exception& e) {
        // The copy is there and is used; the large file only takes room.
        Engine::Debug::LogWarning("Cannot remove " + largeFile + ": " + e.what());
    }
    return smallFile;
}

// Halves each side and writes the result as a PNG beside the original. The texture passed in is
// itself shrunk. Returns false on failure, in which case the caller must keep the large file.
bool LoadDeckDataFromDiskCommand::SaveLowResTexture(Engine::Texture2D& texture,
                                                    const std::string& filePath,
                                                    const std::string& fileName) {
    // std::nearbyint rounds halves to the even neighbour (501 -> 250, 503 -> 252).
    const int width = static_cast<int>(std::nearbyint(texture.width() * 0.5));
    const int height = static_cast<int>(std::nearbyint(texture.height() * 0.5));
    try {
        // A side of 1 halves to 0.5, which rounds to 0, so each side is held at 1 or more.
        Tavrix::TextureScale::Point(texture, std::max(width, 1), std::max(height, 1));
        texture.Apply();
        const std::vector<std::uint8_t> png =
            Engine::ImageFiles::EncodePng(Engine::ImageFiles::FromTexture(texture));
        // Thrown to reach the handler below, so that a failed encoding and a failed write both
        // return false.
        if (png.empty()) throw std::runtime_error("the image could not be encoded");
        // Has to be all or nothing: later reads take the small file merely because it exists, and
        // the large one is deleted afterwards.
        File::WriteAtomically(
            Path::Combine(Path::GetDirectoryName(filePath), fileName),
            std::string_view(reinterpret_cast<const char*>(png.data()), png.size()));
        return true;
    } catch (const std::exception& e) {
        Engine::Debug::Log(std::string("SaveLowResTexture error: ") + e.what());
        return false;
    }
}

}  // namespace Charadix
