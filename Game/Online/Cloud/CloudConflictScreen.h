#pragma once
#include <cstdint>

#include "Game/Framework/Singleton.h"
#include "Game/Online/Cloud/SaveConflictEvaluator.h"
#include "Kits/Panelkit/Lists/UIGrid.h"
#include "Kits/Panelkit/Lists/UIScrollView.h"
#include "Kits/Panelkit/UILabel.h"
#include "Platform/ScriptRuntime/DateTime.h"
#include "Platform/ScriptRuntime/EnumDeclaration.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/GameObject.h"

namespace Game {

class CloudConflictScreen : public Singleton<CloudConflictScreen> {
    SR_CLASS(CloudConflictScreen, Singleton<CloudConflictScreen>);

public:
    using StringRef = sr::Ref<System::String>;
    using ObjectRef = sr::Ref<OrvanEngine::GameObject>;
    using LabelRef = sr::Ref<Panelkit::UILabel>;
    using SummaryList = SaveConflictEvaluator::SummaryList;

    SR_FIELD(ObjectRef, rowPrefab);
    SR_FIELD(ObjectRef, firstAnchor);
    SR_FIELD(ObjectRef, secondAnchor);
    SR_FIELD(ObjectRef, cloudPanel);
    SR_FIELD(ObjectRef, localPanel);
    SR_FIELD(LabelRef, deviceNameLabel);
    SR_FIELD(LabelRef, localTimeLabel);
    SR_FIELD(ObjectRef, localPreferredMarker);
    SR_FIELD(sr::Ref<Panelkit::UIGrid>, localGrid);
    SR_FIELD(sr::Ref<Panelkit::UIScrollView>, localScrollView);
    SR_FIELD(LabelRef, cloudTimeLabel);
    SR_FIELD(ObjectRef, cloudPreferredMarker);
    SR_FIELD(sr::Ref<Panelkit::UIGrid>, cloudGrid);
    SR_FIELD(sr::Ref<Panelkit::UIScrollView>, cloudScrollView);

    SR_NONSERIALIZED_FIELD(int32_t, mode) = 1;
    SR_NONSERIALIZED_FIELD(sr::Ref<SummaryList>, localAhead);
    SR_NONSERIALIZED_FIELD(sr::Ref<SummaryList>, cloudAhead);

    SR_STATIC_FIELD(StringRef, iconFolder);
    SR_STATIC_FIELD(bool, isShowing) = false;

    // Asked when cloud data has arrived, and again by a cancelled
    // confirmation; nothing while the screen shows or without an evaluator.
    static void CheckConflict();

    static void FillList(const sr::Ref<Panelkit::UIGrid>& grid, const sr::Ref<Panelkit::UIScrollView>& scrollView,
                         const sr::Ref<SummaryList>& list, const ObjectRef& prefab);
    static void FillRow(const ObjectRef& row, const sr::Ref<ProgressSummary>& summary);
    static void ClearChildren(const sr::Ref<Panelkit::UIGrid>& grid);
    static void LoadIcon(const sr::Ref<ProgressSummary>& summary);
    // The save time of its ticks in the fixed format; the zero date-time's
    // for a text that is none, no number or out of range.
    static StringRef FormatSaveTime(const StringRef& text);
    static System::DateTime TicksToDate(int64_t ticks);

    void OnKeepLocal();
    void OnTakeCloud();

private:
    SR_METHOD(OnEnable);
    SR_METHOD(OnDisable);
    SR_METHOD(OnKeepLocal);
    SR_METHOD(OnTakeCloud);
    void OnEnable();
    void OnDisable();
    void Refresh();
    static void Resolve(bool keepLocal);
};

}  // namespace Game
