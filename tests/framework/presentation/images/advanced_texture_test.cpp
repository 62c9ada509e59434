/*
 * Checks image content that is decoded from bytes or wraps a texture or a player, and is then
 * attached to UI images. Attaching registers the content for the image and, when there is
 * something to animate, adds an action to a shared update event raised once per frame. Content
 * with a player serves one image at a time, so attaching it to a second image registers a copy
 * with its own position. Tests move time forward with Frame and read the visible frame back from
 * the pixel colour. The registry and the event are static, so their counts reveal leftovers after
 * a detach or a destroyed image.
 */
#include "framework/presentation/images/advanced_texture.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/errors.h"
#include "tests/engine/media/jpeg_maker.h"
#include "tests/framework/presentation/images/image_fixture.h"
#include "tests/framework/presentation/images/image_samples.h"
#include "tests/support/log_capture.h"

namespace {

using namespace ImageTests;
using Engine::Color32;
using Engine::LogType;
using Engine::SpriteMeshType;
using Engine::Texture2D;
using Tavrix::AdvancedTexture;

using ImageContent = ImageFixture;

std::shared_ptr<AdvancedTexture> Animated(int frames = 4, std::uint32_t plays = 0,
                                          bool prerender = true) {
    // Each frame lasts 25 / 100 = 0.25 seconds, so Frame(0.25f) moves an animation on by exactly
    // one frame. The timing in the tests below rests on this.
    const auto bytes = Solids(frames, plays, 25, 100);
    return std::make_shared<AdvancedTexture>(bytes, prerender);
}

// Which frame of a Solids animation the texture shows.
int FrameOf(const Texture2D* texture) {
    if (!texture) return -1;
    // Looks for a shade that fills the whole texture and tries ten of them, which covers the three
    // and four frame animations used here. A missing texture or a mixed picture gives -1, which
    // equals no real frame number.
    for (int i = 0; i < 10; ++i)
        if (AllOf(*texture, Shade(i))) return i;
    return -1;
}

TEST_F(ImageContent, JpegIsAPlainTextureThatEveryImageSharesWithoutAHook) {
    const auto jpeg = MediaTest::MakeJpeg(8, 4, 200, 40, 10);
    auto content = std::make_shared<AdvancedTexture>(jpeg, true);
    EXPECT_FALSE(content->apngTexture());
    EXPECT_TRUE(content->decoded());
    ASSERT_TRUE(content->activeTexture2D());
    EXPECT_EQ(content->activeTexture2D()->width(), 8);
    EXPECT_EQ(content->activeTexture2D()->height(), 4);
    const Color32 p = At(*content->activeTexture2D(), 3, 2);
    // JPEG is lossy, so the colours may be off by a few steps. It has no alpha channel, so alpha
    // must come out as exactly 255.
    EXPECT_NEAR(p.r, 200, 3);
    EXPECT_NEAR(p.g, 40, 3);
    EXPECT_EQ(p.a, 255);

    Engine::Image* first = NewImage();
    Engine::Image* second = NewImage();
    content->AttachTo(first);
    content->AttachTo(second);
    // There is no player behind a JPEG and so no animation position to keep apart. Both images can
    // therefore register the very same object, and no update hook is needed.
    EXPECT_EQ(AdvancedTexture::RegisteredFor(first), content);
    EXPECT_EQ(AdvancedTexture::RegisteredFor(second), content);
    EXPECT_EQ(AdvancedTexture::images().size(), 2u);
    EXPECT_TRUE(AdvancedTexture::onUpdate().Empty());

    // A sprite over the whole texture with the toolkit's defaults.
    Engine::Sprite* sprite = first->sprite();
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->texture(), content->activeTexture2D());
    EXPECT_EQ(sprite->rect(), Engine::Rect(0, 0, 8, 4));
    // The pivot is read back in pixels: half of 8 x 4 is (4, 2).
    EXPECT_EQ(sprite->pivot(), Engine::Vector2(4, 2));
    EXPECT_EQ(sprite->pixelsPerUnit(), 100);
    EXPECT_EQ(sprite->meshType(), SpriteMeshType::Tight);
    EXPECT_EQ(sprite->border(), Engine::Vector4::zero());
    EXPECT_EQ(Shown(second), content->activeTexture2D().get());
}

