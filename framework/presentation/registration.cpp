/*
 * Registers the popup tween providers with their bases and interfaces, once the services' types
 * are in.
 */
#include "framework/presentation/registration.h"

#include "engine/core/type_registry.h"
#include "framework/presentation/popups/popup_tween_providers.h"
#include "framework/services/registration.h"

namespace Tavrix {

void RegisterPresentation() {
    RegisterServices();
    // Popup tween providers, found by class name.
    ENGINE_REGISTER_TYPE(Tavrix::BasePopupTweenProvider, Engine::SystemObject,
                         Tavrix::IPopupTweenProvider);
    // Names BasePopupTweenProvider as its base, which is registered just above; the interface
    // comes through it.
    ENGINE_REGISTER_TYPE(Tavrix::CurveBasedTweenPopupProvider, Tavrix::BasePopupTweenProvider);
    ENGINE_REGISTER_TYPE(Tavrix::LinearPopupShadowTweenProvider, Engine::SystemObject,
                         Tavrix::IPopupShadowTweenProvider);
}

}  // namespace Tavrix
