#pragma once
#include <cstdint>

#include "Game/Menus/PresentationServices.h"
#include "Platform/ScriptRuntime/Array.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/AnimationCurve.h"
#include "ScriptAPI/Behaviour.h"
#include "ScriptAPI/Color.h"
#include "ScriptAPI/Light.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

// The run scene's lights and ambient colour. A new environment phase blends
// them from where they are to the current zone's colours for that phase;
// the hero's pace only names the zone the next blend reads. Low-end devices
// switch the extra lights off and use the zones' low-end ambient colours.
class LightingController : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(LightingController, OrvanEngine::ScriptBehaviour);

public:
    using Color = OrvanEngine::Color;
    using ColorArray = sr::Array<Color>;
    using FloatArray = sr::Array<float>;
    using BehaviourArray = sr::Array<sr::Ref<OrvanEngine::Behaviour>>;
    using LightArray = sr::Array<sr::Ref<OrvanEngine::Light>>;
    using Curve = sr::Ref<OrvanEngine::AnimationCurve>;

    SR_FIELD(sr::Ref<BehaviourArray>, lowEndDisabled);
    SR_FIELD(Curve, themeCurve3);
    SR_FIELD(Curve, themeCurve0);
    SR_FIELD(Curve, themeCurve1);
    SR_FIELD(Curve, themeCurve2);
    SR_FIELD(sr::Ref<LightArray>, lights);
    SR_FIELD(int32_t, lightCount) = 3;
    SR_NONSERIALIZED_FIELD(float, blendElapsed) = 0.0f;
    SR_NONSERIALIZED_FIELD(EnvironmentPhase, theme) = EnvironmentPhase::Phase0;
    SR_NONSERIALIZED_FIELD(sr::Ref<ColorArray>, colours);
    // The colours a blend starts from: the current colours themselves, so
    // that every step moves on from the values reached.
    SR_NONSERIALIZED_FIELD(sr::Ref<ColorArray>, startColours);
    SR_NONSERIALIZED_FIELD(sr::Ref<ColorArray>, targetColours);
    SR_NONSERIALIZED_FIELD(Color, ambient);
    SR_NONSERIALIZED_FIELD(sr::Ref<FloatArray>, intensities);
    SR_NONSERIALIZED_FIELD(bool, blending) = false;
    SR_NONSERIALIZED_FIELD(int32_t, zoneOverride) = -1;  // the hero's last zone; -1: none yet

    SR_STATIC_FIELD(sr::Ref<LightingController>, Instance);

    static Color GetFirstStartColour() { return (*Instance->startColours)[0]; }
    static Color GetFirstTargetColour() { return (*Instance->targetColours)[0]; }
    // The first light's colour now and the one its blend goes to; white
    // without a started controller.
    static Color GetCurrentColour();
    static Color GetTargetColour();

    // Blends to the current zone's colours for `theme`.
    void ApplyTheme();

protected:
    SR_METHOD(Awake);
    SR_METHOD(Start);
    SR_METHOD(OnDestroy);
    void Awake() { Instance = sr::Ref<LightingController>(this); }
    void Start();
    void OnDestroy();

private:
    SR_METHOD(OnEnvironmentPhaseChanged);
    SR_METHOD(OnHeroPaceChanged);
    void OnEnvironmentPhaseChanged(EnvironmentPhase phase) {
        theme = phase;
        ApplyTheme();
    }
    void OnHeroPaceChanged(sr::Ref<System::Object> pace);

    SR_PRIVATE_FIELD(int32_t, unlitZone) = -2;  // the zone last said to have no lights

    Curve CurveOf(EnvironmentPhase phase) const;
    // One step of a blend by t: every light and the ambient colour from
    // their current values towards the targets.
    void Step(float t, const sr::Ref<ColorArray>& toColours, const sr::Ref<FloatArray>& toIntensities,
              Color toAmbient);
    sr::Coro BlendRoutine(Curve curve, sr::Ref<ColorArray> toColours, sr::Ref<FloatArray> toIntensities,
                          Color toAmbient);
};

}  // namespace Game
