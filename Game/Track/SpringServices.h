#pragma once
// What a spring flight asks of the game's presentation, each in the least
// form the flight needs: the overlay whose sequence holds the hero at the
// apex, and the targets of the tapping game with their pool. The owner of
// each fills the body; the names and calls stay.
#include <cstdint>
#include <string_view>

#include "Kits/Pool/SpawnPool.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"
#include "ScriptAPI/Vector3.h"

namespace Game {

// The flight's overlay: busy while its sequence flag is raised.
class SpringOverlay : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(SpringOverlay, OrvanEngine::ScriptBehaviour);

public:
    SR_NONSERIALIZED_FIELD(bool, SequenceActive) = false;
    SR_STATIC_FIELD(sr::Ref<SpringOverlay>, Instance);

    // True without an overlay.
    static bool IsIdle() { return Instance == nullptr || !Instance->SequenceActive; }

private:
    SR_METHOD(Awake);
    SR_METHOD(OnDestroy);
    void Awake() { Instance = sr::Ref<SpringOverlay>(this); }
    void OnDestroy() {
        if (Instance.get() == this) Instance = nullptr;
    }
};

// One target of the tapping game. Launched, it waits its delay, then is
// tappable for TappableTime and gone after it; a hit one is gone
// HitTime later. It shows only while it is in play.
class SpringTarget : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(SpringTarget, OrvanEngine::ScriptBehaviour);

public:
    static constexpr int32_t kLaunched = 0, kTappable = 1, kHit = 2, kGone = 3;
    static constexpr float TappableTime = 2.f;
    static constexpr float HitTime = 0.5f;

    SR_NONSERIALIZED_FIELD(int32_t, State) = kGone;
    SR_NONSERIALIZED_FIELD(float, Delay) = 0;
    SR_NONSERIALIZED_FIELD(float, Speed) = 0;
    SR_NONSERIALIZED_FIELD(float, Clock) = 0;
    SR_NONSERIALIZED_FIELD(OrvanEngine::Vector3, StartPosition);

    void Launch(float delay, float speed);
    bool IsTappable() const { return State == kTappable; }
    bool IsGone() const { return State == kGone; }
    void Hit();
    // One frame of its schedule.
    void Step(float deltaTime);

private:
    SR_METHOD(Update);
    void Update();
    void Show(bool shown);
    void Enter(int32_t state);
};

// The pool the spring targets come from, and its two prefabs' names.
class SpringTargetPool : public System::Object {
    SR_CLASS(SpringTargetPool, System::Object);

public:
    static constexpr std::string_view PoolName = "SpringTargets";
    static constexpr std::string_view TargetPrefabName = "SpringTarget";
    static constexpr std::string_view TargetPrefabNameAlt = "SpringTargetAlt";
    // None when the pool kit lists no such pool.
    static sr::Ref<PoolKit::SpawnPool> Get();
};

}  // namespace Game
