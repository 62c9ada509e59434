/*
 * Draws a four-second looping animation from UI shapes on an off-screen canvas, and either encodes
 * it to an mp4 file or renders one moment of it into a pixel buffer. Stage holds the scene: Pose
 * sets it to a time without depending on earlier poses, and Render turns that pose into pixels.
 * DrawFrame makes a Stage for a single picture, while Writer keeps one and poses it for each frame
 * in turn. Writer encodes into a temporary file that is renamed to the requested path only after
 * the encoder has finished; Fail removes it on an error or an early drop.
 */
#include "game/round/permissions/tutorial_clip.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/math/animation_curve.h"
#include "engine/render/render_texture.h"
#include "engine/scene/scene_object.h"
#include "engine/system/application.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/video/mp4_encoder.h"
#include "game/ui/look/build.h"

namespace Charadix {

namespace L = Charadix::Look;
using Engine::Color;
using Engine::RectTransform;
using Engine::Vector2;
using Engine::Vector3;

namespace {

// The picture's parts, in the drawing's units (one a pixel of the drawing).
constexpr Vector2 kCardSize{520, 340};
constexpr float kCardX = -280;
// Sizes in whole pairs of units: two units are a pixel of the clip, and a
// shape whose edges fall between pixels would be sampled ragged.
constexpr float kLens = 40, kLensRing = 64, kLight = 32;
// Badges 152 high and set 200 apart leave 48 units between neighbours. At the pop's peak of 1.1 a
// badge is about 167 high, so even then two of them do not touch.
constexpr float kBadge = 152, kBadgeIcon = 84, kBadgeX = 300, kBadgeGap = 200;
// When each badge pops up, how long its pop takes; when the light starts
// and the end fade.
constexpr float kFirstBadge = 0.4f, kBadgeStep = 0.5f, kPop = 0.3f;
// The last badge starts at 0.4 + 2 * 0.5 = 1.4 s and is full at 1.7 s, so the light begins 0.2 s
// after everything stands. Moving the badge times means moving this one too.
constexpr float kLightStart = 1.9f, kBlink = 0.6f, kBlinkOn = 0.35f, kPulse = 1.0f;
constexpr float kFadeStart = 3.5f;

float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

RectTransform* At(RectTransform* rect, float x, float y) {
    rect->setAnchoredPosition(Vector2(x, y));
    return rect;
}

// The microphone, of shapes: the capsule, its stem and foot.
void Microphone(RectTransform* parent, Color color) {
    // The parts overlap a little so no gap shows between them: about their centres the capsule
    // reaches down to -15, the stem runs from -14 to -34, and the foot starts at -32.
    At(L::ShapeGraphic(parent, "Capsule", L::Shape::Pill(34), color, {34, 54})->rectTransform(), 0,
       12);
    At(L::ShapeGraphic(parent, "Stem", L::Shape::RoundedRect(3), color, {8, 20})->rectTransform(), 0,
       -24);
    At(L::ShapeGraphic(parent, "Foot", L::Shape::Pill(8), color, {40, 8})->rectTransform(), 0, -36);
}

// The clip's scene: an off-screen canvas drawn into a target of the
// drawing's size. Built when made and gone when it goes.
class Stage {
  public:
    Stage() : target_(TutorialClip::kWidth, TutorialClip::kHeight) {
        holder_ = Engine::SceneObject::Create("Tutorial clip");
        RectTransform* root =
            L::Node(holder_->transform(), "Stage",
                    Vector2(TutorialClip::kLayoutWidth, TutorialClip::kLayoutHeight));
        canvas_ = root->sceneObject()->AddComponent<Engine::Canvas>();
        canvas_->setRenderMode(Engine::RenderMode::WorldSpace);
        canvas_->setOffscreen(true);
        // Laid out in the screens' units, drawn at the clip's pixels.
        const float k = float(TutorialClip::kWidth) / TutorialClip::kLayoutWidth;
        // k is 640 / 1280 = 0.5. One factor serves both axes because layout and clip have the same
        // proportions; changing only one of the four sizes would crop or misplace the picture.
        canvas_->setScaleFactor(k);
        root->setLocalScale(Vector3(k, k, 1));

        L::Surface card = L::Card(root, "Card", kCardSize, L::Palette::cardNormal, L::Radius::large,
                                  L::Elevation::Raised());
        At(card.rect, kCardX, 0);
        const float top = kCardSize.y / 2;
        At(L::ShapeGraphic(card.rect, "Word", L::Shape::Pill(48), L::Palette::snow, {300, 48})
               ->rectTransform(),
           0, 4);
        At(L::ShapeGraphic(card.rect, "Word 2", L::Shape::Pill(48), L::Palette::snowMuted, {192, 48})
               ->rectTransform(),
           0, -66);
        pulse_ = L::ShapeGraphic(card.rect, "Lens pulse", L::Shape::Ring(kLensRing, 6), L::Palette::snow,
                                 {kLensRing, kLensRing});
        At(pulse_->rectTransform(), 0, top - 44);
        At(L::ShapeGraphic(card.rect, "Lens", L::Shape::Disc(kLens), L::Palette::night, {kLens, kLens})
               ->rectTransform(),
           0, top - 44);
        light_ = L::ShapeGraphic(card.rect, "Light", L::Shape::Disc(kLight), L::Palette::cardTimeUp,
                                 {kLight, kLight});
        At(light_->rectTransform(), kCardSize.x / 2 - 48, top - 44);

        At(L::IconGraphic(root, "Arrow", L::Icon::ArrowRight, L::Size::icon, L::Palette::snowMuted)
               ->rectTransform(),
           60, 0);

        const Color fills[] = {L::Palette::sky, L::Palette::pink, L::Palette::lime};
        for (int i = 0; i < 3; ++i) {
            RectTransform* badge = L::Node(root, "Badge", Vector2(kBadge, kBadge));
            // 1 - i gives heights 200, 0 and -200, so the badges stand from top to bottom in the
            // order in which they pop up.
            At(badge, kBadgeX, kBadgeGap * float(1 - i));
            // The group fades a badge's disc and icon together, so Pose needs one alpha for each
            // badge.
            groups_[i] = badge->sceneObject()->AddComponent<Engine::CanvasGroup>();
            badges_[i] = badge;
            L::ShapeGraphic(badge, "Disc", L::Shape::Disc(kBadge), fills[i], {kBadge, kBadge});
            if (i == 1)
                Microphone(badge, L::Palette::ink);
            else
                L::IconGraphic(badge, "Icon", i == 0 ? L::Icon::Camera : L::Icon::Save, kBadgeIcon,
                               L::Palette::ink);
        }
        // Up a little past its size and back: a pop.
        pop_ = Engine::AnimationCurve({{0, 0, 0, 2.2f}, {0.7f, 1.1f, 0, 0}, {1, 1, 0, 0}});
    }
    // The canvas, badges and images are raw pointers into the holder's hierarchy and go with it.
    // Destroying it at once, not at the end of the frame, leaves no off-screen canvas behind for
    // later canvas updates.
    ~Stage() { Engine::Object::DestroyImmediate(holder_); }
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;

