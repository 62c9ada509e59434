// The cover-photo panel: shown and hidden by the hub, the camera and the
// pictures behind their permissions (asked again each time, started once
// granted later), the EXIF turn and the fit of the photo into the box, the
// covers folder whatever the deck id, refused and cancelled pictures, and
// moving, turning and pinching the photo with fingers, the mouse and the wheel.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "engine/os/permissions.h"
#include "engine/os/photo_picker.h"
#include "engine/system/input.h"
#include "framework/presentation/images/advanced_texture.h"
#include "tests/game/menu/editor/cover_fixture.h"
#include "tests/support/log_capture.h"

namespace EditorTests {
namespace {

using namespace Charadix;
using Engine::Permissions;
using Engine::PermissionPolicy;
using Engine::PhotoPicker;
using Engine::Vector2;
using Engine::Vector3;
using Action = UICustomizeCoverManager::PermissionAction;
namespace fs = std::filesystem;

// Adds to the fixture what the panel tests need: a way to the transform that carries the photo's
// turn, scale and place, and a camera that answers without a device.
class Cover : public CoverFixture {
  public:
    Engine::RectTransform* CoverRect(UIDeckIcon* box) { return box->cover->rectTransform(); }
    // A still camera that hands over a w x h picture.
    void CameraGives(int w, int h) {
        // The size is captured by value because the camera runs after CameraGives has returned.
        PhotoPicker::SetStillCamera(PhotoPicker::StillCamera::Keyed(this, 9, [w, h](PhotoPicker::StillDone doneWith) {
            Engine::PixelImage image;
            image.width = w;
            image.height = h;
            image.pixels.assign(std::size_t(w) * std::size_t(h), Engine::Color32{250, 200, 20, 255});
            doneWith(image);
        }));
    }
};

TEST_F(Cover, TheHubShowsThePanelAndItsDoneButtonEndsIt) {
    CustomDeckDataPtr deck = CustomDeck({"Kite"});
    UIDeckIcon* box = OpenCover(deck);
    EXPECT_EQ(box->currentState(), UIDeckIcon::State::CUSTOMIZE_COVER);
    EXPECT_TRUE(panel->sceneObject()->activeSelf());
    EXPECT_EQ(panel->deckIcon(), box);
    EXPECT_EQ(panel->customDeckData(), deck);
    EXPECT_TRUE(Engine::Input::multiTouchEnabled());
    // Without a photo there is nothing to move yet.
    ASSERT_TRUE(box->coverMaskManipulator);
    EXPECT_FALSE(box->coverMaskManipulator->enabled());
    // The Done button is reached through the Return key here. Frame lets the key be handled, and
    // Settle lets the hub finish leaving the cover state before the checks.
    Engine::Input::TapKey(Engine::KeyCode::Return);
    Frame();
    Settle();
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(panel->sceneObject()->activeSelf());
    // Multi-touch is on only while the cover is edited, so closing the panel has to switch it off
    // again.
    EXPECT_FALSE(Engine::Input::multiTouchEnabled());
    EXPECT_EQ(box->currentState(), UIDeckIcon::State::CUSTOMIZE_DETAILS);
}

TEST_F(Cover, ADeckWithAPhotoCanBeMovedAtOnce) {
    CustomDeckDataPtr deck = CustomDeck({"Kite"});
    // The path is set before the box is opened, because the mover is expected to be enabled by the
    // opening itself, with no picture chosen in the panel.
    deck->customDeckSerializedData.customCoverPath = Png(30, 40);
    UIDeckIcon* box = OpenCover(deck);
    EXPECT_TRUE(box->coverMaskManipulator->enabled());
    EXPECT_FALSE(box->enabled());  // the box rests while its photo is worked
    EXPECT_TRUE(box->customCoverBg->activeSelf());
    // Hide is called without the hub, so giving the box back its own input is shown to be the
    // panel's work.
    panel->Hide();
    EXPECT_FALSE(box->coverMaskManipulator->enabled());
    EXPECT_TRUE(box->enabled());
}

// The camera's picture, turned by its EXIF orientation and fitted into the box.
TEST_F(Cover, OrientationAndFit) {
    // The scales come from fitting the photo into 600 x 800 with its proportions kept. A 30 x 60
    // photo fills the height, so its width is 30 * 800 / 60 = 400, or 0.667 of the box, and 1.17
    // times that is 0.78. A 60 x 30 photo fills the width, so its height is 300, or 0.375 of the
    // box, giving 0.439.
    struct Case {
        int w, h, orientation;
        float rotation;  // the cover's turn about z, in [0, 360)
        float sx, sy;
    };
    // The cover is 600 x 800; both factors are then enlarged by 1.17.
    const Case cases[] = {
        {30, 60, 1, 0, 1.17f * 30 * 800 / (60 * 600.0f), 1.17f},  // portrait: fy = 1
        {60, 30, 0, 0, 1.17f, 1.17f * 600 * 30 / (800 * 60.0f)},     // landscape, no EXIF: fx = 1
        {40, 40, 2, 0, 1.17f, 1.17f * 0.75f},                          // square: fx = 1
        {60, 30, 3, 180, 1.17f, 1.17f * 600 * 30 / (800 * 60.0f)},
        {30, 60, 4, 0, 1.17f * 30 * 800 / (60 * 600.0f), 1.17f},
        {30, 60, 5, 0, 1.17f * 30 * 800 / (60 * 600.0f), 1.17f},
        // Sideways: the box's sides swap for the fit, then back.
        {30, 60, 6, 270, 1.17f * 0.5f, 1.17f * 0.75f},
        {30, 60, 7, 0, 1.17f * 30 * 800 / (60 * 600.0f), 1.17f},
        {30, 60, 8, 90, 1.17f * 0.5f, 1.17f * 0.75f},
    };
    // Each case gets a new scene, so no turn or scale is left from the case before. TearDown comes
    // first because gtest has already run SetUp, and gtest's own TearDown matches the last SetUp.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " orientation " << c.orientation);
        TearDown();
        SetUp();
        CustomDeckDataPtr deck = CustomDeck({"Kite"});
        UIDeckIcon* box = OpenCover(deck);
        const std::string path = Jpeg(c.w, c.h, c.orientation);
        // Handing the path straight to the panel skips picker and permissions. The deck then keeps
        // this very path, with no copy made in the covers folder.
        panel->OnPhotoChosen(path);
        EXPECT_EQ(deck->customDeckSerializedData.customCoverPath, path);
        ASSERT_TRUE(deck->cover && deck->cover->activeTexture2D());
        // The texture keeps the width stored in the file even for a sideways photo: 30 for the 30
        // x 60 one with orientation 6, not 60. Only the transform is turned.
        EXPECT_EQ(deck->cover->activeTexture2D()->width(), c.w);
        Engine::RectTransform* r = CoverRect(box);
        // Just orientations 3, 6 and 8 turn the cover; the mirrored ones (2, 4, 5, 7) stay at 0.
        // Angles grow anticlockwise, so the clockwise quarter turn of orientation 6 reads as 270.
        EXPECT_NEAR(r->localEulerAngles().z, c.rotation, 0.01f);
        // For a sideways 30 x 60 photo the factors 0.5 and 0.75 make the 600 x 800 cover 300 x 600
        // before the turn. Turned, it is 600 wide and 300 high, which just spans the box's width,
        // and 1.17 then enlarges both.
        EXPECT_NEAR(r->localScale().x, c.sx, 1e-4f);
        EXPECT_NEAR(r->localScale().y, c.sy, 1e-4f);
        EXPECT_EQ(r->anchoredPosition(), Vector2(0, 0));
        EXPECT_TRUE(box->coverMaskManipulator->enabled());
        EXPECT_FALSE(panel->externalActionInProgress());
    }
}

TEST_F(Cover, TheCameraBehindItsPermission) {
    UIDeckIcon* box = OpenCover(CustomDeck({"Kite"}));
    CameraGives(48, 64);
    Permissions::SetPolicy(UICustomizeCoverManager::CameraPermission, PermissionPolicy::Refused);
    // Refused: asked again at every tap, and reminded each time half a second later.
    for (int tap = 1; tap <= 2; ++tap) {
        panel->OnTakePicture();
        // The refused action stays remembered. This is what lets the panel start the camera by
        // itself once the right is granted.
        EXPECT_EQ(panel->autoCheckPermissionsMode(), Action::Photo);
        EXPECT_EQ(Permissions::requests().size(), std::size_t(tap));
        EXPECT_EQ(Permissions::requests().back().requestCode, 575757);
        EXPECT_EQ(Permissions::requests().back().names,
                  std::vector<std::string>{"android.permission.CAMERA"});
        // The two runs bracket the half second: at 0.4 s the reminder must not have come yet, and
        // at 0.6 s it must have come exactly once for this tap.
        Run(0.4f);
        EXPECT_EQ(cameraDeclined, tap - 1);
        Run(0.2f);
        EXPECT_EQ(cameraDeclined, tap);
    }
    EXPECT_FALSE(PhotoPicker::busy());
    // Granted later from the settings while the panel is open: the camera starts at once.
    Permissions::Grant(UICustomizeCoverManager::CameraPermission);
    // Grant alone starts nothing; the panel notices the new right on its next frame.
    Frame();
    EXPECT_EQ(panel->autoCheckPermissionsMode(), Action::None);
    EXPECT_TRUE(panel->externalActionInProgress());
    // The done button waits while the camera is open.
    panel->OnDoneClicked();
    // A click made while the camera is open is dropped, not queued: the count is still 1 at the
    // end, after the second click.
    EXPECT_EQ(done, 0);
    Run(0.2f);
    EXPECT_FALSE(panel->externalActionInProgress());
    auto deck = std::dynamic_pointer_cast<CustomDeckData>(box->deckData());
    const std::string path = deck->customDeckSerializedData.customCoverPath.value_or("");
    EXPECT_TRUE(fs::exists(path));
    // The camera's picture is 48 x 64, so a height of 64 shows that its pixels went through the
    // saved file and onto the deck.
    EXPECT_EQ(deck->cover->activeTexture2D()->height(), 64);
    panel->OnDoneClicked();
    EXPECT_EQ(done, 1);
}

TEST_F(Cover, ThePicturesBehindTheirPermissions) {
    UIDeckIcon* box = OpenCover(CustomDeck({"Kite"}));
    PhotoPicker::SetFixedPath(Png(50, 20));
    // Just the write permission is held back. Reading stays granted from SetUp, so the request
    // below must name a single permission.
    Permissions::SetPolicy(UICustomizeCoverManager::WriteStoragePermission, PermissionPolicy::GrantedOnFocus);
    panel->OnChooseImage();
    ASSERT_EQ(Permissions::requests().size(), 1u);
    // Only the missing one is asked for.
    EXPECT_EQ(Permissions::requests()[0].names,
              std::vector<std::string>{"android.permission.WRITE_EXTERNAL_STORAGE"});
    EXPECT_EQ(panel->autoCheckPermissionsMode(), Action::Picture);
    // Long enough to pass the half-second delay of the reminder, with the permission still
    // missing.
    Run(0.6f);
    EXPECT_EQ(storageDeclined, 1);
    EXPECT_FALSE(PhotoPicker::busy());
    Permissions::Grant(UICustomizeCoverManager::WriteStoragePermission);
    Frame();
    EXPECT_TRUE(panel->externalActionInProgress());
    Run(0.2f);
    EXPECT_FALSE(panel->externalActionInProgress());
    // A picture from the picker is stored under the covers path made from the deck id, so the deck
    // does not depend on the picked file staying where it was.
    auto deck = std::dynamic_pointer_cast<CustomDeckData>(box->deckData());
    EXPECT_EQ(deck->customDeckSerializedData.customCoverPath,
              UICustomizeCoverManager::CoverPath(deck->deckId()));
    EXPECT_TRUE(fs::exists(UICustomizeCoverManager::CoverPath(deck->deckId())));
    EXPECT_EQ(deck->cover->activeTexture2D()->width(), 50);
    // Nothing is left beside the deck files.
    EXPECT_FALSE(fs::exists(folder.data() / UICustomizeCoverManager::CoverFileName(deck->deckId())));
}

TEST_F(Cover, CoverFilesStayInTheCoversFolder) {
    // Ids that would climb out of the folder, add a subfolder or make too long a name, and a plain
    // one. The plain id must stay last, because names.back() is checked against it.
    const std::string ids[] = {"../x", "a/b", "", std::string(300, 'q'), "..", "a\\..\\b", "net.charadix.Deck.Own.1"};
    const fs::path covers = folder.data() / "covers";
    std::vector<std::string> names;
    for (const std::string& id : ids) {
        SCOPED_TRACE(id);
        const std::string name = UICustomizeCoverManager::CoverFileName(id);
        // Many file systems allow 255 bytes for a name. The id of 300 letters with "Cover.png"
        // added would take 309, so it cannot be used whole.
        EXPECT_LE(name.size(), 255u);
        EXPECT_EQ(name.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789._-"),
                  std::string::npos);
        EXPECT_TRUE(name.ends_with("Cover.png"));
        // lexically_normal resolves ".." in the text alone, without touching the disk, so a path
        // that climbs out shows a different parent.
        const fs::path path = fs::path(UICustomizeCoverManager::CoverPath(id)).lexically_normal();
        EXPECT_EQ(path.parent_path(), covers.lexically_normal());
        names.push_back(name);
    }
    EXPECT_EQ(names.back(), "net.charadix.Deck.Own.1Cover.png");  // a plain id is kept as it is
    // unique only finds equal neighbours, so the names are sorted first. No two ids may share a
    // name, or one deck's cover would overwrite another's.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(std::unique(names.begin(), names.end()), names.end());

    // Chosen for a deck whose id would climb out of the folder.
    CustomDeckDataPtr deck = CustomDeck({"Kite"}, "../../Escape");
    OpenCover(deck);
    PhotoPicker::SetFixedPath(Png(20, 20));
    panel->OnChooseImage();
    Run(0.2f);
    const std::string stored = deck->customDeckSerializedData.customCoverPath.value_or("");
    // The stored path is compared without being normalised, so it must not contain ".." even where
    // the result would end in the right folder.
    EXPECT_EQ(fs::path(stored).parent_path(), covers);
    EXPECT_TRUE(fs::exists(stored));
}

TEST_F(Cover, ARefusedPictureKeepsTheOldCover) {
    CustomDeckDataPtr deck = CustomDeck({"Kite"});
    OpenCover(deck);
    // A good cover has to be in place first, so that there is something a refused picture could
    // spoil.
    PhotoPicker::SetFixedPath(Png(20, 30));
    panel->OnChooseImage();
    Run(0.2f);
    const std::string kept = deck->customDeckSerializedData.customCoverPath.value_or("");
    ASSERT_FALSE(kept.empty());
    const auto oldCover = deck->cover;
    const auto oldBytes = fs::file_size(kept);
    EXPECT_FALSE(panel->message->sceneObject()->activeSelf());

    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
    };
    // The PNG signature and the start of its header chunk: 13 bytes of header are announced, but
    // the data ends after the chunk's name.
    std::vector<std::uint8_t> damaged = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    // The first JPEG segment gives its length as 16, which counts the two length bytes, so 14
    // should follow; only the four letters are there.
    std::vector<std::uint8_t> jpegStart = {0xFF, 0xD8, 0xFF, 0xE0, 0, 16, 'J', 'F', 'I', 'F'};
    const Case cases[] = {{"a damaged PNG", damaged}, {"a JPEG that ends early", jpegStart}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new capture for each case, so a warning from the first cannot satisfy the second.
        TestSupport::LogCapture log;
        PhotoPicker::SetFixedPath(File(c.bytes, "broken.png"));
        panel->OnChooseImage();
        Run(0.2f);
        EXPECT_TRUE(panel->message->sceneObject()->activeSelf());
        EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "Cover photo refused"));
        // A refusal must also end the external action, since the done button waits as long as one
        // is in progress.
        EXPECT_FALSE(panel->externalActionInProgress());
        EXPECT_EQ(deck->customDeckSerializedData.customCoverPath, kept);
        EXPECT_EQ(deck->cover, oldCover);
        // The same deck always maps to the same cover file, so a new picture would land on the old
        // one. The unchanged size shows that the refusal comes before the old file is replaced.
        EXPECT_EQ(fs::file_size(kept), oldBytes);
        EXPECT_FALSE(fs::exists(folder.data() / UICustomizeCoverManager::CoverFileName(deck->deckId())));
    }
    // A camera file too large to be a picture is refused the same way.
    const std::string big = (folder.data() / "huge.jpg").string();
    // It starts as a valid JPEG and is stretched to one byte over the limit, so the size is the
    // reason for the refusal.
    fs::copy_file(Jpeg(8, 8, 0), big);
    fs::resize_file(big, PhotoPicker::kMaxPictureBytes + 1);
    panel->OnPhotoChosen(big);
    EXPECT_EQ(deck->cover, oldCover);
    EXPECT_TRUE(panel->message->sceneObject()->activeSelf());
    // The next action clears the message.
    PhotoPicker::SetFixedPath(Png(20, 30));
    panel->OnChooseImage();
    // No time is run in between: the message goes when the action starts, not when its picture
    // arrives.
    EXPECT_FALSE(panel->message->sceneObject()->activeSelf());
}

