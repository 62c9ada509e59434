#pragma once
// A sprite widget for tests: it keeps what is set on it and counts the
// MarkAsChanged calls.

#include <string>

#include "engine/scene/behaviour.h"
#include "framework/foundation/scene/sprite_interfaces.h"

namespace TestSupport {

class SpriteStub : public Engine::Behaviour, public Tavrix::ISprite {
  public:
    int w = 0, h = 0, marks = 0;
    float a = 1;

    int width() const override { return w; }
    void setWidth(int v) override { w = v; }
    int height() const override { return h; }
    void setHeight(int v) override { h = v; }
    std::string spriteName() const override { return {}; }
    void setSpriteName(std::string) override {}
    Tavrix::IAtlas* iatlas() const override { return nullptr; }
    void setIatlas(Tavrix::IAtlas*) override {}
    bool AutoResizeBoxCollider() const override { return false; }
    void setAutoResizeBoxCollider(bool) override {}
    float alpha() const override { return a; }
    void setAlpha(float v) override { a = v; }
    void MarkAsChanged() override { ++marks; }
};

}  // namespace TestSupport
