#pragma once
// Lets plain code (no behaviour of its own) run resumable per-frame
// routines: they run on one hidden object that survives scene loads.

#include "engine/scene/behaviour.h"
#include "engine/scene/object.h"

namespace Tavrix {

// The empty component the routines run on.
class RoutineRunnerComponent : public Engine::Behaviour {};

class RoutineRunner {
  public:
    RoutineRunner() = delete;

    // The runner, made when there is none.
    static RoutineRunnerComponent* RunnerInstance();
    // Makes the "RoutineRunner" object when there is none.
    static void Initialize();
    static Engine::Coroutine RunRoutine(Engine::Routine routine);

  private:
    static Engine::Ref<RoutineRunnerComponent> _runnerInstance;
};

}  // namespace Tavrix
