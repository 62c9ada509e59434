/*
 * Runs the content library's registration, then registers the promotion popup's tween provider
 * under its base class, with a default constructor.
 */
#include "game/ui/registration.h"

#include "engine/core/type_registry.h"
#include "game/content/registration.h"
#include "game/ui/popups/promotion_popup_tween_provider.h"

namespace Charadix {

void RegisterUI() {
    RegisterContent();
    ENGINE_REGISTER_TYPE(Charadix::PromotionPopupTweenProvider, Tavrix::BasePopupTweenProvider)
        .Constructor<>();
}

}  // namespace Charadix
