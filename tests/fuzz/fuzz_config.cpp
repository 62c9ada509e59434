// Remote configuration as it may come from a damaged or hostile server: the
// input is read as a configuration document into a container whose every
// lookup runs, and as one item whose every getter and validity rule runs.
// Nothing may escape but the documented FormatException of the vector
// reader, and nothing may crash.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/net/json/ordered_json_mapper.h"
#include "game/content/config/config.h"
#include "game/content/config/config_item.h"
#include "game/content/config/json_config_deserializer.h"

namespace {

class FuzzItem : public Charadix::ConfigItem {
  public:
    using ConfigItem::ConfigItem;
    bool IsAssetsLoaded() override { return false; }
};

void ExerciseItem(Charadix::ConfigItem& item) {
    const Engine::DateTime at(2025, 6, 15, 23, 30, 0);
    item.active();
    item.inactiveOnFirstAppLaunch();
    item.startDate();
    item.endDate();
    item.dailyStartTime();
    item.dailyEndTime();
    item.countdownTimer();
    if (!item.Cooldown()) std::abort();
    item.TimeLimit();
    item.IgnoreDuring();
    item.appearanceSoundEffectURL();
    item.CopyItem();
    item.IsValid();
    item.IsTimeValid(at);
    item.IsOutdated(at);
    item.IsIgnoreDuring(at);
    item.GetShowUntilDate();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Engine::Debug::SetConsoleEcho(false);
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (auto document = Charadix::JSONConfigDeserializer::ParseDocument(text)) {
        if (auto config = Charadix::JSONConfigDeserializer::DeserializeConfig<FuzzItem>(document)) {
            config->GetActiveDetails("");
            config->GetActiveDetails("main");
            for (const auto& item : config->GetAllDetailsWithAlternates()) ExerciseItem(*item);
            config->GetAllActiveDetails();
            config->GetAllNotOutdatedItems();
            config->GetDetails("A");
            config->GenerateDetails();
        }
    }
    auto json = std::make_shared<Engine::OrderedJson>(
        Engine::OrderedJson::parse(text, nullptr, /*allow_exceptions=*/false));
    if (json->is_discarded()) return 0;

    FuzzItem item("fuzz", json);
    ExerciseItem(item);
    // A copy with the document laid over itself as overrides.
    FuzzItem copy(item, json.get());
    ExerciseItem(copy);

    if (json->is_string()) {
        const auto& value = json->get_ref<const std::string&>();
        Charadix::Config::ParseColor(value);
        try {
            Charadix::Config::ParseVector2(value);
        } catch (const Engine::FormatException&) {
        }
    }
    return 0;
}
