#include "Game/HUD/RivalListSource.h"

#include <algorithm>
#include <vector>

#include "Game/Framework/EventBus.h"
#include "Game/Framework/Names.h"
#include "Game/Online/Social/LeaderboardScores.h"

namespace Game {

void RivalListSource::Awake() {
    const sr::Ref<System::Object> self(this);
    EventBus::Listen<Events::RivalEntriesRequested>(self);
    EventBus::Listen<Events::LeaderboardEntriesReady>(self);
    EventBus::Listen<Events::LeaderboardLoaded>(self);
}

void RivalListSource::OnDestroy() { EventBus::RemoveAllListeners(sr::Ref<System::Object>(this)); }

bool RivalListSource::IsMainBoard(const sr::Ref<System::Object>& key) {
    const auto* text = dynamic_cast<System::String*>(key.get());
    return text != nullptr && text->ToUtf8() == Names::MainScoreBoard;
}

void RivalListSource::OnRivalEntriesRequested(sr::Ref<System::Object>) {
    awaiting = true;
    EventBus::Send<Events::LeaderboardEntriesRequested>(sr::Str(Names::MainScoreBoard));
}

// A page that loads while the tracker waits is asked for again.
void RivalListSource::OnLeaderboardLoaded(sr::Ref<System::Object> key, bool) {
    if (awaiting && IsMainBoard(key)) EventBus::Send<Events::LeaderboardEntriesRequested>(key);
}

void RivalListSource::OnLeaderboardEntriesReady(sr::Ref<System::Object> key, sr::Ref<System::Object> entries) {
    if (!awaiting || !IsMainBoard(key)) return;
    const sr::Ref<RowArray> rows(dynamic_cast<RowArray*>(entries.get()));
    if (rows == nullptr) return;
    awaiting = false;
    EventBus::Send<Events::RivalEntriesDelivered>(ToRivals(rows));
}

sr::Ref<RivalTracker::EntryArray> RivalListSource::ToRivals(const sr::Ref<RowArray>& rows) {
    std::vector<sr::Ref<RivalEntry>> valid, invalid;
    for (const sr::Ref<LeaderboardEntry>& row : *rows) {
        if (row == nullptr) continue;
        auto entry = sr::New<RivalEntry>();
        entry->valid = row->isFilled && row->rank >= 1 && row->score > 0 ? 1 : 0;
        entry->isLocalPlayer = row->isLocalPlayer ? 1 : 0;
        entry->rank = row->rank;
        entry->displayName = row->userName != nullptr ? row->userName : sr::Str("");
        entry->score = row->score;
        (entry->valid != 0 ? valid : invalid).push_back(entry);
    }
    // The tracker walks the valid rows from the last, the lowest ranked.
    std::stable_sort(valid.begin(), valid.end(), [](const sr::Ref<RivalEntry>& a, const sr::Ref<RivalEntry>& b) {
        return a->rank < b->rank;
    });
    auto list = RivalTracker::EntryArray::New(static_cast<int32_t>(valid.size() + invalid.size()));
    int32_t at = 0;
    for (const auto* part : {&valid, &invalid})
        for (const sr::Ref<RivalEntry>& entry : *part) (*list)[at++] = entry;
    return list;
}

}  // namespace Game
