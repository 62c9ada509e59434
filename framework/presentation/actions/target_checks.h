#pragma once
// Small helpers shared by the actions that change a property of their
// target: the missing-target test and the errors written only in a
// development build.

#include <string_view>

#include "engine/core/log.h"
#include "engine/scene/object.h"
#include "engine/scene/scene_object.h"
#include "engine/system/application.h"

namespace Tavrix::detail {

inline bool MissingTarget(const Engine::SceneObject* target) {
    return !Engine::IsAlive(target);
}

inline void DevelopmentError(std::string_view message) {
    if (Engine::Application::IsDebugBuild()) Engine::Debug::LogError(std::string(message));
}

}  // namespace Tavrix::detail
