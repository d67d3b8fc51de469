#include "Game/Progress/AchievementListPanel.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Game/Progress/AchievementTracker.h"

namespace Game {

namespace {

void SetListLabel(const sr::Ref<Panelkit::UILabel>& label, const std::string& text) {
    if (label != nullptr) label->set_text(sr::Str(text));
}

std::string ListText(const sr::Ref<System::String>& text, const char* fallback) {
    return text != nullptr ? text->ToUtf8() : fallback;
}

}  // namespace

int32_t AchievementListPanel::RowsPerPage() const {
    if (nameLabels == nullptr || progressLabels == nullptr || stateLabels == nullptr) return 0;
    return std::min({nameLabels->Length(), progressLabels->Length(), stateLabels->Length()});
}

int32_t AchievementListPanel::PageCount() const {
    const int32_t rows = RowsPerPage();
    return rows == 0 ? 0 : (AchievementTracker::kCount + rows - 1) / rows;
}

void AchievementListPanel::NextPage() {
    if (PageCount() == 0) return;
    page = (page + 1) % PageCount();
    Fill();
}

void AchievementListPanel::PreviousPage() {
    if (PageCount() == 0) return;
    page = (page + PageCount() - 1) % PageCount();
    Fill();
}

void AchievementListPanel::Fill() {
    const int32_t rows = RowsPerPage();
    if (rows == 0) return;
    page = std::clamp(page, 0, PageCount() - 1);
    const sr::Ref<AchievementTracker> tracker = FindObjectOfType<AchievementTracker>();
    for (int32_t row = 0; row < rows; ++row) {
        const int32_t id = page * rows + row;
        const bool listed = id < AchievementTracker::kCount && tracker != nullptr && tracker->entries != nullptr &&
                            id < tracker->entries->Length() && (*tracker->entries)[id] != nullptr;
        if (!listed) {
            SetListLabel((*nameLabels)[row], "");
            SetListLabel((*progressLabels)[row], "");
            SetListLabel((*stateLabels)[row], "");
            continue;
        }
        const bool named = names != nullptr && id < names->Length() && (*names)[id] != nullptr;
        SetListLabel((*nameLabels)[row], named ? (*names)[id]->ToUtf8() : std::to_string(id + 1));
        const float percent = AchievementTracker::ShownPercent((*tracker->entries)[id]);
        SetListLabel((*progressLabels)[row], std::to_string(int(std::floor(percent))) + "%");
        SetListLabel((*stateLabels)[row], percent >= 100.f ? ListText(earnedText, "") : ListText(openText, ""));
    }
    SetListLabel(pageLabel, std::to_string(page + 1) + " / " + std::to_string(PageCount()));
}

}  // namespace Game
