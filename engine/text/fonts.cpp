/*
 * Resolves a font name, style and pixel size to a FreeType face with its HarfBuzz font, and packs
 * rasterised glyphs into one texture. Face asks byName_ first, then picks a file by loaded name,
 * default file or fontconfig, and Open makes one FontFace for each file, size and synthetic style.
 * faces_ owns these until the library is destroyed, which lets byName_ and the atlas hold plain
 * pointers. The atlas fills rows until it is full, then starts over with a new texture and a
 * higher generation.
 */
#include "engine/text/fonts.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include <hb-ft.h>
#include <hb.h>

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/ui/text.h"

namespace Engine {

FontFace::~FontFace() {
    // The HarfBuzz font holds its own reference to the face and gives it back here; FT_Done_Face
    // then drops the last one.
    if (hbFont_) hb_font_destroy(hbFont_);
    if (face_) FT_Done_Face(face_);
}

bool FontFace::HasGlyphFor(char32_t c) const {
    // FreeType answers 0, the missing-glyph index, for a character the font doesn't map.
    return FT_Get_Char_Index(face_, FT_ULong(c)) != 0;
}

FontLibrary::FontLibrary() : atlas_(1024) {
    if (FT_Init_FreeType(&library_) != 0) {
        library_ = nullptr;
        Debug::LogError("FreeType could not be started; text will not be drawn");
    }
}

FontLibrary::~FontLibrary() {
    // Faces go first: FT_Done_FreeType also destroys faces still open, and ~FontFace would then
    // release them a second time.
    faces_.clear();
    if (library_) FT_Done_FreeType(library_);
    if (fontConfig_) FcConfigDestroy(fontConfig_);
}

FontLibrary& FontLibrary::Shared() {
    static FontLibrary library;
    return library;
}

bool FontLibrary::LoadFontFile(const std::string& name, const std::string& path) {
    if (!library_) return false;
    // Opened only to see whether FreeType accepts the file; Open makes the sized face later.
    FT_Face probe = nullptr;
    if (FT_New_Face(library_, path.c_str(), 0, &probe) != 0) {
        Debug::LogWarning("Not a font file: " + path);
        return false;
    }
    FT_Done_Face(probe);
    loaded_[name] = path;
    // Answers remembered for this name, null ones included, may come from an earlier file. The old
    // faces stay in faces_, so pointers already handed out remain valid.
    for (auto it = byName_.begin(); it != byName_.end();)
        it = std::get<0>(it->first) == name ? byName_.erase(it) : std::next(it);
    return true;
}

std::string FontLibrary::FindFile(const std::string& family, FontStyle style, bool& exactStyle) {
    auto key = std::make_pair(family, int(style));
    if (auto it = found_.find(key); it != found_.end()) {
        exactStyle = it->second.second;
        return it->second.first;
    }
    bool bold = style == FontStyle::Bold || style == FontStyle::BoldAndItalic;
    bool italic = style == FontStyle::Italic || style == FontStyle::BoldAndItalic;
    std::string file;
    exactStyle = false;
    // Loading the configuration reads its files and the font caches: once
    // for all the look-ups, not once for each family and style.
    if (!fontConfig_) fontConfig_ = FcInitLoadConfigAndFonts();
    FcConfig* config = fontConfig_;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_OBLIQUE : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    // fontconfig gives the nearest font it has, even for a family that isn't installed, so finding
    // a file doesn't prove that the family matched.
    if (FcPattern* match = FcFontMatch(config, pattern, &result)) {
        FcChar8* path = nullptr;
        // The path belongs to match and has to be copied before FcPatternDestroy.
        if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch)
            file = reinterpret_cast<char*>(path);
        int weight = FC_WEIGHT_REGULAR, slant = FC_SLANT_ROMAN;
        FcPatternGetInteger(match, FC_WEIGHT, 0, &weight);
        FcPatternGetInteger(match, FC_SLANT, 0, &slant);
        // Asking for Bold and getting a regular weight compares false with true: not exact.
        exactStyle = (weight >= FC_WEIGHT_DEMIBOLD) == bold && (slant != FC_SLANT_ROMAN) == italic;
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    found_[key] = {file, exactStyle};
    return file;
}

FontFace* FontLibrary::Open(const std::string& file, int pixelSize, bool synthBold,
                            bool synthItalic) {
    auto key = std::make_tuple(file, pixelSize, synthBold, synthItalic);
    if (auto it = faces_.find(key); it != faces_.end()) return it->second.get();
    FT_Face face = nullptr;
    if (!library_ || FT_New_Face(library_, file.c_str(), 0, &face) != 0) {
        Debug::LogWarning("Font could not be opened: " + file);
        // Remembering the null keeps a bad file from being tried again at each call.
        faces_[key] = nullptr;
        return nullptr;
    }
    // The size has to be set before the HarfBuzz font is created, which takes its scale from the
    // face. Metrics are in 1/64 pixel: an ascender of 1216 is 19 pixels.
    FT_Set_Pixel_Sizes(face, 0, FT_UInt(pixelSize));
    std::unique_ptr<FontFace> f(new FontFace());
    f->face_ = face;
    f->file_ = file;
    f->pixelSize_ = pixelSize;
    f->ascender_ = float(face->size->metrics.ascender) / 64.0f;
    f->descender_ = float(face->size->metrics.descender) / 64.0f;
    f->lineHeight_ = float(face->size->metrics.height) / 64.0f;
    f->syntheticBold_ = synthBold;
    f->syntheticItalic_ = synthItalic;
    f->hbFont_ = hb_ft_font_create_referenced(face);
    hb_ft_font_set_load_flags(f->hbFont_, FT_LOAD_DEFAULT | FT_LOAD_NO_HINTING);
    FontFace* raw = f.get();
    faces_[key] = std::move(f);
    return raw;
}

FontFace* FontLibrary::Face(const std::string& fontName, FontStyle style, int pixelSize) {
    // Clamped before the key is made, so sizes 900 and 500 share an entry.
    pixelSize = std::clamp(pixelSize, 1, 500);
    auto nameKey = std::make_tuple(fontName, int(style), pixelSize);
    if (auto it = byName_.find(nameKey); it != byName_.end()) return it->second;
    // Fonts that came as files (decks' asset packs) are known by their handle's name.
    if (!fontName.empty() && !loaded_.count(fontName))
        if (std::string file = Font::FileFor(fontName); !file.empty()) LoadFontFile(fontName, file);
    bool bold = style == FontStyle::Bold || style == FontStyle::BoldAndItalic;
    bool italic = style == FontStyle::Italic || style == FontStyle::BoldAndItalic;
    FontFace* face = nullptr;
    if (auto it = loaded_.find(fontName); it != loaded_.end()) {
        // A loaded name has one file for all styles, so bold and italic are synthesised on it.
        face = Open(it->second, pixelSize, bold, italic);
    } else if (fontName.empty() && !defaultFile_.empty()) {
        face = Open(defaultFile_, pixelSize, bold, italic);
    } else {
        bool exact = false;
        std::string file = FindFile(fontName.empty() ? defaultFamily_ : fontName, style, exact);
        if (!file.empty())
            face =
                exact ? Open(file, pixelSize, false, false) : Open(file, pixelSize, bold, italic);
        // A near match may already hold half the style, such as a bold file when bold italic was
        // asked for, and emboldening that would thicken it twice. Its face serves only when no
        // regular file is found.
        if (!file.empty() && !exact && style != FontStyle::Normal) {
            // The family has no such style: synthesise it from the regular face.
            bool regularExact = false;
            std::string regular = FindFile(fontName.empty() ? defaultFamily_ : fontName,
                                           FontStyle::Normal, regularExact);
            if (!regular.empty()) face = Open(regular, pixelSize, bold, italic);
        }
    }
    if (!face) Debug::LogWarning("No font found for \"" + fontName + "\"");
    byName_[nameKey] = face;
    return face;
}

GlyphAtlas::GlyphAtlas(int size) : size_(size) {
    Reset();
}

void GlyphAtlas::Reset() {
    // A new texture, not a cleared one: whoever still holds the old pointer keeps its glyphs.
    texture_ = std::make_shared<Texture2D>(size_, size_);
    texture_->setName("Glyph atlas");
    glyphs_.clear();
    penX_ = penY_ = 1;
    rowHeight_ = 0;
    ++generation_;
    dirty_ = true;
}

void GlyphAtlas::Flush() {
    if (!dirty_) return;
    texture_->Apply();
    dirty_ = false;
}

// The reference points into glyphs_ and is good until the atlas starts over. Glyphs that fail to
// load, have no pixels or are too big are stored as empty and not tried again until then.
const AtlasGlyph& GlyphAtlas::Glyph(FontFace& face, std::uint32_t glyph) {
    auto [idIt, added] = faceIds_.try_emplace(&face, std::uint32_t(faceIds_.size()));
    (void)added;
    // Face number above, glyph index below: face 2 with glyph 5 gives 0x200000005.
    std::uint64_t key = (std::uint64_t(idIt->second) << 32) | glyph;
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;

    AtlasGlyph out;
    FT_Face ft = face.ftFace();
    bool outline = face.syntheticBold() || face.syntheticItalic();
    if (FT_Load_Glyph(ft, glyph, FT_LOAD_DEFAULT | (outline ? FT_LOAD_NO_BITMAP : 0)) == 0) {
        FT_GlyphSlot slot = ft->glyph;
        if (slot->format == FT_GLYPH_FORMAT_OUTLINE) {
            if (face.syntheticItalic()) {
                // 16.16 fixed point: 0x3800 / 0x10000 is 0.21875, so a point 32 units up moves 7
                // to the right.
                FT_Matrix shear{0x10000, 0x3800, 0, 0x10000};
                FT_Outline_Transform(&slot->outline, &shear);
            }
            // In 1/64 pixel: a 48-pixel face gets 48 * 64 / 24 = 128, two pixels.
            if (face.syntheticBold())
                FT_Outline_Embolden(&slot->outline, FT_Pos(face.pixelSize() * 64 / 24));
        }
        if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) == 0) {
            const FT_Bitmap& bm = slot->bitmap;
            int w = int(bm.width), h = int(bm.rows);
            out.left = slot->bitmap_left;
            out.top = slot->bitmap_top;
            // What passes this test fits an empty atlas, so the call to itself after Reset can't
            // repeat.
            if (w > 0 && h > 0 && w + 2 < size_ && h + 2 < size_) {
                if (penX_ + w + 1 > size_) {
                    penX_ = 1;
                    penY_ += rowHeight_ + 1;
                    rowHeight_ = 0;
                }
                if (penY_ + h + 1 > size_) {
                    // Full: start over. Meshes built from the old places see the new generation.
                    Reset();
                    return Glyph(face, glyph);
                }
                // Texture rows run from the bottom: the bitmap's top row goes highest.
                int x0 = penX_, yTop = size_ - 1 - penY_;
                for (int row = 0; row < h; ++row) {
                    const unsigned char* src = bm.buffer + std::ptrdiff_t(row) * bm.pitch;
                    for (int col = 0; col < w; ++col)
                        if (src[col])
                            texture_->SetPixel(x0 + col, yTop - row,
                                               Color(1, 1, 1, float(src[col]) / 255.0f));
                }
                // With size 1024, penY_ 1 and h 10 the rows fill 1022 down to 1013, and y is 1022
                // - 10 + 1 = 1013.
                out.pixels = Rect(float(x0), float(yTop - h + 1), float(w), float(h));
                out.empty = false;
                // The extra column stays empty, so that neighbouring glyphs don't touch.
                penX_ += w + 1;
                rowHeight_ = std::max(rowHeight_, h);
                dirty_ = true;
            }
        }
    }
    return glyphs_.emplace(key, out).first->second;
}

}  // namespace Engine
