#pragma once
#include <cstdint>

#include "Game/Framework/Singleton.h"
#include "Game/Online/Cloud/CloudConflictScreen.h"
#include "Game/Online/Cloud/SaveConflictEvaluator.h"
#include "Kits/Panelkit/Lists/UIGrid.h"
#include "Kits/Panelkit/Lists/UIScrollView.h"
#include "Kits/Panelkit/UILabel.h"
#include "Platform/ScriptRuntime/DateTime.h"
#include "Platform/ScriptRuntime/EnumDeclaration.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/GameObject.h"

namespace Game {

class CloudConflictConfirm : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(CloudConflictConfirm, OrvanEngine::ScriptBehaviour);

public:
    using ObjectRef = sr::Ref<OrvanEngine::GameObject>;
    using LabelRef = sr::Ref<Panelkit::UILabel>;
    using SummaryList = SaveConflictEvaluator::SummaryList;

    SR_FIELD(sr::Ref<Panelkit::UIGrid>, grid);
    SR_FIELD(sr::Ref<Panelkit::UIScrollView>, scrollView);
    SR_FIELD(ObjectRef, rowPrefab);
    SR_FIELD(ObjectRef, takeCloudArt);
    SR_FIELD(ObjectRef, keepLocalArt);
    SR_FIELD(LabelRef, titleLabel);
    SR_FIELD(LabelRef, textLabel);

    SR_STATIC_FIELD(int32_t, mode) = 1;
    SR_STATIC_FIELD(sr::Ref<SummaryList>, lostProgress);

    // Opens the confirmation of the side not recommended (mode as the
    // conflict screen's), listing what it would lose.
    static sr::Ref<System::Object> Open(int32_t screenMode, const sr::Ref<SummaryList>& lost);

    void OnConfirm();
    void OnCancel();

private:
    SR_METHOD(OnEnable);
    SR_METHOD(OnDisable);
    SR_METHOD(OnConfirm);
    SR_METHOD(OnCancel);
    void OnEnable();
    void OnDisable() { CloudConflictScreen::ClearChildren(grid); }
};

}  // namespace Game
