#include "ScriptAPI/Physics.h"

#include "ScriptAPI/Collision.h"
#include "ScriptAPI/ContactPoint.h"
#include "ScriptAPI/ControllerColliderHit.h"
#include "ScriptAPI/PhysicsInternalCalls.h"

namespace OrvanEngine {

sr::Ref<sr::Array<RaycastHit>> Physics::RaycastAll(Vector3 origin, Vector3 direction, float distance,
                                                   int32_t layerMask) {
    System::Array* hits = PhysicsInternalCalls::Physics_RaycastAll(&origin, &direction, distance, layerMask);
    return sr::Ref<sr::Array<RaycastHit>>(static_cast<sr::Array<RaycastHit>*>(hits));
}

void AddPhysicsClasses(sr::Image& engine) {
    engine.Add<RaycastHit>();
    engine.Add<ContactPoint>();
    engine.Add<Collision>();
    engine.Add<ControllerColliderHit>();
    engine.Add<Physics>();
    sr::Array<RaycastHit>::StaticClass();
    sr::Array<ContactPoint>::StaticClass();
}

}  // namespace OrvanEngine