    // Works everything out from t alone, so frames can be posed in any order. Negative times count
    // as 0 and later ones wrap: 4 s gives the same picture as 0 s.
    void Pose(float t) {
        t = std::fmod(std::max(t, 0.0f), TutorialClip::kSeconds);
        // Stays 1 until 3.5 s, then falls evenly: 0.5 at 3.75 s, about 0.08 in the last frame at
        // 95 / 24 s.
        const float end = 1 - Clamp01((t - kFadeStart) / (TutorialClip::kSeconds - kFadeStart));
        for (int i = 0; i < 3; ++i) {
            const float since = t - (kFirstBadge + kBadgeStep * float(i));
            // At t = 1.0 the first badge is 0.6 s old and clamps to full size, the second is a
            // third into its pop, and the third, due at 1.4 s, has scale 0.
            const float s = since <= 0 ? 0 : pop_.Evaluate(Clamp01(since / kPop));
            badges_[i]->setLocalScale(Vector3(s, s, 1));
            groups_[i]->setAlpha(end);
        }
        const float lit = t - kLightStart;
        const bool on = lit >= 0 && std::fmod(lit, kBlink) < kBlinkOn;
        Color light = L::Palette::cardTimeUp;
        // The floor of 0.3 hides the loop's seam. The light is in its lit phase when the clip
        // ends, so it fades to 0.3, which is also its unlit alpha in the first frame.
        light.a = (on ? 1.0f : 0.3f) * std::max(end, 0.3f);
        light_->setColor(light);
        // Before the light starts the phase is 1, which makes the ring's alpha 0. At 2.6 s the
        // phase is 0.7: the ring is 1.84 times its size with alpha 0.3 * 0.8 = 0.24.
        const float phase = lit >= 0 ? std::fmod(lit, kPulse) / kPulse : 1;
        const float grow = 1 + phase * 1.2f;
        pulse_->rectTransform()->setLocalScale(Vector3(grow, grow, 1));
        Color ring = L::Palette::snow;
        ring.a = (1 - phase) * 0.8f * end;
        pulse_->setColor(ring);
    }

    void Render(std::span<Engine::Color32> pixels) {
        // Brings the canvas up to date with the last Pose before it is drawn; without it the
        // picture could still show the pose before.
        Engine::Canvas::ForceUpdateCanvases();
        target_.RenderCanvas(*canvas_, L::Palette::night);
        target_.ReadPixels(pixels);
    }

