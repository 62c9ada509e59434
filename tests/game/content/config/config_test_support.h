/*
 * Freezes the clock and time zone before each test and undoes that afterwards, so checks on dates
 * give the same answer on any day. Derived fixtures have two ways in: Parse sends a whole document
 * through the reader, while Item builds a single item straight from JSON text, with no document
 * around it.
 */
#pragma once
// What the configuration kinds' tests share: a fixed local clock (UTC) and
// reading a document through the file reader.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/net/json/ordered_json_mapper.h"
#include "engine/system/datetime.h"
#include "game/content/config/config_item.h"
#include "game/content/config/json_config_deserializer.h"

namespace Charadix::ConfigTestSupport {

class ConfigKindTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Engine::Debug::SetConsoleEcho(false);
        Engine::SetLocalTimeZone("UTC");
        SetNow(Engine::DateTime(2025, 6, 15, 12, 0, 0));
    }
    void TearDown() override {
        Engine::SetUtcClockSource(nullptr);
        Engine::SetLocalTimeZone("");
        // A static outlives the test that set it, so it is cleared here before the next test runs.
        ConfigItem::localData = nullptr;
    }
    static void SetNow(const Engine::DateTime& utc) {
        const auto ticks = utc.Ticks();
        // The lambda holds a copy of the tick count, so it stays valid after utc is gone, and time
        // stands still until SetNow is called again.
        Engine::SetUtcClockSource([ticks] { return ticks; });
    }
    static std::shared_ptr<Engine::OrderedJson> Parse(const char* text) {
        return JSONConfigDeserializer::ParseDocument(text);
    }
    template <class T>
    static std::shared_ptr<T> Item(const char* json, std::string name = "item") {
        return std::make_shared<T>(std::move(name), std::make_shared<Engine::OrderedJson>(
                                                        Engine::OrderedJson::parse(json)));
    }
};

template <class Ptr>
std::vector<std::string> Names(const std::vector<Ptr>& items) {
    std::vector<std::string> names;
    for (const auto& item : items) names.push_back(item ? item->name() : "<null>");
    return names;
}

}  // namespace Charadix::ConfigTestSupport
