#pragma once
// The tuning of track generation on the track host object: the lengths the
// generator keeps built, the ground and raised chunk lengths the piece
// selector follows, chance tables, and the selected and current theme.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/AnimationCurve.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

class TrackGenerationParameters : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(TrackGenerationParameters, OrvanEngine::ScriptBehaviour);

public:
    using ChanceArray = sr::Array<float>;

    SR_FIELD(float, MaxAheadLength) = 200;
    SR_FIELD(float, TemplateStretchLength) = 150;
    SR_FIELD(float, RunInLength) = 16;
    SR_FIELD(float, RestartRunInLength) = 16;
    SR_FIELD(float, RunOutLength) = 16;
    SR_FIELD(float, SpecialPieceChance) = 0.1f;
    SR_FIELD(int32_t, SelectedTheme) = 0;
    SR_FIELD(int32_t, GroundRunMin) = 8;
    SR_FIELD(int32_t, GroundRunMax) = 12;
    SR_FIELD(int32_t, RaisedRunMin) = 7;
    SR_FIELD(int32_t, RaisedRunMax) = 10;
    SR_FIELD(int32_t, MixedRunMin) = 7;
    SR_FIELD(int32_t, MixedRunMax) = 10;
    SR_FIELD(float, StayGroundChance) = 0.5f;
    SR_FIELD(float, RaisedChance) = 0.5f;
    SR_FIELD(float, MixedToggleChance) = 0.33f;
    SR_FIELD(int32_t, BonusInsertLimit) = 2;
    SR_FIELD(float, CrossingHeight) = 0;
    SR_FIELD(sr::Ref<System::String>, ObjectNameA);
    SR_FIELD(sr::Ref<System::String>, ObjectNameB);
    SR_FIELD(float, ChanceBonus) = 0.5f;
    SR_FIELD(int32_t, TutorialRunThreshold) = 10;
    SR_FIELD(sr::Ref<ChanceArray>, ChanceTableA);
    SR_FIELD(sr::Ref<ChanceArray>, ChanceTableB);
    SR_FIELD(sr::Ref<ChanceArray>, ChanceAddTable);
    SR_FIELD(sr::Ref<OrvanEngine::AnimationCurve>, ValueCurve);
    SR_FIELD(int32_t, Option) = 1;
    SR_NONSERIALIZED_FIELD(int32_t, CurrentTheme) = 0;

    TrackGenerationParameters()
        : ObjectNameA(sr::Str("")),
          ObjectNameB(sr::Str("")),
          ChanceTableA(ChanceArray::New(10)),
          ChanceTableB(ChanceArray::New(10)),
          ChanceAddTable(ChanceArray::New(5)) {}

    float GetMaxAheadLength() const { return MaxAheadLength; }
    float GetTemplateStretchLength() const { return TemplateStretchLength; }
    float GetRunInLength() const { return RunInLength; }
    float GetRestartRunInLength() const { return RestartRunInLength; }
    float GetRunOutLength() const { return RunOutLength; }
    float GetSpecialPieceChance() const { return SpecialPieceChance; }
    int32_t GetSelectedTheme() const { return SelectedTheme; }
    int32_t GetGroundRunMin() const { return GroundRunMin; }
    int32_t GetGroundRunMax() const { return GroundRunMax; }
    int32_t GetRaisedRunMin() const { return RaisedRunMin; }
    int32_t GetRaisedRunMax() const { return RaisedRunMax; }
    int32_t GetMixedRunMin() const { return MixedRunMin; }
    int32_t GetMixedRunMax() const { return MixedRunMax; }
    float GetStayGroundChance() const { return StayGroundChance; }
    float GetRaisedChance() const { return RaisedChance; }
    float GetMixedToggleChance() const { return MixedToggleChance; }
    int32_t GetBonusInsertLimit() const { return BonusInsertLimit; }
    float GetCrossingHeight() const { return CrossingHeight; }
    sr::Ref<System::String> GetObjectNameA() const { return ObjectNameA; }
    sr::Ref<System::String> GetObjectNameB() const { return ObjectNameB; }
    float GetChanceBonus() const { return ChanceBonus; }
    int32_t GetTutorialRunThreshold() const { return TutorialRunThreshold; }
    int32_t GetOption() const { return Option; }
    int32_t GetCurrentTheme() const { return CurrentTheme; }
    void SetCurrentTheme(int32_t theme) { CurrentTheme = theme; }
    void ResetCurrentTheme() { CurrentTheme = SelectedTheme; }

    // Only the upper end of the tables is clamped.
    float GetChanceA(int32_t i) const { return (*ChanceTableA)[std::min(i, 9)]; }
    float GetChanceB(int32_t i) const { return (*ChanceTableB)[std::min(i, 9)]; }
    float GetChanceAdd(int32_t i) const { return (*ChanceAddTable)[std::min(i, 4)]; }
    // The curve at x, rounded to the nearest integer.
    int32_t GetCurveValue(int32_t x) const;
};

}  // namespace Game
