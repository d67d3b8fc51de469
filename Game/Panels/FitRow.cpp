#include "Game/Panels/FitRow.h"

#include "Game/Panels/LayoutParts.h"
#include "Kits/Panelkit/Tools/PanelkitTools.h"
#include "ScriptAPI/Graphics.h"

namespace Game {

using LayoutParts::SetLocalX;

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

}  // namespace Game
