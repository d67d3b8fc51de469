#pragma once
#include <cstdint>

#include "UI/Layout/LayoutGroup.h"

namespace OrvanEngine::UI {

// Children in equal cells, filled row by row or column by column from one
// corner.
class GridLayoutGroup : public LayoutGroup {
    SR_CLASS_IN("OrvanEngine.UI", GridLayoutGroup, LayoutGroup);
    SR_ATTRIBUTE(sr::Attr<ComponentMenuPathAttribute>(sr::Str("Layout/Grid Layout Group"), 152));

public:
    enum class Corner : int32_t { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
    enum class Axis : int32_t { Horizontal = 0, Vertical = 1 };
    enum class Constraint : int32_t { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

    void Construct() override;

    Corner get_startCorner() const { return m_StartCorner; }
    void set_startCorner(Corner value) { SetProperty(m_StartCorner, value); }
    Axis get_startAxis() const { return m_StartAxis; }
    void set_startAxis(Axis value) { SetProperty(m_StartAxis, value); }
    Vector2 get_cellSize() const { return m_CellSize; }
    void set_cellSize(Vector2 value) { SetProperty(m_CellSize, value); }
    Vector2 get_spacing() const { return m_Spacing; }
    void set_spacing(Vector2 value) { SetProperty(m_Spacing, value); }
    Constraint get_constraint() const { return m_Constraint; }
    void set_constraint(Constraint value) { SetProperty(m_Constraint, value); }
    int32_t get_constraintCount() const { return m_ConstraintCount; }
    // Counts below 1 are stored as 1.
    void set_constraintCount(int32_t value) { SetProperty(m_ConstraintCount, value < 1 ? 1 : value); }

    // Collects the children, then the columns.
    void CalculateLayoutInputHorizontal() override;
    // The rows.
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override { SetCellsAlongAxis(0); }
    void SetLayoutVertical() override { SetCellsAlongAxis(1); }

private:
    // Axis 0 only anchors and sizes the cells; axis 1 places them.
    void SetCellsAlongAxis(int32_t axis);

    SR_SERIALIZE_FIELD(Corner, m_StartCorner) = Corner::UpperLeft;
    SR_SERIALIZE_FIELD(Axis, m_StartAxis) = Axis::Horizontal;
    SR_SERIALIZE_FIELD(Vector2, m_CellSize) = Vector2(100.0f, 100.0f);
    SR_SERIALIZE_FIELD(Vector2, m_Spacing) = Vector2(0.0f, 0.0f);
    SR_SERIALIZE_FIELD(Constraint, m_Constraint) = Constraint::Flexible;
    SR_SERIALIZE_FIELD(int32_t, m_ConstraintCount) = 2;
};

SR_ENUM(GridLayoutGroup::Corner, "OrvanEngine.UI", "GridLayoutGroup/Corner");
SR_ENUM(GridLayoutGroup::Axis, "OrvanEngine.UI", "GridLayoutGroup/Axis");
SR_ENUM(GridLayoutGroup::Constraint, "OrvanEngine.UI", "GridLayoutGroup/Constraint");

}  // namespace OrvanEngine::UI
