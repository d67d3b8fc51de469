#pragma once
#include <cstdint>
#include <string_view>

#include "Kits/Panelkit/UILabel.h"
#include "Kits/Panelkit/UIRoot.h"
#include "Kits/Panelkit/UIWidget.h"
#include "Platform/ScriptRuntime/List.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/ScriptBehaviour.h"
#include "ScriptAPI/Vector3.h"

namespace Game {

// A horizontal row of widgets that sizes itself to them and centres itself
// on its parent: the active, enabled widgets are laid left to right with
// `spacing` between them, again whenever one of them changes.
class WidgetRow : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(WidgetRow, OrvanEngine::ScriptBehaviour);

public:
    using WidgetList = System::Collections::Generic::List<sr::Ref<Panelkit::UIWidget>>;
    static constexpr int32_t kPivotLeft = 3;

    SR_FIELD(sr::Ref<Panelkit::UIWidget>, rowWidget);
    SR_FIELD(sr::Ref<WidgetList>, widgets);
    SR_FIELD(int32_t, spacing) = 0;

    void Reposition();

protected:
    SR_METHOD(Start);
    void Start();
};

// Shows one of its pages at a time, with previous and next buttons shown
// only where there is a page to go to.
class Pager : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(Pager, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, previousButton);
    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, nextButton);
    SR_FIELD(sr::Ref<sr::Array<sr::Ref<OrvanEngine::GameObject>>>, pages);
    SR_NONSERIALIZED_FIELD(int32_t, pageIndex) = -1;

    SR_METHOD(Next);
    SR_METHOD(Previous);
    // Nothing past the first or last page.
    void Next() { Turn(1); }
    void Previous() { Turn(-1); }

protected:
    SR_METHOD(Start);
    void Start();

private:
    int32_t PageCount() const { return pages != nullptr ? pages->Length() : 0; }
    void ShowPage(int32_t index, bool shown);
    void Turn(int32_t step);
    void RefreshButtons();
};

// A centred row of buttons, `spacing` apart with a `margin` at each end,
// scaled down to fit a screen narrower than the row (in the root's virtual
// pixels). An inactive button leaves a gap at its place.
class FitRow : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(FitRow, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(sr::Ref<sr::Array<sr::Ref<OrvanEngine::GameObject>>>, buttons);
    SR_FIELD(int32_t, spacing) = 295;
    SR_FIELD(int32_t, margin) = 20;
    SR_NONSERIALIZED_FIELD(sr::Ref<Panelkit::UIRoot>, root);
    SR_NONSERIALIZED_FIELD(int32_t, rowWidth) = 0;
    SR_NONSERIALIZED_FIELD(int32_t, lastScreenWidth) = 0;
    SR_NONSERIALIZED_FIELD(int32_t, lastScreenHeight) = 0;
    SR_NONSERIALIZED_FIELD(OrvanEngine::Vector3, startScale);

    // Lays the buttons out again and fits the row to the screen.
    void Refresh();
    // The factor a row of this width takes on this screen.
    static float FitFactor(int32_t rowWidth, int32_t screenWidth, int32_t screenHeight, int32_t manualHeight);

protected:
    SR_METHOD(Start);
    void Start();
    virtual void LayoutExtras() {}
    // Whether the active buttons close up.
    virtual bool Packed() const { return false; }
};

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
