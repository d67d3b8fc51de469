#pragma once
#include <cstdint>

#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/Camera.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

// Keeps an orthographic camera's view height such that a fixed width of
// pixels fills the screen's width at a fixed number of pixels per world
// unit; the size is written every frame.
class PixelWidthOrthoCamera : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(PixelWidthOrthoCamera, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(int32_t, referenceWidth) = 640;  // pixels across the screen's width
    SR_FIELD(float, pixelsPerUnit) = 100.0f;
    // The camera fitted; the one on this object at start when none is set.
    SR_FIELD(sr::Ref<OrvanEngine::Camera>, targetCamera);

    // The screen height in reference pixels, rounded to the nearest whole
    // number (halves to the even one).
    static int32_t ReferenceHeight(int32_t referenceWidth, int32_t screenWidth, int32_t screenHeight);
    // Half the reference height in world units.
    static float OrthographicSize(int32_t referenceHeight, float pixelsPerUnit);

private:
    SR_METHOD(Start);
    SR_METHOD(LateUpdate);
    void Start();
    void LateUpdate();
};

}  // namespace Game
