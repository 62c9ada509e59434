/*
 * Passes each message on to the engine log, text unchanged.
 */
#include "platform/sdk/vx_log.h"

#include "engine/core/log.h"

void VxLog::Log(std::string_view message) { Engine::Debug::Log(message); }
