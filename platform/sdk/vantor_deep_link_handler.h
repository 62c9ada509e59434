#pragma once
// Keeps the last link with which the platform or the system opened the
// app. Nothing in the game reads it; the game's own deep links are
// handled by the flow. One handler at a time: a second one destroys its
// own scene object.
//
// The links come from a source the start-up hands over (the launch
// argument and the links delivered while running); without one there are
// none.

#include <string>

#include "engine/core/delegate.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/object.h"

namespace Vantor {

class IDeepLinkSource {
  public:
    virtual ~IDeepLinkSource() = default;
    // The link the application was started with; empty when none.
    virtual std::string launchUrl() const = 0;
    // Raised with each link delivered while the application runs.
    virtual Engine::CallbackList<std::string>& deepLinkActivated() = 0;
};

class VantorDeepLinkHandler : public Engine::Behaviour {
  public:
    static constexpr const char* NoLink = "[none]";

    // Not owned; it must outlive the handlers. Null: no links.
    static void SetDeepLinkSource(IDeepLinkSource* source);
    // The live handler, or null.
    static VantorDeepLinkHandler* Instance();

    const std::string& deeplinkURL() const noexcept { return deeplinkURL_; }
    void onDeepLinkActivated(std::string url);

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    std::string deeplinkURL_;
    bool subscribed_ = false;
};

}  // namespace Vantor
