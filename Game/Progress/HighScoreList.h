#pragma once
#include <cstdint>

#include "Kits/Panelkit/Lists/UIGrid.h"
#include "Kits/Panelkit/Lists/UIScrollView.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/ScriptBehaviour.h"
#include "ScriptAPI/Texture.h"

namespace Game {

// The results screen's table of best scores: a row per score with its
// rank, its grouped digits and an icon; the first row holding the run's
// score is marked and scrolled to the middle of the visible rows. Each
// time the table is shown it waits for MarkScoresReady.
class HighScoreList : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(HighScoreList, OrvanEngine::ScriptBehaviour);

public:
    using RowList = System::Collections::Generic::List<sr::Ref<OrvanEngine::GameObject>>;

    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, rowPrefab);
    SR_FIELD(sr::Ref<OrvanEngine::Texture>, rowTexture);
    SR_NONSERIALIZED_FIELD(sr::Ref<RowList>, rows);  // never shrinks
    SR_FIELD(sr::Ref<Panelkit::UIGrid>, grid);
    SR_FIELD(sr::Ref<Panelkit::UIScrollView>, scrollView);
    SR_NONSERIALIZED_FIELD(bool, scoresReady) = false;

    void MarkScoresReady() { scoresReady = true; }
    void EnsureRows();
    void Refresh();
    // The row marked by the last Refresh; -1 for none.
    int32_t get_MarkedRow() const { return markedRow; }
    // The first visible row when `marked` of `count` rows is centred in
    // `visible` rows.
    static int32_t FirstVisibleRow(int32_t marked, int32_t visible, int32_t count);

protected:
    SR_METHOD(Awake);
    SR_METHOD(OnEnable);
    SR_METHOD(OnDisable);
    void Awake();
    void OnEnable();
    void OnDisable() { HideRows(); }

private:
    sr::Coro RefreshRoutine();
    void HideRows();
    void FillRow(const sr::Ref<OrvanEngine::GameObject>& row, int64_t score, bool isOwn, int32_t rank) const;
    void ScrollTo(int32_t marked, int32_t count);
    SR_PRIVATE_FIELD(int32_t, markedRow) = -1;
};

}  // namespace Game
