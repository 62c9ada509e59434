#pragma once
// Buttons that ask for the recording permissions (the camera, the
// microphone and the storage, with the recording's request code).
//
// UIAskPermissionButton sits on a row of the results list after a round
// that was not filmed: one press asks (also when the permissions are
// granted by then), switches the button off for good and, half a second
// later, reports a refusal through onRightsDeclined. The results screen
// watches the grant itself.
//
// UIAskLocationButton asks for the same three and only logs the answer;
// nothing in the game places one. Main thread only.

#include "engine/core/delegate.h"
#include "engine/core/not_cloned.h"
#include "engine/os/permissions.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/object.h"
#include "engine/scene/routine.h"
#include "engine/ui/selectable.h"

namespace Charadix {

class UIAskPermissionButton : public Engine::Behaviour {
  public:
    static constexpr float kDeclineDelay = 0.5f;

    Engine::NotCloned<Engine::CallbackList<>> onRightsDeclined;
    // The row's button: the one on this object, else the first among its
    // children, found when the component is made (a scene may set another).
    Engine::Ref<Engine::Button> button;

    void AskForPermission();

  protected:
    void Awake() override;
    void OnDestroy() override;
    void RemapReferences(const Engine::CloneMap& map) override;

  private:
    Engine::Routine DeclineCheck();
    Engine::NotCloned<bool> bound_ = false;
};

class UIAskLocationButton : public Engine::Behaviour {
  public:
    static constexpr const char* RESULT_RECEIVED = "Permission Result received!";
    static constexpr const char* RESULT = "Permission Result:";

    void AskLocation();

  protected:
    void OnDestroy() override;

  private:
    void OnPermissionResult(const Engine::PermissionAnswer& answer);
    Engine::NotCloned<bool> subscribed_ = false;
};

}  // namespace Charadix
