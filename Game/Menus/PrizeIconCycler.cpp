#include "Game/Menus/PrizeIconCycler.h"

#include "Game/Audio/GameAudioManager.h"
#include "Game/Menus/MenuServices.h"
#include "Game/Utilities/UnscaledTime.h"
#include "ScriptAPI/Random.h"

namespace Game {

sr::Coro PrizeIconCycler::CollectDelayed() {
    co_yield nullptr;
    Collect();
}

void PrizeIconCycler::Collect() {
    icons = TextureList::New();
    for (int32_t slot = 0; slot < kSlotCount; ++slot) {
        int32_t amount = 0;
        const sr::Ref<StoreItem> item = RewardSlots::GetSlotItem(slot, amount, true);
        if (item == nullptr) continue;
        if (item->bundleStyle > 0 && item->contents.get() != nullptr) {
            for (const sr::Ref<System::String>& id : *item->contents)
                if (const sr::Ref<StoreItem> content = Store::GetItemEntry(id, true); content != nullptr)
                    icons->Add(Store::FindResourceForItem(content));
        } else {
            icons->Add(Store::FindResourceForItem(item));
        }
    }
    elapsed = 0;
    lastIndex = -1;
    cycling = true;
    if (icons->get_Count() > 0) Flip();
}

void PrizeIconCycler::Flip() {
    // Only the first five icons are drawn; with one icon it stays on show.
    const int32_t drawn = icons->get_Count() < kSlotCount ? icons->get_Count() : kSlotCount;
    int32_t index = 0;
    if (drawn > 1) {
        do index = OrvanEngine::Random::Range(0, drawn);
        while (index == lastIndex);
    }
    lastIndex = index;
    if (iconTexture != nullptr) iconTexture->set_mainTexture((*icons)[lastIndex]);
}

void PrizeIconCycler::Update() {
    if (icons.get() == nullptr || icons->get_Count() == 0 || !cycling) return;
    elapsed += UnscaledTime::get_DeltaTime();
    if (elapsed < kFlipSeconds) return;
    Flip();
    elapsed -= kFlipSeconds;
    GameAudioManager::PlaySfx(tickSound, false);
}

void PrizeIconCycler::Stop() {
    if (iconTexture != nullptr) iconTexture->set_mainTexture(finalIcon);
    cycling = false;
}

void PrizeIconCycler::BeginDraw() { RewardDraw::Begin(); }

}  // namespace Game
