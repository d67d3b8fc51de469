#pragma once
// The player's five best run scores on the device, highest first, each
// position under a save key of its own. Every final score a run announces
// joins them while the save data is usable; a position holding less than 1
// reads back empty. What the score displays show.
//
// Event-bus binding (priority First):
//   RunScoreFinal   AddScore (board, score) — the board is not read
// The save data's loaded section reaches OnSaveDataLoaded (LoadFromSection).
#include <cstdint>

#include "Game/Save/SaveDataSection.h"
#include "Game/Framework/Singleton.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace Game {

class LocalTopScores : public Singleton<LocalTopScores> {
    SR_CLASS(LocalTopScores, Singleton<LocalTopScores>);

public:
    using StringRef = sr::Ref<System::String>;
    using ScoreList = System::Collections::Generic::List<int64_t>;

    // The save key of a position.
    static StringRef KeyOf(int32_t position);
    // A load appends to the scores kept so far.
    void LoadFromSection(const sr::Ref<SaveDataSection>& root);
    void AddScore(int32_t board, int64_t score);

    // The live instance's scores, highest first (none without one).
    static int32_t get_Count();
    static sr::Ref<sr::Array<int64_t>> ToArray();

    SR_FIELD(int32_t, maxCount) = 5;
    SR_NONSERIALIZED_FIELD(sr::Ref<sr::Array<StringRef>>, keys);
    SR_NONSERIALIZED_FIELD(sr::Ref<ScoreList>, scores);

protected:
    SR_METHOD(Start);
    SR_METHOD(OnDestroy);
    void Start();
    void OnDestroy();

private:
    SR_METHOD(OnSaveDataLoaded);
    SR_METHOD(OnRunScoreFinal);
    void OnSaveDataLoaded(sr::Ref<SaveDataSection> root) { LoadFromSection(root); }
    void OnRunScoreFinal(int32_t board, int64_t score) { AddScore(board, score); }
};

}  // namespace Game
