#pragma once
// What a completed challenge day is worth: the day's place in the five-day
// cycle picks one of four authored day rewards, or on the fifth day a bonus
// drawn by authored weights. The last bonus entry is the first listed
// character not unlocked yet, or its authored fallback once all are. Each
// bonus shuffles the day rewards for the next cycle (not saved).
#include <cstdint>

#include "Game/Characters/CharacterUnlocks.h"
#include "Game/Store/Store.h"
#include "Game/Store/StoreItem.h"
#include "Platform/ScriptRuntime/Array.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

class DailyRewardTable : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(DailyRewardTable, OrvanEngine::ScriptBehaviour);

public:
    using StringRef = sr::Ref<System::String>;
    using ItemRef = sr::Ref<StoreItem>;
    using IdArray = sr::Array<StringRef>;
    using IntArray = sr::Array<int32_t>;
    using CharacterArray = sr::Array<CharacterId>;
    using WeightArray = sr::Array<float>;
    static constexpr int32_t kDayRewards = 4;
    static constexpr int32_t kBonusEntries = 5;
    static constexpr int32_t kCharacterEntry = 4;
    static constexpr float kSmallestStart = 0.0001f;

    SR_FIELD(sr::Ref<IdArray>, dayRewardIds);
    SR_FIELD(sr::Ref<IntArray>, dayRewardQuantities);
    SR_FIELD(sr::Ref<IdArray>, bonusRewardIds);
    SR_FIELD(sr::Ref<IntArray>, bonusRewardQuantities);
    SR_FIELD(sr::Ref<CharacterArray>, bonusCharacters);
    // Authored relative weights; from the wake on, each entry's start on [0, 1].
    SR_FIELD(sr::Ref<WeightArray>, bonusWeights);

    SR_STATIC_FIELD(sr::Ref<DailyRewardTable>, instance);

    void Construct() override;

    // The item of day reward i and its quantity; multiplied by what the
    // item grants itself when asked (the screens show that, the grant
    // passes the plain one). None without the table or the item.
    static ItemRef GetDayReward(int32_t index, int32_t& quantity, bool multiply);
    // Entries 0 to 3 like the day rewards; above 3 the character entry.
    static ItemRef GetBonusReward(int32_t index, int32_t& quantity, bool multiply);
    // The entry whose interval holds the engine's random value.
    static ItemRef PickBonusReward(int32_t& quantity, bool multiply);
    static int32_t PickBonusEntry(float value);
    static ItemRef GetCharacterBonus(int32_t& quantity, bool multiply);
    static void Shuffle();
    // Every day and bonus id equal to the old one, in any letter case.
    static void ReplaceItemId(const StringRef& oldId, const StringRef& newId);
    // The catalogue's first character item of the character.
    static ItemRef FindCharacterItem(CharacterId character);
    // The weights as interval starts: normalised, then accumulated from
    // the last entry down, a start below 0.0001 becoming 0.
    void PrepareBonusWeights();

private:
    SR_METHOD(Awake);
    void Awake();
    static ItemRef Lookup(const sr::Ref<IdArray>& ids, const sr::Ref<IntArray>& quantities, int32_t index,
                          int32_t& quantity, bool multiply);
};

}  // namespace Game
