#include "Game/Daily/WheelPrizeTable.h"
#include "Game/Save/SaveKeys.h"

#include <cmath>
#include <string>

#include "Game/Characters/CharacterSelection.h"
#include "Game/Framework/EventBus.h"
#include "Game/Save/SaveData.h"
#include "Game/Daily/WheelNames.h"
#include "Game/Daily/GameClock.h"
#include "Game/Store/StoreHelper.h"
#include "Platform/ScriptRuntime/Number.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/Random.h"

namespace Game {

namespace {

bool SameOrdinal(const sr::Ref<System::String>& a, const sr::Ref<System::String>& b) {
    if (a.get() == nullptr || b.get() == nullptr) return a.get() == b.get();
    return a->Equals(b.get());
}

bool SameNormalised(const sr::Ref<System::String>& id, const sr::Ref<System::String>& other) {
    return id.get() != nullptr && other.get() != nullptr && SameOrdinal(Store::NormaliseId(id), other);
}

std::string Lower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return text;
}

int32_t PrizeEntry(const sr::Ref<sr::Array<int32_t>>& values, int32_t index) {
    return values != nullptr && index >= 0 && index < values->Length() ? (*values)[index] : 0;
}

void LogDrawFailure(const char* what) {
    OrvanEngine::Debug::LogError(sr::Str(std::string("WheelPrizeTable: ") + what +
                                         " found no acceptable entry; the first acceptable one is taken"));
}

}  // namespace

void WheelPrizeTable::Construct() {
    OrvanEngine::ScriptBehaviour::Construct();
    randomEntryId = sr::Str("");
    poolIds = IdArray::New(1);
    poolUses = IntList::New();
    poolAmounts = IntArray::New(1);
    poolAllowed = BoolArray::New(1);
    poolChances = IntArray::New(1);
    prizeIds = IdArray::New(1);
    prizeAmounts = IntArray::New(1);
    prizeWeights = IntArray::New(1);
    prizeChances = IntArray::New(1);
    segmentWeights = IntArray::New(kSegmentCount);
    prizeAvailable = BoolArray::New(0);
    random = sr::New<System::Random>();
}

void WheelPrizeTable::Awake() {
    const sr::Ref<System::Object> self(this);
    if (Instance != nullptr && Instance.get() != this)
        OrvanEngine::Object::Destroy(sr::Ref<OrvanEngine::Object>(this));
    else
        Instance = sr::Ref<WheelPrizeTable>(this);
    EventBus::Listen<Events::StoreReady>(self);
    EventBus::Send<Events::PrizeTableReady>();
}

void WheelPrizeTable::OnDestroy() {
    EventBus::RemoveAllListeners(sr::Ref<System::Object>(this));
    if (Instance.get() == this) Instance = nullptr;
}

void WheelPrizeTable::SeedRandom() {
    const int32_t day = int32_t(uint32_t(uint64_t(GameClock::GetNow().get_Date().ticks)));
    int32_t seed = day;
    const auto root = SaveData::get_Root();
    const auto key = sr::Str(SaveKeys::WheelSeedOffsetKey);
    if (root != nullptr && root->HasKey(key)) seed = int32_t(uint32_t(root->GetInt(key)) + uint32_t(day));
    random = sr::New<System::Random>(seed);
}

void WheelPrizeTable::ResetPoolUses() {
    poolUses = IntList::New();
    for (int32_t i = 0; i < PoolLength(); ++i) poolUses->Add(0);
}

void WheelPrizeTable::ClearPoolUse(int32_t index) {
    if (poolUses != nullptr && index >= 0 && index < poolUses->get_Count()) (*poolUses)[index] = 0;
}

int32_t WheelPrizeTable::IndexOfPoolItem(const StringRef& id) const {
    for (int32_t i = 0; i < PoolLength(); ++i)
        if (SameNormalised((*poolIds)[i], id)) return i;
    return 0;
}

void WheelPrizeTable::RefreshAvailability() {
    ComputeAvailability(false);
    if (lockedCharacterCount == 0) ComputeAvailability(true);
}

void WheelPrizeTable::ComputeAvailability(bool defaultAvailable) {
    const int32_t count = prizeIds != nullptr ? prizeIds->Length() : 0;
    prizeAvailable = BoolArray::New(count);
    lockedCharacterCount = 0;
    for (int32_t i = 0; i < count; ++i) {
        const StringRef& id = (*prizeIds)[i];
        bool available = defaultAvailable;
        if (!SameOrdinal(id, randomEntryId)) {
            const ItemRef item = ItemOf(id);
            if (item != nullptr && item->kind == StoreItemKind::Character) {
                available = !CharacterSelection::IsCharacterUnlocked(item->character);
                if (available) ++lockedCharacterCount;
            }
        }
        (*prizeAvailable)[i] = available;
        if (available) ++availableCount;
    }
}

