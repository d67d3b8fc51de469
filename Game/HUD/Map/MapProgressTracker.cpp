#include "Game/HUD/Map/MapProgressTracker.h"

#include "Game/Store/Store.h"

namespace Game {

bool MapProgressTracker::HasRewardAhead(int32_t distance) const {
    if (rewardDistances.get() == nullptr) return false;
    for (int32_t i = 0; i < rewardDistances->Length(); ++i)
        if ((*rewardDistances)[i] > static_cast<float>(distance)) return true;
    return false;
}

float MapProgressTracker::RewardSpanProgress(int32_t distance) const {
    if (rewardDistances.get() == nullptr) return 0.f;
    float previous = 0.f;
    for (int32_t i = 0; i < rewardDistances->Length(); ++i) {
        const float next = (*rewardDistances)[i];
        if (next > static_cast<float>(distance))
            return next > previous ? (static_cast<float>(distance) - previous) / (next - previous) : 0.f;
        previous = next;
    }
    return 1.f;
}

bool MapProgressTracker::LoadRewardIcon(const sr::Ref<System::String>& itemId,
                                        const sr::Ref<Panelkit::UITexture>& texture) {
    const sr::Ref<StoreItem> item = Store::GetItemEntry(itemId, true);
    const sr::Ref<OrvanEngine::Texture2D> picture = item != nullptr ? Store::FindResourceForItem(item) : nullptr;
    if (picture == nullptr || texture == nullptr) return false;
    texture->set_mainTexture(picture);
    return true;
}

}  // namespace Game
