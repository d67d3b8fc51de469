#include "Game/Online/FriendRankingList.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "Game/Framework/EventBus.h"
#include "Game/Online/Social/SocialNames.h"

namespace Game {

sr::Ref<FriendRankingList> FriendRankingList::get_Instance() {
    if (instance.get() == nullptr) instance = sr::New<FriendRankingList>();
    return instance;
}

void FriendRankingList::Refresh() {
    AssignRanks();
    SortByRank();
    EventBus::Send<Events::FriendRankingUpdated>();
}

// Pass p gives rank p + 1 to the highest value below the last pass's one.
void FriendRankingList::AssignRanks() {
    int32_t limit = std::numeric_limits<int32_t>::max();
    const int32_t count = entries->get_Count();
    for (int32_t pass = 0; pass < count; ++pass) {
        int32_t best = 0;
        for (const sr::Ref<FriendRankingEntry>& entry : *entries) {
            if (entry->value >= limit || entry->value < best) continue;
            entry->rank = pass + 1;
            best = entry->value;
        }
        limit = best;
    }
}

void FriendRankingList::SortByRank() {
    std::vector<sr::Ref<FriendRankingEntry>> sorted(entries->begin(), entries->end());
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) {
        if ((a->rank > 0) != (b->rank > 0)) return a->rank > 0;
        return a->rank > 0 && a->rank < b->rank;
    });
    entries->Clear();
    for (const sr::Ref<FriendRankingEntry>& entry : sorted) entries->Add(entry);
}

}  // namespace Game
