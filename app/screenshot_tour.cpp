#include "app/screenshot_tour.h"

#include <filesystem>

#include "engine/graphics/scene_renderer.h"
#include "engine/scene/scene.h"
#include "engine/sdl/render_device.h"
#include "engine/system/screen.h"
#include "engine/ui/canvas.h"
#include "framework/presentation/popups/popup_factory.h"
#include "framework/presentation/popups/popup_manager.h"
#include "framework/services/registry/game_components.h"
#include "game/flow/states/single_scene_application_flow.h"
#include "game/flow/views/ui_init_loader.h"
#include "game/menu/controller/ui_main_menu_manager.h"
#include "game/menu/deckbox/ui_deck_icon.h"
#include "game/menu/layout/ui_layout_manager.h"
#include "game/ui/popups/game_popups.h"
#include "game/ui/popups/look_popup.h"

namespace Charadix::App {

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// Frames the menu is given to show once the loading view is gone (its
// pictures arrive from the content server meanwhile), and at most to get
// there.
constexpr int kMenuSettleFrames = 150;
constexpr int kMenuLimitFrames = 60 * 60;
constexpr float kNoPeek = 1e6f;

}  // namespace

ScreenshotTour::ScreenshotTour(std::string folder, Tavrix::GameComponents& registry,
                               SingleSceneApplicationFlow& flow)
    : folder_(std::move(folder)), registry_(registry), flow_(flow) {
    Engine::Screen::SetResolution(kWidth, kHeight);
    Engine::Screen::setPixelsPerPoint(1);
}

ScreenshotTour::~ScreenshotTour() = default;

void ScreenshotTour::Settle(float seconds) {
    for (float t = 0; t < seconds; t += kFrame) Engine::FrameDriver::Step(kFrame);
}

void ScreenshotTour::Take(const std::string& name, int width, int height, float pixelsPerPoint) {
    if (!failure_.empty()) return;
    const bool resized = width != Engine::Screen::width() || height != Engine::Screen::height() ||
                         pixelsPerPoint != Engine::Screen::pixelsPerPoint();
    if (resized) {
        Engine::Screen::SetResolution(width, height);
        Engine::Screen::setPixelsPerPoint(pixelsPerPoint);
        Settle(2 * kFrame);
    }
    if (!device_ || device_->width() != width || device_->height() != height)
        device_ = Engine::RenderDevice::CreateHeadless(width, height);
    if (!device_) {
        failure_ = "the software renderer could not be made";
        return;
    }
    Engine::Canvas::ForceUpdateCanvases();
    device_->ServeCaptures();
    device_->BeginFrame(Engine::SceneRenderer::ClearColor());
    Engine::DrawList list;
    Engine::SceneRenderer::BuildDrawList(list);
    device_->Draw(list);
    const std::string path = (std::filesystem::path(folder_) / (name + ".png")).string();
    if (!device_->SaveScreenshot(path))
        failure_ = "'" + path + "' could not be written";
    else
        written_.push_back(path);
    if (resized) {
        Engine::Screen::SetResolution(kWidth, kHeight);
        Engine::Screen::setPixelsPerPoint(1);
        Settle(2 * kFrame);
    }
}

void ScreenshotTour::TakePopups() {
    auto* factory = registry_.TryGet<Tavrix::PopupFactory>();
    auto* manager = registry_.TryGet<Tavrix::PopupManager>();
    if (!factory || !manager) {
        failure_ = "the scene has no popups";
        return;
    }
    for (const std::string& name : GamePopups::Names())
        for (const char* language : {"en", "ar", "he"}) {
            auto* popup = dynamic_cast<LookPopup*>(factory->Create(name));
            if (!popup) continue;
            popup->language = language;
            popup->Show(manager, nullptr);
            Settle(1.0f);
            Take("popup-" + name + "-" + language);
            popup->Close();
            Settle(1.0f);
        }
}

void ScreenshotTour::TakeDeckDetails() {
    auto* menu = registry_.TryGet<UIMainMenuManager>();
    UIDeckIcon* box = nullptr;
    UILayoutManager* layout = menu ? menu->layoutManager() : nullptr;
    if (layout)
        for (const auto& ref : layout->deckIcons)
            if (UIDeckIcon* b = ref.get(); b && b->isActiveAndEnabled() &&
                                           b->currentState() == UIDeckIcon::State::COVER) {
                box = b;
                break;
            }
    if (!box) {
        failure_ = "the main menu shows no deck box to open";
        return;
    }
    Engine::PointerEventData click;
    box->OnPointerClick(click);
    Settle(1.5f);  // zoomed in and turned over
    if (box->currentState() != UIDeckIcon::State::DETAILS) {
        failure_ = "the deck box did not open";
        return;
    }
    Take("deck-details");
    Take("deck-details-tall", kHeight, kWidth);
}

void ScreenshotTour::Update() {
    if (done_ || !failure_.empty()) {
        done_ = true;
        return;
    }
    const std::string state = flow_.CurrentStateName();
    if (!splashTaken_ && state == "start") {
        splashTaken_ = true;
        Settle(0.5f);
        Take("splash");
    } else if (!noticeTaken_ && state == "firstLaunch") {
        noticeTaken_ = true;
        Settle(1.0f);  // the splash has gone, the notice has come in
        Take("first-launch");
        Take("first-launch-tall", kHeight, kWidth);
        Take("first-launch-hidpi", 2 * kWidth, 2 * kHeight, 2);
    } else if (!loadingTaken_ && state == "loading") {
        loadingTaken_ = true;
        Take("loading");
    } else if (state == "mainMenu") {
        // The menu shows once its sections are ready and the loading view
        // has slid away (it leaves the registry then).
        ++menuFrames_;
        // No idle peek of a deck box: they come at random times, which the
        // pictures must not depend on.
        if (auto* menu = registry_.TryGet<UIMainMenuManager>())
            if (UILayoutManager* layout = menu->layoutManager()) layout->nextPeekTime = kNoPeek;
        if (!menuShownAt_ && !registry_.TryGet<UIInitLoader>()) menuShownAt_ = menuFrames_;
        if (!menuShownAt_) {
            if (menuFrames_ > kMenuLimitFrames) failure_ = "the main menu did not show";
            return;
        }
        if (menuFrames_ - menuShownAt_ < kMenuSettleFrames) return;
        Take("main-menu");
        Take("main-menu-wide", 1920, 1080);
        Take("main-menu-tall", kHeight, kWidth);
        TakePopups();
        TakeDeckDetails();
        done_ = true;
    }
}

}  // namespace Charadix::App
