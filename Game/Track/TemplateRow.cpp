#include "Game/Track/TemplateRow.h"

#include "Game/Track/TemplateKinds.h"

namespace Game {

namespace {

sr::Ref<TemplateCell> SideCell(const sr::Ref<TemplateCell>& cell, int32_t variant) {
    if (cell == nullptr || !cell->IsValid()) return cell;
    return sr::New<TemplateCell>(sr::New<TemplateElement>(int32_t(TrackObjectKind::SideEnemy), variant));
}

}  // namespace

TemplateRow::TemplateRow(int32_t kind) : Cells(CellArray::New(kSlotCount)), Kind(kind) {
    for (int32_t slot = 0; slot < kSlotCount; ++slot) (*Cells)[slot] = sr::New<TemplateCell>();
}

TemplateRow::TemplateRow(const sr::Ref<TemplateCell>& leftSide, const sr::Ref<TemplateCell>& leftLane,
                         const sr::Ref<TemplateCell>& middleLane, const sr::Ref<TemplateCell>& rightLane,
                         const sr::Ref<TemplateCell>& rightSide)
    : Cells(CellArray::New(kSlotCount)) {
    (*Cells)[0] = SideCell(leftSide, 1);
    (*Cells)[1] = leftLane;
    (*Cells)[2] = middleLane;
    (*Cells)[3] = rightLane;
    (*Cells)[4] = SideCell(rightSide, 2);
}

sr::Ref<TemplateRow::CellList> TemplateRow::Lanes() const {
    auto lanes = CellList::New();
    for (int32_t slot = 1; slot <= 3; ++slot) lanes->Add(Cell(slot));
    return lanes;
}

bool TemplateRow::HasContent(int32_t slot) const {
    sr::Ref<TemplateCell> cell = Cell(slot);
    return cell != nullptr && cell->IsValid();
}

bool TemplateRow::IsLaneBarrier(int32_t slot) const {
    sr::Ref<TemplateCell> cell = Cell(slot);
    return cell != nullptr && cell->PrimaryIs(int32_t(TrackObjectKind::Barrier));
}

bool TemplateRow::HoldsObstacle(int32_t laneIndex) const {
    if (Kind != kOrdinary || laneIndex < 0 || laneIndex > 2) return false;
    const sr::Ref<TemplateCell> cell = Cell(laneIndex + 1);
    if (cell == nullptr || !cell->IsValid()) return false;
    for (const sr::Ref<TemplateElement>& element : {cell->Primary, cell->Secondary})
        if (element != nullptr && (element->Kind & TemplateKinds::Obstacles) != 0) return true;
    return false;
}

bool TemplateRow::IsFullBarrier() const { return IsLaneBarrier(1) && IsLaneBarrier(2) && IsLaneBarrier(3); }

}  // namespace Game
