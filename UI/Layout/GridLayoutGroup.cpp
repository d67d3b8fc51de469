#include "UI/Layout/GridLayoutGroup.h"

#include <limits>

#include "ScriptAPI/Mathf.h"

namespace OrvanEngine::UI {

namespace {

constexpr int32_t kLargestInt = std::numeric_limits<int32_t>::max();

// ceil(n / count - 0.001): the lines a fixed count of the other kind needs.
int32_t LinesFor(int32_t n, int32_t count) { return Mathf::CeilToInt(float(n) / float(count) - 0.001f); }

}  // namespace

void GridLayoutGroup::Construct() {
    m_CellSize = Vector2(100.0f, 100.0f);
    m_Spacing = Vector2(0.0f, 0.0f);
    m_ConstraintCount = 2;
    LayoutGroup::Construct();
}

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    const int32_t n = get_rectChildren()->Count();
    int32_t minColumns = 1, preferredColumns = 1;
    if (m_Constraint == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = m_ConstraintCount;
    } else if (m_Constraint == Constraint::FixedRowCount) {
        minColumns = preferredColumns = LinesFor(n, m_ConstraintCount);
    } else {
        minColumns = 1;
        preferredColumns = Mathf::CeilToInt(Mathf::Sqrt(float(n)));
    }
    const float padding = PaddingSum(0), cell = m_CellSize.x + m_Spacing.x;
    SetLayoutInputForAxis(padding + cell * float(minColumns) - m_Spacing.x,
                          padding + cell * float(preferredColumns) - m_Spacing.x, -1.0f, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    const int32_t n = get_rectChildren()->Count();
    int32_t minRows = 0;
    if (m_Constraint == Constraint::FixedColumnCount) {
        minRows = LinesFor(n, m_ConstraintCount);
    } else if (m_Constraint == Constraint::FixedRowCount) {
        minRows = m_ConstraintCount;
    } else {
        // No guard against a cell and spacing of 0 or less here: the
        // quotient saturates (+infinity the largest int, one row; negative
        // or undefined at most 0, raised to one column).
        const float width = get_rectTransform()->get_rect().width;
        const int32_t cellCountX = Mathf::Max(
            1, Mathf::FloorToInt((width - PaddingSum(0) + m_Spacing.x + 0.001f) / (m_CellSize.x + m_Spacing.x)));
        minRows = Mathf::CeilToInt(float(n) / float(cellCountX));
    }
    const float minSpace = PaddingSum(1) + (m_CellSize.y + m_Spacing.y) * float(minRows) - m_Spacing.y;
    SetLayoutInputForAxis(minSpace, minSpace, -1.0f, 1);
}

void GridLayoutGroup::SetCellsAlongAxis(int32_t axis) {
    const ListOfRefs<RectTransform>& children = *get_rectChildren();
    const int32_t n = children.Count();
    if (axis == 0) {
        for (int32_t i = 0; i < n; ++i) {
            const sr::Ref<RectTransform>& child = children[i];
            if (child == nullptr) continue;
            child->set_anchorMin(Vector2(0.0f, 1.0f));
            child->set_anchorMax(Vector2(0.0f, 1.0f));
            child->set_sizeDelta(m_CellSize);
        }
        return;
    }
    const Rect r = get_rectTransform()->get_rect();
    int32_t cellCountX = 1, cellCountY = 1;
    if (m_Constraint == Constraint::FixedColumnCount) {
        cellCountX = m_ConstraintCount;
        cellCountY = LinesFor(n, m_ConstraintCount);
    } else if (m_Constraint == Constraint::FixedRowCount) {
        cellCountY = m_ConstraintCount;
        cellCountX = LinesFor(n, m_ConstraintCount);
    } else {
        const auto count = [](float size, float padding, float cell, float spacing) {
            if (cell + spacing <= 0.0f) return kLargestInt;
            return Mathf::Max(1, Mathf::FloorToInt((size - padding + spacing + 0.001f) / (cell + spacing)));
        };
        cellCountX = count(r.width, PaddingSum(0), m_CellSize.x, m_Spacing.x);
        cellCountY = count(r.height, PaddingSum(1), m_CellSize.y, m_Spacing.y);
    }
    const int32_t cornerX = int32_t(m_StartCorner) % 2, cornerY = int32_t(m_StartCorner) / 2;
    int32_t cellsPerMainAxis = 0, actualCellCountX = 0, actualCellCountY = 0;
    // A main axis of 0 cells (a fixed count 1000 times the children) gives
    // infinitely many lines, saturated.
    const auto lines = [n](int32_t perLine) { return Mathf::CeilToInt(float(n) / float(perLine)); };
    if (m_StartAxis == Axis::Horizontal) {
        cellsPerMainAxis = cellCountX;
        actualCellCountX = Mathf::Clamp(cellCountX, 1, n);
        actualCellCountY = Mathf::Clamp(cellCountY, 1, lines(cellsPerMainAxis));
    } else {
        cellsPerMainAxis = cellCountY;
        actualCellCountY = Mathf::Clamp(cellCountY, 1, n);
        actualCellCountX = Mathf::Clamp(cellCountX, 1, lines(cellsPerMainAxis));
    }
    const Vector2 requiredSpace(
        float(actualCellCountX) * m_CellSize.x + float(actualCellCountX - 1) * m_Spacing.x,
        float(actualCellCountY) * m_CellSize.y + float(actualCellCountY - 1) * m_Spacing.y);
    const Vector2 startOffset(GetStartOffset(0, requiredSpace.x), GetStartOffset(1, requiredSpace.y));
    for (int32_t i = 0; i < n; ++i) {
        // With no cells per line every child is its own quotient 0,
        // remainder i.
        const int32_t along = cellsPerMainAxis == 0 ? i : i % cellsPerMainAxis;
        const int32_t across = cellsPerMainAxis == 0 ? 0 : i / cellsPerMainAxis;
        int32_t positionX = m_StartAxis == Axis::Horizontal ? along : across;
        int32_t positionY = m_StartAxis == Axis::Horizontal ? across : along;
        if (cornerX == 1) positionX = actualCellCountX - 1 - positionX;
        if (cornerY == 1) positionY = actualCellCountY - 1 - positionY;
        SetChildAlongAxis(children[i], 0, startOffset.x + (m_CellSize.x + m_Spacing.x) * float(positionX),
                          m_CellSize.x);
        SetChildAlongAxis(children[i], 1, startOffset.y + (m_CellSize.y + m_Spacing.y) * float(positionY),
                          m_CellSize.y);
    }
}

}  // namespace OrvanEngine::UI