TEST_F(Cover, CancelledAndForeignDecks) {
    CustomDeckDataPtr deck = CustomDeck({"Kite"});
    OpenCover(deck);
    {
        TestSupport::LogCapture log;
        PhotoPicker::SetChooser(PhotoPicker::Chooser::None);
        panel->OnChooseImage();
        Run(0.2f);
        EXPECT_TRUE(log.Contains(Engine::LogType::Error, "CANCELLED!"));
        EXPECT_FALSE(panel->externalActionInProgress());
        EXPECT_FALSE(deck->customDeckSerializedData.customCoverPath);
        panel->OnPhotoChosen("");
        // One error comes from the cancelled chooser and one from the direct call, so both ways
        // end in the same branch.
        EXPECT_EQ(log.Count(Engine::LogType::Error, "CANCELLED!"), 2u);
    }
    // A box whose deck is not the player's keeps its cover.
    TearDown();
    SetUp();
    DeckDataPtr shop = Deck();
    UIDeckIcon* box = Box(shop);
    const auto oldCover = shop->cover;
    // Init ties the panel to the box without the hub. A shop deck is not a CustomDeckData, so the
    // panel's deck pointer stays null, and a photo chosen later has to be turned away with an
    // error.
    panel->Init(box);
    EXPECT_EQ(panel->customDeckData(), nullptr);
    TestSupport::LogCapture log;
    panel->OnPhotoChosen(Png(10, 10));
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "CustomDeckData cast failed"));
    EXPECT_EQ(shop->cover, oldCover);
}

