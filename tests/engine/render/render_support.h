#pragma once
// Helpers for the rendering tests: a headless device, solid and patterned
// textures, and the comparison of a frame with a stored reference image.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/render/image_io.h"
#include "engine/render/render_device.h"

namespace RenderTest {

// A texture filled with one colour.
std::shared_ptr<Engine::Texture2D> Solid(int w, int h, Engine::Color32 c);

// Compares a frame with tests/engine/render/reference/<name>.png, allowing
// `tolerance` per channel. On a mismatch the frame is written to the build's
// render-actual folder (named in the failure). With CHARADIX_UPDATE_REFERENCES=1
// the reference is (re)written instead.
::testing::AssertionResult MatchesReference(const Engine::PixelImage& frame, const std::string& name,
                                            int tolerance = 2);

// The frame written to the render-actual folder, for looking at.
std::string WriteActual(const Engine::PixelImage& frame, const std::string& name);

}  // namespace RenderTest
