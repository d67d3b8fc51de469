#pragma once
#include <cstdint>

#include "Platform/ScriptRuntime/Array.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "ScriptAPI/Camera.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Physics2D.h"

namespace OrvanEngine {

// What the pointer is over in one slot: the object and the camera that saw it.
struct PointerTarget {
    SR_STRUCT_IN("OrvanEngine", PointerTarget);

public:
    SR_FIELD(sr::Ref<GameObject>, target);
    SR_FIELD(sr::Ref<Camera>, camera);

public:
    // Both live.
    explicit operator bool() const { return target && camera; }
    // A destroyed object counts as null on either side.
    static bool SameTarget(const PointerTarget& a, const PointerTarget& b);
    // With no argument and no receiver required.
    void SendMessage(const char* name) const;
};

// Turns mouse button 0 and the pointer into mouse messages on GUI elements
// (slot 0), 3D colliders (slot 1) and 2D colliders (slot 2). The player loop
// calls DoSendMouseEvents by name once a frame, before the script updates.
class SendMouseEvents : public System::Object {
    SR_CLASS_IN("OrvanEngine", SendMouseEvents, System::Object);

public:
    using TargetArray = sr::Array<PointerTarget>;

    static void DoSendMouseEvents(int32_t mouseUsed, int32_t skipTextureCameras);
    SR_STATIC_METHOD(DoSendMouseEvents);
    static void DispatchSlot(int32_t slot, const PointerTarget& hit);

private:
    static void EnsureStatics();

    SR_STATIC_FIELD(sr::Ref<TargetArray>, previousTargets);
    SR_STATIC_FIELD(sr::Ref<TargetArray>, pressedTargets);
    SR_STATIC_FIELD(sr::Ref<TargetArray>, currentTargets);
    SR_STATIC_FIELD(sr::Ref<sr::Array<RaycastHit2D>>, rayHitBuffer2D);
    SR_STATIC_FIELD(sr::Ref<sr::Array<sr::Ref<Camera>>>, cameraBuffer);
};

}  // namespace OrvanEngine
