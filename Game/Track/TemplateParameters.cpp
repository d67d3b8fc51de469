#include "Game/Track/TemplateParameters.h"

#include <cmath>

#include "Game/Enemies/Difficulty.h"
#include "Platform/ScriptRuntime/Box.h"
#include "ScriptAPI/RunSummary.h"
#include "ScriptAPI/Transform.h"

namespace Game {

float TemplateParameters::DifficultyAt(float at) {
    return Difficulty::Instance != nullptr ? Difficulty::Evaluate(at) : 0.f;
}

void TemplateParameters::DifficultyRange(float& low, float& high) {
    low = high = 0;
    if (Difficulty::Instance == nullptr) return;
    const OrvanEngine::Vector2 range = Difficulty::GetValueRange();
    low = range.x;
    high = range.y;
}

float TemplateParameters::EvaluateOrZero(const sr::Ref<OrvanEngine::AnimationCurve>& curve, float at) {
    return curve == nullptr || curve->get_length() == 0 ? 0.f : curve->Evaluate(at);
}

void TemplateParameters::Awake() {
    CountOverride = GetComponent<TemplateCountOverride>();
    Instance = sr::Ref<TemplateParameters>(this);
}

int32_t TemplateParameters::SideRunCount(float difficulty) {
    if (CountOverride != nullptr && CountOverride->Enabled) return CountOverride->Count;
    return static_cast<int32_t>(EvaluateOrZero(SideRunCountCurve, difficulty));
}

int32_t TemplateParameters::PowerupGap(float progress) {
    return static_cast<int32_t>(std::floor(EvaluateOrZero(PowerupGapCurve, progress / 10000.f)));
}

}  // namespace Game
