// The promotion popup against the loopback content server: the image
// addresses (the message name as one escaped path segment), which images
// load for how many buttons, a failed image, the pictures placed, the
// buttons' order of reports and callbacks, the show and hide through its
// own provider with their sounds, the template without a message, the keys,
// and the images dropped from the cache when it goes.

#include <string>
#include <vector>

#include "engine/core/type_registry.h"
#include "framework/presentation/tweens/ui_tweens.h"
#include "game/content/assets/asset_downloading_manager.h"
#include "game/content/remote/game_statics.h"
#include "game/ui/popups/promotion_popup_tween_provider.h"
#include "tests/game/ui/popups/promotion_fixture.h"

namespace PromotionTests {
namespace {

using Charadix::GameStatics;
using Charadix::PromotionPopup;

// These tests take a promotion popup through its life: a message names the campaign folder, the
// images load from the local server, the popup shows through its tweens, and a press is reported
// to the engagement service and passed to the owner's callback. The first button of the message's
// first format belongs to the background, the second to OK and the third to cancel, and most
// checks rest on that order. Loading has to end before the popup is shown, and showing has to end
// before a button is pressed. The image cache is shared by all popups, so each message gets a name
// of its own.
class Promotion : public PromotionFixture {};

TEST_F(Promotion, ImageAddressesLieUnderTheCampaignFolderWithTheNameAsOneSegment) {
    struct Case {
        std::string name;
        std::string segment;
    };
    // A slash in the name is escaped, so the name cannot add folders to the path. Dots may then
    // stay as they are, except in a name that is only "." or "..", which would be read as a step
    // in the path and is escaped whole. The percent sign is escaped as well: "50% off?" becomes
    // "50%25%20off%3F".
    const Case cases[] = {
        {"spring-sale", "spring-sale"},
        {"Summer Sale", "Summer%20Sale"},
        {"a/../../secrets", "a%2F..%2F..%2Fsecrets"},
        {"..", "%2E%2E"},
        {".", "%2E"},
        {"50% off?", "50%25%20off%3F"},
        {"", ""},
    };
    PromotionPopup* popup = Create();
    EXPECT_EQ(popup->env, "appstore/android");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The name is set directly and not through Init, so no image is requested; the addresses
        // follow from the folder and the name alone.
        popup->popupName = c.name;
        const std::string folder =
            GameStatics::BASE_URL() + "charadix-beckon-assets/appstore/android/" + c.segment;
        EXPECT_EQ(popup->BackgroundAddress(), folder + "/bg.png");
        EXPECT_EQ(popup->OkAddress(), folder + "/ok.png");
        EXPECT_EQ(popup->CancelAddress(), folder + "/cancel.png");
    }
    popup->popupName = "x";
    // The addresses have been read many times by now, so a remembered one would still show the old
    // folder here.
    popup->env = "appstore/other";
    EXPECT_EQ(popup->OkAddress(), GameStatics::PROMO_POPUP_ASSETS_URL() + "appstore/other/x/ok.png")
        << "built on every use";
}

TEST_F(Promotion, TheFirstFormatsButtonsDecideWhichImagesLoadAndWhichButtonsShow) {
    struct Case {
        const char* what;
        std::vector<std::string> buttons;  // none at all: a message without formats
        bool noFormats;
        bool ok, cancel;
    };
    // With one button only the background loads, the second button adds OK and the third adds
    // cancel. A fourth has no image and changes nothing. A message without formats says nothing
    // about its buttons, so all three images load and both buttons show.
    const Case cases[] = {
        {"one button", {""}, false, false, false},
        {"two buttons", {"", ""}, false, true, false},
        {"three buttons", {"", "", ""}, false, true, true},
        {"four buttons", {"", "", "", ""}, false, true, true},
        {"no formats", {}, true, true, true},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new name for each case keeps its request counts apart and makes sure no image comes
        // from the cache of an earlier case.
        const std::string name = "count" + std::to_string(n++);
        ServeImages(name);
        // Message() returns a pointer to const, but the object behind it was not created const, so
        // taking the const away to clear the formats is well defined.
        auto message = std::const_pointer_cast<EngagementMessage>(Message(name, c.buttons));
        if (c.noFormats) message->formats.clear();
        PromotionPopup* popup = Create();
        int loaded = 0;
        // Attached before Init, because Init starts the loading that this handler reports.
        popup->onAssetsLoaded = PromotionPopup::Handler([&loaded](PromotionPopup*) { ++loaded; });
        popup->Init(message);
        ASSERT_TRUE(Loaded(popup));
        // Once for the whole popup, not once for each image.
        EXPECT_EQ(loaded, 1);
        EXPECT_TRUE(popup->IsReady());
        EXPECT_EQ(popup->popupName, name);
        const std::string folder = "charadix-beckon-assets/appstore/android/" + name + "/";
        EXPECT_EQ(Gets(folder + "bg.png"), 1u);
        // Zero requests, not just a hidden button: an image that is not needed must not be asked
        // for at all.
        EXPECT_EQ(Gets(folder + "ok.png"), c.ok ? 1u : 0u);
        EXPECT_EQ(Gets(folder + "cancel.png"), c.cancel ? 1u : 0u);
        EXPECT_EQ(popup->okButton->sceneObject()->activeSelf(), c.ok);
        EXPECT_EQ(popup->cancelButton->sceneObject()->activeSelf(), c.cancel);
    }
}

TEST_F(Promotion, AFailedImageLeavesThePopupNotReadyButStillReportsTheEndOfLoading) {
    ServeImages("half", {"bg.png", "ok.png"});  // no cancel.png
    PromotionPopup* popup = Create();
    int loaded = 0;
    popup->onAssetsLoaded = PromotionPopup::Handler([&loaded](PromotionPopup*) { ++loaded; });
    popup->Init(Message("half", {"", "", ""}));
    ASSERT_TRUE(Loaded(popup));
    // The handler runs after a failure too, so an owner waiting for it is not left hanging.
    EXPECT_EQ(loaded, 1);
    EXPECT_TRUE(popup->areAssetsMissing);
    // Loaded() has just seen the isReady field turn true, while this method says no: the loading
    // is over, but the popup lacks an image.
    EXPECT_FALSE(popup->IsReady());
    // The images that came are in place; the missing one changed nothing.
    EXPECT_FALSE(popup->okPlaceholder->activeSelf());
    EXPECT_TRUE(popup->cancelPlaceholder->activeSelf());
}

TEST_F(Promotion, ThePicturesTakeTheirSizesAndTheButtonsWaitBelowToRise) {
    ServeImages("sized");
    PromotionPopup* popup = Create();
    popup->Init(Message("sized", {"", "", ""}));
    ASSERT_TRUE(Loaded(popup));
    // The size comes from the popup's constant and not from the served picture, which is much
    // smaller; preserving the aspect keeps the picture's proportions inside it.
    EXPECT_EQ(popup->background->rectTransform()->sizeDelta(), PromotionPopup::BG_SIZE);
    EXPECT_TRUE(popup->background->preserveAspect());
    EXPECT_NE(popup->background->sprite(), nullptr);
    EXPECT_FALSE(popup->backgroundPlaceholder->activeSelf());
    for (Engine::Button* button : {popup->okButton.get(), popup->cancelButton.get()}) {
        auto* rect = button->sceneObject()->GetComponent<Engine::RectTransform>();
        EXPECT_EQ(rect->sizeDelta(), PromotionPopup::BUTTON_SIZE);
        // One button height below its anchor, which is also where the rising tween has to start,
        // or the button would jump when the tween begins.
        EXPECT_FLOAT_EQ(rect->anchoredPosition().y, -PromotionPopup::BUTTON_SIZE.y);
        auto* rise = button->sceneObject()->GetComponent<Tavrix::TweenAnchoredPosition>();
        EXPECT_FLOAT_EQ(rise->startPosition.y, -PromotionPopup::BUTTON_SIZE.y);
        EXPECT_FLOAT_EQ(rise->startPosition.x, rect->anchoredPosition().x) << "x unchanged";
        EXPECT_GT(rise->endPosition.y, 0) << "risen into place";
    }
}

// Notes what the popup tells the service into a list it shares with the callbacks.
class OrderService : public Engine::Telemetry::IEngagementService {
  public:
    // Keeps a reference, so the list must live as long as the service can still be called.
    explicit OrderService(std::vector<std::string>& order) : order_(order) {}
    void SetListener(std::shared_ptr<Engine::Telemetry::IEngagementListener>) override {}
    std::shared_ptr<Engine::Telemetry::IEngagementListener> listener() const override { return nullptr; }
    // Left out of the list on purpose of the comparison: only presses, dismissals and callbacks
    // are put in order.
    void ReportFormatShown(const EngagementMessage&, const Engine::Telemetry::EngagementFormat&) override {}
    void ReportButtonPressed(const EngagementMessage&, const EngagementButton& b) override {
        order_.push_back("pressed " + b.name);
    }
    void ReportCampaignDismissed(const EngagementMessage& m) override {
        order_.push_back("dismissed " + m.campaign.id);
    }

