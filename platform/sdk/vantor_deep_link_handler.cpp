/*
 * Remembers the latest link, starting with the launch link and replacing it whenever the source
 * raises another. The first handler to awake becomes the instance and survives scene changes; it
 * unsubscribes when destroyed.
 */
#include "platform/sdk/vantor_deep_link_handler.h"

#include "engine/scene/scene_object.h"
#include "platform/sdk/vx_log.h"

namespace Vantor {

namespace {
IDeepLinkSource* deepLinkSource = nullptr;
Engine::Ref<VantorDeepLinkHandler> instance;
}  // namespace

void VantorDeepLinkHandler::SetDeepLinkSource(IDeepLinkSource* source) { deepLinkSource = source; }

VantorDeepLinkHandler* VantorDeepLinkHandler::Instance() { return instance.get(); }

void VantorDeepLinkHandler::Awake() {
    VxLog::Log("VantorDeepLinkHandler awake");
    // The duplicate leaves before subscribing, so its OnDestroy has nothing to remove.
    if (instance) {
        Engine::Object::Destroy(sceneObject());
        return;
    }
    instance = this;
    std::string launchUrl;
    if (deepLinkSource) {
        deepLinkSource->deepLinkActivated().Add(
            Engine::Delegate<void(std::string)>(this, &VantorDeepLinkHandler::onDeepLinkActivated));
        subscribed_ = true;
        launchUrl = deepLinkSource->launchUrl();
    }
    deeplinkURL_ = launchUrl.empty() ? NoLink : launchUrl;
    Engine::Object::DontDestroyOnLoad(this);
}

void VantorDeepLinkHandler::OnDestroy() {
    // The delegate is built from the same object and method as in Awake, so that Remove can match
    // it.
    if (subscribed_ && deepLinkSource)
        deepLinkSource->deepLinkActivated().Remove(
            Engine::Delegate<void(std::string)>(this, &VantorDeepLinkHandler::onDeepLinkActivated));
    subscribed_ = false;
    // A duplicate being destroyed must not clear the first handler's registration.
    if (instance.get() == this) instance.reset();
}

void VantorDeepLinkHandler::onDeepLinkActivated(std::string url) {
    deeplinkURL_ = std::move(url);
    VxLog::Log("deeplinkURL = " + deeplinkURL_);
}

}  // namespace Vantor