int32_t WheelPrizeTable::DrawAllowedPoolPosition() {
    const int32_t length = PoolLength();
    for (int32_t attempt = 0; attempt < kMaxDrawAttempts; ++attempt) {
        const int32_t pos = random->Next(length);
        if ((*poolAllowed)[pos]) return pos;
    }
    LogDrawFailure("the pool draw");
    for (int32_t pos = 0; pos < length && pos < poolAllowed->Length(); ++pos)
        if ((*poolAllowed)[pos]) return pos;
    return 0;
}

WheelPrizeTable::ItemRef WheelPrizeTable::RollPendingPrize(int32_t& amount, bool fromPrizeList) {
    const int32_t length = PoolLength();
    if (!fromPrizeList) {
        random->Next(length);
        int32_t index = 0;
        const ItemRef item = PickPoolItem(index);
        amount = item != nullptr ? PrizeEntry(poolAmounts, index) * StoreHelper::GetQuantity(item) : 0;
        return item;
    }
    int32_t r = random->Next(100);
    int32_t index = -1;
    for (int32_t c = 0; c < prizeIds->Length(); ++c) {
        const bool available = prizeAvailable != nullptr && c < prizeAvailable->Length() && (*prizeAvailable)[c];
        if (available) {
            index = c;
            if (r < PrizeEntry(prizeWeights, c)) break;
        }
        r -= PrizeEntry(prizeWeights, c);
    }
    if (index < 0) {
        LogDrawFailure("the big prize draw");
        index = 0;
    }
    if (!SameOrdinal((*prizeIds)[index], randomEntryId)) {
        pendingFromPool = false;
        const ItemRef item = ItemOf((*prizeIds)[index]);
        amount = item != nullptr ? PrizeEntry(prizeAmounts, index) * StoreHelper::GetQuantity(item) : 0;
        pendingChance = PrizeEntry(prizeChances, index);
        pendingPoolChance = 0;
        return item;
    }
    pendingFromPool = true;
    random->Next(length);
    const int32_t pos = DrawAllowedPoolPosition();
    const ItemRef item = ItemOf((*poolIds)[pos]);
    amount = item != nullptr
                 ? PrizeEntry(poolAmounts, pos) * StoreHelper::GetQuantity(item) * PrizeEntry(prizeAmounts, index)
                 : 0;
    pendingChance = 0;
    pendingPoolChance = PrizeEntry(poolChances, pos);
    return item;
}

WheelPrizeTable::ItemRef WheelPrizeTable::PickPoolItem(int32_t& index) {
    const int32_t length = PoolLength();
    if (poolUses == nullptr || poolUses->get_Count() != length) ResetPoolUses();
    const int32_t limit = length < kSegmentCount ? 1 : 0;
    bool found = false;
    for (int32_t attempt = 0; attempt < kMaxDrawAttempts && !found; ++attempt) {
        index = random->Next(length);
        found = (*poolUses)[index] <= limit;
    }
    if (!found) {
        LogDrawFailure("the pool pick");
        index = 0;
        for (int32_t i = 0; i < length; ++i)
            if ((*poolUses)[i] <= limit) {
                index = i;
                break;
            }
    }
    (*poolUses)[index] += 1;
    return ItemOf((*poolIds)[index]);
}

int32_t WheelPrizeTable::RollSegment() {
    const int32_t n = kSegmentCount;
    const int32_t r = OrvanEngine::Random::Range(0, 100);
    if ((!pendingFromPool && r < pendingChance) || (pendingFromPool && r < pendingPoolChance)) return 0;
    int32_t d = OrvanEngine::Random::Range(0, 100);
    int32_t chosen = n - 1;
    for (int32_t c = 0; c < n; ++c) {
        if (d < (*segmentWeights)[c]) {
            chosen = c;
            break;
        }
        d -= (*segmentWeights)[c];
    }
    if (chosen == 0) chosen = random->Next(1, n);
    const int32_t w = (*segmentWeights)[chosen];
    const int32_t f = (w + 1) / 2;
    (*segmentWeights)[chosen] = w / 2;
    const int32_t share = f / (n - 2);
    (*segmentWeights)[0] += f - share * (n - 2);
    if ((*segmentWeights)[0] >= n - 1) {
        (*segmentWeights)[0] -= n - 1;
        for (int32_t c = 1; c < n; ++c) (*segmentWeights)[c] += 1;
    }
    for (int32_t c = 1; c < n; ++c)
        if (c != chosen) (*segmentWeights)[c] += share;
    return chosen;
}

sr::Ref<WheelPrizeTable::ItemArray> WheelPrizeTable::BuildSegmentItems(const ItemRef& pending) {
    auto items = ItemArray::New(availableCount);
    int32_t next = 0;
    const StringRef pendingItemId = pending != nullptr ? pending->id : nullptr;
    for (int32_t j = 0; j < prizeIds->Length() && next < availableCount; ++j) {
        const StringRef& id = (*prizeIds)[j];
        if (SameNormalised(id, pendingItemId)) continue;
        if (SameOrdinal(id, randomEntryId)) {
            (*items)[next++] = ItemOf((*poolIds)[DrawAllowedPoolPosition()]);
        } else if (prizeAvailable != nullptr && j < prizeAvailable->Length() && (*prizeAvailable)[j]) {
            (*items)[next++] = ItemOf(id);
        }
    }
    return items;
}