TEST_F(ImageContent, BytesThatAreNoImageGiveATwoByTwoTexture) {
    TestSupport::LogCapture log;
    const std::vector<std::uint8_t> garbage = {9, 8, 7, 6, 5, 4, 3, 2, 1};
    AdvancedTexture content(garbage, true);
    EXPECT_FALSE(content.apngTexture());
    EXPECT_FALSE(content.decoded()) << "so a reader can tell it from a real picture";
    // Unreadable bytes still leave a usable 2 x 2 texture, so callers need not handle null. A
    // non-null texture is no sign of success; decoded() is what tells the two apart.
    ASSERT_TRUE(content.activeTexture2D());
    EXPECT_EQ(content.activeTexture2D()->width(), 2);
    EXPECT_EQ(content.activeTexture2D()->height(), 2);
    EXPECT_EQ(log.Count(LogType::Warning, "without animation"), 0u) << "not a PNG at all";
}

TEST_F(ImageContent, PlainPngSecondAttachmentIsACopyWithTheSourcesSprite) {
    auto content = std::make_shared<AdvancedTexture>(PlainPng(5, 3, Color32(1, 2, 3, 255)), true);
    ASSERT_TRUE(content->apngTexture());
    EXPECT_TRUE(content->decoded());
    EXPECT_TRUE(content->apngTexture()->isSimplePng());
    EXPECT_TRUE(content->apngTexture()->frames().empty());
    EXPECT_EQ(content->activeTexture2D(), content->apngTexture()->defaultTexture());
    // The sprite is made before any attachment, so both images can show it. The copy made for the
    // second image has no generated sprite of its own, yet that image displays the source's.
    content->PreGenerateSprite(true);

    Engine::Image* first = NewImage();
    Engine::Image* second = NewImage();
    content->AttachTo(first);
    content->AttachTo(second);
    EXPECT_EQ(AdvancedTexture::RegisteredFor(first), content);
    auto copy = AdvancedTexture::RegisteredFor(second);
    ASSERT_TRUE(copy);
    EXPECT_NE(copy, content);
    // Unlike the JPEG, a plain PNG has a player, so the second attachment gets a copy with a
    // separate one. The decoded default texture is shared between them and not duplicated.
    EXPECT_NE(copy->apngTexture(), content->apngTexture());
    EXPECT_EQ(copy->activeTexture2D(), content->activeTexture2D()) << "the same default image";
    EXPECT_FALSE(copy->pregGeneratedSprite());
    EXPECT_EQ(second->sprite(), content->pregGeneratedSprite());
    EXPECT_EQ(first->sprite(), content->pregGeneratedSprite());
    EXPECT_TRUE(AdvancedTexture::onUpdate().Empty());

    // A raw image gets its copy too.
    Engine::RawImage* raw = NewRawImage();
    content->AttachTo(raw);
    EXPECT_NE(AdvancedTexture::RegisteredFor(raw), content);
    EXPECT_EQ(raw->texture(), content->activeTexture2D());
}

TEST_F(ImageContent, AttachingAgainToTheSameImageMakesNoCopy) {
    auto content = Animated();
    Engine::Image* image = NewImage();
    content->AttachTo(image);
    content->AttachTo(image);
    EXPECT_EQ(AdvancedTexture::RegisteredFor(image), content);
    EXPECT_EQ(AdvancedTexture::images().size(), 1u);
    // A second attachment to the same image must not add the action again, or it would run twice
    // in every frame.
    EXPECT_EQ(AdvancedTexture::onUpdate().Count(), 1u);
    EXPECT_TRUE(AdvancedTexture::onUpdate().Contains(content->updateImageAction()));
}

