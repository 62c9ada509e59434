#pragma once
// Writes any record's JSON form to a file and reports, at once or after a
// delay. Nothing in the game makes one; it belongs to the family of the
// deck file commands.

#include <string>

#include "engine/net/json/ordered_json_mapper.h"
#include "framework/services/commands/command_queue.h"

namespace Charadix {

class SaveObjectToDiskCommand : public Tavrix::BaseCommand {
  public:
    SaveObjectToDiskCommand(std::string path, Engine::OrderedJson data, float delayNotify = 0)
        : path(std::move(path)), data(std::move(data)), delayNotify(delayNotify) {}

    bool IsValid() override { return !path.empty(); }
    // Replaces the file whole; success after delayNotify seconds when that
    // is above 0, else at once. A write error: "Can't save data. " and the
    // reason, failure.
    void Execute() override;

    std::string path;
    Engine::OrderedJson data;
    float delayNotify = 0;

  protected:
    void PreNotifyClean() override {}
    void PostNotifyClean() override {}
};

}  // namespace Charadix
