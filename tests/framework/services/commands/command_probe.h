#pragma once
// A command whose outcome the test decides, writing every step it goes
// through into a shared journal, and a queue listener that writes the
// queue's reports into the same journal.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/services/commands/command_queue.h"

namespace CommandTesting {

struct Journal {
    std::vector<std::string> lines;
    void Add(std::string line) { lines.push_back(std::move(line)); }
    void Clear() { lines.clear(); }
};

class Probe : public Tavrix::BaseCommand {
  public:
    enum class Mode { SucceedAtOnce, FailAtOnce, AbortAtOnce, Later };

    Probe(std::string name, Journal& journal, Mode mode = Mode::SucceedAtOnce)
        : name_(std::move(name)), journal_(journal), mode_(mode) {}

    static std::shared_ptr<Probe> Make(std::string name, Journal& journal,
                                       Mode mode = Mode::SucceedAtOnce) {
        return std::make_shared<Probe>(std::move(name), journal, mode);
    }

    bool valid = true;
    int executions = 0;
    // Runs inside Execute(), before the command reports (if it reports then).
    std::function<void(Probe&)> duringExecute;

    bool IsValid() override { return valid; }
    void Execute() override {
        ++executions;
        journal_.Add("exec " + name_);
        if (duringExecute) duringExecute(*this);
        switch (mode_) {
            case Mode::SucceedAtOnce:
                NotifySuccess();
                break;
            case Mode::FailAtOnce:
                NotifyFail();
                break;
            case Mode::AbortAtOnce:
                NotifyAbort();
                break;
            case Mode::Later:
                break;
        }
    }
    std::string ToString() const override { return "Probe " + name_; }

    void Succeed() { NotifySuccess(); }
    void Fail() { NotifyFail(); }
    void Cancel() { NotifyAbort(); }
    const std::string& name() const { return name_; }

  protected:
    void PreNotifyClean() override { journal_.Add("pre " + name_); }
    void PostNotifyClean() override { journal_.Add("post " + name_); }

  private:
    std::string name_;
    Journal& journal_;
    Mode mode_;
};

inline std::string NameOf(Tavrix::BaseCommand& command) {
    auto* probe = dynamic_cast<Probe*>(&command);
    return probe ? probe->name() : command.ToString();
}

// Writes "ok X", "fail X", "abort X" and "complete" (with a prefix) for a
// queue or a queue command's lists.
template <class Q>
void Listen(Q& queue, Journal& journal, const std::string& prefix = "") {
    queue.onCommandSuccess.Add(
        [&journal, prefix](Tavrix::BaseCommand& c) { journal.Add(prefix + "ok " + NameOf(c)); });
    queue.onCommandFail.Add(
        [&journal, prefix](Tavrix::BaseCommand& c) { journal.Add(prefix + "fail " + NameOf(c)); });
    queue.onCommandAbort.Add(
        [&journal, prefix](Tavrix::BaseCommand& c) { journal.Add(prefix + "abort " + NameOf(c)); });
}

template <class Q>
void ListenWithComplete(Q& queue, Journal& journal, const std::string& prefix = "") {
    Listen(queue, journal, prefix);
    queue.onComplete.Add([&journal, prefix] { journal.Add(prefix + "complete"); });
}

using Lines = std::vector<std::string>;

}  // namespace CommandTesting
