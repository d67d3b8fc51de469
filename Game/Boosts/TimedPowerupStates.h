#pragma once
// The hero's temporary powers during a run, each a component kept in its
// class's instance record and driven by bus events and a per-frame update:
// the marker event that follows a full special meter, the timed effect of
// two kinds that consumes upgrade units, and two timed upgrades whose
// lengths come from upgrade levels. Two indicators show (or blink) their
// children while the first two are active; the run counter counts an
// amount per run.
#include <cstdint>
#include <initializer_list>

#include "Game/Boosts/TimedUpgradeState.h"
#include "Game/Framework/Events.h"
#include "Game/Framework/Singleton.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"
#include "ScriptAPI/Transform.h"

namespace Game {

// What the timed powers share: their bus subscriptions and stat counts,
// the hero's tracking they ask, the upgrade units they spend and the
// children their indicators show.
namespace TimedPowerups {

void Listen(const sr::Ref<System::Object>& listener, std::initializer_list<EventId> events);
void CountStats(std::initializer_list<int32_t> ids);
// The hero's tracking when it may start a timed power.
bool TrackingAllowsStart();
// Whether the hero is still short of the next side opening: a power that
// needs the distance waits for it.
bool ShortOfSideOpening(float mark);
void ResetRun(bool consume, bool clearEnemies);
// Spends one unit of an upgrade row for the current character.
void ConsumeUnit(int32_t row);
int32_t LevelOf(int32_t row);
void SetChildrenActive(const sr::Ref<OrvanEngine::Transform>& transform, bool active);
// Shows or hides the children when the wish changes, blinking them on
// alternate frames while asked to.
void FollowShown(const sr::Ref<OrvanEngine::Transform>& transform, bool show, bool blink, bool& shown, bool& phase);

}  // namespace TimedPowerups

// The length of a level: Durations[level], or 1 s past the array; no array
// is a null-reference error.
float DurationAtLevel(const sr::Ref<sr::Array<float>>& durations, int32_t level);

class TimedUpgradeStateA : public TimedUpgradeState {
    SR_CLASS(TimedUpgradeStateA, TimedUpgradeState);

public:
    TimedUpgradeStateA() {
        upgradeRow = 1;
        startStats[0] = 44;
        startStats[1] = 45;
        startStats[2] = 46;
    }
    SR_FIELD(int32_t, Charges) = 1;
    SR_STATIC_FIELD(sr::Ref<TimedUpgradeStateA>, Instance);

    // Nothing during a marker event; else a cancel unless the timed effect runs.
    void CancelUnlessCovered();

private:
    SR_METHOD(Awake);
    SR_METHOD(Start);
    SR_METHOD(OnSideBumped);
    SR_METHOD(OnCharacterRunReset);
    void Awake() { Instance = sr::Ref<TimedUpgradeStateA>(this); }
    void Start() { Subscribe(true); }
    void OnSideBumped() { CancelUnlessCovered(); }
    void OnCharacterRunReset() { ClearForceEnd(); }
};

class TimedUpgradeStateB : public TimedUpgradeState {
    SR_CLASS(TimedUpgradeStateB, TimedUpgradeState);

public:
    TimedUpgradeStateB() {
        WarningThreshold = 0.8f;
        upgradeRow = 9;
        startStats[0] = 49;
        startStats[1] = 48;
        startStats[2] = 47;
    }
    SR_STATIC_FIELD(sr::Ref<TimedUpgradeStateB>, Instance);

    // Only while no warning shows.
    void Pause() override {
        if (!Warning) Paused = true;
    }

private:
    SR_METHOD(Awake);
    SR_METHOD(Start);
    SR_METHOD(OnSideBumped);
    void Awake() { Instance = sr::Ref<TimedUpgradeStateB>(this); }
    void Start() { Subscribe(false); }
    void OnSideBumped() { Cancel(); }
};

// Shows its children while the timed effect is active, blinking them while
// it warns.
class TimedEffectIndicator : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(TimedEffectIndicator, OrvanEngine::ScriptBehaviour);

public:
    SR_NONSERIALIZED_FIELD(bool, Shown) = false;
    SR_NONSERIALIZED_FIELD(bool, BlinkPhase) = false;

private:
    SR_METHOD(Start);
    SR_METHOD(Update);
    void Start();
    void Update();
};

// An amount counted over one run, cleared when a run starts.
class RunCounter : public Singleton<RunCounter> {
    SR_CLASS(RunCounter, Singleton<RunCounter>);

public:
    SR_NONSERIALIZED_FIELD(int32_t, Count) = 0;
    void Add(int32_t n) { Count += n; }
    void Reset() { Count = 0; }
    int32_t get_Count() const { return Count; }

private:
    SR_METHOD(Start);
    SR_METHOD(OnDestroy);
    SR_METHOD(OnRunStarted);
    void Start();
    void OnDestroy();
    void OnRunStarted() { Reset(); }
};

}  // namespace Game

// Most of the game asks these two states through this header.
#include "Game/Boosts/MarkerEventState.h"
#include "Game/Boosts/TimedEffectState.h"
