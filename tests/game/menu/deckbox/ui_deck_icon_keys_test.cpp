// The open box of a player's deck on the keys: the pencil reached from the
// details, the customisation's title and description edited and its
// buttons pressed with Tab, the arrows, Enter and Esc, and the deck that
// comes out, the same as with the mouse.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/system/input.h"
#include "engine/ui/event_system.h"
#include "game/content/locale/language_util.h"
#include "tests/game/menu/editor/editor_fixture.h"

namespace EditorTests {
namespace {

using namespace Charadix;
using Engine::Input;
using Engine::KeyCode;
using State = UIDeckIcon::State;

class CustomizeKeys : public EditorFixture {
  public:
    CustomDeckDataPtr Counted(std::vector<std::string> words, const std::string& id = "BuildYourOwn.1") {
        CustomDeckDataPtr deck = CustomDeck(std::move(words), id);
        deck->onDataUpdated = CustomDeckData::UpdatedCallback::Keyed(this, 1, [this](CustomDeckData&) { ++saves; });
        return deck;
    }
    void Key(KeyCode key, KeyCode held = KeyCode::None) {
        if (held != KeyCode::None) Input::PressKey(held);
        Input::TapKey(key);
        Frame();
        if (held != KeyCode::None) Input::ReleaseKey(held);
        Run(0.4f);
    }
    void Type(const std::string& text) {
        Input::TypeText(text);
        Frame();
    }
    // What the mouse does: a click on a control, and one beside every control.
    void Click(Engine::Selectable* control) {
        ASSERT_NE(control, nullptr);
        Engine::PointerEventData e;
        e.button = Engine::PointerEventData::InputButton::Left;
        Engine::ExecuteEvents::Execute<Engine::IPointerClickHandler>(control->sceneObject(), e,
                                                                     &Engine::IPointerClickHandler::OnPointerClick);
        Frame();
        Run(0.4f);
    }
    void ClickAside() {
        Engine::EventSystem::current()->SetSelectedGameObject(nullptr);
        Frame();
    }
    static Engine::Button* Pencil(UIDeckIcon* box) { return box->customizeButton->GetComponent<Engine::Button>(); }
    static Engine::Button* Play(UIDeckIcon* box) { return box->playButton->GetComponent<Engine::Button>(); }

    // The box opened, and its words' editor opened from the pencil with the keys alone.
    UIDeckIcon* OpenEditorWithKeys(const CustomDeckDataPtr& deck) {
        UIDeckIcon* box = Box(deck);
        Open(box);
        Key(KeyCode::UpArrow);
        Key(KeyCode::Return);
        Key(KeyCode::Tab);
        Key(KeyCode::Tab);
        EXPECT_EQ(box->keyFocus(), box->customizeCardsButton.get());
        Key(KeyCode::Return);
        Settle();
        return box;
    }


