// Fields and properties by name over the type registry's member tables.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/culture.h"
#include "framework/foundation/diagnostics/reflection_utils.h"

namespace Tavrix {
class Card : public Engine::SystemObject {
  public:
    std::string word = "tree";
};
class Deck : public Engine::SystemObject {
  public:
    int size = 12;
    std::string onUpdate = "refresh";
    std::string button = "play";
    std::shared_ptr<Card> top;  // null until dealt
    double weight = 0.5;
    static inline int decksOpen = 3;

    int Pages() const { return pages_; }
    void SetPages(int pages) {
        if (pages < 0) throw Engine::ArgumentOutOfRangeException("pages");
        pages_ = pages;
    }
    std::shared_ptr<Card> Top() const { return shownTop_; }
    std::string Title() const { return "Deck " + std::to_string(size); }

    std::shared_ptr<Card> shownTop_ = std::make_shared<Card>();
    int secret = 7;  // registered as not public

  private:
    int pages_ = 2;
};
// Inherits every member; adds one of its own.
class ThemedDeck : public Deck {
  public:
    std::string theme = "animals";
};
}  // namespace Tavrix

ENGINE_REGISTER_TYPE(Tavrix::Card, Engine::SystemObject);
ENGINE_REGISTER_TYPE(Tavrix::Deck, Engine::SystemObject)
    .Field("size", &Tavrix::Deck::size)
    .Field("onUpdate", &Tavrix::Deck::onUpdate)
    .Field("button", &Tavrix::Deck::button)
    .Field("top", &Tavrix::Deck::top)
    .Field("weight", &Tavrix::Deck::weight)
    .Field("secret", &Tavrix::Deck::secret, Engine::MemberAccess::NonPublic)
    .StaticField("decksOpen", &Tavrix::Deck::decksOpen)
    .Property("Pages", &Tavrix::Deck::Pages, &Tavrix::Deck::SetPages)
    .Property("top", &Tavrix::Deck::Top)
    .Property("Title", &Tavrix::Deck::Title);
ENGINE_REGISTER_TYPE(Tavrix::ThemedDeck, Tavrix::Deck).Field("theme", &Tavrix::ThemedDeck::theme);

