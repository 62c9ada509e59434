#pragma once
// A text bound to an entry of a string table: it shows the entry's value
// in the selected locale, with the arguments put in for "{0}", "{1}", ...
// ("{{" and "}}" are braces), and shows it again whenever the selected
// locale changes or the entry or the arguments are set. A missing entry
// shows the fallback (the key when none is set); a placeholder with no
// argument stays as written. The text it sets is the Text on its object
// unless another is given; onUpdateString hears every new string.

#include <string>
#include <vector>

#include "engine/core/delegate.h"
#include "engine/localization/localization.h"
#include "engine/ui/text.h"

namespace Engine {

class LocalizedText : public Behaviour {
  public:
    LocalizedText() = default;
    LocalizedText(const LocalizedText& o)
        : Behaviour(o),
          table_(o.table_),
          key_(o.key_),
          arguments_(o.arguments_),
          fallback_(o.fallback_),
          target_(o.target_) {}
    LocalizedText& operator=(const LocalizedText& o) {
        table_ = o.table_;
        key_ = o.key_;
        arguments_ = o.arguments_;
        fallback_ = o.fallback_;
        target_ = o.target_;
        RefreshString();
        return *this;
    }

    const std::string& table() const noexcept { return table_; }
    const std::string& key() const noexcept { return key_; }
    void SetEntry(std::string table, std::string key);
    const std::vector<std::string>& arguments() const noexcept { return arguments_; }
    void SetArguments(std::vector<std::string> arguments);
    const std::string& fallback() const noexcept { return fallback_; }
    void setFallback(std::string text);
    Text* target() const;
    void setTarget(Text* t);

    // The string for the current locale, entry and arguments.
    std::string GetLocalizedString() const;
    // Sets the target's text to it now.
    void RefreshString();
    CallbackList<const std::string&>& onUpdateString() noexcept { return onUpdate_; }

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void RemapReferences(const CloneMap& map) override { target_ = map.Remap(target_); }

  private:
    void OnLocaleChanged(Localization::LocalePtr) { RefreshString(); }

    std::string table_, key_;
    std::vector<std::string> arguments_;
    std::string fallback_;
    Ref<Text> target_;
    CallbackList<const std::string&> onUpdate_;
    bool listening_ = false;
};

}  // namespace Engine
