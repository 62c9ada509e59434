/*
 * Builds the version label and resolves font names to font references. Awake shows the label
 * without a content version, and a later SetContentVersion call rebuilds the whole text rather
 * than adding to it. Font lookup goes from the requested name to the default name to one fixed
 * last resort.
 */
#include "framework/presentation/widgets/version_text.h"

#include "engine/core/log.h"
#include "engine/device/device_info.h"
#include "engine/scene/scene_object.h"

namespace Tavrix {

namespace {

// The build mark the label has always shown after the version.
constexpr const char* kBuildMark = " (42)";

}  // namespace

Engine::Ref<BuiltinFontLookup> BuiltinFontLookup::instance;

void VersionText::SetContentVersion(int contentVersion) {
    // Version "1.2.0" with content 7 gives "1.2.0 (42) (7)"; with -1 the last part is left out.
    std::string label = Engine::DeviceInfo::appVersion() + kBuildMark;
    if (contentVersion != INVALID_CONTENT) label += " (" + std::to_string(contentVersion) + ")";
    if (Engine::Text* text = GetComponent<Engine::Text>()) text->setText(std::move(label));
}

Engine::Font* BuiltinFontLookup::getFont(const std::string& fontName) {
    if (fontName == "AvenirNext-Medium" || fontName == "AvenirNext") return avenirNext.get();
    if (fontName == "AvenirNext-Bold") return avenirNextBold.get();
    if (fontName == "Futura-CondensedMedium") return futuraCondensedMedium.get();
    if (fontName == "Helvetica-Neue") return helveticaNeue.get();
    if (fontName == "Georgia-Bold") return georgia.get();
    if (fontName == "Noteworthy-Bold") return noteworthy.get();
    if (fontName == "Marker-Felt") return markerFelt.get();
    Engine::Debug::LogError("Builtin Font " + fontName + " not found!", this);
    return nullptr;
}

Engine::Font* BuiltinFontLookup::GetFont(const std::string& fontName,
                                         const std::string& defaultFont) {
    // A known name whose reference is empty also gives null, and so moves on to the default
    // without a log entry.
    if (Engine::Font* f = getFont(fontName)) return f;
    if (Engine::Font* f = getFont(defaultFont)) return f;
    return helveticaNeue.get();
}

}  // namespace Tavrix
