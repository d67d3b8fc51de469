#include "Game/Progress/HighScoreList.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "Game/Progress/SessionState.h"
#include "Game/Framework/Names.h"
#include "Game/Texts/NumberFormatter.h"
#include "Game/Progress/LocalTopScores.h"
#include "Kits/Panelkit/Tools/PanelkitTools.h"
#include "Kits/Panelkit/UILabel.h"
#include "Kits/Panelkit/UIPanel.h"
#include "Kits/Panelkit/UITexture.h"
#include "ScriptAPI/Transform.h"

namespace Game {

namespace {

sr::Ref<OrvanEngine::GameObject> Child(const sr::Ref<OrvanEngine::GameObject>& row, std::string_view name) {
    const sr::Ref<OrvanEngine::Transform> found = row->get_transform()->Find(sr::Str(name));
    return found != nullptr ? found->get_gameObject() : nullptr;
}

}  // namespace

void HighScoreList::Awake() {
    if (grid == nullptr) grid = GetComponentInChildren<Panelkit::UIGrid>();
    if (scrollView == nullptr) scrollView = Panelkit::PanelkitTools::FindInParents<Panelkit::UIScrollView>(get_transform());
    EnsureRows();
}

void HighScoreList::OnEnable() {
    scoresReady = false;
    StartCoroutine(RefreshRoutine());
}

sr::Coro HighScoreList::RefreshRoutine() {
    co_yield nullptr;
    HideRows();
    while (!scoresReady) co_yield nullptr;
    Refresh();
}

void HighScoreList::HideRows() {
    if (rows.get() == nullptr) return;
    for (const sr::Ref<OrvanEngine::GameObject>& row : *rows)
        if (row != nullptr) row->SetActive(false);
}

void HighScoreList::EnsureRows() {
    if (scrollView != nullptr) scrollView->ResetPosition();
    if (rows.get() == nullptr) rows = RowList::New();
    const int32_t count = LocalTopScores::get_Count();
    while (rowPrefab != nullptr && rows->get_Count() < count) {
        const sr::Ref<OrvanEngine::GameObject> row = Panelkit::PanelkitTools::AddChild(get_gameObject(), rowPrefab);
        char digits[16];
        std::snprintf(digits, sizeof digits, "%03d", rows->get_Count());
        row->set_name(sr::Str(std::string(Names::ScoreRowNamePrefix) + digits));
        rows->Add(row);
        row->SetActive(false);
    }
    if (grid != nullptr) {
        grid->set_repositionPending(true);
        grid->Reposition();
    }
    if (scrollView != nullptr) scrollView->ResetPosition();
}

void HighScoreList::Refresh() {
    if (scrollView != nullptr) scrollView->ResetPosition();
    if (const sr::Ref<OrvanEngine::Transform> parent = get_transform()->get_parent(); parent != nullptr)
        if (const sr::Ref<OrvanEngine::Transform> grandparent = parent->get_parent(); grandparent != nullptr) {
            OrvanEngine::Vector3 position = grandparent->get_localPosition();
            position.z = 0.f;
            grandparent->set_localPosition(position);
        }
    const sr::Ref<sr::Array<int64_t>> scores = LocalTopScores::ToArray();
    EnsureRows();
    const int64_t own = SessionState::GetScore();
    markedRow = -1;
    const int32_t count = std::min(scores->Length(), rows->get_Count());
    for (int32_t i = 0; i < count; ++i) {
        const sr::Ref<OrvanEngine::GameObject>& row = (*rows)[i];
        row->SetActive(true);
        const bool isOwn = (*scores)[i] == own && markedRow == -1;
        FillRow(row, (*scores)[i], isOwn, i + 1);
        if (isOwn) markedRow = i;
    }
    if (grid != nullptr) grid->Reposition();
    if (scrollView != nullptr) scrollView->ResetPosition();
    if (markedRow != -1) ScrollTo(markedRow, scores->Length());
}

int32_t HighScoreList::FirstVisibleRow(int32_t marked, int32_t visible, int32_t count) {
    return std::max(0, std::min(marked - (visible - 1) / 2, count - visible));
}

void HighScoreList::ScrollTo(int32_t marked, int32_t count) {
    if (scrollView == nullptr || grid == nullptr || grid->get_cellHeight() <= 0.f) return;
    const sr::Ref<Panelkit::UIPanel> panel = scrollView->get_panel();
    if (panel == nullptr) return;
    const int32_t visible = static_cast<int32_t>(std::floor(panel->clipRegion.w / grid->get_cellHeight()));
    const int32_t first = FirstVisibleRow(marked, visible, count);
    const float y = (*rows)[first]->get_transform()->get_localPosition().y;
    scrollView->MoveBy(OrvanEngine::Vector3(0.f, -y, 0.f));
    scrollView->RestrictWithinBounds(true);
}

void HighScoreList::FillRow(const sr::Ref<OrvanEngine::GameObject>& row, int64_t score, bool isOwn,
                            int32_t rank) const {
    if (const auto child = Child(row, Names::ScoreRowScore); child != nullptr) {
        child->SetActive(true);
        if (const auto label = child->GetComponentInChildren<Panelkit::UILabel>(); label != nullptr)
            label->set_text(NumberFormatter::Format(score));
    }
    if (const auto child = Child(row, Names::ScoreRowIcon); child != nullptr)
        if (const auto texture = child->GetComponent<Panelkit::UITexture>(); texture != nullptr)
            texture->set_mainTexture(rowTexture);
    if (const auto child = Child(row, Names::ScoreRowRank); child != nullptr)
        if (const auto label = child->GetComponent<Panelkit::UILabel>(); label != nullptr)
            label->set_text(sr::Str(std::to_string(rank)));
    if (const auto child = Child(row, Names::ScoreRowOwnMarker); child != nullptr) child->SetActive(isOwn);
}

}  // namespace Game
