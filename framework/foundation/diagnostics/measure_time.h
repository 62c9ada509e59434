#pragma once
// A development stopwatch: sums repeated start-stop intervals (sum,
// maximum, count, average) read from the device's UTC clock and prints them
// to the engine log; and a routine that times the instantiation of every
// node of a template separately and logs the nodes slowest first.

#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>

#include "engine/core/type_name.h"
#include "engine/scene/object.h"
#include "engine/scene/routine.h"
#include "engine/system/datetime.h"

namespace Engine {
class SceneObject;
}

namespace Tavrix {

class MeasureTime {
  public:
    MeasureTime() = default;

    // Seconds; the average is 0 until an interval was measured.
    double average() const { return value_amount == 0 ? 0 : value_sum / value_amount; }
    double maximum() const { return value_max; }
    double sum() const { return value_sum; }

    void Start();
    // Adds the interval since Start (since the smallest date when Start
    // never ran).
    void Stop();
    // Forgets the intervals; the start stamp stays.
    void Reset();

    // "<short class of obj>.<name> measure average: <ms>ms, max: <ms>ms,
    // sum: <s>s ===" as one ordinary log message. useGameLog changes nothing.
    template <class T>
    void Print(const T& obj, std::string_view name, bool useGameLog = false) const {
        PrintFor(Engine::ShortTypeName(typeid(obj)), name, useGameLog);
    }
    // Stop, Print, Reset and Start: reports the series so far and begins a
    // new one.
    template <class T>
    void Checkpoint(const T& obj, std::string_view name, bool useGameLog = false) {
        Stop();
        Print(obj, name, useGameLog);
        Reset();
        Start();
    }

    using Measure = std::pair<std::string, float>;

    // A routine for a behaviour's StartCoroutine: after one frame it lists
    // every node of the template (depth-first, self first), then
    // instantiates one node per frame under the parent, timing each, and
    // logs "<seconds> : <path>" lines slowest first. tag changes nothing.
    static Engine::Routine InstantiationMeasure(Engine::Ref<Engine::SceneObject> templateObject,
                                                Engine::Ref<Engine::SceneObject> parent,
                                                std::string tag = {});
    // Larger time first.
    static int CompareMeasures(const Measure& pair1, const Measure& pair2);

  private:
    void PrintFor(const std::string& className, std::string_view name, bool useGameLog) const;

    double value_max = 0;
    double value_sum = 0;
    double value_amount = 0;
    Engine::DateTime timeStamp;
};

}  // namespace Tavrix
