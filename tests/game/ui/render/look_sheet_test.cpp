// The look sheets: the palette, the type scale in Latin, Arabic and Hebrew,
// every shape and icon at 1x and 2x, the round's card in each state and the
// controls (buttons in their states, pills, a results sheet, popups), each
// rendered headless and kept as a reference image.

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/scene_object.h"
#include "engine/ui/event_system.h"
#include "game/ui/look/build.h"
#include "game/ui/look/fonts.h"
#include "tests/game/ui/render/sheet_support.h"

namespace Charadix::Look {
namespace {

using Engine::Color;
using Engine::Image;
using Engine::RectTransform;
using Engine::Vector2;

// Gives "#RRGGBB" for an opaque colour and "#RRGGBBAA" for a translucent one. The longest text is
// nine characters and the terminator, which the 16 byte buffer holds.
std::string HexText(Color c) {
    Engine::Color32 q(c);
    char buffer[16];
    // Alpha is tested after the conversion to bytes, so the text follows the stored 8 bit value:
    // an alpha that converts to 255 prints without its last two digits.
    if (q.a == 255)
        std::snprintf(buffer, sizeof buffer, "#%02X%02X%02X", q.r, q.g, q.b);
    else
        std::snprintf(buffer, sizeof buffer, "#%02X%02X%02X%02X", q.r, q.g, q.b, q.a);
    return buffer;
}

// The fixture the sheets share. A test opens a canvas with StartCanvas, places nodes by their top
// left corner through these helpers while it keeps its own running x and y, then renders the frame
// and compares it.
class LookSheets : public LookSheet::SheetFixture {
  protected:
    void SetUp() override {
        SheetFixture::SetUp();
        // The shape textures are cleared for each test, so a sheet doesn't depend on what an
        // earlier test drew. The last test also relies on this when it calls SetUp a second time
        // between its two renders.
        ShapeTextures::Clear();
    }

    // A text whose top left corner is at (x, y).
    LookText* Caption(const std::string& text, float x, float y, float width,
                      TypeRole role = TypeRole::Caption, Color color = Palette::snowMuted,
                      const std::string& language = "en", Engine::Transform* parent = nullptr) {
        // The height is measured with the text wrapped at the given width, then rounded up with 4
        // units to spare: a measured 27.2 gives a box of 32. A caption too long for its width
        // therefore grows downwards, and the caller must leave room for it.
        float height = std::ceil(TextHeight(text, role, language, width)) + 4;
        // Without a parent the caption lies on the canvas. With one, x and y count from that
        // parent's corner, which is how texts are put inside cards and sheets.
        LookText* t = Label(parent ? parent : canvasRect, "Caption", text, role, color, language,
                            Vector2(width, height), Align::Start);
        TopLeft(t->rectTransform(), x, y);
        return t;
    }