int32_t WheelPrizeTable::GetPrizeAmount(const ItemRef& item) const {
    if (item == nullptr) return 1;
    int32_t randomIndex = 0;
    for (int32_t j = 0; j < prizeIds->Length(); ++j) {
        if (SameOrdinal((*prizeIds)[j], randomEntryId)) {
            randomIndex = j;
            continue;
        }
        if (SameNormalised((*prizeIds)[j], item->id)) return PrizeEntry(prizeAmounts, j) * StoreHelper::GetQuantity(item);
    }
    for (int32_t k = 0; k < PoolLength(); ++k)
        if (SameNormalised((*poolIds)[k], item->id))
            return PrizeEntry(prizeAmounts, randomIndex) * StoreHelper::GetQuantity(item) * PrizeEntry(poolAmounts, k);
    return 1;
}

void WheelPrizeTable::RefreshPendingAmount() {
    if (pendingId.get() == nullptr || pendingId->get_Length() == 0) return;
    if (const ItemRef item = ItemOf(pendingId); item != nullptr) pendingAmount = GetPrizeAmount(item);
}

void WheelPrizeTable::ResetSegmentWeights() {
    segmentWeights = IntArray::New(kSegmentCount);
    (*segmentWeights)[0] = 2;
    for (int32_t c = 1; c < kSegmentCount; ++c) (*segmentWeights)[c] = 14;
}

void WheelPrizeTable::LoadSegmentWeights(const StringRef& text) {
    if (text.get() == nullptr) {
        ResetSegmentWeights();
        return;
    }
    // Only a text of eight numbers is taken; anything else keeps the weights.
    const std::string all = text->ToUtf8();
    int32_t values[kSegmentCount] = {};
    int32_t count = 0;
    size_t start = 0;
    for (;;) {
        const size_t end = all.find(WheelNames::WeightSeparator, start);
        const auto part = sr::Str(all.substr(start, end == std::string::npos ? std::string::npos : end - start));
        int32_t value = 0;
        if (count >= kSegmentCount || !System::Int32::TryParse(part->Trim().get(), value)) return;
        values[count++] = value;
        if (end == std::string::npos) break;
        start = end + WheelNames::WeightSeparator.size();
    }
    if (count != kSegmentCount) return;
    for (int32_t c = 0; c < kSegmentCount; ++c) (*segmentWeights)[c] = values[c];
}

WheelPrizeTable::StringRef WheelPrizeTable::FormatSegmentWeights() const {
    std::string text;
    for (int32_t c = 0; c < kSegmentCount; ++c) {
        if (c > 0) text += WheelNames::WeightSeparator;
        text += std::to_string((*segmentWeights)[c]);
    }
    return sr::Str(text);
}

void WheelPrizeTable::LoadPendingPrize(const StringRef& text) {
    if (text.get() == nullptr || text->get_Length() == 0) return;
    const auto parts = text->Split(u',');
    if (parts == nullptr || parts->Length() != 5) return;
    int32_t amount = 0, chance = 0, poolChance = 0;
    const std::string fromPool = Lower((*parts)[2]->Trim()->ToUtf8());
    if (!System::Int32::TryParse((*parts)[1]->Trim().get(), amount) ||
        !System::Int32::TryParse((*parts)[3]->Trim().get(), chance) ||
        !System::Int32::TryParse((*parts)[4]->Trim().get(), poolChance) || (fromPool != "true" && fromPool != "false"))
        return;
    pendingId = (*parts)[0];
    pendingAmount = amount;
    pendingFromPool = fromPool == "true";
    pendingChance = chance;
    pendingPoolChance = poolChance;
}

WheelPrizeTable::StringRef WheelPrizeTable::FormatPendingPrize() const {
    std::string text = pendingId.get() != nullptr ? pendingId->ToUtf8() : "";
    text += "," + std::to_string(pendingAmount) + "," + (pendingFromPool ? "True" : "False") + "," +
            std::to_string(pendingChance) + "," + std::to_string(pendingPoolChance);
    return sr::Str(text);
}

int32_t WheelPrizeTable::PendingSource() { return Instance != nullptr && Instance->pendingFromPool ? 3 : 2; }

int32_t WheelPrizeTable::CurrentPrizeSource() { return PendingSource(); }

void WheelPrizeTable::ReplaceId(const StringRef& oldId, const StringRef& newId) {
    if (Instance == nullptr || oldId.get() == nullptr) return;
    const std::string old = Lower(oldId->ToUtf8());
    for (const auto& ids : {Instance->poolIds, Instance->prizeIds}) {
        if (ids == nullptr) continue;
        for (int32_t i = 0; i < ids->Length(); ++i)
            if ((*ids)[i].get() != nullptr && Lower((*ids)[i]->ToUtf8()) == old) (*ids)[i] = newId;
    }
}

}  // namespace Game
