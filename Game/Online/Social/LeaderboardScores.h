#pragma once
// The player's scores on the platform's leaderboards: each run's final score
// reported to its board and remembered with the player's name for the rest
// of the session (the latest report holds, lower or higher), so that a page
// loaded before the platform caught up still shows it; and the platform's
// own leaderboard screen on request.
//
// Event-bus bindings (priority First):
//   LeaderboardEvent            ShowLeaderboardUI — the menus' leaderboard
//                               button (SendLeaderboardEvent)
//   RunScoreFinal               ReportScore (board, score) — the run's end's
//                               final score (RunScorePosted in the social
//                               side's words)
#include <cstdint>

#include "Platform/ScriptRuntime/EnumDeclaration.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/Texture.h"

namespace Game {

// The leaderboards; a value's name is the platform's id of its board.
SR_ENUM_CLASS(LeaderboardId, int32_t, "", MainScore = 0);

// What the session remembers of one board.
struct ScoreRecord {
    SR_STRUCT(ScoreRecord);

public:
    SR_FIELD(bool, hasScore) = false;
    SR_FIELD(sr::Ref<System::String>, userName);
    SR_FIELD(int64_t, score) = 0;
};

// One row of a leaderboard page (made with an empty name and kind 4).
class LeaderboardEntry : public System::Object {
    SR_CLASS(LeaderboardEntry, System::Object);

public:
    LeaderboardEntry() : userName(sr::Str("")) {}
    SR_NONSERIALIZED_FIELD(bool, isFilled) = false;
    SR_NONSERIALIZED_FIELD(bool, isLocalPlayer) = false;
    SR_NONSERIALIZED_FIELD(int32_t, rank) = 0;  // 1-based; 0 unknown
    SR_NONSERIALIZED_FIELD(sr::Ref<System::String>, userName);
    SR_NONSERIALIZED_FIELD(int64_t, score) = 0;
    SR_NONSERIALIZED_FIELD(sr::Ref<System::String>, userId);
    SR_NONSERIALIZED_FIELD(int32_t, kind) = 4;
    // The player's picture (null: none), and which of the row's two markers
    // shows: 1 a friend of the local player's, 0 anyone else.
    SR_NONSERIALIZED_FIELD(sr::Ref<OrvanEngine::Texture2D>, avatar);
    SR_NONSERIALIZED_FIELD(int32_t, state) = 0;
};

using LeaderboardEntryArray = sr::Array<sr::Ref<LeaderboardEntry>>;

class LeaderboardScores : public System::Object {
    SR_CLASS(LeaderboardScores, System::Object);

public:
    using RecordArray = sr::Array<ScoreRecord>;
    void Construct() override;

    static ScoreRecord GetRecord(LeaderboardId board);
    // Only while the player is authenticated: the board's record, then the
    // platform's report (no answer awaited).
    static void ReportScore(LeaderboardId board, int64_t score);
    static void ShowLeaderboardUI();
    // The platform's id of a board.
    static sr::Ref<System::String> BoardId(LeaderboardId board);

    SR_STATIC_FIELD(sr::Ref<RecordArray>, records);  // one per board, made by the first object

private:
    SR_METHOD(OnLeaderboardEvent);
    SR_METHOD(OnRunScoreFinal);
    void OnLeaderboardEvent() { ShowLeaderboardUI(); }
    void OnRunScoreFinal(int32_t board, int64_t score) { ReportScore(static_cast<LeaderboardId>(board), score); }
};

class LeaderboardRanking : public System::Object {
    SR_CLASS(LeaderboardRanking, System::Object);

public:
    // The session's newer score of the player lifts his row of a loaded
    // page (same name, lower score) and re-ranks the page, highest first.
    static void ApplyLocalBest(LeaderboardId board, const sr::Ref<LeaderboardEntryArray>& entries);
};

}  // namespace Game