  private:
    std::vector<std::string>& order_;
};

TEST_F(Promotion, ADismissButtonReportsFirstAndAnActionButtonCallsBackFirst) {
    struct Case {
        const char* what;
        std::string action;
        std::vector<std::string> expected;
    };
    // Both kinds report the press first. A dismiss button then reports the dismissal before it
    // calls back, while an action button calls back with its action text, unchanged, before the
    // dismissal is reported.
    const Case cases[] = {
        {"dismiss", "", {"pressed button0", "dismissed campaign-dismiss", "onDismissed"}},
        {"action",
         "charadix://action/open-deck/.Animals",
         {"pressed button0", "onChosen charadix://action/open-deck/.Animals", "dismissed campaign-action"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> order;
        // Installed before the popup gets its message, with a list made for this round alone.
        Engine::Telemetry::Engagement::SetService(std::make_shared<OrderService>(order));
        ServeImages(c.what);
        PromotionPopup* popup = Create();
        popup->onChosen = PromotionPopup::Chosen(
            [&](PromotionPopup*, const std::string& action) { order.push_back("onChosen " + action); });
        popup->onDismissed = PromotionPopup::Handler([&](PromotionPopup*) { order.push_back("onDismissed"); });
        popup->Init(Message(c.what, {c.action, "", ""}));
        ASSERT_TRUE(Loaded(popup));
        popup->Show(manager, nullptr);
        Settle();
        ASSERT_EQ(popup->popupState(), Tavrix::PopupState::Showed);
        // A click on the background presses the message's first button, so the action of "button0"
        // decides which of the two orders is followed.
        popup->OnBackgroundClicked();
        // Compared before any further frame: reports and callbacks all happen within the click and
        // do not wait for the popup to move away.
        EXPECT_EQ(order, c.expected);
        Settle();
        EXPECT_EQ(manager->CurrentPopup(), nullptr) << "closed after either";
    }
    // The last OrderService refers to a list that ended with its round, so it is replaced before
    // anything else can report.
    Engine::Telemetry::Engagement::SetService(engagement);
}

TEST_F(Promotion, OkAndCancelReportTheirOwnButtonsAndClose) {
    // The number is the position of the button in the message: 1 is OK and 2 is cancel.
    for (int which : {1, 2}) {
        SCOPED_TRACE(which);
        // A new recorder for each round, so that the first report in it belongs to this round's
        // press.
        engagement = std::make_shared<Engine::Telemetry::RecordingEngagementService>();
        Engine::Telemetry::Engagement::SetService(engagement);
        const std::string name = "pair" + std::to_string(which);
        ServeImages(name);
        PromotionPopup* popup = Create();
        std::string chosen;
        popup->onChosen = PromotionPopup::Chosen([&](PromotionPopup*, const std::string& a) { chosen = a; });
        popup->Init(Message(name, {"https://one.example", "https://two.example", "https://three.example"}));
        ASSERT_TRUE(Loaded(popup));
        popup->Show(manager, nullptr);
        Settle();
        if (which == 1)
            popup->OnOk();
        else
            popup->OnCancel();
        EXPECT_EQ(chosen, which == 1 ? "https://two.example" : "https://three.example");
        // Fatal, because taking the front of an empty list is undefined.
        ASSERT_FALSE(engagement->Reports().empty());
        EXPECT_EQ(engagement->Reports().front().subject, "button" + std::to_string(which));
        Settle();
        EXPECT_EQ(manager->CurrentPopup(), nullptr);
    }
}

TEST_F(Promotion, ItShowsThroughItsOwnChainOfTweensWithItsSounds) {
    ServeImages("show");
    PromotionPopup* popup = Create();
    EXPECT_EQ(popup->customTweenProviderClassName, PromotionPopup::TweenProviderClassName);
    // The popup names its provider by class name only, so the name must be known to the type
    // registry for an object to be made from it.
    ASSERT_NE(Engine::TypeRegistry::Instance().Find(PromotionPopup::TweenProviderClassName), nullptr);
    popup->Init(Message("show", {"", "", ""}));
    ASSERT_TRUE(Loaded(popup));
    popup->Show(manager, nullptr);
    // No frame has run yet, so the sound has to start within Show itself.
    EXPECT_TRUE(Played(Charadix::SoundID::PremiumPopUp));
    Frame();
    EXPECT_TRUE(popup->showMoveTween->isPlaying());
    EXPECT_FALSE(popup->showButtonsTween->isPlaying());
    EXPECT_EQ(popup->popupState(), Tavrix::PopupState::Showing);
    // The move, then the pop, then the buttons: the popup is shown when they are up.
    bool sawScale = false, sawButtons = false;
    // The limit of 120 frames turns a popup that never finishes showing into a failed assertion
    // after the loop instead of an endless run.
    for (int i = 0; i < 120 && popup->popupState() != Tavrix::PopupState::Showed; ++i) {
        sawScale |= popup->showScaleTween->isPlaying();
        sawButtons |= popup->showButtonsTween->isPlaying();
        // The pop may start only when the move is over; a frame with both playing would mean the
        // chain overlaps.
        EXPECT_FALSE(popup->showScaleTween->isPlaying() && popup->showMoveTween->isPlaying());
        Frame();
    }
    EXPECT_TRUE(sawScale);
    EXPECT_TRUE(sawButtons);
    ASSERT_EQ(popup->popupState(), Tavrix::PopupState::Showed);
    // The buttons started below their anchor, at a negative y, so a positive one shows that they
    // have risen.
    EXPECT_GT(popup->okButton->sceneObject()->GetComponent<Engine::RectTransform>()->anchoredPosition().y, 0);

    // Clears the record of the opening, so that what is found below was started by the closing.
    ForgetSounds();
    popup->Close();
    Frame();
    EXPECT_TRUE(Played(Charadix::SoundID::PremiumPopDown));
    EXPECT_TRUE(popup->hideMoveTween->isPlaying());
    Settle();
    EXPECT_EQ(manager->CurrentPopup(), nullptr);
}

TEST_F(Promotion, WithoutAMessageTheFlyerDoesNothingAndTheButtonsOnlyClose) {
    PromotionPopup* popup = Create();
    popup->Show(manager, nullptr);
    Settle();
    ASSERT_EQ(popup->popupState(), Tavrix::PopupState::Showed);
    EXPECT_TRUE(popup->backgroundPlaceholder->activeSelf()) << "the template shows";
    popup->OnBackgroundClicked();
    // One frame gives a wrongly started hide the time to show in the popup's state.
    Frame();
    EXPECT_EQ(popup->popupState(), Tavrix::PopupState::Showed);
    EXPECT_TRUE(engagement->Reports().empty());
    // Without a message there is no button to report, so OK closes the popup and leaves the
    // service's list empty.
    popup->OnOk();
    Settle();
    EXPECT_EQ(manager->CurrentPopup(), nullptr);
    EXPECT_TRUE(engagement->Reports().empty());
}

TEST_F(Promotion, EnterPressesOkAndTheArrowsMoveTheFocus) {
    ServeImages("keys");
    PromotionPopup* popup = Create();
    std::string chosen;
    popup->onChosen = PromotionPopup::Chosen([&](PromotionPopup*, const std::string& a) { chosen = a; });
    popup->Init(Message("keys", {"https://flyer.example", "https://ok.example", ""}));
    ASSERT_TRUE(Loaded(popup));
    popup->Show(manager, nullptr);
    Settle();
    // The tap is only noted here; the popup reacts to it in the next frame.
    Engine::Input::TapKey(Engine::KeyCode::RightArrow);
    Frame();
    EXPECT_EQ(popup->FocusedButton(), 1) << "the first key shows the focus on OK";
    EXPECT_TRUE(popup->focusRings[1]->enabled());
    Engine::Input::TapKey(Engine::KeyCode::LeftArrow);
    Frame();
    EXPECT_EQ(popup->FocusedButton(), 0) << "the flyer lies left of OK";
    // Return presses the button with the focus. That is the flyer at index 0 by now, so its
    // address is chosen and not the one of OK.
    Engine::Input::TapKey(Engine::KeyCode::Return);
    Frame();
    EXPECT_EQ(chosen, "https://flyer.example");
}

TEST_F(Promotion, DestroyingThePopupDropsItsImagesFromTheCache) {
    ServeImages("gone");
    PromotionPopup* popup = Create();
    popup->Init(Message("gone", {"", "", ""}));
    ASSERT_TRUE(Loaded(popup));
    auto& cache = Charadix::AssetDownloadingManager::instance();
    // Copied out first, because the popup cannot be asked for its addresses once it is destroyed.
    const std::vector<std::string> urls = {popup->BackgroundAddress(), popup->OkAddress(), popup->CancelAddress()};
    for (const auto& url : urls) EXPECT_EQ(cache.textureCache().count(url), 1u) << url;
    popup->Show(manager, nullptr);
    Settle();
    // No frame runs before the next check, so the images must leave the cache as part of the
    // destruction itself.
    Engine::Object::DestroyImmediate(popup->sceneObject());
    for (const auto& url : urls) EXPECT_EQ(cache.textureCache().count(url), 0u) << url;

    // One its owner drops before showing it goes the same way.
    ServeImages("dropped");
    PromotionPopup* dropped = Create();
    dropped->Init(Message("dropped", {"", "", ""}));
    ASSERT_TRUE(Loaded(dropped));
    const std::string bg = dropped->BackgroundAddress();
    EXPECT_EQ(cache.textureCache().count(bg), 1u);
    // The reference turns false when its object is destroyed, which the plain popup pointer could
    // not tell.
    Engine::Ref<Engine::SceneObject> object(dropped->sceneObject());
    dropped->Discard();
    // The object need not be gone when Discard returns, only after the next frame.
    Frame();
    EXPECT_FALSE(object);
    EXPECT_EQ(cache.textureCache().count(bg), 0u);

    // One that never loaded anything goes quietly too (the default folder, an empty name).
    PromotionPopup* idle = Create();
    EXPECT_NO_THROW(idle->Discard());
}

}  // namespace
}  // namespace PromotionTests