// --- moving the photo ---

class Manipulation : public CoverFixture {
  public:
    // Leaves a photo at rest and already pressed. 30 x 40 has the cover's own 3:4 shape, so both
    // scale factors start at 1.17, and choosing the photo puts it at (0, 0), which lets the tests
    // compare positions directly.
    void SetUp() override {
        CoverFixture::SetUp();
        CustomDeckDataPtr deck = CustomDeck({"Kite"});
        deck->customDeckSerializedData.customCoverPath = Png(30, 40);
        box = OpenCover(deck);
        panel->OnPhotoChosen(*deck->customDeckSerializedData.customCoverPath);
        tool = dynamic_cast<TouchManipulateTransform*>(box->coverMaskManipulator.get());
        // After a fatal failure in SetUp gtest skips the test body, so the tests can use tool
        // without checking it.
        ASSERT_NE(tool, nullptr);
        target = box->cover->rectTransform();
        ASSERT_EQ(tool->target(), target);
        Engine::PointerEventData e;
        // The mover follows fingers only between a press and a release, so without this press the
        // touches in the tests would do nothing.
        tool->OnPointerDown(e);
        startScale = target->localScale();
    }
    // The delta is the move since the last frame, so the finger came from p - delta. The gesture
    // tests choose both to set where each finger started.
    static Engine::Touch At(int id, Vector2 p, Vector2 delta, Engine::TouchPhase phase = Engine::TouchPhase::Moved) {
        Engine::Touch t;
        t.fingerId = id;
        t.position = p;
        t.deltaPosition = delta;
        t.phase = phase;
        return t;
    }
    // One call is one frame of a gesture. The list replaces all fingers on the screen, so one left
    // out counts as lifted.
    void Touches(std::vector<Engine::Touch> touches) {
        Engine::Input::SetTouches(std::move(touches));
        Frame();
    }
    UIDeckIcon* box = nullptr;
    TouchManipulateTransform* tool = nullptr;
    Engine::RectTransform* target = nullptr;
    Vector3 startScale;
};

