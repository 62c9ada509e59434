#include "framework/presentation/popups/popup_factory.h"

#include <gtest/gtest.h>

#include "engine/core/errors.h"
#include "engine/resources/resources.h"
#include "engine/system/application.h"
#include "tests/framework/presentation/popups/popup_fixture.h"
#include "tests/support/log_capture.h"

namespace PopupTests {
namespace {

using Tavrix::PopupFactory;

class PopupFactoryTest : public PopupFixture {
  protected:
    void SetUp() override {
        PopupFixture::SetUp();
        Engine::Resources::ResetForTests();
        Engine::Application::SetDebugBuild(true);
        factory = managerObject->AddComponent<PopupFactory>();
        manager->Initialize();
    }
    void TearDown() override {
        Engine::Resources::ResetForTests();
        PopupFixture::TearDown();
    }
    // A popup template; the name tells where a lookup found it.
    Engine::SceneObject* Template(const std::string& name) {
        auto* object = Engine::SceneObject::Create(name);
        object->AddComponent<RecordingPopup>();
        return object;
    }

    PopupFactory* factory = nullptr;
};

TEST_F(PopupFactoryTest, UseBeforeInitialiseAndUnknownNames) {
    try {
        factory->Create("Any");
        FAIL();
    } catch (const Engine::InvalidOperationException& e) {
        EXPECT_EQ(e.message(), "Popup factory is not initialized.");
    }
    factory->Initialize(manager);
    try {
        factory->Create("NoSuchPopup");
        FAIL();
    } catch (const Engine::Exception& e) {
        EXPECT_EQ(e.message(), "Invalid popup name='NoSuchPopup'");
    }
    EXPECT_EQ(factory->GetTemplate("NoSuchPopup"), nullptr);
}

TEST_F(PopupFactoryTest, TemplatePrecedence) {
    Engine::Resources::RegisterPrefab("Popups/FromResources", [](Engine::SceneObject& root) {
        root.AddComponent<RecordingPopup>();
    });
    auto* sceneBoth = Template("SceneBoth");
    auto* sceneEmptyPath = Template("SceneEmptyPath");
    auto* sceneOnly = Template("SceneOnly");
    factory->popupTemplates = {
        {"Both", sceneBoth}, {"EmptyPath", sceneEmptyPath}, {"Only", sceneOnly}};
    factory->dynamicLoadedPopups = {{"Both", "Popups/FromResources"},
                                    {"EmptyPath", "Popups/Unregistered"}};
    factory->Initialize(manager);

    struct Case {
        const char* name;
        std::string templateName;
    } cases[] = {
        {"Both", "FromResources"},        // a resource path hides the scene list's entry
        {"EmptyPath", "SceneEmptyPath"},  // a path that loads nothing falls back to the scene list
        {"Only", "SceneOnly"},
    };
    for (const auto& c : cases) {
        Engine::SceneObject* t = factory->GetTemplate(c.name);
        ASSERT_NE(t, nullptr) << c.name;
        EXPECT_EQ(t->name(), c.templateName) << c.name;
    }

    // A runtime registration hides both lists, until it is taken back.
    auto* runtime = Template("Runtime");
    factory->Register("Both", runtime);
    factory->Register("Only", runtime);
    EXPECT_EQ(factory->GetTemplate("Both"), runtime);
    EXPECT_EQ(factory->GetTemplate("Only"), runtime);
    factory->Unregister("Both");
    factory->Unregister("Absent");
    EXPECT_EQ(factory->GetTemplate("Both")->name(), "FromResources");
    // A destroyed runtime template no longer counts.
    Engine::Object::DestroyImmediate(runtime);
    EXPECT_EQ(factory->GetTemplate("Only"), sceneOnly);
}

TEST_F(PopupFactoryTest, InitialisationLogsBadEntriesAndKeepsTheFirst) {
    TestSupport::LogCapture capture;
    auto* first = Template("First");
    auto* second = Template("Second");
    auto* plain = Engine::SceneObject::Create("Plain");
    factory->popupTemplates = {{"", first}, {"Dup", first}, {"Dup", second}, {"NoPopup", plain}};
    factory->dynamicLoadedPopups = {{"X", ""}, {"Dup", "a"}, {"Dup", "b"}};
    factory->Initialize(manager);
    EXPECT_EQ(factory->GetTemplate("Dup"), first);  // "a" loads nothing
    EXPECT_FALSE(first->activeSelf());              // scene templates are put to sleep
    for (const char* text : {
             "Invalid entry (missing key or value) at index=0 in Popup Factory at list Popup "
             "Templates.",
             "More than one element with key='Dup' in Popup Factory at list Popup Templates.",
             "Invalid entry at index=3 in Popup Factory at list Popup Templates. Template does not "
             "contain Popup component.",
             "Invalid entry (missing key or value) at index=0 in Popup Factory at list Dynamic "
             "Loaded Popups.",
             "More than one element with key='Dup' in Popup Factory at list Dynamic Loaded Popups.",
         })
        EXPECT_TRUE(capture.Contains(Engine::LogType::Error, text)) << text;
    EXPECT_TRUE(
        capture.Contains(Engine::LogType::Warning,
                         "Popup with this same name was defined previously in Popup "
                         "Templates, Dynamic Loaded Popups entry will obscure previous one."));
    EXPECT_EQ(factory->GetTemplate("NoPopup"), plain);  // the entry stays

    // Release builds only keep the message of a template without a popup.
    capture.Clear();
    Engine::Application::SetDebugBuild(false);
    auto* again = managerObject->AddComponent<PopupFactory>();
    again->popupTemplates = factory->popupTemplates;
    again->dynamicLoadedPopups = factory->dynamicLoadedPopups;
    again->Initialize(manager);
    Engine::Application::SetDebugBuild(true);
    EXPECT_EQ(capture.Messages().size(), 1u);
    EXPECT_EQ(capture.Count(Engine::LogType::Error, "Template does not contain Popup component."),
              1u);
}

TEST_F(PopupFactoryTest, CreateClonesAnInactivePopupWithItsIdentifier) {
    auto* t = Template("Tmpl");
    factory->popupTemplates = {{"Message", t}};
    factory->Initialize(manager);
    Popup* popup = factory->Create("Message");
    ASSERT_NE(popup, nullptr);
    EXPECT_NE(popup->sceneObject(), t);
    EXPECT_EQ(popup->identifier(), "Message");
    EXPECT_FALSE(popup->sceneObject()->activeSelf());
    EXPECT_EQ(popup->popupManager(), nullptr);

    Popup* shown = factory->Show("Message", nullptr);
    EXPECT_EQ(shown->popupManager(), manager);
    EXPECT_EQ(manager->CurrentPopup(), shown);
    EXPECT_TRUE(shown->sceneObject()->activeSelf());
}

TEST_F(PopupFactoryTest, CreateRefusesATemplateWithoutPopup) {
    factory->Initialize(manager);
    factory->Register("Plain", Engine::SceneObject::Create("PlainTemplate"));
    try {
        factory->Create("Plain");
        FAIL();
    } catch (const Engine::Exception& e) {
        EXPECT_EQ(e.message(),
                  "Invalid template for popup name name='Plain' - can't get Popup component.");
    }
}

TEST_F(PopupFactoryTest, RegistrationErrors) {
    factory->Initialize(manager);
    auto expectNull = [](auto call, const char* param) {
        try {
            call();
            ADD_FAILURE() << param;
        } catch (const Engine::ArgumentNullException& e) {
            EXPECT_EQ(e.paramName(), param);
        }
    };
    expectNull([&] { factory->Register("", Template("T")); }, "Invalid name.");
    expectNull([&] { factory->Register("N", nullptr); }, "Invalid template.");
    expectNull([&] { factory->Unregister(""); }, "Invalid name.");
    factory->Register("N", Template("T2"));
    EXPECT_THROW(factory->Register("N", Template("T3")), Engine::ArgumentException);
}

TEST_F(PopupFactoryTest, CheckPopupPassesWhilePlaying) {
    factory->Initialize(manager);
    EXPECT_TRUE(factory->CheckPopup("Anything"));
    EXPECT_TRUE(factory->CheckPopup<RecordingPopup>("Anything"));
}

TEST_F(PopupFactoryTest, InitialiseRunsOnce) {
    factory->Initialize(manager);
    factory->popupTemplates = {{"Late", Template("Late")}};
    factory->Initialize(nullptr);
    EXPECT_EQ(factory->popupManager(), manager);
    EXPECT_EQ(factory->GetTemplate("Late"), nullptr);
}

}  // namespace
}  // namespace PopupTests
