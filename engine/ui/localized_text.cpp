/*
 * Looks up an entry for the selected locale, fills in its arguments and passes the result to a
 * Text and to listeners. The setters store their value and then call RefreshString, which does
 * nothing while the component is inactive. OnEnable refreshes again, so values set in the meantime
 * show up then.
 */
#include "engine/ui/localized_text.h"

#include <cctype>
#include <optional>

#include "engine/scene/scene_object.h"

namespace Engine {

namespace {

// "{n}" from the arguments; a placeholder past them stays as it is written,
// since tables come from outside and a translation may name one too many.
std::string Fill(const std::string& format, const std::vector<std::string>& args) {
    std::string out;
    out.reserve(format.size());
    for (std::size_t i = 0; i < format.size();) {
        char c = format[i];
        // Doubled braces are tested before placeholders, so "{{0}}" comes out as "{0}" and no
        // argument is put in.
        if ((c == '{' || c == '}') && i + 1 < format.size() && format[i + 1] == c) {
            out += c;
            i += 2;
            continue;
        }
        if (c == '{') {
            std::size_t j = i + 1;
            std::size_t index = 0;
            bool digits = false;
            // The limit keeps a long run of digits from overflowing: "{12345678}" stops in front
            // of the 8, finds no closing brace there and is copied as written.
            while (j < format.size() && std::isdigit(static_cast<unsigned char>(format[j])) &&
                   index < 1000000) {
                index = index * 10 + static_cast<std::size_t>(format[j] - '0');
                digits = true;
                ++j;
            }
            if (digits && j < format.size() && format[j] == '}' && index < args.size()) {
                // The argument is not scanned again, so braces inside it stay as they are.
                out += args[index];
                i = j + 1;
                continue;
            }
        }
        out += c;
        ++i;
    }
    return out;
}

}  // namespace

void LocalizedText::SetEntry(std::string table, std::string key) {
    table_ = std::move(table);
    key_ = std::move(key);
    RefreshString();
}

void LocalizedText::SetArguments(std::vector<std::string> arguments) {
    arguments_ = std::move(arguments);
    RefreshString();
}

void LocalizedText::setFallback(std::string text) {
    fallback_ = std::move(text);
    RefreshString();
}

Text* LocalizedText::target() const {
    if (Text* t = target_.get()) return t;
    return sceneObject() ? GetComponent<Text>() : nullptr;
}

void LocalizedText::setTarget(Text* t) {
    target_ = t;
    RefreshString();
}

std::string LocalizedText::GetLocalizedString() const {
    std::optional<std::string> value = Localization::LocalizationSettings::GetLocalizedString(table_, key_);
    // Only a missing entry falls back; one that exists but is empty shows as empty.
    if (!value) return Fill(fallback_.empty() ? key_ : fallback_, arguments_);
    return Fill(*value, arguments_);
}

void LocalizedText::RefreshString() {
    // With an empty key the Text keeps whatever it shows.
    if (!isActiveAndEnabled() || key_.empty()) return;
    std::string s = GetLocalizedString();
    if (Text* t = target()) t->setText(s);
    onUpdate_.Raise(s);
}

void LocalizedText::OnEnable() {
    // The flag keeps the locale handler registered at most once.
    if (!listening_) {
        Localization::LocalizationSettings::SelectedLocaleChanged().Add(
            {this, &LocalizedText::OnLocaleChanged});
        listening_ = true;
    }
    RefreshString();
}

void LocalizedText::OnDisable() {
    if (listening_) {
        Localization::LocalizationSettings::SelectedLocaleChanged().Remove(
            {this, &LocalizedText::OnLocaleChanged});
        listening_ = false;
    }
}

}  // namespace Engine
