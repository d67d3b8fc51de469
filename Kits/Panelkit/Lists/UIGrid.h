#pragma once
#include <cstdint>

#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Panelkit {

// Lays out the children of its object in cells: left to right, `perLine`
// a line (0: all on one line), lines going down, the cell at column c and
// line l at (c * cellWidth, -l * cellHeight) from the grid's origin (the
// children's z is kept). Only the active children attached to the grid's
// transform take cells, in child order or, when `sorted`, by name.
class UIGrid : public OrvanEngine::ScriptBehaviour {
    SR_CLASS_IN("Panelkit", UIGrid, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(float, cellWidth) = 200.f;
    SR_FIELD(float, cellHeight) = 200.f;
    SR_FIELD(int32_t, perLine) = 0;
    SR_FIELD(bool, sorted) = false;
    // The grid lays out at its next update when set.
    SR_FIELD(bool, repositionPending) = false;

public:
    float get_cellWidth() const { return cellWidth; }
    // At least 1: a cell of no size would put every child on one spot.
    void set_cellWidth(float value);
    float get_cellHeight() const { return cellHeight; }
    void set_cellHeight(float value);
    int32_t get_perLine() const { return perLine; }
    // At least 0.
    void set_perLine(int32_t value);
    bool get_sorted() const { return sorted; }
    void set_sorted(bool value) { sorted = value; }
    bool get_repositionPending() const { return repositionPending; }
    void set_repositionPending(bool value) { repositionPending = value; }

    // Lays the children out now (and clears repositionPending).
    void Reposition();

protected:
    SR_METHOD(Awake);
    SR_METHOD(Update);
    void Awake() { CheckCells(); }
    void Update();

private:
    bool m_CellsWarned = false;

    // Cell sizes below 1 (from data or set directly) are read as 1, logged once per grid.
    void CheckCells();
};

}  // namespace Panelkit
