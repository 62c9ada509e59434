// The deck box's cover overlay: read from its file only when the box nears
// the screen or leaves its slot, and on the cover before the box is drawn,
// in whichever language the box shows.

#include <string>

#include "engine/media/image_io.h"
#include "framework/presentation/images/advanced_texture.h"
#include "tests/game/menu/deckbox/deck_box_fixture.h"

namespace DeckBoxTests {
namespace {

using namespace Charadix;
using Engine::Vector2;

// A solid picture of the size: each language's overlay has its own, so the
// one on the cover can be told apart.
std::vector<std::uint8_t> SolidPng(int width, int height, Engine::Color32 colour) {
    Engine::PixelImage image;
    image.width = width;
    image.height = height;
    image.pixels.assign(std::size_t(width) * std::size_t(height), colour);
    return Engine::ImageFiles::EncodePng(image);
}

class DeckBoxOverlay : public DeckBoxFixture {
  public:
    // The fixture's deck with its overlays on disk, not read yet: English
    // 5 pixels wide, French 6, Arabic 7, all opaque white.
    DeckDataPtr DeckOnDisk(const std::string& shortId = "Animals") {
        DeckDataPtr deck = Deck(shortId);
        int width = 5;
        for (const char* code : {"en", "fr-FR", "ar"}) {
            const auto file = folder.Deck(deck->deckId()) / (std::string(code) + ".lproj") / "CoverOverlay.png";
            DeckFolders::Write(file, SolidPng(width++, 4, Engine::Color32(255, 255, 255, 255)));
            LocalizedDeckData& data = *deck->localizedDeckData.at(code);
            data.coverOverlay.reset();
            data.coverOverlayTexturePath = file.string();
        }
        return deck;
    }
    // A box whose slot sits this far right of the screen's middle.
    UIDeckIcon* BoxAt(const DeckDataPtr& deck, float x) {
        slotStart = x;
        slotCount = 0;
        return Box(deck);
    }
    static bool Read(const DeckDataPtr& deck, const char* code) {
        return deck->localizedDeckData.at(code)->coverOverlay != nullptr;
    }
    // The width of the overlay the cover draws, 0 when it draws none.
    static int ShownWidth(UIDeckIcon* box) {
        Engine::RawImage* overlay = box->coverOverlay.get();
        if (!overlay->isActiveAndEnabled() || !overlay->texture()) return 0;
        return overlay->texture()->width();
    }

