#pragma once
#include <cstdint>

#include "Platform/ScriptRuntime/Random.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/AnimationCurve.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

// Pins the side-run count to one number.
class TemplateCountOverride : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(TemplateCountOverride, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(bool, Enabled) = false;
    SR_FIELD(int32_t, Count) = 1;
};

class TemplateParameters : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(TemplateParameters, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(float, RowSpacing) = 2.f;
    SR_FIELD(float, TrailSpeedFactor) = 0.9f;
    SR_FIELD(int32_t, RowBlock) = 16;
    SR_FIELD(int32_t, IndexLimit) = 80;
    SR_FIELD(float, SideRunSpacingFactor) = 7.5f;
    SR_FIELD(sr::Ref<OrvanEngine::AnimationCurve>, SideRunCountCurve);
    SR_FIELD(sr::Ref<OrvanEngine::AnimationCurve>, SpacerCurve);
    SR_FIELD(int32_t, SpecialPieceAdvanceRows) = 1;
    SR_FIELD(int32_t, TrailRowCount) = 16;
    SR_FIELD(float, AnchorScale) = 2.f;
    SR_FIELD(float, SpringDisplayGap) = 2000.f;
    SR_FIELD(float, FlagValueOff) = 0.5f;
    SR_FIELD(float, FlagValueOn) = 0.5f;
    SR_FIELD(sr::Ref<OrvanEngine::AnimationCurve>, PowerupChanceCurve);
    SR_FIELD(sr::Ref<OrvanEngine::AnimationCurve>, PowerupGapCurve);
    SR_FIELD(float, ThemeChanceA) = 0.33f;
    SR_FIELD(float, ThemeChanceB) = 0.33f;
    SR_FIELD(float, ThemeChanceC) = 0.33f;
    SR_FIELD(float, SpringThemeChance) = 0.5f;
    SR_FIELD(float, ThemeChanceD) = 0.5f;
    SR_NONSERIALIZED_FIELD(sr::Ref<TemplateCountOverride>, CountOverride);
    SR_STATIC_FIELD(sr::Ref<TemplateParameters>, Instance);

    static sr::Ref<TemplateParameters> get_Instance() { return Instance; }

    int32_t SideRunCount(float difficulty);
    float SpacerLength(float speed, float difficulty) { return EvaluateOrZero(SpacerCurve, difficulty) * speed; }
    float SideRunScale(float x) const { return SideRunSpacingFactor * x; }
    float PowerupChance(float progress) { return EvaluateOrZero(PowerupChanceCurve, progress / 10000.f); }
    int32_t PowerupGap(float progress);
    bool IsIndexAllowed(int32_t index) const {
        return index <= IndexLimit && (index < RowBlock || (RowBlock > 0 && index % RowBlock == 0));
    }
    float FlagValue(bool flag) const { return flag ? FlagValueOn : FlagValueOff; }

    // An empty or missing curve gives 0.
    static float EvaluateOrZero(const sr::Ref<OrvanEngine::AnimationCurve>& curve, float at);
    // The run's difficulty at a distance and the active curve's key range;
    // 0 and [0, 0] without a Difficulty in the scene.
    static float DifficultyAt(float at);
    static void DifficultyRange(float& low, float& high);

protected:
    SR_METHOD(Awake);
    void Awake();
};

}  // namespace Game
