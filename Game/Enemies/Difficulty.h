#pragma once
// Turns a position along the generated track into a difficulty through one
// of three designer curves (tournament, easy, normal), and decides whether
// the player still gets the easy curve: easy while none of the last runs
// was long, or while the player has played few runs. The distances of the
// last runs are kept in the save data.
#include <cstdint>

#include "Game/Framework/GameFlowManager.h"
#include "Game/Save/SaveDataSection.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/AnimationCurve.h"
#include "ScriptAPI/ScriptBehaviour.h"
#include "ScriptAPI/Vector2.h"

namespace Game {

// The analytics service's user attributes, behind the player's consent:
// without it nothing is set. Headless, the set ones are recorded.
class AnalyticsUserAttributes : public System::Object {
    SR_CLASS(AnalyticsUserAttributes, System::Object);

public:
    using TextList = System::Collections::Generic::List<sr::Ref<System::String>>;
    static void SetUserAttribute(std::string_view name, std::string_view value, std::string_view kind);
    SR_STATIC_FIELD(bool, consented) = false;
    SR_STATIC_FIELD(sr::Ref<TextList>, recorded);  // "name=value (kind)", made at first use
};

class Difficulty : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(Difficulty, OrvanEngine::ScriptBehaviour);

public:
    using Curve = sr::Ref<OrvanEngine::AnimationCurve>;
    static constexpr float kAttributeDistance = 500.f;
    static constexpr std::string_view TournamentLabel = "Tournament";
    static constexpr std::string_view EasyLabel = "Easy";
    static constexpr std::string_view NormalLabel = "Normal";

    SR_FIELD(int32_t, easyRunLimit) = 2;
    SR_FIELD(int32_t, recentRunCount) = 3;
    SR_FIELD(float, easyDistanceThreshold) = 1000.f;
    SR_FIELD(Curve, normalCurve);
    SR_FIELD(Curve, easyCurve);
    SR_FIELD(Curve, tournamentCurve);
    SR_NONSERIALIZED_FIELD(bool, isEasyMode) = false;
    SR_NONSERIALIZED_FIELD(sr::Ref<sr::Array<float>>, recentRunDistances);
    SR_STATIC_FIELD(sr::Ref<Difficulty>, Instance);

    static float Evaluate(float position);
    // The active curve's first and last key values; an empty curve is an
    // index error.
    static OrvanEngine::Vector2 GetValueRange();
    static float EvaluateCurrent() { return Evaluate(GetCurrentPosition()); }
    static float GetCurrentPosition();
    static bool get_IsAvailable();
    static bool get_HasPosition();
    static sr::Ref<System::String> get_ModeLabel();
    void LoadFromSaveData(const sr::Ref<SaveDataSection>& root);
    void RecordRun();
    void UpdateEasyMode();
    static sr::Ref<System::String> SaveKey(int32_t index);

private:
    SR_METHOD(Awake);
    SR_METHOD(OnGameFlowStateSettled);
    SR_METHOD(OnRunEnded);
    SR_METHOD(OnSaveRequested);
    SR_METHOD(OnSaveDataLoaded);
    void Awake();
    void OnGameFlowStateSettled(GameFlowState) {}
    void OnRunEnded() {
        RecordRun();
        UpdateEasyMode();
    }
    void OnSaveRequested();
    void OnSaveDataLoaded(sr::Ref<SaveDataSection> root) { LoadFromSaveData(root); }
    Curve ActiveCurve() const;
    bool UsesTournamentCurve() const;
};

}  // namespace Game
