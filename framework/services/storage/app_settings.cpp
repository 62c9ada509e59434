#include "framework/services/storage/app_settings.h"

#include <exception>

#include "engine/core/log.h"
#include "engine/system/application.h"
#include "engine/system/files.h"
#include "framework/services/storage/json.h"

namespace Tavrix {

using Engine::Value;

AppSettings AppSettings::Load() {
    return LoadFrom(
        {Engine::Application::PersistentDataPath(), Engine::Application::PackagedAssetsPath()});
}

AppSettings AppSettings::LoadFrom(const std::vector<std::string>& folders) {
    AppSettings settings;
    for (const std::string& folder : folders) {
        if (folder.empty()) continue;
        const std::string path = Engine::Path::Combine(folder, FileName);
        if (!Engine::File::Exists(path)) continue;
        std::string text;
        try {
            text = Engine::File::ReadAllText(path);
        } catch (const std::exception& e) {
            // The I/O kinds name the path only.
            Engine::Debug::LogWarning("AppSettings: can't read " + path + ": " + e.what());
            continue;
        }
        Value decoded = JSON::Decode(text);
        if (!decoded.IsMap()) {
            Engine::Debug::LogWarning("AppSettings: " + path +
                                      " is not a JSON object; it is ignored.");
            continue;
        }
        settings.layers_.push_back({path, decoded.MapPtr()});
    }
    return settings;
}

std::optional<std::string> AppSettings::GetString(std::string_view name) const {
    const Value key(name);
    for (const Layer& layer : layers_) {
        const Value* v = layer.values->Find(key);
        if (!v) continue;
        if (v->IsString()) return v->AsString();
        Engine::Debug::LogWarning("AppSettings: \"" + std::string(name) + "\" in " + layer.path +
                                  " is not a text; it is ignored.");
    }
    return std::nullopt;
}

std::optional<Engine::Bytes> AppSettings::GetBytes(std::string_view name) const {
    const Value key(name);
    for (const Layer& layer : layers_) {
        const Value* v = layer.values->Find(key);
        if (!v) continue;
        Engine::Bytes bytes;
        if (v->IsString() && Engine::TryBase64Decode(v->AsString(), bytes)) return bytes;
        Engine::Debug::LogWarning("AppSettings: \"" + std::string(name) + "\" in " + layer.path +
                                  " is not Base64 text; it is ignored.");
    }
    return std::nullopt;
}

}  // namespace Tavrix
