#pragma once
// The sample content's pictures, drawn by code: patterned covers and backs,
// transparent overlays and frames, and the frames of an animation. Nothing
// but the arguments decides a pixel, so the same sources give the same files.

#include <string>
#include <vector>

#include "engine/media/apng.h"
#include "engine/media/image_io.h"

namespace Charadix::SampleContent {

// The motifs: "dots", "stripes", "checks", "rings", "waves", "stars",
// "spark" (a soft glow on transparency). Another name draws "dots".
// `phase` (0 to 1) shifts the motif, for animation frames.
Engine::PixelImage DrawPattern(int width, int height, Engine::Color32 background,
                               Engine::Color32 foreground, const std::string& motif,
                               float phase = 0);

// A pattern inside a rounded border of the ink colour: covers and backs.
Engine::PixelImage DrawCard(int width, int height, Engine::Color32 background,
                            Engine::Color32 foreground, Engine::Color32 ink,
                            const std::string& motif);

// Transparent but for a band across the picture (`bandTop`, `bandHeight` as
// fractions of the height) and a marker at the reading start of the band:
// the left end, or the right end for right-to-left languages.
Engine::PixelImage DrawBandOverlay(int width, int height, Engine::Color32 color, float bandTop,
                                   float bandHeight, bool rightToLeft);

// Transparent inside a border `thickness` pixels wide.
Engine::PixelImage DrawFrame(int width, int height, Engine::Color32 color, int thickness);

// `frames` pictures of the pattern turning once, a tenth of a second each.
std::vector<Engine::Apng::EncodeFrame> DrawAnimation(int width, int height,
                                                     Engine::Color32 background,
                                                     Engine::Color32 foreground,
                                                     const std::string& motif, int frames);

}  // namespace Charadix::SampleContent
