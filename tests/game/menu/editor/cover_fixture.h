#pragma once
// The cover-photo panel over a deck box: the deck box's world with its hub
// made anew around the panel, permissions all granted, the photo picker
// reset, and pictures written to files for the picker to hand over.

#include <cstdint>
#include <string>
#include <vector>

#include "game/menu/editor/cover_panel_prefab.h"
#include "game/menu/editor/touch_manipulate_transform.h"
#include "game/menu/editor/ui_customize_cover_manager.h"
#include "tests/game/menu/deckbox/deck_box_fixture.h"

namespace EditorTests {

class CoverFixture : public DeckBoxTests::DeckBoxFixture {
  public:
    void SetUp() override;
    void TearDown() override;

    // The box of the deck opened, in its customisation, and its cover editing
    // started from the box's button, at rest.
    Charadix::UIDeckIcon* OpenCover(const Charadix::DeckDataPtr& deck);
    // A JPEG of w x h with the EXIF orientation (0: no EXIF block), or a PNG, in the temp folder.
    std::string Jpeg(int w, int h, int orientation, const std::string& name = "photo.jpg");
    std::string Png(int w, int h, const std::string& name = "photo.png");
    std::string File(const std::vector<std::uint8_t>& bytes, const std::string& name);

    // The panel's language, read when it is built.
    std::string language = "en";
    Charadix::UICustomizeCoverManager* panel = nullptr;
    int cameraDeclined = 0, storageDeclined = 0, done = 0;
};

}  // namespace EditorTests