TEST_F(ImageContent, TwoImagesAnimateOnTheirOwnAndDetachOnTheirOwn) {
    auto content = Animated();
    Engine::Image* first = NewImage("first");
    Engine::Image* second = NewImage("second");
    content->AttachTo(first);
    EXPECT_EQ(FrameOf(Shown(first)), 0);
    Frame(0.25f);
    EXPECT_EQ(FrameOf(Shown(first)), 1);
    // Changed frames are shown through a new full-rectangle sprite.
    EXPECT_EQ(first->sprite()->meshType(), SpriteMeshType::FullRect);
    EXPECT_EQ(first->sprite()->pixelsPerUnit(), 100);

    content->AttachTo(second);
    auto copy = AdvancedTexture::RegisteredFor(second);
    ASSERT_NE(copy, content);
    // The source is on frame 1 at this moment, but the copy begins at 0. From here the two stay
    // one frame apart: the next step gives 2 and 1.
    EXPECT_EQ(FrameOf(Shown(second)), 0) << "a copy starts from the first frame";
    // Compares addresses: the copy refers to the same frame list, so an extra image costs a player
    // and not another set of decoded frames.
    EXPECT_EQ(&copy->apngTexture()->frames(), &content->apngTexture()->frames());
    EXPECT_EQ(AdvancedTexture::onUpdate().Count(), 2u);

    Frame(0.25f);
    EXPECT_EQ(FrameOf(Shown(first)), 2);
    EXPECT_EQ(FrameOf(Shown(second)), 1);

    AdvancedTexture::Detach(second);
    EXPECT_FALSE(second->sprite());
    EXPECT_FALSE(AdvancedTexture::RegisteredFor(second));
    // The local shared_ptr keeps the copy alive after Detach, which makes it possible to see that
    // its action was cleared as well as removed from the event.
    EXPECT_FALSE(copy->updateImageAction());
    EXPECT_EQ(AdvancedTexture::onUpdate().Count(), 1u);
    EXPECT_TRUE(AdvancedTexture::onUpdate().Contains(content->updateImageAction()));
    Frame(0.25f);
    EXPECT_EQ(FrameOf(Shown(first)), 3);
    EXPECT_FALSE(second->sprite());
}

TEST_F(ImageContent, ADestroyedImageLosesItsRegistrationInTheNextFrame) {
    auto content = Animated();
    Engine::Image* kept = NewImage("kept");
    Engine::Image* doomed = NewImage("doomed");
    content->AttachTo(kept);
    content->AttachTo(doomed);
    Engine::Object::DestroyImmediate(doomed->sceneObject());
    // Destroying the image does not touch the registry by itself, so the entry is still counted
    // here. It goes away during the next frame's update, together with its hook, while the other
    // image moves on as usual.
    EXPECT_EQ(AdvancedTexture::images().size(), 2u);
    Frame(0.25f);
    EXPECT_EQ(AdvancedTexture::images().size(), 1u);
    EXPECT_EQ(AdvancedTexture::RegisteredFor(kept), content);
    EXPECT_EQ(AdvancedTexture::onUpdate().Count(), 1u);
    EXPECT_EQ(FrameOf(Shown(kept)), 1);
}

