/*
 * Reads the page addresses from the settings, holds one process-wide set of them and opens the
 * store page from it. FromSettings starts with the defaults and replaces a field only by an
 * address that passes IsPageAddress, so one bad entry leaves the others in effect.
 */
#include "game/ui/popups/link_settings.h"

#include <optional>

#include "engine/core/log.h"
#include "engine/system/application.h"
#include "framework/services/storage/app_settings.h"

namespace Charadix {

namespace {

LinkSettings& Held() {
    static LinkSettings current;
    return current;
}

// An absent setting keeps the default silently; a refused one also logs its name, but not its
// value.
void Take(const Tavrix::AppSettings& settings, std::string_view name, std::string& field) {
    std::optional<std::string> value = settings.GetString(name);
    if (!value) return;
    if (!LinkSettings::IsPageAddress(*value)) {
        Engine::Debug::LogWarning("LinkSettings: \"" + std::string(name) +
                                  "\" must be an https address; the default is kept.");
        return;
    }
    field = std::move(*value);
}

}  // namespace

bool LinkSettings::IsPageAddress(std::string_view url) {
    constexpr std::string_view scheme = "https://";
    if (url.substr(0, scheme.size()) != scheme) return false;
    // Unsigned, so bytes from 0x80 up pass instead of counting as negative and below 0x20.
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7F) return false;
    const std::string_view rest = url.substr(scheme.size());
    const std::size_t end = rest.find_first_of("/?#");
    const std::string_view host = rest.substr(0, end);
    return !host.empty() && host.find('@') == std::string_view::npos;
}

std::string LinkSettings::EffectiveStorePageUrl() const {
    if (!storePageUrl.empty()) return storePageUrl;
    return std::string(StorePagePrefix) + Engine::Application::BundleIdentifier();
}

LinkSettings LinkSettings::FromSettings(const Tavrix::AppSettings& settings) {
    LinkSettings s;
    Take(settings, StorePageUrlName, s.storePageUrl);
    Take(settings, TermsPageUrlName, s.termsPageUrl);
    Take(settings, HelpPageUrlName, s.helpPageUrl);
    Take(settings, PrivacyPageUrlName, s.privacyPageUrl);
    return s;
}

// Refers to the held object itself, so a later SetCurrent or Reset shows through a kept reference.
const LinkSettings& LinkSettings::Current() {
    return Held();
}

void LinkSettings::SetCurrent(LinkSettings settings) {
    Held() = std::move(settings);
}

void LinkSettings::Reset() {
    Held() = LinkSettings{};
}

void PopupActions::ForceUpdate() {
    Engine::Application::OpenURL(LinkSettings::Current().EffectiveStorePageUrl());
}

}  // namespace Charadix
