/*
 * Keeps two counters, one emptied by each take and one that runs on until a reset.
 */
#include "engine/os/vibration.h"

#include <utility>

namespace Engine {

namespace {
int gPending = 0;
int gCount = 0;
}  // namespace

void Vibration::Vibrate() {
    ++gPending;
    ++gCount;
}
int Vibration::TakeRequests() {
    return std::exchange(gPending, 0);
}
int Vibration::requestCount() {
    return gCount;
}
void Vibration::ResetForTests() {
    gPending = gCount = 0;
}

}  // namespace Engine
