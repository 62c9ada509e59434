#include "framework/foundation/diagnostics/measure_time.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "engine/core/culture.h"
#include "engine/core/log.h"
#include "engine/scene/scene_object.h"

namespace Tavrix {

namespace {

// The float text the log has always shown: seven significant digits at
// most, in the current culture.
std::string FloatText(float value) {
    if (std::isfinite(value)) {
        char buf[32];
        auto written = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 7);
        float rounded = value;
        std::from_chars(buf, written.ptr, rounded);
        value = rounded;
    }
    return Engine::Culture::Current().ToString(value);
}

struct NodeToTime {
    Engine::Ref<Engine::SceneObject> node;
    std::string path;
};

void CollectNodes(Engine::SceneObject& node, const std::string& parentPath,
                  std::vector<NodeToTime>& out) {
    std::string path = parentPath + "/" + node.name();
    out.push_back({&node, path});
    for (Engine::Transform* child : node.transform()->children())
        CollectNodes(*child->sceneObject(), path, out);
}

}  // namespace

void MeasureTime::Start() {
    timeStamp = Engine::DateTime::UtcNow();
}

void MeasureTime::Stop() {
    double elapsed = (Engine::DateTime::UtcNow() - timeStamp).TotalSeconds();
    value_sum += elapsed;
    if (elapsed > value_max) value_max = elapsed;
    value_amount += 1;
}

void MeasureTime::Reset() {
    value_max = 0;
    value_sum = 0;
    value_amount = 0;
}

void MeasureTime::PrintFor(const std::string& className, std::string_view name,
                           bool /*useGameLog*/) const {
    std::string text = className;
    text += '.';
    text += name;
    text += " measure average: ";
    text += FloatText(static_cast<float>(average() * 1000));
    text += "ms, max: ";
    text += FloatText(static_cast<float>(maximum() * 1000));
    text += "ms, sum: ";
    text += FloatText(static_cast<float>(sum()));
    text += "s ===";
    Engine::Debug::Log(text);
}

int MeasureTime::CompareMeasures(const Measure& pair1, const Measure& pair2) {
    // The runtime's float order: NaN below every number, equal to itself.
    float a = pair2.second, b = pair1.second;
    if (std::isnan(a)) return std::isnan(b) ? 0 : -1;
    if (std::isnan(b)) return 1;
    return a < b ? -1 : (a > b ? 1 : 0);
}

Engine::Routine MeasureTime::InstantiationMeasure(Engine::Ref<Engine::SceneObject> templateObject,
                                                  Engine::Ref<Engine::SceneObject> parent,
                                                  std::string /*tag*/) {
    co_await Engine::NextFrame();

    MeasureTime measure;
    std::vector<Measure> times;  // in the order the paths were first met
    std::unordered_map<std::string, std::size_t> indexOfPath;
    std::vector<NodeToTime> nodes;
    if (templateObject) CollectNodes(*templateObject, "", nodes);
    co_await Engine::NextFrame();

    for (const NodeToTime& entry : nodes) {
        measure.Start();
        Engine::SceneObject* instance = nullptr;
        if (entry.node) {
            // The template's local placement under the parent and its name
            // without a clone suffix.
            Engine::SceneObject* parentObject = parent.get();
            instance = Engine::SceneObject::Instantiate(
                entry.node.get(), parentObject ? parentObject->transform() : nullptr);
            instance->setName(entry.node->name());
        }
        measure.Stop();
        auto [it, added] = indexOfPath.try_emplace(entry.path, times.size());
        if (added) times.emplace_back(entry.path, 0.0f);
        times[it->second].second += static_cast<float>(measure.average());
        measure.Reset();
        Engine::Object::Destroy(instance);
        // A forced garbage collection would follow here; memory is freed
        // as objects die, so there is nothing to wait for.
        co_await Engine::NextFrame();
    }

    std::stable_sort(times.begin(), times.end(),
                     [](const Measure& a, const Measure& b) { return CompareMeasures(a, b) < 0; });
    constexpr float passes = 1;  // every node is instantiated once
    std::string text;
    for (const Measure& m : times) {
        text += FloatText(m.second / passes);
        text += " : ";
        text += m.first;
        text += '\n';
    }
    Engine::Debug::Log(text);
    co_await Engine::NextFrame();
}

}  // namespace Tavrix
