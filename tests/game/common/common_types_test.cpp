/*
 * Checks small types shared across the game: fixed answers and default flags, the popup name list,
 * the locale test behind the privacy notice, and the provider that passes components on to a
 * registry. The tests use no fixture and build what they need locally. The exception is the
 * default locale country, which is static state: the test that changes it resets it at its end.
 */
#include <gtest/gtest.h>

#include <iterator>

#include "engine/core/errors.h"
#include "engine/device/device_info.h"
#include "game/common/ccpa_util.h"
#include "game/common/color_wrapper.h"
#include "game/common/components_provider.h"
#include "game/common/engagement_manager.h"
#include "game/common/popup_list.h"
#include "game/common/yes_no_popup.h"

namespace Charadix {
namespace {

TEST(CommonTypesTest, EngagementResourcesAreAlwaysEmpty) {
    // Not even the caller's default comes back: "no answer" reads as empty.
    EXPECT_EQ(EngagementManager::GetResource("abtest", "value", "control"), "");
    EXPECT_EQ(EngagementManager::GetResource("", "", ""), "");
}

TEST(CommonTypesTest, ColorWrapperIsSetOnlyFromAColour) {
    EXPECT_FALSE(ColorWrapper().inited);
    const ColorWrapper red(Engine::Color(1, 0, 0, 1));
    EXPECT_TRUE(red.inited);
    EXPECT_EQ(red.color.r, 1.0f);
    EXPECT_EQ(red.color.a, 1.0f);
}

TEST(CommonTypesTest, PopupNamesInTheListsOrder) {
    const char* const expected[] = {"PushNotificationsPopup",
                                    "PromotionPopup",
                                    "NoInternetPopup",
                                    "AskForReviewPopup",
                                    "ForceUpdatePopup",
                                    "GDPRUpdatePopup",
                                    "GrantPermissionsReminderPopup",
                                    "CloseGamePopup",
                                    "NotEnoughDiskSpacePopup",
                                    "GenericInfoPopup"};
    // This has to be an ASSERT: the loop below indexes the list by the expected count, so a
    // shorter list would be read past its end.
    ASSERT_EQ(PopupList::All.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i)
        EXPECT_STREQ(PopupList::All[i], expected[i]) << i;
    // The named constants are checked apart from the list, by characters rather than by pointer.
    EXPECT_STREQ(PopupList::NoInternetPopup, "NoInternetPopup");
    EXPECT_STREQ(PopupList::ForceUpdatePopup, "ForceUpdatePopup");
    EXPECT_STREQ(PopupList::GDPRUpdatePopup, "GDPRUpdatePopup");
}

TEST(CommonTypesTest, YesNoPopupClosesAfterEitherButtonByDefault) {
    // The local type supplies only onChosen, so both flags checked below hold the values the
    // interface itself gives them.
    struct Popup : IYesNoPopup {
        Engine::CallbackList<bool> chosen;
        Engine::CallbackList<bool>& onChosen() override { return chosen; }
    } popup;
    EXPECT_TRUE(popup.closeOnYes);
    EXPECT_TRUE(popup.closeOnNo);
}

TEST(CommonTypesTest, ThePrivacyNoticeAppliesWhereTheDefaultLocaleIsAmerican) {
    struct Case {
        const char* country;
        bool applies;
    };
    // The match is exact: lower-case "us" and an empty country both count as not American.
    for (const Case c : {Case{"US", true}, Case{"FR", false}, Case{"CA", false}, Case{"us", false},
                         Case{"", false}}) {
        Engine::DeviceInfo::setDefaultLocaleCountry(c.country);
        EXPECT_EQ(CCPAUtil::IsCCPAValid(), c.applies) << "'" << c.country << "'";
    }
    // The country would otherwise carry over into later tests in the same process. EXPECT does not
    // leave the test on failure, so this reset is reached even when a case fails.
    Engine::DeviceInfo::ResetForTests();
}

TEST(CommonTypesTest, TheComponentsProviderForwardsToItsRegistry) {
    auto* provider = Engine::ScriptableObject::CreateInstance<ComponentsProvider>();
    // The manager is built on a registry of its own, so finding it in the other registry below can
    // only come from the provider's Register.
    Tavrix::GameComponents registryOfItsOwn;
    EngagementManager engagement(registryOfItsOwn);
    // Until setComponents has been called there is nothing to forward to, and Register throws.
    EXPECT_THROW(provider->Register(&engagement), Engine::NullReferenceException);
    Tavrix::GameComponents registry;
    provider->setComponents(&registry);
    provider->Register(&engagement);
    EXPECT_EQ(registry.TryGet<EngagementManager>(), &engagement);
    provider->Unregister(&engagement);
    EXPECT_EQ(registry.TryGet<EngagementManager>(), nullptr);
    // This form names the type to register under. It follows the Unregister, so the lookup below
    // cannot be answered by the first registration.
    provider->Register(&engagement, {&Engine::TypeOf<EngagementManager>()});
    EXPECT_EQ(registry.TryGet<EngagementManager>(), &engagement);
    Engine::Object::DestroyImmediate(provider);
}

}  // namespace
}  // namespace Charadix
