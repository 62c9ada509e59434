#pragma once
// A component that counts the "Reuse" messages it answers, as the pools
// send them to an object they hand out again.

#include "engine/scene/behaviour.h"

namespace TestSupport {

class Reusable : public Engine::Behaviour {
  public:
    static void DeclareMessages(Engine::MessageTable& m) {
        Behaviour::DeclareMessages(m);
        m.On("Reuse", &Reusable::Reuse);
    }
    void Reuse() { ++reuses; }
    int reuses = 0;
};

}  // namespace TestSupport
