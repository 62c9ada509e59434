#pragma once
// Opens the asset packs that decks bring (their fonts) and loads assets
// from them, once per pack: requests for a pack that is being opened wait
// for that opening and are answered with it. Packs stay open for the run.

#include <map>
#include <string>
#include <vector>

#include "engine/core/delegate.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/object.h"
#include "engine/scene/routine.h"

namespace Engine {
class AssetPack;
}

namespace Charadix {

class AssetPackManager : public Engine::Behaviour {
  public:
    using OnSuccess = Engine::Delegate<void(Engine::Object*)>;
    using OnFail = Engine::Delegate<void()>;

    // The answer owed to a request that waits for another one's opening.
    struct Callbacks {
        OnSuccess onSuccess;
        OnFail onFail;
        // The asset that request asked for: the same name shares the
        // opener's asset, another name is loaded from the opened pack.
        std::string assetName;
    };

    // Pack names whose file is being opened.
    std::vector<std::string> packsLoading;
    // By pack name: the requests waiting for that opening, in request order.
    std::map<std::string, std::vector<Callbacks>> postponedCallbacks;

    // Starts Load on this component.
    void LoadAsset(std::string packName, std::string assetName, std::string filePath,
                   OnSuccess onSuccess, OnFail onFail);
    // Answers exactly once: onSuccess with the asset, or onFail when the
    // pack did not open or holds no such asset. A pack that did not open
    // blocks nothing: a later request tries the file again.
    Engine::Routine Load(std::string packName, std::string assetName, std::string filePath,
                         OnSuccess onSuccess, OnFail onFail);

  protected:
    // Requests still under way when the component goes (its routines end
    // with it) are failed, so no caller waits for ever.
    void OnDestroy() override;

  private:
    bool IsLoading(const std::string& packName) const;
    void StopLoading(const std::string& packName);
    // Takes the waiting requests of the pack off the table.
    std::vector<Callbacks> TakePostponed(const std::string& packName);
    // The failure handlers of the routines under way, by ticket.
    std::map<int, OnFail> running_;
    int nextTicket_ = 0;
    static void Answer(Engine::AssetPack* pack, Engine::Object* asset, const std::string& assetName,
                       const std::vector<Callbacks>& waiting);
};

}  // namespace Charadix