  private:
    Engine::SceneObject* holder_ = nullptr;
    Engine::Canvas* canvas_ = nullptr;
    Engine::RenderTexture target_;
    RectTransform* badges_[3] = {};
    Engine::CanvasGroup* groups_[3] = {};
    Engine::Image* light_ = nullptr;
    Engine::Image* pulse_ = nullptr;
    Engine::AnimationCurve pop_;
};

}  // namespace

std::string TutorialClip::DefaultPath() {
    return (std::filesystem::path(Engine::Application::TemporaryCachePath()) / "Tutorial" /
            ("camera-permissions-" + std::to_string(kVersion) + ".mp4"))
        .string();
}

void TutorialClip::DrawFrame(float t, std::span<Engine::Color32> pixels) {
    Stage stage;
    stage.Pose(t);
    stage.Render(pixels);
}

// Looks only at presence and size, not at the content. An empty file counts as missing, and an
// outdated drawing is told apart by the version in its name alone.
bool TutorialClip::Exists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec) && std::filesystem::file_size(path, ec) > 0;
}

bool TutorialClip::Write(const std::string& path, std::string* error) {
    Writer writer(path);
    while (writer.Step()) {
    }
    if (!writer.succeeded() && error) *error = writer.error();
    return writer.succeeded();
}

// --- Writer ----------------------------------------------------------------

struct TutorialClip::Writer::Work {
    std::filesystem::path part;
    std::unique_ptr<Engine::Mp4Encoder> encoder;
    Stage stage;
    std::vector<Engine::Color32> pixels;
};

TutorialClip::Writer::Writer(std::string path) : path_(std::move(path)) {
    namespace fs = std::filesystem;
    const fs::path file(path_);
    std::error_code ec;
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
    // A folder that already exists is no error. Failing here happens before work_ is made, which
    // is why Fail must cope without it.
    if (ec) {
        Fail("cannot make the folder " + file.parent_path().string() + ": " + ec.message());
        return;
    }
    work_ = std::make_unique<Work>();
    // Beside the final file, named for this process, so two copies of the
    // game never write into one another's file.
    work_->part = file.string() + ".part-" + std::to_string(::getpid()) + ".mp4";
    work_->pixels.resize(std::size_t(kWidth) * std::size_t(kHeight));

    Engine::Mp4EncoderSettings settings;
    settings.inputWidth = kWidth;
    settings.inputHeight = kHeight;
    settings.width = kWidth;
    settings.height = kHeight;
    settings.frameRate = kFrameRate;
    settings.channels = 0;
    settings.videoBitRate = 600000;
    settings.keyframeIntervalSeconds = 1;
    settings.encoderThreads = 1;
    std::string reason;
    work_->encoder = Engine::Mp4Encoder::Open(work_->part.string(), settings, &reason);
    if (!work_->encoder) Fail(reason.empty() ? std::string("the encoder did not open") : reason);
}

TutorialClip::Writer::~Writer() {
    if (state_ == State::Writing) Fail("dropped before the last frame");
}

// Each of the first 96 calls encodes one frame, 0 to 95, and returns true. The 97th finishes and
// moves the file and returns false, so false alone does not mean success.
bool TutorialClip::Writer::Step() {
    if (state_ != State::Writing) return false;
    Work& w = *work_;
    std::string reason;
    if (next_ < kFrames) {
        w.stage.Pose(float(next_) / float(kFrameRate));
        w.stage.Render(w.pixels);
        if (!w.encoder->WriteVideo(reinterpret_cast<const std::uint8_t*>(w.pixels.data()), next_,
                                   &reason)) {
            // Fail frees the work that w refers to, so the function must return without touching w
            // again.
            Fail(reason);
            return false;
        }
        ++next_;
        return true;
    }
    const bool finished = w.encoder->Finish(&reason);
    // The encoder is let go before its file is renamed or removed.
    w.encoder.reset();
    if (!finished) {
        Fail(reason);
        return false;
    }
    std::error_code ec;
    // The temporary file lies in the target's folder, so this is a rename within one file system
    // and not a copy that could stop halfway.
    std::filesystem::rename(w.part, path_, ec);
    if (ec) {
        Fail("cannot move the clip into place: " + ec.message());
        return false;
    }
    work_.reset();
    state_ = State::Succeeded;
    return false;
}

void TutorialClip::Writer::Fail(std::string reason) {
    state_ = State::Failed;
    error_ = std::move(reason);
    if (!work_) return;
    // The encoder goes first, so that it no longer holds the file being removed. An error from the
    // removal is ignored, keeping the first reason in error_.
    work_->encoder.reset();
    std::error_code ec;
    std::filesystem::remove(work_->part, ec);
    work_.reset();
}

}  // namespace Charadix