    // A shape drawn at k pixels per unit, shown at k times its size on this
    // 1x canvas: the pixels a screen of that scale gets.
    Image* Pinned(const Shape& shape, Color color, Vector2 size, float k, float x, float y) {
        // The size is given in units and is scaled here, but x and y are canvas positions and are
        // used as they are. A shape of 160 by 100 at k = 2 takes 320 by 200, so callers must scale
        // their own offsets by k.
        RectTransform* r = Node(canvasRect, "Pinned", size * k);
        TopLeft(r, x, y);
        auto* image = r->sceneObject()->AddComponent<Image>();
        image->setSprite(MakeSprite(ShapeTextures::Get(shape, k)));
        // A sliced shape keeps its corners and stretches its middle to the node's size; the others
        // are drawn as one whole picture.
        image->setType(shape.sliced() ? Image::Type::Sliced : Image::Type::Simple);
        // Balances the k passed to ShapeTextures::Get. The node is already k times larger, so the
        // sliced borders have to grow by k with it to keep the corners in proportion.
        image->setPixelsPerUnitMultiplier(1 / k);
        image->setColor(color);
        return image;
    }
    // A raised card pinned at k: its shadow (reaching past it and dropped) and its fill.
    void PinnedCard(Color fill, Vector2 size, float radius, Elevation e, float k, float x, float y) {
        // The shadow is pinned before the fill, so the fill lies over it and just the part that
        // reaches past the card stays visible.
        Shape shadow = Shape::Shadow(radius, e.blur);
        float reach = shadow.shadowReach();
        Color c = Palette::shadow;
        // The elevation's alpha multiplies the one the palette's shadow colour already has; it
        // doesn't replace it.
        c.a *= e.alpha;
        // The shadow box is larger than the card by the reach on all four sides. Pinned scales the
        // size but not the position, so reach and drop are multiplied by k here. With a reach of
        // 10, a drop of 4 and k = 2, a card at (100, 100) gets its shadow at (80, 88).
        Pinned(shadow, c, size + Vector2(2 * reach, 2 * reach), k, x - reach * k,
               y - reach * k + e.drop * k);
        Pinned(Shape::RoundedRect(radius), fill, size, k, x, y);
    }
};

// Lays out one block of swatches per group, each swatch with its name and hex value. The canvas
// starts taller than needed and is resized to the height used once the layout is known.
TEST_F(LookSheets, Palette) {
    StartCanvas(1340, 2000);
    struct Entry {
        const char* name;
        Color color;
    };
    struct Group {
        const char* title;
        std::vector<Entry> entries;
    };
    // The last group starts empty and is filled below through groups.back(), so "Section themes"
    // has to stay at the end of this list.
    std::vector<Group> groups = {
        {"Surfaces and text",
         {{"night", Palette::night}, {"nightRaised", Palette::nightRaised},
          {"nightLine", Palette::nightLine}, {"paper", Palette::paper},
          {"paperShade", Palette::paperShade}, {"ink", Palette::ink},
          {"inkMuted", Palette::inkMuted}, {"snow", Palette::snow},
          {"snowMuted", Palette::snowMuted}}},
        {"Card faces",
         {{"cardNormal", Palette::cardNormal}, {"cardCorrect", Palette::cardCorrect},
          {"cardPass", Palette::cardPass}, {"cardTimeUp", Palette::cardTimeUp}}},
        {"Accents and states",
         {{"sun", Palette::sun}, {"pink", Palette::pink}, {"teal", Palette::teal},
          {"sky", Palette::sky}, {"lime", Palette::lime}, {"danger", Palette::danger},
          {"focus", Palette::focus}, {"resultCorrect", Palette::resultCorrect},
          {"resultPass", Palette::resultPass}, {"dim", Palette::dim},
          {"shadow", Palette::shadow}}},
        {"Section themes", {}},
    };
    for (const SectionThemeColors& t : SectionThemes()) groups.back().entries.push_back({"section", t.background});
    groups.back().entries.push_back({"featured", FeaturedTheme().background});

    // Four swatches fit in a row: they start at 32, 352, 672 and 992, and the fourth ends at 1292,
    // inside the right limit of 1308. A wider swatch or gap changes the wrapping.
    const float w = 300, h = 112, gap = 20;
    float y = 32;
    for (const Group& g : groups) {
        Caption(g.title, 32, y, 800, TypeRole::Heading, Palette::snow);
        y += 96;
        float x = 32;
        for (const Entry& e : g.entries) {
            // The wrap is checked before a swatch is placed, so a full row followed by no further
            // swatch leaves no empty row behind. Both assignments belong to the if, joined by the
            // comma.
            if (x + w > 1340 - 32) x = 32, y += h + gap;
            Surface s = Card(canvasRect, e.name, Vector2(w, h), e.color, Radius::medium,
                             Elevation::Low());
            TopLeft(s.rect, x, y);
            // Text on a translucent swatch reads against the night behind it.
            Color under = e.color.a < 1 ? Palette::night : e.color;
            Caption(e.name, 20, 12, w - 40, TypeRole::Label, TextOn(under), "en", s.rect);
            Caption(HexText(e.color), 20, 64, w - 40, TypeRole::Fine, TextOn(under), "en", s.rect);
            x += w + gap;
        }
        // The wrap adds the height of finished rows only, so the group's last row is added here,
        // with 40 units before the next heading.
        y += h + 40;
    }
    Resize(y);
    EXPECT_TRUE(LookSheet::MatchesReference(Render(Palette::night), "look-palette"));
}

// Each row shows one type role in three scripts side by side, with the role's name and size in
// front. All three samples of a row share one height, so the columns stay level.
TEST_F(LookSheets, TypeScaleInLatinArabicAndHebrew) {
    StartCanvas(2600, 4000);
    struct Row {
        TypeRole role;
        std::string latin, arabic, hebrew;
    };
    const Row rows[] = {
        {TypeRole::Countdown, "3", "٣", "3"},
        {TypeRole::Word, "Fish", "سمك", "דג"},
        {TypeRole::Timer, "0:58", "0:58", "0:58"},
        {TypeRole::Title, "Results", "النتائج", "תוצאות"},
        {TypeRole::Heading, "Animals", "حيوانات", "חיות"},
        {TypeRole::Button, "Play", "العب", "שחקו"},
        {TypeRole::Body, "Tilt down when they guess it.", "أمِل الجهاز للأسفل عند التخمين.",
         "הטו למטה כשמנחשים."},
        {TypeRole::Label, "12 correct", "١٢ صحيحة", "12 נכונות"},
        {TypeRole::Caption, "Press Space to start", "اضغط المسافة للبدء", "לחצו רווח כדי להתחיל"},
        {TypeRole::Fine, "Version 0.1.0", "الإصدار 0.1.0", "גרסה 0.1.0"},
    };
    const float nameX = 40, nameW = 260;
    // The columns start 40 units after the one before ends: the names end at 300, Latin at 1060
    // and Arabic at 1820. Hebrew is 20 narrower and ends at 2560, which leaves the same 40 at the
    // right edge of the canvas.
    const float columnX[3] = {340, 1100, 1860}, columnW[3] = {720, 720, 700};
    const char* languages[3] = {"en", "ar", "he"};
    float y = 32;
    for (int c = 0; c < 3; ++c)
        Caption(c == 0 ? "Latin (en)" : c == 1 ? "Arabic (ar)" : "Hebrew (he)", columnX[c], y,
                columnW[c], TypeRole::Label, Palette::snowMuted);
    y += 64;
    for (const Row& row : rows) {
        TypeStyle style = Type::Style(row.role);
        const std::string* texts[3] = {&row.latin, &row.arabic, &row.hebrew};
        // The tallest of the three texts sets the row's height, each measured in its own language
        // and column width, since scripts can differ in height at the same role.
        float height = 0;
        for (int c = 0; c < 3; ++c)
            height = std::max(height, TextHeight(*texts[c], row.role, languages[c], columnW[c]));
        height = std::ceil(height) + 8;
        // The name is set near the middle of the row, 24 units above its centre line: a row 100
        // high puts it 26 down. In a row lower than 48 the result would be negative, so it is held
        // at the row's top.
        Caption(std::string(Type::Name(row.role)) + " " + std::to_string(int(style.size)), nameX,
                y + std::max(0.0f, height / 2 - 24), nameW, TypeRole::Caption, Palette::snowMuted);
        for (int c = 0; c < 3; ++c) {
            LookText* t = Label(canvasRect, "Sample", *texts[c], row.role, Palette::snow,
                                languages[c], Vector2(columnW[c], height), Align::Start);
            // The clock keeps its left to right order in the Arabic and Hebrew columns too,
            // whatever direction the column's language has.
            if (row.role == TypeRole::Timer) t->SetLeftToRight(true);
            TopLeft(t->rectTransform(), columnX[c], y);
        }
        y += height + 24;
    }
    Resize(y + 16);
    EXPECT_TRUE(LookSheet::MatchesReference(Render(Palette::night), "look-type"));
}

// Cells flow from left to right and wrap like words. The lambdas share x, y and rowHeight by
// reference, so a cell's place depends on all cells before it, and inserting one moves those that
// follow.
TEST_F(LookSheets, EveryShapeAndIconAtOneAndTwoTimes) {
    StartCanvas(1800, 3000);
    const float margin = 32, gap = 28;
    float x = margin, y = margin, rowHeight = 0;
    // The reach is the room kept free around the shape on each side, for a shadow that goes past
    // its size. The cell takes that room once for the 1x drawing and twice for the 2x one, which
    // is where the factor 3 in the width comes from. A 160 by 100 shape without reach needs 3 *
    // 160 + 28 = 508 across, or more if its name is wider.
    auto cell = [&](const std::string& name, Vector2 size, float reach,
                    const std::function<void(float k, float x, float y)>& draw) {
        // 1x then 2x side by side, the name below.
        float width = std::max(3 * (size.x + 2 * reach) + gap,
                               std::ceil(TextWidth(name, TypeRole::Fine, "en")) + 4);
        // The 44 units below the 2x drawing are for the name: a gap of 4 and its line of text.
        float height = 2 * (size.y + 2 * reach) + 44;
        // rowHeight must go back to zero with each new row, or one tall cell would push down all
        // rows after it.
        if (x + width > 1800 - margin) x = margin, y += rowHeight + gap, rowHeight = 0;
        float top = y + (size.y + 2 * reach) / 2;  // 1x centred on the 2x
        // draw is given the corner of the shape itself, not of its box, so the reach is added
        // here. The 2x call below adds it doubled, because the shadow is doubled as well.
        draw(1, x + reach, top + reach);
        draw(2, x + (size.x + 2 * reach) + gap + 2 * reach, y + 2 * reach);
        Caption(name, x, y + 2 * (size.y + 2 * reach) + 4, width, TypeRole::Fine);
        x += width + gap;
        rowHeight = std::max(rowHeight, height);
    };
    // For shapes that stay within their own size: the reach is 0 and the same shape is pinned at
    // both scales.
    auto shape = [&](const std::string& name, const Shape& s, Color c, Vector2 size) {
        cell(name, size, 0, [=, this](float k, float px, float py) { Pinned(s, c, size, k, px, py); });
    };
    Caption("Shapes: 1x and 2x", margin, y, 1000, TypeRole::Heading, Palette::snow);
    y += 80;
    shape("rounded rect r24", Shape::RoundedRect(24), Palette::sun, {160, 100});
    shape("outline r24 t6", Shape::Outline(24, 6), Palette::sky, {160, 100});
    // PinnedCard works out the shadow's real reach itself; the 42 here just reserves the room. The
    // box becomes 244 by 184, so the cell is 760 wide and 412 high.
    cell("raised card", {160, 100}, 42, [this](float k, float px, float py) {
        PinnedCard(Palette::paper, {160, 100}, 24, Elevation::Raised(), k, px, py);
    });
    shape("pill", Shape::Pill(64), Palette::pink, {200, 64});
    shape("disc", Shape::Disc(64), Palette::teal, {64, 64});
    shape("ring", Shape::Ring(80, 10), Palette::lime, {80, 80});
    shape("vertical gradient",
          Shape::Gradient(GradientKind::Vertical, Palette::pink, Palette::nightRaised, {160, 100}),
          Color::white(), {160, 100});
    shape("radial gradient",
          Shape::Gradient(GradientKind::Radial, Palette::sun, Palette::night, {160, 100}),
          Color::white(), {160, 100});
    const char* confetti[] = {"confetti strip", "confetti disc", "confetti triangle", "confetti curl"};
    // The index picks the name, the kind and the colour at once, so the names above must stay in
    // the order of ConfettiKind. The size is taken from the shape, since the caller passes just
    // the 40.
    for (int i = 0; i < 4; ++i)
        shape(confetti[i], Shape::Confetti(ConfettiKind(i), 40), ConfettiColors()[std::size_t(i)],
              Shape::Confetti(ConfettiKind(i), 40).size);
    shape("snowflake", Shape::Snowflake(64), Palette::snow, {64, 64});
    shape("soft dot", Shape::SoftDot(48), Palette::snow, {48, 48});

    // A cell adds the row's height to y only when the next one wraps, so the open row of shapes
    // has to be closed by hand before the icons' heading.
    x = margin, y += rowHeight + 48, rowHeight = 0;
    Caption("Icons: 1x and 2x", margin, y, 1000, TypeRole::Heading, Palette::snow);
    y += 80;
    // Runs over Icons::count, so an icon added there also appears on the sheet and changes its
    // picture and height.
    for (int i = 0; i < Icons::count; ++i)
        shape(std::string(Icons::Name(Icon(i))), Shape::IconShape(Icon(i), Size::icon),
              Palette::snow, {Size::icon, Size::icon});
    shape("back, right to left", Shape::IconShape(Icon::Back, Size::icon, true), Palette::sun,
          {Size::icon, Size::icon});
    // The last row of icons is still open here, hence its height is added to y.
    Resize(y + rowHeight + margin);
    EXPECT_TRUE(LookSheet::MatchesReference(Render(Palette::night), "look-shapes-icons"));
}

// The grid is fixed, so the canvas gets its final size at once and isn't resized later. A ninth
// sample would need a higher canvas and a new loop bound.
TEST_F(LookSheets, TheRoundsCardInEachState) {
    StartCanvas(1800, 2260);
    struct Sample {
        const char* caption;
        std::string word, language, timer;
        CardState state;
        bool deckColours;
    };
    const Sample samples[] = {
        {"normal", "Giraffe", "en", "0:58", CardState::Normal, false},
        {"correct", "Correct!", "en", "0:41", CardState::Correct, false},
        {"pass", "Pass", "en", "0:12", CardState::Pass, false},
        {"time up", "Time's up!", "en", "0:00", CardState::TimeUp, false},
        {"a long word, fitted", "Hippopotamus", "en", "0:09", CardState::Normal, false},
        {"the deck's own colours", "Penguin", "en", "0:33", CardState::Normal, true},
        {"Arabic", "زرافة", "ar", "0:58", CardState::Normal, false},
        {"Hebrew, pass", "ג׳ירפה", "he", "0:20", CardState::Pass, false},
    };
    // A deck that brings its own normal face and card text colour.
    CardColors deck = CardColors::WithOverrides(ColorWrapper(Hex("#2E7D5B")), std::nullopt,
                                                std::nullopt, std::nullopt,
                                                ColorWrapper(Hex("#F4C542")));
    // Two cards fit across: 60 + 820 + 40 + 820 = 1740, with 60 left at the right. The fourth
    // row's cards end at 2236 of 2260.
    const Vector2 size(820, 460);
    for (int i = 0; i < 8; ++i) {
        const Sample& s = samples[i];
        // The remainder gives the column and the quotient the row. Sample 5, the deck's own
        // colours, is in column 1 and row 2, so its caption starts at (920, 1160) and its card 56
        // lower.
        float x = 60 + float(i % 2) * (size.x + 40), y = 40 + float(i / 2) * (size.y + 100);
        Caption(s.caption, x, y, size.x, TypeRole::Label, Palette::snowMuted);
        WordCard card = MakeWordCard(canvasRect, "Card", size, s.word, s.language);
        TopLeft(card.surface.rect, x, y + 56);
        card.timer->setText(s.timer);
        SetCardState(card, s.deckColours ? deck : CardColors::Default(), s.state);
    }
    Engine::Canvas::ForceUpdateCanvases();
    EXPECT_TRUE(LookSheet::MatchesReference(Render(Palette::night), "look-cards"));
}

// The blocks are stacked by a running y, and each block adds its own height and gap before the
// next one starts. The order of the blocks is therefore also the order on the sheet.
TEST_F(LookSheets, ButtonsPillsAResultsSheetAndPopups) {
    StartCanvas(1800, 3000);
    // Needed further down, where the focused state is shown by really selecting a button.
    auto* events = Engine::SceneObject::Create("Events")->AddComponent<Engine::EventSystem>();
    float y = 32;
    Caption("Buttons", 40, y, 800, TypeRole::Heading, Palette::snow);
    y += 84;
    struct B {
        const char* label;
        ButtonKind kind;
        std::optional<Icon> icon;
    };
    float x = 40;
    for (B b : {B{"Play", ButtonKind::Primary, Icon::Play}, B{"Settings", ButtonKind::Secondary, Icon::Settings},
                B{"Delete deck", ButtonKind::Danger, Icon::Trash}, B{"Later", ButtonKind::Secondary, std::nullopt}}) {
        StyledButton s = MakeButton(canvasRect, b.label, b.label, b.kind, "en", b.icon);
        TopLeft(s.rect, x, y);
        // The width comes from the finished button, since this call fixes none and the labels
        // differ in length.
        x += s.rect->sizeDelta().x + 32;
    }
    StyledButton rtl = MakeButton(canvasRect, "RTL", "العب", ButtonKind::Primary, "ar", Icon::Play);
    TopLeft(rtl.rect, x, y);
    y += Size::button + 48;

    // States of the primary button: normal, pressed, focused, disabled.
    x = 40;
    const char* states[] = {"normal", "pressed", "focused", "disabled"};
    std::vector<StyledButton> stateButtons;
    for (int i = 0; i < 4; ++i) {
        Caption(states[i], x, y, 300, TypeRole::Caption);
        // A fixed width of 300 keeps the four states in even steps of 348, under their captions.
        StyledButton s = MakeButton(canvasRect, states[i], "Start", ButtonKind::Primary, "en",
                                    std::nullopt, 300);
        TopLeft(s.rect, x, y + 52);
        stateButtons.push_back(s);
        x += 300 + 48;
    }
    // The indexes follow the order of the states array: 1 is pressed, 2 focused, 3 disabled. Focus
    // and disabled are real button states, and the frame below lets the buttons react to them.
    events->SetSelectedGameObject(stateButtons[2].rect->sceneObject());
    stateButtons[3].button->setInteractable(false);
    Frame();
    // No pointer is held down here, so the pressed colour is put on the face by hand. It is set
    // after the frame, so nothing the button does in that frame can replace it.
    stateButtons[1].face->setTint(stateButtons[1].button->colors().pressedColor);
    y += 52 + Size::button + 48;

    // Icon buttons.
    x = 40;
    for (Icon icon : {Icon::Back, Icon::Close, Icon::Share, Icon::Save, Icon::Camera, Icon::Settings}) {
        StyledButton s = MakeIconButton(canvasRect, "Icon", icon, ButtonKind::Secondary, "en");
        TopLeft(s.rect, x, y);
        x += Size::button + 32;
    }
    StyledButton back = MakeIconButton(canvasRect, "Back RTL", Icon::Back, ButtonKind::Primary, "he");
    // The extra 32 sets the right to left back button apart from the row before it.
    TopLeft(back.rect, x + 32, y);
    y += Size::button + 56;

    // Pills.
    Caption("Pills", 40, y, 800, TypeRole::Heading, Palette::snow);
    y += 84;
    x = 40;
    struct P {
        const char* text;
        Swatch colors;
        std::optional<Icon> icon;
        const char* language;
    };
    for (P p : {P{"NEW", {Palette::sun, Palette::ink}, std::nullopt, "en"},
                P{"12 correct", {Palette::cardCorrect, Palette::snow}, Icon::Check, "en"},
                P{"2 days left", {Palette::nightRaised, Palette::snow}, Icon::Timer, "en"},
                P{"Locked", {Palette::nightLine, Palette::snowMuted}, Icon::Lock, "en"},
                P{"جديد", {Palette::pink, Palette::ink}, std::nullopt, "ar"},
                P{"חדש", {Palette::teal, Palette::ink}, std::nullopt, "he"}}) {
        StyledPill s = MakePill(canvasRect, p.text, p.text, p.colors, p.language, p.icon);
        TopLeft(s.rect, x, y);
        x += s.rect->sizeDelta().x + 24;
    }
    y += Size::pill + 56;

    // A results sheet: the score card's colours, words in their verdict
    // colours, rows from the start side (the right in Arabic).
    ScoreCardColors score = ScoreCardColors::Default();
    struct Word {
        const char* text;
        bool correct;
    };
    // Builds one sheet at the current y and returns its height, which the caller needs to place
    // what comes below. The words must not be empty, because the first one sets the height of all
    // rows.
    auto results = [&](float x, const std::string& language, const std::string& title,
                       const std::string& count, const std::vector<Word>& words) {
        const float w = 760, pad = 48, inner = w - 2 * pad;
        bool rtl = Fonts::IsRightToLeft(language);
        float titleH = std::ceil(TextHeight(title, TypeRole::Title, language, inner));
        float countH = std::ceil(TextHeight(count, TypeRole::Label, language, inner));
        float rowH = std::ceil(TextHeight(words[0].text, TypeRole::Body, language, inner)) + 8;
        // The sum has to match the placing below: padding, title, count, gap, rows, padding. A
        // part added to one and not to the other makes the rows run over the bottom padding or
        // leaves a hole.
        float h = pad + titleH + countH + Space::s + rowH * float(words.size()) + pad;
        Surface sheet = Card(canvasRect, "Results", Vector2(w, h), score.background, Radius::large);
        TopLeft(sheet.rect, x, y);
        Caption(title, pad, pad, inner, TypeRole::Title, score.header, language, sheet.rect);
        Caption(count, pad, pad + titleH, inner, TypeRole::Label, Palette::inkMuted, language,
                sheet.rect);
        float rowY = pad + titleH + countH + Space::s;
        for (const Word& word : words) {
            Color c = word.correct ? score.wordCorrect : score.wordPass;
            Image* mark = IconGraphic(sheet.rect, "Mark", word.correct ? Icon::Check : Icon::ArrowUp,
                                      Size::iconSmall, c);
            // The mark stands at the start side: at the left padding, or in a right to left
            // language with its right edge at 760 - 48 = 712. It is centred on the row's height.
            TopLeft(mark->rectTransform(), rtl ? w - pad - Size::iconSmall : pad,
                    rowY + (rowH - Size::iconSmall) / 2);
            // The text box is equally wide in both directions. From right to left it starts at the
            // padding and ends Space::xs before the mark; otherwise it starts Space::xs after the
            // mark.
            float textX = rtl ? pad : pad + Size::iconSmall + Space::xs;
            LookText* t = Caption(word.text, textX, rowY, inner - Size::iconSmall - Space::xs,
                                  TypeRole::Body, c, language, sheet.rect);
            // Replaces the height Caption measured for this word by the common row height, so the
            // boxes of all rows are equal.
            t->rectTransform()->setSizeDelta(Vector2(inner - Size::iconSmall - Space::xs, rowH));
            rowY += rowH;
        }
        return h;
    };
    float left = results(40, "en", "Results", "3 correct",
                         {{"Giraffe", true}, {"Penguin", false}, {"Crocodile", true}, {"Kangaroo", true}});
    float right = results(1000, "ar", "النتائج", "٣ صحيحة",
                          {{"زرافة", true}, {"بطريق", false}, {"تمساح", true}, {"كنغر", true}});
    // Both sheets start at the same y, so the higher one decides where the popups begin.
    y += std::max(left, right) + 56;

    // Popups, each over its own dimmed area.
    for (int i = 0; i < 2; ++i) {
        // Each popup gets a parent of its own, 860 square, so the two can stand side by side at 40
        // and 940 on one canvas.
        RectTransform* area = Node(canvasRect, "Popup area", Vector2(860, 860));
        TopLeft(area, 40 + float(i) * 900, y);
        // Created before the popup, so it lies behind it. The flat elevation fits a backdrop that
        // fills its whole area.
        Surface backdrop = Card(area, "Backdrop", Vector2(860, 860), Palette::nightRaised,
                                Radius::medium, Elevation::Flat());
        Stretch(backdrop.rect);
        if (i == 0)
            MakePopup(area, "Popup", "No connection",
                      "Connect to the internet to download new decks.",
                      {{"Quit", ButtonKind::Quiet}, {"Try again", ButtonKind::Primary}}, "en", 760);
        else
            MakePopup(area, "Popup", "لا يوجد اتصال", "اتصل بالإنترنت لتنزيل مجموعات جديدة.",
                      {{"خروج", ButtonKind::Quiet}, {"حاول مجددًا", ButtonKind::Primary}}, "ar", 760);
    }
    Resize(y + 860 + 32);
    EXPECT_TRUE(LookSheet::MatchesReference(Render(Palette::night), "look-controls"));
}

// What a screen at twice the pixels shows through its shape images is what
// the sheets show for 2x.
TEST_F(LookSheets, AShapeImageOnATwiceScaleCanvasDrawsTheTwiceScalePixels) {
    // Shapes and sizes are matched by index and used by both passes, so the two arrays must stay
    // in step.
    const Shape shapes[] = {Shape::RoundedRect(24), Shape::IconShape(Icon::Camera, 56),
                            Shape::Outline(20, 6)};
    const Vector2 sizes[] = {{160, 100}, {56, 56}, {120, 80}};
    Engine::PixelImage onTwice, pinned;
    StartCanvas(800, 300, 2);
    for (int i = 0; i < 3; ++i) {
        Image* image = ShapeGraphic(canvasRect, "Shape", shapes[i], Palette::sun, sizes[i]);
        // Positions here are in units of a canvas at scale 2, so they are half of those in the
        // second pass: shape 1 stands at 20 + 190 = 210 units, which is pixel 420, the same as 40
        // + 380 there.
        TopLeft(image->rectTransform(), 20 + float(i) * 190, 20);
    }
    onTwice = Render(Palette::night);
    // Starts afresh within one test, so the second pass has its own canvas and shape textures. The
    // test framework calls TearDown again after the body, which pairs with this SetUp.
    TearDown();
    SetUp();
    StartCanvas(800, 300, 1);
    for (int i = 0; i < 3; ++i) Pinned(shapes[i], Palette::sun, sizes[i], 2, 40 + float(i) * 380, 40);
    pinned = Render(Palette::night);
    // This has to stop the test on a mismatch, because the loop below reads both images with one
    // index.
    ASSERT_EQ(onTwice.pixels.size(), pinned.pixels.size());
    // The shapes were drawn: a tenth of the frame is sun.
    int sun = 0;
    // Counts pixels that are exactly the sun colour, so blended edges don't add to it. Without
    // this check two empty frames would compare as equal.
    for (const Engine::Color32& p : pinned.pixels) sun += p == Engine::Color32(Palette::sun);
    EXPECT_GT(sun, int(pinned.pixels.size()) / 10);
    // The comparison has no tolerance. Differences are counted first, so a failure reports one
    // number instead of a message for each pixel.
    int differing = 0;
    for (std::size_t i = 0; i < pinned.pixels.size(); ++i)
        if (!(onTwice.pixels[i] == pinned.pixels[i])) ++differing;
    EXPECT_EQ(differing, 0);
}

}  // namespace
}  // namespace Charadix::Look