namespace {

using namespace Tavrix;
using Engine::Value;

TEST(ReflectionProperties, GetAndSetByNameOnTheRuntimeClass) {
    ThemedDeck deck;
    Engine::SystemObject* obj = &deck;
    EXPECT_EQ(ReflectionUtils::GetPropertyValue(obj, "Pages").IntegerAsInt64(), 2);
    ReflectionUtils::SetPropertyValue(obj, "Pages", Value(9));
    EXPECT_EQ(deck.Pages(), 9);
    EXPECT_EQ(ReflectionUtils::GetPropertyValue(obj, "Title").AsString(), "Deck 12");
}

TEST(ReflectionProperties, ErrorsOfTheByNameAccess) {
    Deck deck;
    // No such property (a field of the name is no property), or no object.
    EXPECT_THROW(ReflectionUtils::GetPropertyValue(&deck, "Missing"),
                 Engine::NullReferenceException);
    EXPECT_THROW(ReflectionUtils::SetPropertyValue(&deck, "size", Value(1)),
                 Engine::NullReferenceException);
    EXPECT_THROW(ReflectionUtils::GetPropertyValue(nullptr, "Pages"),
                 Engine::NullReferenceException);
    EXPECT_THROW(ReflectionUtils::GetPropertyValue(&deck, "pages"),
                 Engine::NullReferenceException);  // names match case-sensitively
    // A value the property cannot take, and a read-only property.
    EXPECT_THROW(ReflectionUtils::SetPropertyValue(&deck, "Pages", Value("many")),
                 Engine::ArgumentException);
    EXPECT_THROW(ReflectionUtils::SetPropertyValue(&deck, "Title", Value("x")),
                 Engine::ArgumentException);
    // The accessor's own error comes wrapped, with the original inside.
    try {
        ReflectionUtils::SetPropertyValue(&deck, "Pages", Value(-1));
        FAIL() << "no error";
    } catch (const Engine::TargetInvocationException& e) {
        EXPECT_THROW(std::rethrow_exception(e.inner()), Engine::ArgumentOutOfRangeException);
    }
    EXPECT_EQ(deck.Pages(), 2);
}

TEST(ReflectionMemberValues, GetValueReadsFieldThenPropertyThenDefault) {
    ThemedDeck deck;
    Engine::SystemObject* obj = &deck;
    EXPECT_EQ(ReflectionExtensions::GetValue<int>(obj, "size"), 12);   // inherited field
    EXPECT_EQ(ReflectionExtensions::GetValue<int>(obj, "secret"), 7);  // not public
    EXPECT_EQ(ReflectionExtensions::GetValue<int>(obj, "Pages"), 2);   // property
    EXPECT_EQ(ReflectionExtensions::GetValue<std::string>(obj, "theme"), "animals");
    // A member of another type, a missing member, a static field: the default.
    EXPECT_EQ(ReflectionExtensions::GetValue<std::string>(obj, "size"), "");
    EXPECT_EQ(ReflectionExtensions::GetValue<int>(obj, "missing"), 0);
    EXPECT_EQ(ReflectionExtensions::GetValue<int>(obj, "decksOpen"), 0);
    EXPECT_EQ(ReflectionExtensions::GetValue<int>(nullptr, "size"), 0);
    // The field "top" holds null: the property of the same name answers.
    auto top = ReflectionExtensions::GetValue<std::shared_ptr<Card>>(obj, "top");
    EXPECT_EQ(top, deck.shownTop_);
    deck.shownTop_ = nullptr;
    EXPECT_EQ(ReflectionExtensions::GetValue<std::shared_ptr<Card>>(obj, "top"), nullptr);
    deck.top = std::make_shared<Card>();
    EXPECT_EQ(ReflectionExtensions::GetValue<std::shared_ptr<Card>>(obj, "top"), deck.top);
}

TEST(ReflectionMemberValues, SetValueConvertsToTheMemberType) {
    Engine::ScopedCulture culture(Engine::Culture::Invariant());
    ThemedDeck deck;
    Engine::SystemObject* obj = &deck;
    ReflectionExtensions::SetValue(obj, "size", 40);
    EXPECT_EQ(deck.size, 40);
    ReflectionExtensions::SetValue(obj, "size", std::string("25"));  // text to number
    EXPECT_EQ(deck.size, 25);
    ReflectionExtensions::SetValue(obj, "weight", 3);  // integer to floating
    EXPECT_DOUBLE_EQ(deck.weight, 3.0);
    ReflectionExtensions::SetValue(obj, "theme", 5);  // number to text
    EXPECT_EQ(deck.theme, "5");
    ReflectionExtensions::SetValue(obj, "Pages", std::string("6"));  // through the property
    EXPECT_EQ(deck.Pages(), 6);
    auto card = std::make_shared<Card>();
    ReflectionExtensions::SetValue(obj, "top", card);
    EXPECT_EQ(deck.top, card);
    ReflectionExtensions::SetValue(obj, "top", nullptr);
    EXPECT_EQ(deck.top, nullptr);
    // Neither a field nor a property: nothing happens.
    ReflectionExtensions::SetValue(obj, "missing", 1);
    // A value that does not convert stays as it is, and the field refuses it.
    EXPECT_THROW(ReflectionExtensions::SetValue(obj, "size", std::string("12x")),
                 Engine::ArgumentException);
    EXPECT_THROW(ReflectionExtensions::SetValue(obj, "top", std::make_shared<Deck>()),
                 Engine::ArgumentException);
    EXPECT_EQ(deck.size, 25);
}

TEST(ReflectionMemberValues, SetValueReadsTextsInTheCurrentCulture) {
    Engine::ScopedCulture culture(Engine::Culture::CommaDecimal());
    Deck deck;
    ReflectionExtensions::SetValue(&deck, "weight", std::string("2,5"));
    EXPECT_DOUBLE_EQ(deck.weight, 2.5);
}

TEST(ReflectionMemberValues, GetPublicFieldsMatchesThePrefixAnywhere) {
    ThemedDeck deck;
    auto texts = ReflectionExtensions::GetPublicFields<std::string>(&deck, "on");
    // "onUpdate" and "button" both contain "on"; inherited fields first.
    ASSERT_EQ(texts->Count(), 2);
    EXPECT_EQ(texts->Item("onUpdate"), "refresh");
    EXPECT_EQ(texts->Item("button"), "play");

    // Every public field, instance or static, in the registry's order; the
    // non-public one is left out; a value of another type is the default.
    auto all = ReflectionExtensions::GetPublicFields<int>(&deck, "");
    std::vector<std::string> names;
    for (auto e = all->GetEnumerator(); e->MoveNext();) names.push_back(e->Current().Key);
    EXPECT_EQ(names, (std::vector<std::string>{"size", "onUpdate", "button", "top", "weight",
                                               "decksOpen", "theme"}));
    EXPECT_EQ(all->Item("size"), 12);
    EXPECT_EQ(all->Item("theme"), 0);
    EXPECT_EQ(all->Item("decksOpen"), 0);  // read as an instance member: none
}

}  // namespace
