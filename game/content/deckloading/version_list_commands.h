#pragma once
// The local "versions" file: per deck id, the content version of the zip
// last downloaded and unpacked for that deck. Compact JSON of the
// ContentVersionList's saved form, {"versionList":[{"deckId":..,
// "contentVersion":..},..]}, replaced atomically.

#include <memory>
#include <optional>
#include <string>

#include "framework/services/commands/command_queue.h"
#include "game/content/decks/deck_config.h"

namespace Charadix {

// Always succeeds: a missing or unreadable file gives an empty list, so
// every deck is then downloaded again.
class LoadVersionListFromDiskCommand : public Tavrix::BaseCommand {
  public:
    // The persistent data folder joined with fileName, made absolute.
    explicit LoadVersionListFromDiskCommand(const std::string& fileName);

    bool IsValid() override { return true; }
    void Execute() override;
    std::string ToString() const override { return "LoadVersionListCommand"; }

    // The list the file holds, Init done; none when it is missing or does
    // not read. Logs nothing: a caller that only looks ahead leaves the
    // report to the command.
    static std::optional<ContentVersionList> Peek(const std::string& fileName);

    // The list read; it still needs ContentVersionList::Init.
    const std::shared_ptr<ContentVersionList>& contentList() const noexcept { return _contentList; }
    std::string path;

  protected:
    void PreNotifyClean() override {}
    void PostNotifyClean() override {}

  private:
    std::shared_ptr<ContentVersionList> _contentList;
};

class SaveVersionListToDiskCommand : public Tavrix::BaseCommand {
  public:
    // The list is not copied: what it holds when Execute runs is written.
    SaveVersionListToDiskCommand(const ContentVersionList* contentVersionList,
                                 const std::string& contentFileName);

    bool IsValid() override { return _contentVersionList != nullptr; }
    // First makes every batched write durable (Engine::Durability: the
    // unpacked decks, their "data.json", the caches), since the file is the
    // record of what is installed. Fails, with "Error saving content list."
    // and the reason logged, when that sync or the write fails; the file on
    // disk is then unchanged.
    void Execute() override;
    std::string ToString() const override { return "SaveVersionListCommand"; }

    const std::string& contentPath() const noexcept { return _contentPath; }

  protected:
    void PreNotifyClean() override {}
    void PostNotifyClean() override {}

  private:
    const ContentVersionList* _contentVersionList;
    std::string _contentPath;
};

}  // namespace Charadix
