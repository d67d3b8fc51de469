#pragma once
#include <cstdint>

#include "Game/Track/TemplateCell.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace Game {

class TemplateRow : public System::Object {
    SR_CLASS(TemplateRow, System::Object);
    SR_SERIALIZABLE();

public:
    using CellArray = sr::Array<sr::Ref<TemplateCell>>;
    using CellList = System::Collections::Generic::List<sr::Ref<TemplateCell>>;

    static constexpr int32_t kSlotCount = 5;
    static constexpr int32_t kOrdinary = 0;
    static constexpr int32_t kSpacer = 1;
    static constexpr int32_t kBarrierSection = 2;

    SR_FIELD(sr::Ref<CellArray>, Cells);
    SR_FIELD(int32_t, Kind) = kOrdinary;

    TemplateRow() : TemplateRow(kOrdinary) {}
    explicit TemplateRow(int32_t kind);
    // A valid side cell becomes a side enemy of the side's variant (1 left, 2 right).
    TemplateRow(const sr::Ref<TemplateCell>& leftSide, const sr::Ref<TemplateCell>& leftLane,
                const sr::Ref<TemplateCell>& middleLane, const sr::Ref<TemplateCell>& rightLane,
                const sr::Ref<TemplateCell>& rightSide);

    sr::Ref<TemplateCell> Cell(int32_t slot) const { return (*Cells)[slot]; }
    sr::Ref<CellList> Lanes() const;
    bool HasContent(int32_t slot) const;
    bool IsLaneBarrier(int32_t slot) const;
    bool IsFullBarrier() const;
    bool IsBreak() const { return Kind != kOrdinary || IsFullBarrier(); }
    // An ordinary row whose cell in the lane (0 left to 2 right) names an
    // obstacle, above or below.
    bool HoldsObstacle(int32_t laneIndex) const;

    // The lane index of a lane slot: 0 left, 2 right, 1 otherwise.
    static int32_t LaneIndexOfSlot(int32_t slot) { return slot == 1 ? 0 : slot == 3 ? 2 : 1; }
};

}  // namespace Game
