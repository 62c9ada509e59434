/*
 * Gives each cover test a deck-box scene whose hub drives a real cover panel. SetUp runs the base
 * scene first, swaps its hub for one tied to the panel, and hooks the panel's events to counters
 * the tests read. OpenCover then walks a box through the same two clicks a player makes, and Jpeg
 * and Png both write through File, whose path goes to the picker or the panel. TearDown undoes it
 * in reverse, with the base scene last.
 */
#include "tests/game/menu/editor/cover_fixture.h"

#include <fstream>

#include "engine/media/image_io.h"
#include "engine/os/permissions.h"
#include "engine/os/photo_picker.h"
#include "engine/system/input.h"
#include "engine/ui/canvas.h"
#include "game/menu/deckbox/deck_box_prefab.h"
#include "tests/engine/media/exif_maker.h"
#include "tests/engine/media/jpeg_maker.h"

namespace EditorTests {

using namespace Charadix;

void CoverFixture::SetUp() {
    DeckBoxFixture::SetUp();
    Engine::Permissions::ResetForTests();
    Engine::PhotoPicker::ResetForTests();
    // The hub again, this time with the panel as its cover editor.
    Engine::Object::DestroyImmediate(hub->transform()->parent()->sceneObject());
    // The panel has to exist before the hub, which takes it as its cover editor.
    panel = CoverPanelPrefab::BuildCoverPanel(canvasRect, language);
    hub = DeckBoxPrefab::BuildDeckDetailsLayer(canvasRect, provider, panel);
    panel->transform()->SetAsLastSibling();
    using Counter = Engine::Delegate<void()>;
    // The counts are not zeroed here, so a test that calls TearDown and SetUp itself carries them
    // over.
    panel->onCameraRightsDeclined().Add(Counter::Keyed(this, 1, [this] { ++cameraDeclined; }));
    panel->onStorageRightsDeclined().Add(Counter::Keyed(this, 2, [this] { ++storageDeclined; }));
    panel->onDoneClicked().Add(Counter::Keyed(this, 3, [this] { ++done; }));
    Engine::Canvas::ForceUpdateCanvases();
    Frame();
}

void CoverFixture::TearDown() {
    Engine::Input::ResetForTests();
    Engine::Permissions::ResetForTests();
    Engine::PhotoPicker::ResetForTests();
    DeckBoxFixture::TearDown();
}

UIDeckIcon* CoverFixture::OpenCover(const DeckDataPtr& deck) {
    UIDeckIcon* box = Box(deck);
    Open(box);
    box->OnCustomizeClicked();
    Settle();
    box->OnCustomizeCoverClicked();
    Settle();
    return box;
}

std::string CoverFixture::File(const std::vector<std::uint8_t>& bytes, const std::string& name) {
    const std::string path = (folder.root() / name).string();
    // Opening truncates, so a name used twice keeps only the later bytes. The stream closes on
    // return, before the caller can read the file.
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return path;
}

std::string CoverFixture::Jpeg(int w, int h, int orientation, const std::string& name) {
    std::vector<std::uint8_t> jpeg = MediaTest::MakeJpeg(w, h, 200, 120, 40);
    if (orientation > 0)
        jpeg = MediaTest::WithSegment(jpeg, MediaTest::ExifSegment({{0x0112, 3, 1, std::uint32_t(orientation)}}));
    return File(jpeg, name);
}

std::string CoverFixture::Png(int w, int h, const std::string& name) {
    Engine::PixelImage image;
    image.width = w;
    image.height = h;
    image.pixels.assign(std::size_t(w) * std::size_t(h), Engine::Color32{40, 90, 200, 255});
    return File(Engine::ImageFiles::EncodePng(image), name);
}

}  // namespace EditorTests
