#pragma once
// The run's ring count and the player's two balances. During a run the
// hero's steps collect the rings of his lane within reach of his height,
// and the magnet's arrivals are collected every frame; the rings held since
// the last checkpoint are lost at a hit and banked at a checkpoint with a
// multiplier one higher each time; the run's end adds the banked rings to
// the ring balance. The counters are static so the HUD, the store and the
// missions read them without an instance.
#include <cstdint>

#include "Game/Hero/CharacterServices.h"
#include "Game/Hero/PlayerCharacter.h"
#include "Game/Rings/RingGroupManager.h"
#include "Game/Save/SaveDataSection.h"
#include "Game/Track/TrackTriggerList.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

namespace RunStatsNames {
// The run summary's lines of a headless run.
inline constexpr std::string_view CollectedKey = "rings collected";
inline constexpr std::string_view BankedKey = "rings banked";
inline constexpr std::string_view BalanceKey = "ring balance";
}  // namespace RunStatsNames

// The rings the hero has taken and not yet counted in: collection and the
// ring bonus add, the run statistics take them all at once.
class PendingRingCounter : public System::Object {
    SR_CLASS(PendingRingCounter, System::Object);

public:
    static void Add(int32_t count) { pending += count; }
    static int32_t get_Pending() { return pending; }
    static void Clear() { pending = 0; }

    SR_STATIC_FIELD(int32_t, pending) = 0;
};

class RunStats : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(RunStats, OrvanEngine::ScriptBehaviour);

public:
    // Where a second-currency change came from.
    static constexpr int32_t kSourcePickup = 8;
    static constexpr int32_t kSourceReward = 2;

    SR_FIELD(float, collectRadius) = 1.5f;
    SR_NONSERIALIZED_FIELD(sr::Ref<RingGroupManager>, ringGroups);
    SR_NONSERIALIZED_FIELD(sr::Ref<TrackTriggerList::TriggerList>, queryResults);

    SR_STATIC_FIELD(int32_t, secondCurrencyBalance) = 0;
    SR_STATIC_FIELD(int32_t, ringBalance) = 0;
    SR_STATIC_FIELD(int32_t, secondCurrencyThisRun) = 0;
    SR_STATIC_FIELD(int32_t, ringsBanked) = 0;
    SR_STATIC_FIELD(int32_t, lastBankedRings) = 0;
    SR_STATIC_FIELD(int32_t, lastBankedValue) = 0;
    SR_STATIC_FIELD(int32_t, ringsHeld) = 0;
    SR_STATIC_FIELD(int32_t, bankMultiplier) = 1;
    SR_STATIC_FIELD(int32_t, lastBankMultiplier) = 0;
    SR_STATIC_FIELD(bool, bankedThisFrame) = false;
    // The rewarded offer claimed before this run: the run's start takes it
    // from the offer, its end doubles the banked rings, the results clear it.
    SR_STATIC_FIELD(bool, doublerOfferGranted) = false;
    // The upgrade row whose owned count doubles the rings banked in a run.
    static constexpr int32_t kRingDoublerRow = 7;

    static int32_t get_CounterA() { return secondCurrencyBalance; }
    static int32_t get_CounterB() { return ringBalance; }
    static int32_t get_CounterH() { return ringsHeld; }
    static int32_t get_RingsBanked() { return ringsBanked; }
    static int32_t get_BankMultiplier() { return bankMultiplier; }
    static int32_t get_LastBankMultiplier() { return lastBankMultiplier; }
    static int32_t get_LastBankedRings() { return lastBankedRings; }
    static int32_t get_LastBankedValue() { return lastBankedValue; }
    static int32_t get_SecondCurrencyThisRun() { return secondCurrencyThisRun; }
    static bool get_BankedThisFrame() { return bankedThisFrame; }
    // The HUD's names: the rings and their value at the last banking, the
    // next banking's multiplier, and a banking this frame.
    static int32_t get_CounterF() { return lastBankedRings; }
    static int32_t get_CounterG() { return lastBankedValue; }
    static int32_t get_CounterJ() { return bankMultiplier; }
    static bool get_FlagK() { return bankedThisFrame; }
    static void SetRingBalance(int32_t value);
    static void SetSecondCurrencyBalance(int32_t value);

    // The collection of one step of the hero along the track.
    void OnHeroMoved(TrackingSample sample);
    // Collects the rings of the lane from `from` to collectRadius beyond `to`
    // that lie within collectRadius of the height; their count.
    int32_t CollectAlong(const sr::Ref<TrackTriggerList>& triggers, TrackSide lane, float from, float to,
                         float height);
    // Counts the pending rings in: held, and into the ring statistics.
    static void TransferPending();

private:
    SR_METHOD(Awake);
    SR_METHOD(OnDestroy);
    SR_METHOD(Update);
    SR_METHOD(LateUpdate);
    SR_METHOD(OnHeroMoved);
    SR_METHOD(OnRunStarted);
    SR_METHOD(OnRunEnded);
    SR_METHOD(OnSaveRequested);
    SR_METHOD(OnRingBalanceChanged);
    SR_METHOD(OnSecondCurrencyChanged);
    SR_METHOD(OnHeroHit);
    SR_METHOD(OnCheckpointReached);
    SR_METHOD(OnSaveDataLoaded);

    SR_PRIVATE_FIELD(sr::Ref<PlayerCharacter::NotifierDelegate>, moved);

    void Awake();
    void OnDestroy();
    void Update();
    void LateUpdate();
    void OnRunStarted();
    void OnRunEnded();
    void OnSaveRequested();
    void OnRingBalanceChanged(int32_t delta) { SetRingBalance(delta + ringBalance); }
    void OnSecondCurrencyChanged(int32_t amount, int32_t source);
    void OnHeroHit() { ringsHeld = 0; }
    void OnCheckpointReached();
    void OnSaveDataLoaded(sr::Ref<SaveDataSection> root);
    static void ResetRunCounters();
};

}  // namespace Game
