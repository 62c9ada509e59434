// Every fuzz target links the content: its registrations (and the
// framework's below it) are made before the first input, as the game makes
// them at start. libFuzzer calls this once; the corpus replay calls it too.
#include "game/content/registration.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Charadix::RegisterContent();
    return 0;
}