TEST_F(Manipulation, OneFingerMoves) {
    Touches({At(0, {300, 300}, {12, -5})});
    EXPECT_EQ(target->anchoredPosition(), Vector2(12, -5));
    Touches({At(0, {312, 295}, {0, 0}, Engine::TouchPhase::Stationary)});
    EXPECT_EQ(target->anchoredPosition(), Vector2(12, -5));
}

TEST_F(Manipulation, TwoFingersMoveTurnAndPinch) {
    // Apart from (100, 0) to (0, 200): a quarter turn left and twice the distance.
    Touches({At(0, {400, 500}, {-10, 100}), At(1, {400, 300}, {90, -100})});
    // The photo follows the point midway between the fingers. They came from (410, 400) and (310,
    // 400), so the middle went from (360, 400) to (400, 400), a move of (40, 0).
    EXPECT_EQ(target->anchoredPosition(), Vector2(40, 0));
    EXPECT_NEAR(target->localEulerAngles().z, 90, 0.01f);
    EXPECT_NEAR(target->localScale().x, startScale.x * 2, 1e-4f);
    EXPECT_NEAR(target->localScale().y, startScale.y * 2, 1e-4f);
    // Back to the right: a quarter turn clockwise.
    Touches({At(0, {500, 400}, {100, -100}), At(1, {300, 400}, {-100, 100})});
    // The line between the fingers goes from (0, 200) to (200, 0). Its length stays 200, so this
    // step only turns.
    EXPECT_NEAR(target->localEulerAngles().z, 0, 0.01f);
}

