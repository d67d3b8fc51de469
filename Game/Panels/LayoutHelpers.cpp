#include "Game/Panels/LayoutHelpers.h"

#include <algorithm>

#include "Game/Panels/PanelServices.h"
#include "Game/Panels/PanelText.h"
#include "Game/Online/Tournaments/TournamentManager.h"
#include "Kits/Panelkit/Tools/PanelkitTools.h"
#include "ScriptAPI/Graphics.h"
#include "ScriptAPI/Transform.h"

namespace Game {

using OrvanEngine::Vector3;
using Panelkit::UIWidget;

namespace {
void SetLocalX(const sr::Ref<OrvanEngine::Transform>& transform, float x) {
    Vector3 position = transform->get_localPosition();
    position.x = x;
    transform->set_localPosition(position);
}

bool Shown(const sr::Ref<UIWidget>& widget) {
    return widget != nullptr && widget->get_gameObject()->get_activeSelf() && widget->get_enabled();
}
}  // namespace

void WidgetRow::Start() {
    if (rowWidget == nullptr) rowWidget = GetComponent<UIWidget>();
    if (rowWidget == nullptr) return;
    if (rowWidget->get_pivot() != kPivotLeft) rowWidget->set_pivot(kPivotLeft);
    if (widgets == nullptr) return;
    const auto changed = UIWidget::ChangeCallback::FromMethod(sr::Ref<WidgetRow>(this), &WidgetRow::Reposition);
    for (int32_t i = 0; i < widgets->get_Count(); ++i) {
        const sr::Ref<UIWidget>& widget = (*widgets)[i];
        if (widget == nullptr) continue;
        widget->set_pivot(kPivotLeft);
        widget->onChange = changed;
        if (widget->get_isAnchored()) widget->ResetAnchors();
    }
    Reposition();
}

void WidgetRow::Reposition() {
    if (rowWidget == nullptr || widgets == nullptr) return;
    int32_t width = spacing * (widgets->get_Count() - 1);
    int32_t height = 0;
    for (int32_t i = 0; i < widgets->get_Count(); ++i) {
        const sr::Ref<UIWidget>& widget = (*widgets)[i];
        if (widget == nullptr) continue;
        if (Shown(widget)) width += widget->get_width();
        height = std::max(height, widget->get_height());
    }
    rowWidget->set_width(width);
    rowWidget->set_height(height);
    int32_t x = 0;
    for (int32_t i = 0; i < widgets->get_Count(); ++i) {
        const sr::Ref<UIWidget>& widget = (*widgets)[i];
        if (!Shown(widget)) continue;
        SetLocalX(widget->get_transform(), float(x));
        x += widget->get_width() + spacing;
    }
    SetLocalX(get_transform(), -0.5f * float(width));
}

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

void FitRow::Start() {
    root = Panelkit::PanelkitTools::FindInParents<Panelkit::UIRoot>(get_gameObject());
    startScale = get_transform()->get_localScale();
    Refresh();
}

void FitRow::Refresh() {
    LayoutExtras();
    const int32_t count = buttons != nullptr ? buttons->Length() : 0;
    int32_t active = 0;
    for (int32_t i = 0; i < count; ++i)
        if ((*buttons)[i] != nullptr && (*buttons)[i]->get_activeSelf()) ++active;
    for (int32_t i = 0, rank = 0; i < count; ++i) {
        const sr::Ref<OrvanEngine::GameObject>& button = (*buttons)[i];
        if (button == nullptr || !button->get_activeSelf()) continue;
        const int32_t place = Packed() ? rank++ : i;
        SetLocalX(button->get_transform(), float(spacing * place) - float(spacing * (active - 1)) * 0.5f);
    }
    rowWidth = 2 * margin + spacing * active;
    // Every refresh lays the row out again, so it is fitted again too.
    lastScreenWidth = OrvanEngine::Screen::get_width();
    lastScreenHeight = OrvanEngine::Screen::get_height();
    if (root == nullptr) return;
    const float factor = FitFactor(rowWidth, lastScreenWidth, lastScreenHeight, root->get_manualHeight());
    get_transform()->set_localScale(startScale * factor);
}

float FitRow::FitFactor(int32_t rowWidth, int32_t screenWidth, int32_t screenHeight, int32_t manualHeight) {
    if (screenHeight <= 0 || rowWidth <= 0) return 1.f;
    const float virtualWidth = float(screenWidth) / float(screenHeight) * float(manualHeight);
    return virtualWidth < float(rowWidth) ? virtualWidth / float(rowWidth) : 1.f;
}

void FitRowWithTournament::LayoutExtras() {
    const bool offered = TournamentManager::CanOfferTournament(false) && !TournamentManager::IsTournamentRunNow();
    if (buttons != nullptr && buttons->Length() > kTournamentButton && (*buttons)[kTournamentButton] != nullptr)
        (*buttons)[kTournamentButton]->SetActive(offered);
    if (modeLabel != nullptr) modeLabel->set_text(PanelText::Get(sr::Str(offered ? TournamentModeKey : NormalModeKey)));
}

}  // namespace Game