TEST_F(ImageContent, StopAnimatingFreezesOnlyTheObjectOfThatImage) {
    auto content = Animated();
    Engine::Image* first = NewImage();
    Engine::Image* second = NewImage();
    content->AttachTo(first);
    content->AttachTo(second);
    AdvancedTexture::StopAnimating(second);
    EXPECT_TRUE(AdvancedTexture::RegisteredFor(second)->freezeAnimation());
    EXPECT_FALSE(content->freezeAnimation());
    // Half a second passes: the first image reaches frame 2 and the frozen one stays on 0. The
    // time spent frozen is not made up later, so after restarting, one step leads to frame 1 and
    // not to 3.
    Frames(2, 0.25f);
    EXPECT_EQ(FrameOf(Shown(first)), 2);
    EXPECT_EQ(FrameOf(Shown(second)), 0);

    AdvancedTexture::StartAnimating(second);
    Frame(0.25f);
    EXPECT_EQ(FrameOf(Shown(first)), 3);
    EXPECT_EQ(FrameOf(Shown(second)), 1);

    Engine::Image* stranger = NewImage();
    AdvancedTexture::StopAnimating(stranger);  // nothing registered: nothing happens
    AdvancedTexture::StopAnimating(nullptr);
    EXPECT_FALSE(AdvancedTexture::RegisteredFor(stranger));
}

TEST_F(ImageContent, AHiddenImageKeepsItsPlaceInTheAnimation) {
    auto content = Animated();
    Engine::Image* image = NewImage();
    content->AttachTo(image);
    image->sceneObject()->SetActive(false);
    // Three frame lengths go by while the object is inactive, and neither the index nor the
    // waiting time grows. Once it is shown again, one step leads to frame 1, with no jump ahead.
    Frames(3, 0.25f);
    EXPECT_EQ(content->apngTexture()->currentIndex(), 0);
    EXPECT_EQ(content->apngTexture()->waitTime(), 0);
    image->sceneObject()->SetActive(true);
    Frame(0.25f);
    EXPECT_EQ(FrameOf(Shown(image)), 1);
}

TEST_F(ImageContent, TheFrameTimeIsScaled) {
    auto content = Animated();
    Engine::Image* image = NewImage();
    content->AttachTo(image);
    // At half speed each Frame(0.25f) counts as 0.125 seconds, so two of them are needed to fill
    // the 0.25 of one animation frame.
    Engine::Time::setTimeScale(0.5f);
    Frame(0.25f);
    EXPECT_EQ(FrameOf(Shown(image)), 0);
    Frame(0.25f);
    EXPECT_EQ(FrameOf(Shown(image)), 1);
    // The time scale is global, so it has to go back to 1 or later tests would run at half speed.
    Engine::Time::setTimeScale(1.f);
}

TEST_F(ImageContent, OnePlayLeavesTheLastFrameShownAndResetPlaysAgain) {
    auto content = Animated(3);
    // The file itself is made with a play count of 0, and setting one loop here overrides it. Two
    // steps reach the third and last frame, where the animation must stop.
    content->setLoopCount(1);
    Engine::Image* image = NewImage();
    content->AttachTo(image);
    Frames(2, 0.25f);
    EXPECT_EQ(FrameOf(Shown(image)), 2);
    // A changed frame is shown through a new sprite, so an unchanged pointer proves that the image
    // was not updated again after the play ended.
    Engine::Sprite* last = image->sprite();
    Frames(4, 0.25f);
    EXPECT_EQ(image->sprite(), last) << "no change once the play has ended";
    EXPECT_EQ(FrameOf(content->activeTexture2D().get()), 2);

    content->Reset();
    EXPECT_EQ(FrameOf(content->activeTexture2D().get()), 0) << "a replay opens on the first frame";
    // Reset rewinds the content, and attaching again puts the first frame on the image. One step
    // then gives frame 1, and three more end on frame 2 because the single play is over again.
    content->AttachTo(image);
    EXPECT_EQ(FrameOf(Shown(image)), 0);
    Frame(0.25f);
    EXPECT_EQ(FrameOf(Shown(image)), 1);
    Frames(3, 0.25f);
    EXPECT_EQ(FrameOf(Shown(image)), 2);
}

