#pragma once
// A scene with the image content's updater, frames of any length, and a
// registry and update event emptied before and after every test.

#include <string>

#include "engine/scene/scene_object.h"
#include "engine/system/time.h"
#include "engine/ui/graphic.h"
#include "framework/presentation/images/advanced_texture.h"
#include "tests/support/scene_fixture.h"

namespace ImageTests {

class ImageFixture : public TestSupport::SceneFixture {
  protected:
    void SetUp() override {
        SceneFixture::SetUp();
        Tavrix::AdvancedTexture::ResetForTests();
        Engine::Time::setMaximumDeltaTime(100.f);
        updater =
            Engine::SceneObject::Create("Updater")->AddComponent<Tavrix::AdvancedTextureUpdated>();
    }
    void TearDown() override {
        Tavrix::AdvancedTexture::ResetForTests();
        Engine::Time::setMaximumDeltaTime(1.f / 3.f);
        SceneFixture::TearDown();
    }

    static Engine::Image* NewImage(const std::string& name = "Image") {
        return Engine::SceneObject::Create(name)->AddComponent<Engine::Image>();
    }
    static Engine::RawImage* NewRawImage(const std::string& name = "Raw image") {
        return Engine::SceneObject::Create(name)->AddComponent<Engine::RawImage>();
    }
    // The texture a UI image shows now.
    static Engine::Texture2D* Shown(const Engine::Image* image) {
        return image->sprite() ? image->sprite()->texture().get() : nullptr;
    }

    Tavrix::AdvancedTextureUpdated* updater = nullptr;
};

}  // namespace ImageTests
