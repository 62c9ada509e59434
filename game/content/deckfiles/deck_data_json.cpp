/*
 * Turns a deck into a JSON object and back through one list of keys per record type. A Fields
 * overload walks a record and hands each key, member and form tag to a visitor: FieldWriter stores
 * the form's output under the key, FieldReader passes the value found there to the same form's
 * Read. Colour sets and languages are records inside the deck, so their forms call Fields again
 * one level down. Reading fills the deck in place, key by key, so a throw part way leaves the
 * fields read before it changed.
 */
#include "game/content/deckfiles/deck_data_json.h"

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "game/content/deckfiles/json_values.h"
#include "game/content/decks/deck_data.h"
#include "game/content/decks/deck_fields.h"

namespace Charadix {

using namespace DeckJson;

namespace {

// Each record's keys are listed once, in file order, so that what is
// written and what is read back cannot drift apart. A form says how one
// kind of field is written and read.

struct AsText {
    template <class F>
    static Json Write(const F& f) {
        return Text(f);
    }
    template <class F>
    static void Read(const Json& v, F& f) {
        ReadTextInto(v, f);
    }
};

struct AsColor {
    template <class F>
    static Json Write(const F& f) {
        return Color(f);
    }
    template <class F>
    static void Read(const Json& v, F& f) {
        ReadColorInto(v, f);
    }
};

struct AsInt {
    static Json Write(int f) { return f; }
    // ReadInt throws for a fraction or a value outside int, so 2.5 or 3000000000 ends the read
    // instead of being cut.
    static void Read(const Json& v, int& f) { f = ReadInt(v); }
};

struct AsBool {
    static Json Write(bool f) { return f; }
    static void Read(const Json& v, bool& f) { f = v.get<bool>(); }
};

struct AsWords {
    static Json Write(const std::vector<std::string>& f) { return f; }
    static void Read(const Json& v, std::vector<std::string>& f) {
        f = v.get<std::vector<std::string>>();
    }
};

struct FieldWriter {
    // A reference, because Fields takes its visitor by value: the copy must still fill the object
    // that WriteFields returns.
    Json& out;
    template <class F, class Form>
    void operator()(const char* key, const F& field, Form) const {
        out[key] = Form::Write(field);
    }
};

struct FieldReader {
    const Json& in;
    template <class F, class Form>
    void operator()(const char* key, F& field, Form) const {
        // An absent key leaves the field as it was. A key that is present with null still reaches
        // the form's Read, where get<bool>, for one, throws.
        IfPresent(in, key, field, [](const Json& v, F& f) { Form::Read(v, f); });
    }
};

// S may be const or not: writing passes a const record and reading a mutable one, so the one list
// serves both directions.
template <class S, class Visit>
void Fields(S& s, Visit visit) requires std::is_same_v<std::remove_const_t<S>, ColorSetData> {
    visit("foregroundColor", s.foregroundColor, AsColor{});
    visit("shadowColor", s.shadowColor, AsColor{});
    visit("shadowBlurRadius", s.shadowBlurRadius, AsInt{});
    visit("strokeColor", s.strokeColor, AsColor{});
    visit("strokeWidth", s.strokeWidth, AsInt{});
}

template <class L, class Visit>
void Fields(L& l, Visit visit) requires std::is_same_v<std::remove_const_t<L>, LocalizedDeckData> {
    visit("useCoverText", l.useCoverText, AsBool{});
    visit("coverOverlayTexturePath", l.coverOverlayTexturePath, AsText{});
    visit("backOverlayTexturePath", l.backOverlayTexturePath, AsText{});
    visit("title", l.title, AsText{});
    visit("titleBack", l.titleBack, AsText{});
    visit("deckDescription", l.deckDescription, AsText{});
    visit("language", l.language, AsText{});
    visit("sampleWords", l.sampleWords, AsWords{});
}

template <class R>
Json WriteFields(const R& record) {
    Json out = Json::object();
    Fields(record, FieldWriter{out});
    return out;
}

// An absent set is written as a default one.
struct AsColorSet {
    template <class F>
    static Json Write(const F& field) {
        using Set = ValueOf<F>;
        const Set* found = Maybe<F>::Get(field);
        return WriteFields(found ? *found : Set{});
    }
    template <class F>
    static void Read(const Json& j, F& field) {
        using Set = ValueOf<F>;
        if (!j.is_object()) Refuse("a text attribute set must be an object", j);
        // Read into a fresh set and stored whole at the end: members the JSON lacks get the set's
        // defaults, not what the field held before, and a throw on a bad member leaves the field
        // untouched.
        Set set;
        Fields(set, FieldReader{j});
        Maybe<F>::Set(field, std::move(set));
    }
};

// Null entries are left out; read languages join those already listed.
struct AsLanguages {
    static Json Write(const std::vector<LocalizedDeckDataPtr>& list) {
        Json languages = Json::array();
        for (const auto& l : list)
            if (l) languages.push_back(WriteFields(*l));
        return languages;
    }
    static void Read(const Json& v, std::vector<LocalizedDeckDataPtr>& list) {
        if (!v.is_array()) Refuse("languages must be an array", v);
        for (const Json& item : v) {
            // A null item is refused too; Write produces none, since it skips null pointers.
            if (!item.is_object()) Refuse("a language must be an object", item);
            auto l = std::make_shared<LocalizedDeckData>();
            Fields(*l, FieldReader{item});
            // Added only after all its keys have read, so a throw leaves no half-read language in
            // the list, though earlier ones stay.
            list.push_back(std::move(l));
        }
    }
};

// The form of each kind of deck field.
AsText FormOf(DeckFieldTable::Text) {
    return {};
}
// The overload is picked by the type of the tag the table passes; the returned form is empty and
// only carries its type to the visitor.
AsInt FormOf(DeckFieldTable::Number) {
    return {};
}
AsColor FormOf(DeckFieldTable::Color) {
    return {};
}
AsBool FormOf(DeckFieldTable::Flag) {
    return {};
}
AsColorSet FormOf(DeckFieldTable::Set) {
    return {};
}
AsWords FormOf(DeckFieldTable::Words) {
    return {};
}
AsLanguages FormOf(DeckFieldTable::Records) {
    return {};
}

// The deck's own keys come from the deck field table.
template <class D, class Visit>
void Fields(D& d, Visit visit) requires std::is_same_v<std::remove_const_t<D>, DeckData> {
    DeckFieldTable::ForEach(
        [&visit](const DeckFieldTable::Info& info, auto& field, auto kind) {
            // A field with no JSON key in the table is skipped both ways: it is not written, and a
            // read leaves it alone.
            if (info.json) visit(info.json, field, FormOf(kind));
        },
        d);
}

}  // namespace

Json DeckDataJson::Write(const DeckData& d) {
    return WriteFields(d);
}

void DeckDataJson::Read(const Json& j, DeckData& d) {
    if (!j.is_object()) Refuse("data.json must hold an object", j);
    Fields(d, FieldReader{j});
}

}  // namespace Charadix
