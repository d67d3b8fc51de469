#pragma once
#include <cstdint>

#include "Game/HUD/RivalTracker.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

class LeaderboardEntry;

// Answers the rival tracker's request for its ranked list with the main
// leaderboard's page: the page is asked of the leaderboard loader, and
// once its rows come (at once when the page is loaded, else when it has
// loaded) they go out as RivalEntriesDelivered, best rank first, the rows
// without a player or a score after the others, marked invalid. One answer
// per request; without a signed-in player the tracker asks nothing.
class RivalListSource : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(RivalListSource, OrvanEngine::ScriptBehaviour);

public:
    using RowArray = sr::Array<sr::Ref<LeaderboardEntry>>;
    // The rivals of a page's rows.
    static sr::Ref<RivalTracker::EntryArray> ToRivals(const sr::Ref<RowArray>& rows);

    bool get_Awaiting() const { return awaiting; }

protected:
    SR_METHOD(Awake);
    SR_METHOD(OnDestroy);
    void Awake();
    void OnDestroy();

private:
    SR_METHOD(OnRivalEntriesRequested);
    SR_METHOD(OnLeaderboardEntriesReady);
    SR_METHOD(OnLeaderboardLoaded);
    void OnRivalEntriesRequested(sr::Ref<System::Object> scope);
    void OnLeaderboardEntriesReady(sr::Ref<System::Object> key, sr::Ref<System::Object> entries);
    void OnLeaderboardLoaded(sr::Ref<System::Object> key, bool hasScores);
    static bool IsMainBoard(const sr::Ref<System::Object>& key);

    SR_PRIVATE_FIELD(bool, awaiting) = false;
};

}  // namespace Game