TEST_F(ImageContent, ARotatingAttachmentTurnsEveryFrame) {
    const Color32 a{255, 0, 0, 255}, b{0, 0, 255, 255}, c{0, 255, 0, 255}, d{9, 9, 9, 255};
    auto pair = [](Color32 left, Color32 right) {
        FrameSpec f;
        f.image.width = 2;
        f.image.height = 1;
        f.image.pixels = {left, right};
        f.delayNum = 25;
        f.delayDen = 100;
        return f;
    };
    auto content =
        std::make_shared<AdvancedTexture>(Animation(2, 1, 0, {pair(a, b), pair(c, d)}), true);
    Engine::Image* image = NewImage();
    // The two flags ask for a turn and for its direction. A 2 x 1 picture turned clockwise becomes
    // 1 x 2 with the left pixel on top; rows count from the bottom, so the top is y = 1.
    content->AttachTo(image, true, true);
    EXPECT_TRUE(content->rotate());
    EXPECT_TRUE(content->clockwise());
    Texture2D* shown = Shown(image);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->width(), 1);
    EXPECT_EQ(shown->height(), 2);
    EXPECT_EQ(At(*shown, 0, 1), a);
    EXPECT_EQ(At(*shown, 0, 0), b);

    Frame(0.25f);
    shown = Shown(image);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->width(), 1);
    EXPECT_EQ(At(*shown, 0, 1), c);
    EXPECT_EQ(At(*shown, 0, 0), d);
    EXPECT_EQ(content->activeTexture2D().get(), shown);

    // Each change makes a turned texture and a sprite over it; the ones of
    // the frame before are let go, so a long animation does not pile them up.
    const Engine::Ref<Engine::Sprite> before = image->sprite();
    // A weak_ptr, so that the test does not itself keep the turned texture alive. The sprite is
    // held through a Ref, which reads as false once the sprite has been destroyed.
    std::weak_ptr<Texture2D> turned = before->texture();
    // The animation has two frames, so this step wraps round to the first one, and the pixel on
    // top is `a` again at the end.
    Frame(0.25f);
    EXPECT_FALSE(before);
    Frame(0.1f);  // no change; the destroyed sprite's memory goes at the frame's safe point
    EXPECT_TRUE(turned.expired());
    ASSERT_TRUE(image->sprite());
    EXPECT_EQ(At(*Shown(image), 0, 1), a);
}

TEST_F(ImageContent, RawImagesShowTheTextureAndAnimate) {
    auto content = Animated();
    Engine::RawImage* raw = NewRawImage();
    content->AttachTo(raw);
    // A raw image takes the texture directly, without a sprite in between. Copies, hooks and
    // detaching otherwise follow the same rules as for ordinary images.
    EXPECT_EQ(raw->texture(), content->activeTexture2D());
    EXPECT_EQ(AdvancedTexture::onUpdate().Count(), 1u);
    Frame(0.25f);
    EXPECT_EQ(FrameOf(raw->texture().get()), 1);

    Engine::RawImage* other = NewRawImage();
    content->AttachTo(other);
    EXPECT_NE(AdvancedTexture::RegisteredFor(other), content);
    EXPECT_EQ(FrameOf(other->texture().get()), 0);

    AdvancedTexture::Detach(raw);
    EXPECT_FALSE(raw->texture());
    EXPECT_EQ(AdvancedTexture::onUpdate().Count(), 1u);
    Engine::Object::DestroyImmediate(other->sceneObject());
    // One image was detached and the other destroyed, so after this frame both the registry and
    // the event must be empty.
    Frame(0.25f);
    EXPECT_TRUE(AdvancedTexture::images().empty());
    EXPECT_TRUE(AdvancedTexture::onUpdate().Empty());
}

TEST_F(ImageContent, ANewAttachmentToAnImageEndsTheOneBefore) {
    auto first = Animated();
    auto second = Animated();
    Engine::Image* image = NewImage();
    first->AttachTo(image);
    second->AttachTo(image);
    EXPECT_EQ(AdvancedTexture::RegisteredFor(image), second);
    // An image has one registration at a time. The content that was there before must give up its
    // hook, or two animations would keep writing to the same image.
    EXPECT_FALSE(first->updateImageAction());
    EXPECT_EQ(AdvancedTexture::onUpdate().Count(), 1u);
}

