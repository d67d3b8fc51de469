#include "Game/Menus/PagedSelector.h"

#include <algorithm>

#include "Game/Store/Store.h"
#include "Kits/Panelkit/Controls/UIEventListener.h"

namespace Game {

using Panelkit::UIEventListener;

void PagedSelector::Start() {
    const sr::Ref<PagedSelector> self(this);
    if (NextButton != nullptr) {
        UIEventListener::GetOrAdd(NextButton)->onClick =
            UIEventListener::VoidDelegate::FromMethod(self, &PagedSelector::OnNextClicked);
        NextButton->SetActive(false);
    }
    if (PreviousButton != nullptr) {
        UIEventListener::GetOrAdd(PreviousButton)->onClick =
            UIEventListener::VoidDelegate::FromMethod(self, &PagedSelector::OnPreviousClicked);
        PreviousButton->SetActive(false);
    }
}

void PagedSelector::OnDestroy() {
    for (const auto& button : {NextButton, PreviousButton}) {
        if (button == nullptr) continue;
        if (const auto listener = button->GetComponent<UIEventListener>(); listener != nullptr) listener->onClick = nullptr;
    }
}

void PagedSelector::SetItems(const sr::Ref<ItemList>& list) {
    if (list.get() == nullptr || list->Count() == 0) return;
    Items = list;
    Enabled = true;
    Index = 0;
    Apply();
    UpdateArrows();
}

void PagedSelector::Rewind() {
    Index = 0;
    Apply();
    UpdateArrows();
}

void PagedSelector::Step(int32_t by) {
    if (!Enabled || get_Count() == 0) return;
    Index = std::clamp(Index + by, 0, get_Count() - 1);
    Apply();
    UpdateArrows();
}

void PagedSelector::Apply() {
    if (Display == nullptr || Index < 0 || Index >= get_Count()) return;
    const auto item = (*Items)[Index];
    if (item != nullptr) Display->set_text(item->value);
}

void PagedSelector::UpdateArrows() {
    if (PreviousButton != nullptr) PreviousButton->SetActive(Index > 0);
    if (NextButton != nullptr) NextButton->SetActive(Index < get_Count() - 1);
}

}  // namespace Game
