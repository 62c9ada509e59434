#pragma once
// The attribution service's event tokens: the six-character names the
// service knows the game's events by. They go to the attribution client,
// not to the dispatcher; the values belong to the game's attribution account.

namespace Charadix {

class AttributionEvents {
  public:
    AttributionEvents() = delete;

    // Each time loading starts, once the sell-information choice has
    // switched tracking on or off.
    static constexpr const char* APP_LAUNCH = "pzr7tm";
    static constexpr const char* INITIAL_OPEN = "hv3qxn";  // right after APP_LAUNCH
    // When the completed-round count becomes exactly 1, 10 and 50.
    static constexpr const char* ONE_ROUND_COMPLETE = "m4ta8e";
    static constexpr const char* TEN_ROUNDS_COMPLETE = "q7hux2";
    static constexpr const char* FIFTY_ROUNDS_COMPLETE = "w3ncf5";
    static constexpr const char* SAVE_SHARE_VIDEO = "y2rpe6";  // a round video saved or shared
    static constexpr const char* EVENT_ACTIVITY = "b5sowj";    // never sent
    static constexpr const char* VIDEO_START = "e8gmy1";       // never sent
};

}  // namespace Charadix