    int saves = 0;
};

// The deck a customisation leaves, whichever way it was made.
struct Outcome {
    std::optional<std::string> title;
    std::string description;
    State state = State::COVER;
    int saves = 0;
    bool operator==(const Outcome&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Outcome& o) {
    return os << "title " << (o.title ? "\"" + *o.title + "\"" : "none") << ", description \"" << o.description
              << "\", state " << int(o.state) << ", saves " << o.saves;
}

// Stands for the localized text the fields show for what was never written.
const char* const kUndefined = "<undefined>";

struct EditCase {
    const char* name;
    std::optional<std::string> title;  // typed into the title, none: left alone
    KeyCode endTitle;                   // the key that ends the title's edit (Escape gives it up)
    std::optional<std::string> description;
    std::optional<std::string> expectedTitle;
    std::string expectedDescription;
};

const EditCase kEdits[] = {
    {"a title ended with Return", "Our trip", KeyCode::Return, std::nullopt, "Our trip", ""},
    {"a title ended with Tab, then a description", "Beach", KeyCode::Tab, "Sand, sun and sea", "Beach",
     "Sand, sun and sea"},
    {"a description alone", std::nullopt, KeyCode::Return, "Words for the beach", std::nullopt,
     "Words for the beach"},
    {"a title given up with Esc", "Nope", KeyCode::Escape, std::nullopt, kUndefined, ""},
};

TEST_F(CustomizeKeys, TitleAndDescriptionComeOutAsWithTheMouse) {
    const std::string undefined = LanguageUtil::GetLocalizedString(LanguageUtil::UNDEFINED);
    for (const EditCase& c : kEdits) {
        SCOPED_TRACE(c.name);
        Outcome byKeys, byMouse;
        {
            saves = 0;
            CustomDeckDataPtr deck = Counted({"Kite"});
            UIDeckIcon* box = Box(deck);
            Open(box);
            Key(KeyCode::UpArrow);  // from the play button up to the pencil
            ASSERT_EQ(box->keyFocus(), Pencil(box));
            Key(KeyCode::Return);
            ASSERT_EQ(box->currentState(), State::CUSTOMIZE_DETAILS);
            ASSERT_EQ(box->keyFocus(), box->titleInputField.get());
            bool onDescription = false;
            if (c.title) {
                Key(KeyCode::Return);
                ASSERT_TRUE(box->titleInputField->isFocused());
                Type(*c.title);
                Key(c.endTitle);
                EXPECT_FALSE(box->titleInputField->isFocused());
                onDescription = c.endTitle == KeyCode::Tab;
            }
            if (c.description) {
                if (!onDescription) Key(KeyCode::Tab);
                ASSERT_EQ(box->keyFocus(), box->descriptionInputField.get());
                Key(KeyCode::Space);
                ASSERT_TRUE(box->descriptionInputField->isFocused());
                Type(*c.description);
                Key(KeyCode::Return);
                EXPECT_FALSE(box->descriptionInputField->isFocused());
            }
            Key(KeyCode::Escape);  // the done button
            Settle();
            byKeys = {deck->customTitle(), deck->customDescription().value_or(""), box->currentState(), saves};
            PutAway(box);
        }
        {
            saves = 0;
            CustomDeckDataPtr deck = Counted({"Kite"}, "BuildYourOwn.2");
            UIDeckIcon* box = Box(deck);
            Open(box);
            Click(Pencil(box));
            Settle();
            if (c.title) {
                Click(box->titleInputField.get());
                Type(*c.title);
                if (c.endTitle == KeyCode::Escape)
                    Key(KeyCode::Escape);
                else
                    ClickAside();
            }
            if (c.description) {
                Click(box->descriptionInputField.get());
                Type(*c.description);
                ClickAside();
            }
            Click(box->customizeDoneButton.get());
            Settle();
            byMouse = {deck->customTitle(), deck->customDescription().value_or(""), box->currentState(), saves};
            PutAway(box);
        }
        Outcome expected{c.expectedTitle && *c.expectedTitle == kUndefined ? undefined : c.expectedTitle,
                         c.expectedDescription, State::DETAILS, 1};
        EXPECT_EQ(byKeys, expected);
        EXPECT_EQ(byMouse, expected);
    }
}

TEST_F(CustomizeKeys, TabAndTheArrowsWalkThePanel) {
    UIDeckIcon* box = Box(CustomDeck({}));
    Open(box);
    // Without a word the deck cannot be played: the pencil has the focus.
    EXPECT_EQ(box->keyFocus(), nullptr);
    Key(KeyCode::Return);
    ASSERT_EQ(box->currentState(), State::CUSTOMIZE_DETAILS);
    Engine::Selectable* title = box->titleInputField.get();
    Engine::Selectable* description = box->descriptionInputField.get();
    Engine::Selectable* words = box->customizeCardsButton.get();
    Engine::Selectable* cover = box->customizeCoverButton.get();
    Engine::Selectable* done = box->customizeDoneButton.get();
    const struct {
        KeyCode key;
        KeyCode held;
        Engine::Selectable* focus;
    } steps[] = {
        {KeyCode::Tab, KeyCode::None, description},       {KeyCode::Tab, KeyCode::None, words},
        {KeyCode::Tab, KeyCode::None, cover},             {KeyCode::Tab, KeyCode::None, done},
        {KeyCode::Tab, KeyCode::None, title},             {KeyCode::Tab, KeyCode::LeftShift, done},
        {KeyCode::LeftArrow, KeyCode::None, cover},       {KeyCode::LeftArrow, KeyCode::None, words},
        {KeyCode::LeftArrow, KeyCode::None, words},       {KeyCode::UpArrow, KeyCode::None, description},
        {KeyCode::UpArrow, KeyCode::None, title},         {KeyCode::UpArrow, KeyCode::None, title},
        {KeyCode::DownArrow, KeyCode::None, description}, {KeyCode::DownArrow, KeyCode::None, cover},
        {KeyCode::RightArrow, KeyCode::None, done},
    };
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(i);
        Key(steps[i].key, steps[i].held);
        EXPECT_EQ(box->keyFocus(), steps[i].focus);
    }
    // A focused button shows its own ring; a focused field the one around it.
    EXPECT_EQ(Engine::EventSystem::current()->currentSelectedGameObject(), done->sceneObject());
    Key(KeyCode::UpArrow);
    EXPECT_EQ(box->keyFocus(), description);
    EXPECT_EQ(Engine::EventSystem::current()->currentSelectedGameObject(), nullptr);
    // The mouse takes the focus away until the next key.
    Input::PressMouseButton(0);
    Frame();
    Input::ReleaseMouseButton(0);
    Frame();
    EXPECT_EQ(box->keyFocus(), nullptr);
    Key(KeyCode::DownArrow);
    EXPECT_EQ(box->keyFocus(), cover);
}

TEST_F(CustomizeKeys, TheWordsAndCoverButtonsAndTheKeysAfterThem) {
    CustomDeckDataPtr deck = CustomDeck({"Kite", "Rain"});
    UIDeckIcon* box = OpenEditorWithKeys(deck);
    EXPECT_EQ(events.Count(DeckEvent::START_CUSTOM_DECK_BUILD_CARDS), 1);
    ASSERT_TRUE(editor->isOpen());
    // The editor's keys are not the panel's: Return opens its input card.
    Key(KeyCode::Return);
    EXPECT_TRUE(editor->newCustomCard->isShown());
    EXPECT_EQ(events.Count(DeckEvent::START_CUSTOM_DECK_BUILD_CARDS), 1);
    // Esc closes the editor, and only the editor.
    CloseWithBackKey();
    EXPECT_FALSE(editor->isOpen());
    EXPECT_EQ(box->currentState(), State::CUSTOMIZE_DETAILS);
    EXPECT_EQ(box->keyFocus(), box->customizeCardsButton.get());
    Key(KeyCode::RightArrow);
    EXPECT_EQ(box->keyFocus(), box->customizeCoverButton.get());
    Key(KeyCode::Return);
    EXPECT_EQ(events.Count(DeckEvent::START_COVER_CUSTOMIZATION), 1);
}

// A deck made from nothing with the keys alone, then played with Enter: the
// play button takes the focus back once the deck has its first word.
TEST_F(CustomizeKeys, AWordlessDeckGivenAWordPlaysOnEnter) {
    CustomDeckDataPtr deck = CustomDeck({});
    UIDeckIcon* box = Box(deck);
    Open(box);
    Key(KeyCode::Return);  // the pencil
    Key(KeyCode::Tab);
    Key(KeyCode::Tab);
    Key(KeyCode::Return);  // the words button
    Settle();
    ASSERT_TRUE(editor->isOpen());
    TypeWord("Kite");
    SubmitWithReturn();
    CloseWithBackKey();
    ASSERT_EQ(box->currentState(), State::CUSTOMIZE_DETAILS);
    Key(KeyCode::Escape);  // done
    Settle();
    ASSERT_EQ(box->currentState(), State::DETAILS);
    EXPECT_EQ(deck->customDeckSerializedData.cards.size(), 1u);
    EXPECT_TRUE(Play(box)->IsInteractable());
    Key(KeyCode::Return);
    EXPECT_EQ(events.Count(DeckEvent::PLAY_DECK), 1);
}

}  // namespace
}  // namespace EditorTests
