#pragma once
#include <cstdint>

#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/EnumDeclaration.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace Game {

SR_ENUM_CLASS(StepKind, int32_t, "", Idle = 0, Entrance = 1, Pause = 2, Aiming = 3, OneArmAiming = 4,
              BarrageMove = 5, Barrage = 6, Exit = 7, Drills = 8, Hidden = 9, HeroHidden = 10);

// One beat of an aiming or barrage step: the shot's delay after the
// previous one, where the boss stands meanwhile, how many markers it throws.
class AttackBeat : public System::Object {
    SR_CLASS(AttackBeat, System::Object);
    SR_SERIALIZABLE();

public:
    SR_FIELD(sr::Ref<System::String>, label);
    SR_FIELD(float, delay) = 1.f;
    SR_FIELD(float, bossDistanceAhead) = -10.f;
    SR_FIELD(int32_t, count) = 1;
};

// One gesture drill of a drill step: its timings and the gesture it expects.
class DrillItem : public System::Object {
    SR_CLASS(DrillItem, System::Object);
    SR_SERIALIZABLE();

public:
    SR_FIELD(sr::Ref<System::String>, label);
    SR_FIELD(float, preDelay) = 1.f;
    SR_FIELD(float, window) = 6.f;
    SR_FIELD(float, postDelay) = 1.f;
    SR_FIELD(int32_t, expectedGesture) = 0;
};

// A step of a tutorial run's sequence: it lasts a run distance (kinds 0 to
// 7) or a time (8 to 10; kind 8 waits for someone to advance it).
class SequenceStep : public System::Object {
    SR_CLASS(SequenceStep, System::Object);
    SR_SERIALIZABLE();

public:
    using BeatList = System::Collections::Generic::List<sr::Ref<AttackBeat>>;
    using ItemList = System::Collections::Generic::List<sr::Ref<DrillItem>>;

    SR_FIELD(bool, flagA) = false;
    SR_FIELD(int32_t, firstValue) = -1;
    SR_FIELD(int32_t, secondValue) = -1;
    SR_FIELD(bool, enabled) = true;
    SR_FIELD(sr::Ref<System::String>, name);
    SR_FIELD(float, duration) = 10.f;
    SR_FIELD(StepKind, kind) = StepKind::Idle;
    // The camera director's mode during the step (0 the run's camera).
    SR_FIELD(int32_t, cameraMode) = 0;
    SR_FIELD(int32_t, valueA) = 3116031;
    SR_FIELD(int32_t, valueB) = 14;
    SR_FIELD(int32_t, blockedInputs) = 0;
    SR_FIELD(int32_t, bossBranch) = 0;
    SR_FIELD(bool, trackerFlag) = false;
    SR_FIELD(sr::Ref<BeatList>, beats);
    SR_FIELD(sr::Ref<ItemList>, items);
    SR_FIELD(bool, flagB) = false;
    SR_FIELD(bool, flagC) = false;
    SR_FIELD(bool, flagD) = false;
    SR_FIELD(float, distance) = 0;
    SR_NONSERIALIZED_FIELD(int32_t, itemIndex) = -1;
    SR_NONSERIALIZED_FIELD(bool, itemsFinished) = false;
    // The track length the generator laid for the step.
    SR_NONSERIALIZED_FIELD(float, usedLength) = 0;

    SequenceStep() : name(sr::Str("")), beats(BeatList::New()), items(ItemList::New()) {}

    bool IsInputAllowed(int32_t input) const { return (blockedInputs & (1 << (input & 31))) == 0; }
    bool IsDistanceStep() const { return int32_t(kind) < 8; }
    // For the track generator: whether it counts the step's track afresh
    // (flagA), its two template masks and the length it used.
    bool get_RestartsLength() const { return flagA; }
    int32_t get_TemplateMaskA() const { return valueA; }
    int32_t get_TemplateMaskB() const { return valueB; }
    void RecordUsedLength(float length) { usedLength = length; }
    StepKind get_Kind() const { return kind; }
    void StartItems();
    // The next item's index, or -1 once the walk has passed the last one.
    int32_t NextItem();
    sr::Ref<DrillItem> GetItem(int32_t index) const;
    sr::Ref<DrillItem> CurrentItem() const { return GetItem(itemIndex); }
    void ResetItems() { itemIndex = -1; }
    sr::Ref<System::String> ToString() const override;
};

}  // namespace Game