TEST_F(Manipulation, WhatStopsIt) {
    // Two fingers that started from one point: no scale, no turn.
    Touches({At(0, {410, 400}, {10, 0}), At(1, {390, 400}, {-10, 0})});
    // Both fingers came from (400, 400), a distance of 0, which gives neither a ratio to scale by
    // nor a direction to turn from.
    EXPECT_NEAR(target->localScale().x, startScale.x, 1e-6f);
    EXPECT_NEAR(target->localEulerAngles().z, 0, 0.01f);
    // A third finger: nothing moves until one or two remain.
    const Vector2 before = target->anchoredPosition();
    Touches({At(0, {420, 400}, {10, 0}), At(1, {380, 400}, {-10, 0}), At(2, {100, 100}, {30, 30})});
    EXPECT_EQ(target->anchoredPosition(), before);
    // Fingers 0 and 1 went from 20 apart to 40, which would double the scale if the third finger
    // were merely ignored.
    EXPECT_NEAR(target->localScale().x, startScale.x, 1e-6f);
    // Let go: nothing more until the next press on the cover.
    Engine::PointerEventData e;
    // No frame is run here: the ended touch is only in place for OnPointerUp to see.
    Engine::Input::SetTouches({At(0, {420, 400}, {0, 0}, Engine::TouchPhase::Ended)});
    tool->OnPointerUp(e);
    EXPECT_FALSE(tool->isProcessing());
    Touches({At(0, {420, 400}, {25, 25})});
    EXPECT_EQ(target->anchoredPosition(), before);
}

