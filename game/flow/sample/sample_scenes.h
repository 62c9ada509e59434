#pragma once
// The sample's scenes, built by code in the game's look and registered by
// name: a boot scene whose starter enters "start", the loading scene, the
// main menu, the level selector and the gameplay. Every scene but the
// loading one carries a starter for its own state, so a developer can open
// it on its own; reached through the flow, its starter only joins the flow
// already running. Each scene has its audio listener.

#include "game/common/components_provider.h"

namespace Charadix::Sample {

// The provider every sample scene hands its components: one asset for the
// process, made on first need (and again once a test reset destroyed it).
ComponentsProvider* SampleProvider();

// Registers the five scene builders under SampleScenes' names; the
// names registered already are left alone.
void RegisterSampleScenes();

}  // namespace Charadix::Sample