TEST_F(ImageContent, AttachingNeedsAnImageAndASharedContent) {
    auto content = Animated();
    // The cast chooses the overload, since a bare nullptr would fit Image* and RawImage* equally
    // well.
    EXPECT_THROW(content->AttachTo(static_cast<Engine::Image*>(nullptr)),
                 Engine::ArgumentNullException);
    EXPECT_THROW(content->AttachTo(static_cast<Engine::RawImage*>(nullptr)),
                 Engine::ArgumentNullException);
    // This object lives on the stack and has no shared_ptr owner, while the registry hands its
    // contents out as shared_ptr. Attaching it must therefore fail with an error.
    AdvancedTexture unshared(std::make_shared<Texture2D>(2, 2));
    EXPECT_THROW(unshared.AttachTo(NewImage()), Engine::InvalidOperationException);
    EXPECT_THROW(AdvancedTexture(std::shared_ptr<Tavrix::APNGTexture>()),
                 Engine::ArgumentNullException);
    AdvancedTexture::Detach(nullptr);  // nothing to do
}

TEST_F(ImageContent, AContentOverAFinishedPlayerShowsItsCurrentFrame) {
    auto player = std::make_shared<Tavrix::APNGTexture>(Solids(3, 0, 25, 100), false);
    // Half a second at 0.25 per frame moves the player to index 2. Wrapping it afterwards must
    // show that frame and must not rewind it.
    player->Update(0.5);
    AdvancedTexture content(player);
    EXPECT_EQ(content.apngTexture(), player);
    EXPECT_EQ(FrameOf(content.activeTexture2D().get()), 2);
}

TEST_F(ImageContent, UpdaterRaisesTheEventOncePerFrame) {
    int raised = 0;
    // Kept in a variable because the same hook has to be passed to Remove. Once it is removed,
    // another frame must leave the counter at 4.
    AdvancedTexture::Hook hook = [&] { ++raised; };
    AdvancedTexture::onUpdate().Add(hook);
    Frame();
    EXPECT_EQ(raised, 1);
    Frames(3);
    EXPECT_EQ(raised, 4);
    AdvancedTexture::onUpdate().Remove(hook);
    Frame();
    EXPECT_EQ(raised, 4);
    EXPECT_EQ(Tavrix::AdvancedTextureUpdated::tryInstance().get(), updater);
}

TEST_F(ImageContent, PreGeneratedSpritesAreMadeOnceAndShownByEveryImage) {
    struct Case {
        bool sliced;
        Engine::Vector4 border;
    };
    // The sliced border is 0.3 of the size on each side: 200 x 0.3 = 60 on the left and right, 100
    // x 0.3 = 30 at the bottom and top.
    for (const Case c :
         {Case{true, Engine::Vector4(60, 30, 60, 30)}, Case{false, Engine::Vector4::zero()}}) {
        SCOPED_TRACE(c.sliced ? "sliced" : "whole");
        auto content = std::make_shared<AdvancedTexture>(std::make_shared<Texture2D>(200, 100));
        content->PreGenerateSprite(c.sliced);
        Engine::Sprite* sprite = content->pregGeneratedSprite();
        ASSERT_TRUE(sprite);
        EXPECT_EQ(sprite->texture(), content->activeTexture2D());
        EXPECT_EQ(sprite->rect(), Engine::Rect(0, 0, 200, 100));
        EXPECT_EQ(sprite->pivot(), Engine::Vector2(100, 50));
        EXPECT_EQ(sprite->pixelsPerUnit(), 100);
        EXPECT_EQ(sprite->meshType(), SpriteMeshType::Tight);
        const Engine::Vector4 border = sprite->border();
        EXPECT_FLOAT_EQ(border.x, c.border.x);  // left
        EXPECT_FLOAT_EQ(border.y, c.border.y);  // bottom
        EXPECT_FLOAT_EQ(border.z, c.border.z);  // right
        EXPECT_FLOAT_EQ(border.w, c.border.w);  // top

        // Asks for the opposite kind on purpose: the sprite from the first call must stay, so the
        // first choice of border is final for this content.
        content->PreGenerateSprite(!c.sliced);
        EXPECT_EQ(content->pregGeneratedSprite(), sprite) << "a second call changes nothing";
        Engine::Image* image = NewImage();
        content->AttachTo(image);
        EXPECT_EQ(image->sprite(), sprite);
    }
    // A null texture is accepted by the constructor, unlike the null player tested above, and
    // generating a sprite from it simply does nothing.
    AdvancedTexture empty{AdvancedTexture::TexturePtr()};
    empty.PreGenerateSprite(true);
    EXPECT_FALSE(empty.pregGeneratedSprite()) << "nothing to make a sprite of";
}

