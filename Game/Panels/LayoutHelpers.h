#pragma once
#include <cstdint>
#include <string_view>

#include "Game/Panels/FitRow.h"
#include "Kits/Panelkit/UILabel.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace Game {

// The front end's row with the tournament's entry as its fifth button,
// shown only while a tournament may be offered and none is being run, and
// a label naming the row's mode accordingly.
class FitRowWithTournament : public FitRow {
    SR_CLASS(FitRowWithTournament, FitRow);

public:
    static constexpr int32_t kTournamentButton = 4;
    static constexpr std::string_view TournamentModeKey = "RowModeTournament";
    static constexpr std::string_view NormalModeKey = "RowModeNormal";

    SR_FIELD(sr::Ref<Panelkit::UILabel>, modeLabel);

protected:
    void LayoutExtras() override;
};

// A fitting row whose active buttons close up, leaving no gaps.
class PackedFitRow : public FitRow {
    SR_CLASS(PackedFitRow, FitRow);

protected:
    bool Packed() const override { return true; }
};

}  // namespace Game