    // The screen is 720 wide: a slot at 60 is in view; at 1000 it is more
    // than a box's width beyond the right edge.
    static constexpr float kInView = 60, kFarRight = 1000;
};

TEST_F(DeckBoxOverlay, OnlyABoxNearTheScreenReadsItsOverlay) {
    DeckDataPtr near = DeckOnDisk("Near"), far = DeckOnDisk("Far");
    UIDeckIcon* shown = BoxAt(near, kInView);
    UIDeckIcon* hidden = BoxAt(far, kFarRight);
    EXPECT_TRUE(Read(near, "en"));
    EXPECT_EQ(ShownWidth(shown), 5);
    EXPECT_FALSE(Read(far, "en"));
    EXPECT_EQ(hidden->coverOverlay->texture(), nullptr);
    Run(0.5f);
    EXPECT_FALSE(Read(far, "en")) << "frames alone read an unseen box's overlay";
    // No other language is read for either.
    EXPECT_FALSE(Read(near, "fr-FR") || Read(far, "fr-FR"));
}

// The row scrolls the far box into view: after that one frame, the frame
// drawn next shows its overlay, and its title takes the colour it would
// have had with the overlay read at once.
TEST_F(DeckBoxOverlay, AScrolledInBoxHasItsOverlayBeforeItIsDrawn) {
    UIDeckIcon* eager = BoxAt(DeckOnDisk("Eager"), kInView);
    DeckDataPtr deck = DeckOnDisk();
    UIDeckIcon* box = BoxAt(deck, kFarRight);
    ASSERT_FALSE(Read(deck, "en"));
    struct Step {
        const char* what;
        float slot;  // where the slot is on the screen after the scroll
        bool read;
    };
    const Step steps[] = {
        {"still far off", kFarRight - 200, false},
        {"into view", kInView, true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        rowRect->setAnchoredPosition(Vector2(s.slot - kFarRight, rowRect->anchoredPosition().y));
        Frame();
        EXPECT_EQ(Read(deck, "en"), s.read);
    }
    EXPECT_EQ(ShownWidth(box), 5);
    EXPECT_TRUE(box->coverOverlay->sceneObject()->activeInHierarchy());
    EXPECT_EQ(box->coverTitle->color(), eager->coverTitle->color());
    // The white overlay is what sets that colour: without one it differs.
    DeckDataPtr bare = Deck("Bare");
    for (auto& [code, data] : bare->localizedDeckData) data->coverOverlay.reset();
    EXPECT_NE(BoxAt(bare, kInView)->coverTitle->color(), eager->coverTitle->color());
}

TEST_F(DeckBoxOverlay, ABoxLeavingItsSlotReadsItsOverlay) {
    struct Case {
        const char* what;
        void (*leave)(DeckBoxOverlay&, UIDeckIcon*);
    };
    const Case cases[] = {
        // Read as it sets off, not when the zoom brings it into view.
        {"tapped, before a frame", [](DeckBoxOverlay& f, UIDeckIcon* b) { f.Tap(b); }},
        {"opened", [](DeckBoxOverlay& f, UIDeckIcon* b) { f.Open(b); }},
        {"played", [](DeckBoxOverlay& f, UIDeckIcon* b) {
             f.Open(b);
             b->StartPlayAnimation();
             f.Settle();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        DeckDataPtr deck = DeckOnDisk();
        UIDeckIcon* box = BoxAt(deck, kFarRight);
        ASSERT_FALSE(Read(deck, "en"));
        c.leave(*this, box);
        EXPECT_TRUE(Read(deck, "en"));
        EXPECT_EQ(box->coverOverlay->texture().get(),
                  deck->localizedDeckData.at("en")->coverOverlay->activeTexture2D().get());
        EXPECT_TRUE(box->coverOverlay->enabled());
    }
}

// A language change shows the new language's overlay at once on a box in
// view; a box out of view reads the new one, and only it, when it comes in.
TEST_F(DeckBoxOverlay, ALanguageChangeShowsThatLanguagesOverlay) {
    for (bool inView : {true, false}) {
        SCOPED_TRACE(inView ? "in view" : "out of view");
        TearDown();
        SetUp();
        DeckDataPtr deck = DeckOnDisk();
        UIDeckIcon* box = BoxAt(deck, inView ? kInView : kFarRight);
        Engine::Localization::LocalizationSettings::SetSelectedLocale(fr);
        box->ReInit(fr);
        EXPECT_EQ(Read(deck, "fr-FR"), inView);
        if (inView) {
            EXPECT_EQ(ShownWidth(box), 6);
        }
        Frame();
        if (!inView) {
            EXPECT_FALSE(Read(deck, "fr-FR"));
            rowRect->setAnchoredPosition(Vector2(kInView - kFarRight, rowRect->anchoredPosition().y));
            Frame();
        }
        EXPECT_EQ(ShownWidth(box), 6);
        EXPECT_FALSE(Read(deck, "en") && !inView) << "an unseen box read a language it no longer shows";
    }
}

// In low-memory mode a refill frees the deck's cached textures when the
// language before had an overlay, read or still to be read.
TEST_F(DeckBoxOverlay, LowMemoryRefillFreesTheCacheWhetherOrNotTheOverlayWasRead) {
    for (float at : {kInView, kFarRight}) {
        SCOPED_TRACE(at == kInView ? "read" : "still to be read");
        TearDown();
        SetUp();
        UIDeckIcon::doNotCacheTextures = true;
        DeckDataPtr deck = DeckOnDisk();
        UIDeckIcon* box = BoxAt(deck, at);
        ASSERT_TRUE(deck->back);
        Engine::Localization::LocalizationSettings::SetSelectedLocale(fr);
        box->ReInit(fr);
        EXPECT_FALSE(deck->back);
    }
}

}  // namespace
}  // namespace DeckBoxTests
