// The best-score table: one row per score, the first row of the run's
// score marked, and the rows scrolled so that the marked one is centred.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game/Progress/SessionState.h"
#include "Game/Progress/HighScoreList.h"
#include "Game/Save/SaveData.h"
#include "Game/Progress/LocalTopScores.h"
#include "Kits/Panelkit/UILabel.h"
#include "ScriptAPI/Transform.h"
#include "tests/Game/FrameTestSupport.h"

namespace {

using Game::HighScoreList;

class HighScoreListTest : public gametest::GameFrameTest {
protected:
    sr::Ref<OrvanEngine::GameObject> Child(const sr::Ref<OrvanEngine::GameObject>& parent, const char* name) {
        const auto child = Make(name);
        child->get_transform()->SetParent(parent->get_transform(), false);
        return child;
    }
    std::string Text(const sr::Ref<OrvanEngine::GameObject>& row, const char* child) {
        return row->get_transform()->Find(sr::Str(child))->GetComponent<Panelkit::UILabel>()->get_text()->ToUtf8();
    }
    bool Marked(const sr::Ref<OrvanEngine::GameObject>& row) {
        return row->get_transform()->Find(sr::Str("OwnScore"))->get_gameObject()->get_activeSelf();
    }
};

TEST_F(HighScoreListTest, OnlyTheFirstOfTwoScoresEqualToTheRunsIsMarked) {
    const auto session = Add<Game::SessionState>(Make("Session"));
    session->Score = 300;
    Game::SaveData::isLoaded = true;
    const auto top = Add<Game::LocalTopScores>(Make("TopScores"));
    Frame();
    for (int64_t score : {300, 100, 500, 300}) top->AddScore(0, score);
    const auto prefab = Make("RowTemplate");
    Add<Panelkit::UILabel>(Child(prefab, "Score"));
    Add<Panelkit::UILabel>(Child(prefab, "Rank"));
    Child(prefab, "OwnScore");
    const auto host = Make("Scores");
    host->SetActive(false);
    const auto list = Add<HighScoreList>(host);
    list->rowPrefab = prefab;
    host->SetActive(true);
    ASSERT_EQ(list->rows->get_Count(), 4);
    Frames(3);
    EXPECT_FALSE((*list->rows)[0]->get_activeSelf());  // hidden until the scores are ready
    list->MarkScoresReady();
    Frame();
    EXPECT_EQ(list->get_MarkedRow(), 1);
    std::vector<bool> marked;
    for (const auto& row : *list->rows) marked.push_back(Marked(row));
    EXPECT_EQ(marked, (std::vector<bool>{false, true, false, false}));
    EXPECT_EQ(Text((*list->rows)[2], "Rank"), "3");
    EXPECT_EQ(Text((*list->rows)[2], "Score"), "300");
    EXPECT_EQ((*list->rows)[3]->get_name(), "Row003");
}

TEST(HighScoreListRows, TheMarkedRowIsCentredWithinTheScores) {
    struct Case {
        int32_t marked, visible, count, first;
    } cases[] = {
        {1, 5, 3, 0},    // fewer scores than visible rows
        {9, 5, 10, 5},   // near the end: the last score is the last visible row
        {10, 5, 20, 8},  // in the middle
        {0, 5, 20, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HighScoreList::FirstVisibleRow(c.marked, c.visible, c.count), c.first) << c.marked << " " << c.count;
}

}  // namespace
