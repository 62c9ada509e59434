/*
 * Fills the process-wide settings and hooks that configuration records, locale choice and HTTP
 * requests read later. The steps share no state of their own: they write to statics of other
 * classes or to the game data and event configuration passed in. The locale and deck steps keep
 * what already exists, while the record and decoder steps overwrite. GenerateGameplayModeSettings
 * needs an event configuration that has already been read.
 */
#include "game/flow/loading/content_wiring.h"

#include <memory>

#include "engine/audio/mp3_clip.h"
#include "engine/localization/localization.h"
#include "engine/media/image_io.h"
#include "engine/net/http/http_request.h"
#include "engine/scene/scriptable_object.h"
#include "game/common/engagement_manager.h"
#include "game/content/config/config_item.h"
#include "game/content/config/config_records.h"
#include "game/content/config/event_config.h"
#include "game/content/config/initial_decks_config.h"
#include "game/content/decks/game_data.h"
#include "game/content/locale/available_locales.h"

namespace Charadix {

using Engine::Localization::LocalizationSettings;

const std::vector<std::string>& ContentWiring::GameLocaleCodes() {
    // The order matters: EnsureAvailableLocales makes the front entry, "en", the fallback, so the
    // list must not be empty.
    static const std::vector<std::string> codes = {"en",    "fr-FR", "pt-BR", "es",
                                                   "es-ES", "ar",    "he"};
    return codes;
}

void ContentWiring::WireConfigRecords(CharadixLocalData* localData) {
    ConfigItem::localData = localData;
    EndDate::data = localData;
    // Stores the function itself and does not call it here, so the engagement manager need not be
    // fetched at wiring time.
    ABTestItem::engagementManager = &EngagementManager::GetResource;
}

AvailableLocales& ContentWiring::EnsureAvailableLocales() {
    // An existing instance is returned untouched; its locales are not compared with
    // GameLocaleCodes().
    if (AvailableLocales* current = AvailableLocales::Instance()) return *current;
    auto* locales = Engine::ScriptableObject::CreateInstance<AvailableLocales>();
    for (const std::string& code : GameLocaleCodes()) {
        Engine::Localization::LocalePtr locale = LocalizationSettings::GetLocale(code);
        if (!locale) {
            locale = std::make_shared<Engine::Localization::Locale>(code);
            LocalizationSettings::AddLocale(locale);
        }
        // The same shared object goes into the allowed list and, when it was missing, into the
        // localisation settings, so both refer to one locale per code.
        locales->allowedLocales.push_back(locale);
    }
    locales->fallbackLocale = locales->allowedLocales.front();
    // Enabling made it the instance unless another one came first.
    if (!AvailableLocales::Instance()) AvailableLocales::SetInstance(locales);
    return *AvailableLocales::Instance();
}

void ContentWiring::EnsureInitialDecks(GameData& gameData) {
    // A configuration object without its list counts as missing too and is replaced by the
    // built-in one.
    if (gameData.initialDecksConfig && gameData.initialDecksConfig->initialDecks) return;
    auto initial = std::make_shared<InitialDecksConfig>();
    initial->Init();
    gameData.initialDecksConfig = std::move(initial);
}

void ContentWiring::GenerateGameplayModeSettings(EventConfig& eventConfig) {
    // The map of items may be absent and entries may be null. The second walk reaches the
    // alternates, which the map alone need not hold.
    if (eventConfig.items)
        for (auto& [name, item] : *eventConfig.items)
            if (item) item->GenerateGameplayModeSettings();
    for (const auto& item : eventConfig.GetAllDetailsWithAlternates())
        if (item) item->GenerateGameplayModeSettings();
}

void ContentWiring::InstallHttpDecoders() {
    Engine::HttpDecoders::SetTextureDecoder(
        [](std::span<const std::uint8_t> body,
           std::string& error) -> std::shared_ptr<Engine::Texture2D> {
            // Decoding and texture creation can fail separately. Either failure returns null with
            // its own error text, so an unreadable body can be told from an oversized image.
            std::optional<Engine::PixelImage> image = Engine::ImageFiles::Decode(body);
            if (!image) {
                error = "The body is no PNG or JPEG image.";
                return nullptr;
            }
            std::shared_ptr<Engine::Texture2D> texture = Engine::ImageFiles::ToTexture(*image);
            if (!texture) error = "The image is too large for a texture.";
            return texture;
        });
    Engine::HttpDecoders::SetAudioClipDecoder(
        [](std::span<const std::uint8_t> body, std::string& error) -> Engine::AudioClipPtr {
            // The bytes are copied into a vector for the decoder, and the error string is passed
            // on so that the decoder can fill in the reason.
            return Engine::DecodeMp3Clip(
                "download", std::vector<std::uint8_t>(body.begin(), body.end()), &error);
        });
}

}  // namespace Charadix
