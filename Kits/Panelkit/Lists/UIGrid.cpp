#include "Kits/Panelkit/Lists/UIGrid.h"

#include <algorithm>
#include <vector>

#include "ScriptAPI/Debug.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Transform.h"

namespace Panelkit {

using OrvanEngine::Transform;
using OrvanEngine::Vector3;

namespace {

// At least 1; NaN too.
float AtLeastOneCell(float value) { return value >= 1.f ? value : 1.f; }

}  // namespace

void UIGrid::set_cellWidth(float value) { cellWidth = AtLeastOneCell(value); }

void UIGrid::set_cellHeight(float value) { cellHeight = AtLeastOneCell(value); }

void UIGrid::set_perLine(int32_t value) { perLine = std::max(value, 0); }

void UIGrid::CheckCells() {
    if (cellWidth >= 1.f && cellHeight >= 1.f) return;
    if (!m_CellsWarned) {
        m_CellsWarned = true;
        OrvanEngine::Debug::LogWarning(
            sr::Ref<System::Object>(sr::Str("UIGrid ") + get_gameObject()->get_name() +
                                    sr::Str(": a cell size below 1 is read as 1")),
            sr::Ref<OrvanEngine::Object>(this));
    }
    cellWidth = AtLeastOneCell(cellWidth);
    cellHeight = AtLeastOneCell(cellHeight);
}

void UIGrid::Update() {
    if (repositionPending) Reposition();
}

void UIGrid::Reposition() {
    repositionPending = false;
    CheckCells();
    sr::Ref<Transform> self = get_transform();
    std::vector<sr::Ref<Transform>> cells;
    const int32_t children = self->get_childCount();
    for (int32_t i = 0; i < children; ++i) {
        sr::Ref<Transform> child = self->GetChild(i);
        // A child on its way out (put under another parent, deactivated) takes no cell.
        if (child == nullptr || child->get_parent().get() != self.get()) continue;
        if (!child->get_gameObject()->get_activeSelf()) continue;
        cells.push_back(child);
    }
    if (sorted) {
        // By name, ordinal (code unit by code unit); equal names keep child order.
        std::stable_sort(cells.begin(), cells.end(), [](const sr::Ref<Transform>& a, const sr::Ref<Transform>& b) {
            return System::String::CompareOrdinal(a->get_name(), b->get_name()) < 0;
        });
    }
    const int32_t line = std::max(perLine, 0);
    for (size_t i = 0; i < cells.size(); ++i) {
        const int32_t index = int32_t(i);
        const int32_t column = line > 0 ? index % line : index;
        const int32_t row = line > 0 ? index / line : 0;
        Vector3 p = cells[i]->get_localPosition();
        p.x = float(column) * cellWidth;
        p.y = -float(row) * cellHeight;
        cells[i]->set_localPosition(p);
    }
}

}  // namespace Panelkit