TEST_F(Manipulation, TheWheelZoomsAndWithShiftTurns) {
    Engine::PointerEventData e;
    e.scrollDelta = Vector2(0, 2);
    tool->OnScroll(e);
    // Each notch multiplies the scale by the step, so two notches give the step squared.
    EXPECT_NEAR(target->localScale().x, startScale.x * tool->wheelScaleStep * tool->wheelScaleStep, 1e-4f);
    // Shift stays held to the end of the test; the fixture's TearDown resets the input.
    Engine::Input::PressKey(Engine::KeyCode::LeftShift);
    e.scrollDelta = Vector2(0, -3);
    tool->OnScroll(e);
    // Scrolling down turns clockwise, one step a notch, and the angle is read in [0, 360), hence
    // 360 minus three steps.
    EXPECT_NEAR(target->localEulerAngles().z, 360 - 3 * tool->wheelRotationStep, 0.01f);
    EXPECT_NEAR(target->localScale().x, startScale.x * tool->wheelScaleStep * tool->wheelScaleStep, 1e-4f);
}

TEST_F(Manipulation, ThePlacementIsSavedWhenCoverEditingEnds) {
    int saves = 0;
    auto deck = std::dynamic_pointer_cast<CustomDeckData>(box->deckData());
    // Counting starts before the drag, so a total of 1 also shows that moving the photo does not
    // save by itself; the placement is reported once, when editing ends.
    deck->onDataUpdated = CustomDeckData::UpdatedCallback::Keyed(this, 5, [&saves](CustomDeckData&) { ++saves; });
    Touches({At(0, {300, 300}, {30, 40})});
    panel->OnDoneClicked();
    Settle();
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(deck->customDeckSerializedData.customCoverPosition, Vector2(30, 40));
}

}  // namespace
}  // namespace EditorTests
