#pragma once
// The framework names the engine's serialisation-callback contract in its
// own namespace; there is one interface, the engine's.

#include "engine/scene/scriptable_object.h"

namespace Tavrix {

using ISerializationCallbackReceiver = Engine::ISerializationCallbackReceiver;

}  // namespace Tavrix
