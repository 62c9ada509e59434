#include <cstdio>

#include "engine/core/log.h"

int main() {
    Engine::Debug::Log(std::string("Charadix ") + CHARADIX_VERSION);
    return 0;
}
