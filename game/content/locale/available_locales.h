#pragma once
// The configuration asset listing the locales the game may select (and
// whose deck folders it reads) and the one it falls back to. The first
// asset enabled becomes the instance in use.

#include <string>
#include <vector>

#include "engine/localization/localization.h"
#include "engine/scene/scriptable_object.h"

namespace Charadix {

class AvailableLocales : public Engine::ScriptableObject {
  public:
    AvailableLocales() = default;

    // Set at build time; the fields stay public for the builder.
    std::vector<Engine::Localization::LocalePtr> allowedLocales;
    Engine::Localization::LocalePtr fallbackLocale;

    // Null when none is loaded (or it was destroyed).
    static AvailableLocales* Instance() noexcept { return instance_.get(); }
    static void SetInstance(AvailableLocales* value) noexcept { instance_ = value; }

    const std::vector<Engine::Localization::LocalePtr>& GetLocales() const noexcept {
        return allowedLocales;
    }
    const Engine::Localization::LocalePtr& GetFallbackLocale() const noexcept {
        return fallbackLocale;
    }
    // That very locale object is allowed.
    bool IsLocaleAllowed(const Engine::Localization::LocalePtr& locale) const;
    // Some allowed locale has exactly this code (case-sensitive).
    bool IsLocaleAllowed(const std::string& code) const;
    bool IsLocaleAllowed(const char* code) const {
        return code && IsLocaleAllowed(std::string(code));
    }

  protected:
    void OnEnable() override;

  private:
    static inline Engine::Ref<AvailableLocales> instance_;
};

}  // namespace Charadix
