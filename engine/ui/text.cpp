#include "engine/ui/text.h"

#include <map>

#include "engine/scene/scriptable_object.h"

namespace Engine {

namespace {
std::map<std::string, std::string>& FontFiles() {
    static std::map<std::string, std::string> files;
    return files;
}
}  // namespace

Font* Font::Create(std::string name, std::string path) {
    Font* f = CreateAsset<Font>();
    if (!path.empty()) FontFiles()[name] = path;
    f->setName(std::move(name));
    f->path_ = std::move(path);
    return f;
}

std::string Font::FileFor(const std::string& name) {
    auto it = FontFiles().find(name);
    return it == FontFiles().end() ? std::string() : it->second;
}

TextLayoutSettings Text::Settings(bool wrap) const {
    TextLayoutSettings s;
    if (Font* f = font()) s.font = f->name();
    s.fontSize = static_cast<float>(fontSize_);
    s.fontStyle = fontStyle_;
    s.richText = richText_;
    s.wrap = wrap;
    if (RectTransform* r = rectTransform()) {
        s.width = r->rect().width;
        s.height = r->rect().height;
    }
    s.lineSpacing = lineSpacing_;
    s.alignment = static_cast<int>(alignment_);
    return s;
}

TextLayout Text::Layout() const {
    TextLayoutSettings settings = Settings(hWrap_ == HorizontalWrapMode::Wrap);
    std::uint64_t metrics = TextMetrics::generation();
    if (!drawnValid_ || drawnMetrics_ != metrics || drawnText_ != text_ ||
        !(drawnSettings_ == settings)) {
        drawnLayout_ = LayOutText(text_, settings, TextMetrics::current());
        drawnText_ = text_;
        drawnSettings_ = std::move(settings);
        drawnMetrics_ = metrics;
        drawnValid_ = true;
    }
    return drawnLayout_;
}

float Text::preferredWidth() const {
    return LayOutText(text_, Settings(false), TextMetrics::current()).width;
}

float Text::preferredHeight() const {
    return LayOutText(text_, Settings(hWrap_ == HorizontalWrapMode::Wrap), TextMetrics::current())
        .height;
}

void Text::AppendTo(DrawList& out, Color multiplied, bool clipped, Rect clip) const {
    RectTransform* r = rectTransform();
    if (!r || text_.empty()) return;
    TextDraw td;
    td.layout = Layout();
    td.localRect = r->rect();
    td.localToWorld = r->localToWorldMatrix();
    td.color = color() * multiplied;
    td.rightToLeft = rightToLeft_;
    if (Font* f = font()) td.font = f->name();
    DrawCommand cmd;
    cmd.kind = DrawCommand::Kind::Text;
    cmd.graphic = this;
    cmd.textIndex = out.texts.size();
    cmd.clipped = clipped;
    cmd.clipRect = clip;
    out.texts.push_back(std::move(td));
    out.commands.push_back(std::move(cmd));
}

}  // namespace Engine
