/*
 * Turns the callbacks of two content loaders into the success or failure of a queued command. The
 * deck command borrows a shared loader, so it hooks on at its first run and unhooks itself when
 * destroyed; the packages command owns its loader and hooks on while being built. In both, Execute
 * only starts the loader, and the outcome is notified from the loader's callback.
 */
#include "game/flow/loading/loading_commands.h"

#include "framework/services/registry/game_components.h"
#include "game/content/deckfiles/custom_deck_data_manager.h"

namespace Charadix {

// ------------------------------------------------------------ LoadDeckDataCommand

LoadDeckDataCommand::LoadDeckDataCommand(Tavrix::GameComponents& gameComponents,
                                         std::shared_ptr<ProfilingData> profilingData,
                                         DeckDataLoadingManager& deckDataLoadingManager)
    : gameComponents_(gameComponents),
      profilingData_(std::move(profilingData)),
      deckDataLoadingManager_(deckDataLoadingManager) {}

LoadDeckDataCommand::~LoadDeckDataCommand() {
    if (!listening_) return;
    // The owner and number identify the delegate to remove, so they must match those in Execute;
    // the empty lambdas are never meant to run. Left in place, the entries would call into a
    // destroyed command.
    deckDataLoadingManager_.onLoadingProgress.Remove(
        Engine::Delegate<void(float)>::Keyed(this, 1, [](float) {}));
    deckDataLoadingManager_.onComplete.Remove(Engine::Delegate<void()>::Keyed(this, 2, [] {}));
}

void LoadDeckDataCommand::Execute() {
    if (!listening_) {
        listening_ = true;
        // Both stay: a later pass's completion reaches this command too.
        deckDataLoadingManager_.onLoadingProgress.Add(Engine::Delegate<void(float)>::Keyed(
            this, 1, [this](float done) { onProgress.Raise(done); }));
        deckDataLoadingManager_.onComplete.Add(
            Engine::Delegate<void()>::Keyed(this, 2, [this] { OnLoaderComplete(); }));
    }
    // Comes after the registration, so that a loader completing inside this call is still heard.
    deckDataLoadingManager_.LoadDeckData();
}

void LoadDeckDataCommand::OnLoaderComplete() {
    if (auto* customDecks = gameComponents_.TryGet<CustomDeckDataManager>()) customDecks->Init();
    NotifySuccess();
}

// -------------------------------------------------------- LoadPackagesDataCommand

LoadPackagesDataCommand::LoadPackagesDataCommand(Tavrix::GameComponents& gameComponents,
                                                 std::shared_ptr<ProfilingData> profilingData)
    : profilingData_(std::move(profilingData)), loader_(gameComponents) {
    loader_.onComplete.Add(Engine::Delegate<void()>::Keyed(this, 1, [this] { End(true); }));
    loader_.onFail.Add(Engine::Delegate<void()>::Keyed(this, 2, [this] { End(false); }));
}

LoadPackagesDataCommand::~LoadPackagesDataCommand() {
    // This body runs before loader_ is destroyed, so pending work is dropped while the command its
    // callbacks point to is still whole.
    loader_.commandQueue.Clear();
}

void LoadPackagesDataCommand::Execute() {
    // Reset before the start: done afterwards, it would wipe an outcome reported inside LoadData.
    ended_ = false;
    loader_.LoadData();
}

void LoadPackagesDataCommand::End(bool succeeded) {
    // A failure is the outcome: a completion the loader may still raise
    // after it reaches nobody.
    if (ended_) return;
    // Set before notifying, so a callback that leads back here during the notification is ignored.
    ended_ = true;
    if (succeeded)
        NotifySuccess();
    else
        NotifyFail();
}

}  // namespace Charadix
