#pragma once
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/Camera.h"
#include "ScriptAPI/Rect.h"
#include "ScriptAPI/ScriptBehaviour.h"
#include "ScriptAPI/Transform.h"
#include "ScriptAPI/Vector3.h"

namespace Game {

// Makes the camera on its object draw only into the screen window two
// marker objects frame, as the reference camera sees them, and sizes its
// orthographic view to that window's height: a second camera rendering
// into a window laid out in the scene. Each frame, while both markers are
// there; rectangle and size are written only when they differ from the
// camera's, and markers the wrong way round give a negative width or
// height, set as they come. Without a camera of its own (or a reference
// camera) the frame fails with the missing-object error.
class MarkerFramedCamera : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(MarkerFramedCamera, OrvanEngine::ScriptBehaviour);

public:
    // The camera the markers are seen through; the main camera at start
    // when none is set.
    SR_FIELD(sr::Ref<OrvanEngine::Camera>, referenceCamera);
    SR_FIELD(sr::Ref<OrvanEngine::Transform>, topLeftMarker);
    SR_FIELD(sr::Ref<OrvanEngine::Transform>, bottomRightMarker);
    // Orthographic size per unit of the window's normalised height.
    SR_FIELD(float, sizeFactor) = 1.0f;

    // The normalised window between the markers' screen points on a screen
    // of width x height pixels: (a.x / w, b.y / h, (b.x - a.x) / w, (a.y - b.y) / h).
    static OrvanEngine::Rect FramedRect(OrvanEngine::Vector3 topLeft, OrvanEngine::Vector3 bottomRight, float width,
                                        float height);

private:
    SR_PRIVATE_FIELD(sr::Ref<OrvanEngine::Camera>, ownCamera);

    SR_METHOD(Start);
    SR_METHOD(LateUpdate);
    void Start();
    void LateUpdate();
};

}  // namespace Game
