#pragma once
#include <array>
#include <cstdint>

#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/AnimationCurve.h"
#include "ScriptAPI/Camera.h"
#include "ScriptAPI/Material.h"
#include "ScriptAPI/Mesh.h"
#include "ScriptAPI/Quaternion.h"
#include "ScriptAPI/ScriptBehaviour.h"
#include "ScriptAPI/Vector3.h"

namespace Game {

// A white flash over the whole screen that fades out over its duration; a
// start takes effect at the next frame, the last one asked winning.
class ScreenFlash : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(ScreenFlash, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(sr::Ref<OrvanEngine::Material>, FlashMaterial);
    SR_NONSERIALIZED_FIELD(bool, StartRequested) = false;
    SR_NONSERIALIZED_FIELD(float, RequestedDuration) = 0;
    SR_NONSERIALIZED_FIELD(bool, Fading) = false;
    SR_NONSERIALIZED_FIELD(float, Elapsed) = 0;
    SR_NONSERIALIZED_FIELD(float, FadeDuration) = 0;
    SR_NONSERIALIZED_FIELD(float, Alpha) = 0;

    void StartFlash(float duration) {
        StartRequested = true;
        RequestedDuration = duration;
    }
    void StopFlash() { Fading = false; }

protected:
    SR_METHOD(Update);
    SR_METHOD(OnPostRender);
    void Update();
    void OnPostRender();
};

}  // namespace Game
