#pragma once
// Fonts for the UI's text: FreeType faces at a pixel size with their
// HarfBuzz fonts for shaping, found by family through fontconfig or loaded
// from files that decks bring, and the glyph atlas their glyphs are drawn
// into. Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>

#include "engine/math/rect.h"
#include "engine/system/texture2d.h"
#include "engine/ui/text_metrics.h"

struct FT_FaceRec_;
struct FT_LibraryRec_;
struct _FcConfig;
struct hb_font_t;

namespace Engine {

// One font file at one pixel size. Metrics are in pixels, y up.
class FontFace {
  public:
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;
    ~FontFace();

    int pixelSize() const { return pixelSize_; }
    float ascender() const { return ascender_; }
    float descender() const { return descender_; }  // negative: below the baseline
    float lineHeight() const { return lineHeight_; }
    hb_font_t* hbFont() const { return hbFont_; }
    FT_FaceRec_* ftFace() const { return face_; }
    bool HasGlyphFor(char32_t c) const;
    const std::string& file() const { return file_; }
    // Whether bold or italic are made from the regular outlines.
    bool syntheticBold() const { return syntheticBold_; }
    bool syntheticItalic() const { return syntheticItalic_; }

  private:
    friend class FontLibrary;
    FontFace() = default;
    FT_FaceRec_* face_ = nullptr;
    hb_font_t* hbFont_ = nullptr;
    std::string file_;
    int pixelSize_ = 0;
    float ascender_ = 0, descender_ = 0, lineHeight_ = 0;
    bool syntheticBold_ = false, syntheticItalic_ = false;
};

// Where a glyph lies in the atlas (texture pixels from the bottom left) and
// where its bitmap sits from the pen position (left, top from the baseline).
struct AtlasGlyph {
    Rect pixels;
    int left = 0, top = 0;
    bool empty = true;  // a space: nothing to draw
};

// Glyph bitmaps packed in rows into one texture: white, with the coverage
// in alpha, so that vertex colours tint them. When it is full it starts
// over empty and its generation moves on, so meshes built from the old
// places know to rebuild.
class GlyphAtlas {
  public:
    explicit GlyphAtlas(int size = 1024);
    const std::shared_ptr<Texture2D>& texture() const { return texture_; }
    int generation() const { return generation_; }
    // Rasterises the glyph the first time it is asked for.
    const AtlasGlyph& Glyph(FontFace& face, std::uint32_t glyph);
    // Hands newly drawn glyphs to the texture (one Apply for many glyphs).
    void Flush();

  private:
    void Reset();
    std::shared_ptr<Texture2D> texture_;
    std::unordered_map<std::uint64_t, AtlasGlyph> glyphs_;
    std::unordered_map<const FontFace*, std::uint32_t> faceIds_;
    int size_;
    int penX_ = 1, penY_ = 1, rowHeight_ = 0;
    int generation_ = 0;
    bool dirty_ = false;
};

class FontLibrary {
  public:
    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // The one the UI uses.
    static FontLibrary& Shared();

    // The family used when text names no font; "DejaVu Sans" unless set.
    const std::string& defaultFamily() const { return defaultFamily_; }
    void SetDefaultFamily(std::string family) { defaultFamily_ = std::move(family); }
    // A file that replaces the fontconfig look-up of the default family.
    void SetDefaultFontFile(std::string path) { defaultFile_ = std::move(path); }

    // Makes a font file known under a name (decks bring their fonts this
    // way). False, with a warning, when the file is not a font.
    bool LoadFontFile(const std::string& name, const std::string& path);

    // The face for a font name ("" is the default font; a name not loaded
    // from a file is looked up as a family through fontconfig) in a style at
    // a pixel size. Styles the font lacks are synthesised. Null, with a
    // warning, when nothing can be found.
    FontFace* Face(const std::string& fontName, FontStyle style, int pixelSize);

    GlyphAtlas& atlas() { return atlas_; }

  private:
    std::string FindFile(const std::string& family, FontStyle style, bool& exactStyle);
    FontFace* Open(const std::string& file, int pixelSize, bool synthBold, bool synthItalic);

    FT_LibraryRec_* library_ = nullptr;
    _FcConfig* fontConfig_ = nullptr;  // loaded at the first family looked up
    std::string defaultFamily_ = "DejaVu Sans";
    std::string defaultFile_;
    std::map<std::string, std::string> loaded_;  // name -> file
    std::map<std::pair<std::string, int>, std::pair<std::string, bool>>
        found_;  // (family, style) -> file, exact
    std::map<std::tuple<std::string, int, bool, bool>, std::unique_ptr<FontFace>> faces_;
    std::map<std::tuple<std::string, int, int>, FontFace*> byName_;
    GlyphAtlas atlas_;
};

}  // namespace Engine