// [A B] turned clockwise is A above B; counter-clockwise B above A. Rows
// count from the bottom, so "above" is y = 1.
TEST(RotateTexture, TurnsByAQuarterEitherWay) {
    const Color32 a{255, 0, 0, 255}, b{0, 0, 255, 255};
    auto pair = std::make_shared<Texture2D>(2, 1);
    pair->SetPixels32(std::vector<Color32>{a, b});
    struct Case {
        bool clockwise;
        Color32 top, bottom;
    };
    for (const Case c : {Case{true, a, b}, Case{false, b, a}}) {
        auto turned = AdvancedTexture::RotateTexture(pair, c.clockwise);
        ASSERT_TRUE(turned);
        // The result must be a new texture, because the source may still be in use by other
        // images.
        EXPECT_NE(turned, pair);
        EXPECT_EQ(turned->width(), 1);
        EXPECT_EQ(turned->height(), 2);
        EXPECT_EQ(turned->format(), Engine::TextureFormat::RGBA32);
        EXPECT_EQ(At(*turned, 0, 1), c.top) << (c.clockwise ? "clockwise" : "counter-clockwise");
        EXPECT_EQ(At(*turned, 0, 0), c.bottom);
    }

    // A 3 x 2 picture of distinct pixels: four turns either way, or one of
    // each, give it back unchanged, and one turn swaps the sides.
    auto picture = std::make_shared<Texture2D>(3, 2, Engine::TextureFormat::ARGB32);
    std::vector<Color32> pixels;
    // The red values run from 0 to 200 in steps of 40, so they fit in a byte and all six pixels
    // differ. Any misplaced pixel would then be noticed.
    for (int i = 0; i < 6; ++i) pixels.emplace_back(std::uint8_t(i * 40), std::uint8_t(i), 0, 255);
    picture->SetPixels32(pixels);
    auto cw = AdvancedTexture::RotateTexture(picture, true);
    EXPECT_EQ(cw->width(), 2);
    EXPECT_EQ(cw->height(), 3);
    // The old top-left corner is now the top-right one.
    EXPECT_EQ(At(*cw, 1, 2), At(*picture, 0, 1));
    // A turn back the other way must restore the order of all pixels. The source here is ARGB32,
    // so this also covers a format other than the RGBA32 of the result.
    EXPECT_EQ(AdvancedTexture::RotateTexture(cw, false)->GetPixels32(), pixels);
    auto around = picture;
    // The sides swap on each turn, from 3 x 2 to 2 x 3 and back, so four turns exercise both
    // shapes as input before the original order must return.
    for (int i = 0; i < 4; ++i) around = AdvancedTexture::RotateTexture(around, false);
    EXPECT_EQ(around->GetPixels32(), pixels);

    EXPECT_THROW(AdvancedTexture::RotateTexture(AdvancedTexture::TexturePtr(), true),
                 Engine::ArgumentNullException);
}

}  // namespace
