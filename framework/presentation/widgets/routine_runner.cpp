/*
 * Keeps one shared runner behind a static reference: asking for it or starting a routine creates
 * its object on first use, and later calls reuse it while the reference holds.
 */
#include "framework/presentation/widgets/routine_runner.h"

#include "engine/scene/scene_object.h"

namespace Tavrix {

Engine::Ref<RoutineRunnerComponent> RoutineRunner::_runnerInstance;

RoutineRunnerComponent* RoutineRunner::RunnerInstance() {
    if (!_runnerInstance) Initialize();
    return _runnerInstance.get();
}

void RoutineRunner::Initialize() {
    // A second call would otherwise create another object that survives scene loads.
    if (_runnerInstance) return;
    Engine::SceneObject* host = Engine::SceneObject::Create("RoutineRunner");
    Engine::Object::DontDestroyOnLoad(host);
    _runnerInstance = host->AddComponent<RoutineRunnerComponent>();
}

Engine::Coroutine RoutineRunner::RunRoutine(Engine::Routine routine) {
    return RunnerInstance()->StartCoroutine(std::move(routine));
}

}  // namespace Tavrix
