#pragma once
// Text as data: what to show and how; its sizes come from the installed
// text metrics, its drawing is a laid-out TextDraw for the renderer.

#include <string>

#include "engine/scene/object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text_metrics.h"

namespace Engine {

// A font the renderer can load: a name and where its file is.
class Font : public Object {
  public:
    static Font* Create(std::string name, std::string path = {});
    const std::string& path() const noexcept { return path_; }
    // The file of the latest font made under that name with a path (the
    // renderer finds fonts by name); empty when there is none.
    static std::string FileFor(const std::string& name);

  private:
    std::string path_;
};

class Text : public Graphic, public ILayoutElement {
  public:
    enum class HorizontalWrapMode { Wrap = 0, Overflow = 1 };
    enum class VerticalWrapMode { Truncate = 0, Overflow = 1 };

    const std::string& text() const noexcept { return text_; }
    virtual void setText(std::string t) { UIDetail::AssignAt(this, text_, std::move(t)); }
    Font* font() const noexcept { return font_.get(); }
    void setFont(Font* f) { UIDetail::AssignAt(this, font_, f); }
    int fontSize() const noexcept { return fontSize_; }
    void setFontSize(int s) noexcept { UIDetail::AssignAt(this, fontSize_, s < 0 ? 0 : s); }
    FontStyle fontStyle() const noexcept { return fontStyle_; }
    void setFontStyle(FontStyle s) noexcept { UIDetail::AssignAt(this, fontStyle_, s); }
    TextAnchor alignment() const noexcept { return alignment_; }
    void setAlignment(TextAnchor a) noexcept { UIDetail::AssignAt(this, alignment_, a); }
    HorizontalWrapMode horizontalOverflow() const noexcept { return hWrap_; }
    void setHorizontalOverflow(HorizontalWrapMode m) noexcept { UIDetail::AssignAt(this, hWrap_, m); }
    VerticalWrapMode verticalOverflow() const noexcept { return vWrap_; }
    void setVerticalOverflow(VerticalWrapMode m) noexcept { UIDetail::AssignAt(this, vWrap_, m); }
    // While wrapping, a word wider than the rect is cut between characters.
    bool breakLongWords() const noexcept { return breakLongWords_; }
    void setBreakLongWords(bool on) noexcept { UIDetail::AssignAt(this, breakLongWords_, on); }
    float lineSpacing() const noexcept { return lineSpacing_; }
    void setLineSpacing(float s) noexcept { UIDetail::AssignAt(this, lineSpacing_, s); }
    bool supportRichText() const noexcept { return richText_; }
    void setSupportRichText(bool on) noexcept { UIDetail::AssignAt(this, richText_, on); }
    // Shaped and ordered right to left by the renderer; alignment is unchanged.
    bool rightToLeft() const noexcept { return rightToLeft_; }
    void setRightToLeft(bool on) noexcept { rightToLeft_ = on; }

    // The layout in the current rect.
    TextLayout Layout() const;
    // The link (its number in text order, from 0) whose laid-out text covers
    // a point of the rect's local space; -1 when no link is there.
    int FindLinkAt(Vector2 localPoint) const;

    void CalculateLayoutInputHorizontal() override {}
    void CalculateLayoutInputVertical() override {}
    float minWidth() const override { return 0; }
    // The widest line with no wrapping.
    float preferredWidth() const override;
    float flexibleWidth() const override { return -1; }
    float minHeight() const override { return 0; }
    // The height of all lines wrapped at the rect's width.
    float preferredHeight() const override;
    float flexibleHeight() const override { return -1; }
    int layoutPriority() const override { return 0; }

    void OnPopulateMesh(VertexHelper&) const override {}
    void AppendTo(DrawList& out, Color multiplied, bool clipped, Rect clip) const override;

  private:
    TextLayoutSettings Settings(bool wrap) const;
    // Whether the text's rect lies wholly outside its mask (the rows of a
    // long scroll list): such a text costs no glyphs.
    static bool OutsideClip(const TextDraw& td, const Rect& clip);
    // The final glyph mesh, mesh effects applied, into the list for the command.
    void AppendGlyphs(const TextDraw& td, DrawList& out, DrawCommand& cmd) const;

    std::string text_;
    Ref<Font> font_;
    int fontSize_ = 14;
    FontStyle fontStyle_ = FontStyle::Normal;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    HorizontalWrapMode hWrap_ = HorizontalWrapMode::Wrap;
    VerticalWrapMode vWrap_ = VerticalWrapMode::Truncate;
    float lineSpacing_ = 1;
    bool richText_ = true;
    bool breakLongWords_ = false;
    bool rightToLeft_ = false;

    // The last drawn layout and what it was made from: drawing asks every
    // frame, the inputs rarely change.
    mutable TextLayout drawnLayout_;
    mutable std::string drawnText_;
    mutable TextLayoutSettings drawnSettings_;
    mutable std::uint64_t drawnMetrics_ = 0;
    mutable bool drawnValid_ = false;
};

}  // namespace Engine
