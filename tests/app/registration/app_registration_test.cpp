// A program linked as `charadix` is, whose main makes only the registrations
// `charadix` makes and which references nothing else of the libraries: a
// registration that hung on a static initialiser in a file nobody
// references would be missing here.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/registration.h"
#include "engine/core/log.h"
#include "engine/core/type_registry.h"
#include "framework/presentation/popups/popup_interfaces.h"
#include "framework/sound/sfx_utils.h"
#include "game/content/sound/sound_id.h"

namespace {

TEST(AppRegistration, TheGamesSoundIdsHaveTheirNames) {
    using Charadix::SoundID;
    using Tavrix::SFX::SFXUtils;
    EXPECT_EQ(SFXUtils::EnumToString(SoundID::CardCorrect), "Charadix.SoundID/CardCorrect");
    EXPECT_EQ(SFXUtils::EnumToString(SoundID::PremiumPopDown), "Charadix.SoundID/PremiumPopDown");
    EXPECT_EQ(SFXUtils::StringToEnum<SoundID>("Charadix.SoundID/RoundEndBuzzer"),
              SoundID::RoundEndBuzzer);
}

TEST(AppRegistration, EveryEnumerationNamedInDataIsFoundWithItsMembers) {
    struct Case {
        const char* type;
        const char* member;
    };
    const Case cases[] = {
        {"Charadix.SoundID", "TimeLowLoop"},
        {"Tavrix.SFX.SoundID", "NONE"},
        {"Tavrix.SFX.SoundLimitationCondition", "INSTANCE_COUNT"},
        {"Tavrix.SFX.SoundManager+SoundLimitationPolicy", "PLAY_MUTED"},
        {"Tavrix.SFX.SoundToggleButton+Channel", "MUSIC"},
        {"Tavrix.GeneralPlatform", "Standalone"},
    };
    for (const Case& c : cases) {
        const Engine::Type* type = Engine::TypeRegistry::Instance().Find(c.type);
        ASSERT_NE(type, nullptr) << c.type;
        EXPECT_TRUE(type->TryParseEnum(c.member, false).has_value()) << c.type << " " << c.member;
    }
}

TEST(AppRegistration, ClassesLookedUpByNameAreFound) {
    const char* names[] = {
        "Charadix.GameplaySoundList", "Charadix.AssetPackManager", "Tavrix.SFX.SoundManager",
        "Tavrix.SFX.SoundSource",     "Tavrix.SFX.ButtonSounds",   "Tavrix.StateMachine",
        "Tavrix.GameComponents",      "Tavrix.EventDispatcher",    "Tavrix.IEventDispatcher",
        "Tavrix.StatObject",
    };
    for (const char* name : names)
        EXPECT_NE(Engine::TypeRegistry::Instance().Find(name), nullptr) << name;
}

TEST(AppRegistration, PopupTweenProviderClassesAreFoundByName) {
    // What a popup looks its custom tween provider's class name up in.
    const Engine::Type* type =
        Engine::TypeRegistry::Instance().Find("Tavrix.CurveBasedTweenPopupProvider");
    ASSERT_NE(type, nullptr);
    EXPECT_TRUE(type->IsAssignableTo(Engine::TypeOf<Tavrix::IPopupTweenProvider>()));
    EXPECT_NE(Engine::TypeRegistry::Instance().Find("Tavrix.LinearPopupShadowTweenProvider"),
              nullptr);
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    Engine::Debug::SetConsoleEcho(false);
    Charadix::RegisterApplication();
    return RUN_ALL_TESTS();
}
