#pragma once
// Read and write a deck's "data.json".

#include <memory>
#include <string>

#include "engine/net/json/ordered_json_fwd.h"
#include "framework/services/commands/command_queue.h"

namespace Charadix {

class DeckData;

class LoadDeckConfigAsJsonCommand : public Tavrix::BaseCommand {
  public:
    LoadDeckConfigAsJsonCommand(std::string path, std::shared_ptr<DeckData> deckData)
        : path(std::move(path)), deckData(std::move(deckData)) {}

    // A path is set and the file exists.
    bool IsValid() override;
    // Merges the file's deck into deckData. Succeeds in every case; a file
    // that cannot be read or parsed logs "Loading <path> failed! <reason>".
    // The file may have come with the zip: what it names must be in the
    // deck's folder (paths inside it, languages it has a folder for);
    // anything else is left out with a warning.
    void Execute() override;
    // The file read and was merged (false: it did not read, or did not run).
    bool read() const { return read_; }

    // A file larger than this does not read.
    static constexpr std::size_t kMaxBytes = 16u << 20;
    // The file read and parsed as a deck's data is; throws IOException
    // (unreadable, or larger than kMaxBytes) or FormatException (no JSON).
    static Engine::OrderedJson ReadJson(const std::string& path);

    std::string path;
    std::shared_ptr<DeckData> deckData;
    // The file's text already read and parsed (PreparedDeckFolder): taken
    // instead of reading it again, and checked and merged the same way.
    std::shared_ptr<const Engine::OrderedJson> parsedAhead;

  protected:
    void PreNotifyClean() override {}
    void PostNotifyClean() override {}

  private:
    void KeepOnlyWhatTheFolderHolds(DeckData& parsed) const;
    bool read_ = false;
};

class SaveDeckConfigAsJsonCommand : public Tavrix::BaseCommand {
  public:
    SaveDeckConfigAsJsonCommand(std::string path, std::shared_ptr<DeckData> deckData)
        : path(std::move(path)), deckData(std::move(deckData)) {}

    // A deck is set and no file is at the path yet.
    bool IsValid() override;
    // Adds the allowed languages not yet listed to the deck's list, then
    // replaces the file whole. A write error logs "Can't save <path>
    // <reason>" and fails. The file is not flushed on its own: it is made
    // durable with the deck step's other writes (Engine::Durability), and
    // a copy a crash tore before that is rebuilt by the next read.
    void Execute() override;

    std::string path;
    std::shared_ptr<DeckData> deckData;

  protected:
    void PreNotifyClean() override {}
    void PostNotifyClean() override {}
};

}  // namespace Charadix
