#include "Game/Daily/DailyRewardTable.h"

#include <utility>

#include "Game/Characters/CharacterSelection.h"
#include "Game/Store/StoreHelper.h"
#include "Platform/ScriptRuntime/Enum.h"
#include "ScriptAPI/Random.h"

namespace Game {

void DailyRewardTable::Construct() {
    OrvanEngine::ScriptBehaviour::Construct();
    dayRewardIds = IdArray::New(kDayRewards);
    dayRewardQuantities = IntArray::New(kDayRewards);
    bonusRewardIds = IdArray::New(kBonusEntries);
    bonusRewardQuantities = IntArray::New(kBonusEntries);
    bonusCharacters = CharacterArray::New(sr::EnumMemberCount<CharacterId>());
    bonusWeights = WeightArray::New(kBonusEntries);
}

void DailyRewardTable::Awake() {
    instance = sr::Ref<DailyRewardTable>(this);
    PrepareBonusWeights();
}

void DailyRewardTable::PrepareBonusWeights() {
    if (bonusWeights == nullptr || bonusWeights->Length() == 0) return;
    sr::Array<float>& w = *bonusWeights;
    const int32_t n = w.Length();
    // In double precision, so that equal weights give starts that are the
    // floats of their decimal values (0.2, 0.4, ...).
    double sum = 0;
    for (float weight : w) sum += weight;
    const double scale = 1.0 / sum;
    double start = 1.0 - w[n - 1] * scale;
    for (int32_t k = n - 1; k >= 0; --k) {
        if (k < n - 1) {
            start -= w[k] * scale;
            if (start < kSmallestStart) start = 0;
        }
        w[k] = static_cast<float>(start);
    }
}

DailyRewardTable::ItemRef DailyRewardTable::Lookup(const sr::Ref<IdArray>& ids, const sr::Ref<IntArray>& quantities,
                                                   int32_t index, int32_t& quantity, bool multiply) {
    quantity = 0;
    if (ids == nullptr || quantities == nullptr || index < 0 || index >= ids->Length() || index >= quantities->Length())
        return nullptr;
    const StringRef id = (*ids)[index];
    const ItemRef item = id.get() != nullptr ? Store::GetItem(id) : nullptr;
    quantity = (*quantities)[index];
    if (multiply && item != nullptr) quantity *= StoreHelper::GetQuantity(item);
    return item;
}

DailyRewardTable::ItemRef DailyRewardTable::GetDayReward(int32_t index, int32_t& quantity, bool multiply) {
    quantity = 0;
    if (instance == nullptr) return nullptr;
    return Lookup(instance->dayRewardIds, instance->dayRewardQuantities, index, quantity, multiply);
}

DailyRewardTable::ItemRef DailyRewardTable::GetBonusReward(int32_t index, int32_t& quantity, bool multiply) {
    quantity = 0;
    if (instance == nullptr) return nullptr;
    if (index > kDayRewards - 1) return GetCharacterBonus(quantity, multiply);
    return Lookup(instance->bonusRewardIds, instance->bonusRewardQuantities, index, quantity, multiply);
}

int32_t DailyRewardTable::PickBonusEntry(float value) {
    if (instance == nullptr || instance->bonusWeights == nullptr) return kCharacterEntry;
    const sr::Array<float>& starts = *instance->bonusWeights;
    for (int32_t i = 0; i + 1 < starts.Length(); ++i)
        if (starts[i] <= value && value < starts[i + 1]) return i;
    return starts.Length() - 1;
}

DailyRewardTable::ItemRef DailyRewardTable::PickBonusReward(int32_t& quantity, bool multiply) {
    return GetBonusReward(PickBonusEntry(OrvanEngine::Random::get_value()), quantity, multiply);
}

DailyRewardTable::ItemRef DailyRewardTable::GetCharacterBonus(int32_t& quantity, bool multiply) {
    quantity = 0;
    if (instance == nullptr) return nullptr;
    if (instance->bonusCharacters != nullptr)
        for (CharacterId character : *instance->bonusCharacters) {
            if (character == CharacterId::Runner || CharacterSelection::IsCharacterUnlocked(int32_t(character))) continue;
            quantity = 1;
            return FindCharacterItem(character);
        }
    return Lookup(instance->bonusRewardIds, instance->bonusRewardQuantities, kCharacterEntry, quantity, multiply);
}

void DailyRewardTable::Shuffle() {
    if (instance == nullptr || instance->dayRewardIds == nullptr || instance->dayRewardQuantities == nullptr) return;
    sr::Array<StringRef>& ids = *instance->dayRewardIds;
    sr::Array<int32_t>& quantities = *instance->dayRewardQuantities;
    for (int32_t i = kDayRewards - 1; i >= 0; --i) {
        const int32_t j = OrvanEngine::Random::Range(0, kDayRewards);
        std::swap(ids[i], ids[j]);
        std::swap(quantities[i], quantities[j]);
    }
}

void DailyRewardTable::ReplaceItemId(const StringRef& oldId, const StringRef& newId) {
    if (instance == nullptr) return;
    for (const sr::Ref<IdArray>& ids : {instance->dayRewardIds, instance->bonusRewardIds}) {
        if (ids == nullptr) continue;
        for (StringRef& id : *ids)
            if (System::String::Equals(id, oldId, System::StringComparison::InvariantCultureIgnoreCase)) id = newId;
    }
}

DailyRewardTable::ItemRef DailyRewardTable::FindCharacterItem(CharacterId character) {
    for (const ItemRef& item : Store::get_Items())
        if (item != nullptr && item->kind == StoreItemKind::Character && item->character == int32_t(character))
            return item;
    return nullptr;
}

}  // namespace Game
