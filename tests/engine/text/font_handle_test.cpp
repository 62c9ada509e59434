#include <gtest/gtest.h>

#include "engine/text/fonts.h"
#include "engine/ui/text.h"

namespace {

using namespace Engine;

// A font handle made from a file (as asset packs make them) is found by the
// renderer under the handle's name, without a separate registration.
TEST(FontHandles, RendererFindsAFileFontByItsHandleName) {
    const std::string file = "/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf";
    Font* font = Font::Create("Deck Serif From File", file);
    EXPECT_EQ(Font::FileFor("Deck Serif From File"), file);
    EXPECT_EQ(Font::FileFor("Never Made"), "");
    FontFace* face = FontLibrary::Shared().Face(font->name(), FontStyle::Normal, 24);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->file(), file);
}

}  // namespace
