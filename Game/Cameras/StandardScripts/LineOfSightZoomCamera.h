#pragma once
#include <cstdint>

#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"
#include "ScriptAPI/Transform.h"
#include "ScriptAPI/Vector3.h"

namespace Game {

class LineOfSightZoomCamera : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(LineOfSightZoomCamera, OrvanEngine::ScriptBehaviour);

public:
    // Every layer but 2 (ignore ray casts) and 8.
    static constexpr int32_t kSightMask = -261;

    SR_FIELD(sr::Ref<OrvanEngine::Transform>, lineOrigin);
    SR_FIELD(float, zoom) = 0;
    SR_FIELD(float, zoomLowest) = -5.f;
    SR_FIELD(float, zoomHighest) = 5.f;
    SR_FIELD(float, settleTime) = 1.f;
    SR_FIELD(bool, smoothForwardZoom) = false;
    SR_NONSERIALIZED_FIELD(OrvanEngine::Vector3, restLocalPosition);
    SR_NONSERIALIZED_FIELD(sr::Ref<OrvanEngine::Transform>, ownTransform);
    SR_NONSERIALIZED_FIELD(float, currentZoom) = 0;
    SR_NONSERIALIZED_FIELD(float, targetZoom) = 0;
    SR_NONSERIALIZED_FIELD(float, zoomSpeed) = 0;

    void Place(float deltaTime);

protected:
    SR_METHOD(Start);
    SR_METHOD(Update);
    void Start();
    void Update();

private:
    // The parent's point (or the world's without a parent) and the camera's
    // forward moved into the parent's space.
    OrvanEngine::Vector3 ParentPoint(OrvanEngine::Vector3 local);
    OrvanEngine::Vector3 ForwardInParent(float along);
};

}  // namespace Game
