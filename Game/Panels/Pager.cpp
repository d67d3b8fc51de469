#include "Game/Panels/Pager.h"

namespace Game {

void Pager::Start() {
    pageIndex = 0;
    for (int32_t i = 0; i < PageCount(); ++i) ShowPage(i, false);
    ShowPage(0, true);
    RefreshButtons();
}

void Pager::ShowPage(int32_t index, bool shown) {
    if (index >= 0 && index < PageCount() && (*pages)[index] != nullptr) (*pages)[index]->SetActive(shown);
}

void Pager::Turn(int32_t step) {
    if (pageIndex + step < 0 || pageIndex + step >= PageCount()) return;
    ShowPage(pageIndex, false);
    pageIndex += step;
    ShowPage(pageIndex, true);
    RefreshButtons();
}

void Pager::RefreshButtons() {
    if (previousButton != nullptr) previousButton->SetActive(pageIndex != 0);
    if (nextButton != nullptr) nextButton->SetActive(pageIndex + 1 != PageCount());
}

}  // namespace Game
