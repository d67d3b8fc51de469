#include "Game/Online/Cloud/CloudConflictConfirm.h"

#include "Game/Framework/EventBus.h"
#include "Game/Framework/Names.h"
#include "Game/Menus/MenuScreenManager.h"
#include "Game/Menus/Prompts/PromptNames.h"
#include "Game/Online/Cloud/CloudConflictScreen.h"
#include "Game/Online/Cloud/CloudSaveSync.h"
#include "Game/Online/Cloud/SaveConflictEvaluator.h"
#include "Game/Save/SaveData.h"
#include "Game/Save/SaveKeys.h"
#include "Game/Texts/LocalizedLabel.h"
#include "Game/Texts/LocalizedStringTable.h"
#include "Kits/Panelkit/Tools/PanelkitTools.h"
#include "Kits/Panelkit/UITexture.h"
#include "Platform/ScriptRuntime/CultureInfo.h"
#include "Platform/ScriptRuntime/Enum.h"
#include "Platform/ScriptRuntime/Number.h"
#include "ScriptAPI/Resources.h"
#include "ScriptAPI/SystemInfo.h"
#include "ScriptAPI/Transform.h"

namespace Game {

using StringRef = sr::Ref<System::String>;

namespace {

using StringRef = sr::Ref<System::String>;
void SetLabel(const sr::Ref<Panelkit::UILabel>& label, const StringRef& text) {
    if (label != nullptr) label->set_text(text);
}

}  // namespace

sr::Ref<System::Object> CloudConflictConfirm::Open(int32_t screenMode, const sr::Ref<SummaryList>& lost) {
    mode = screenMode;
    lostProgress = SummaryList::New();
    if (lost != nullptr)
        for (const sr::Ref<ProgressSummary>& row : *lost) lostProgress->Add(row);
    return MenuScreenManager::FindScreen(sr::Str(PromptNames::CloudConflictConfirmScreenName));
}

void CloudConflictConfirm::OnEnable() {
    const sr::Ref<SaveConflictEvaluator> evaluator = SaveConflictEvaluator::get_Instance();
    if (takeCloudArt != nullptr && keepLocalArt != nullptr) {
        takeCloudArt->SetActive(mode == 0);
        keepLocalArt->SetActive(mode == 1);
    }
    if (evaluator != nullptr) {
        SetLabel(titleLabel, evaluator->get_ConfirmTitle());
        SetLabel(textLabel, evaluator->get_ConfirmText());
    }
    CloudConflictScreen::FillList(grid, scrollView, lostProgress, rowPrefab);
}

void CloudConflictConfirm::OnConfirm() {
    // The choice confirmed is the one not recommended.
    if (mode == 1)
        CloudSaveSync::Push(true);
    else
        CloudSaveSync::Restore();
    EventBus::Send<Events::CloudConflictResolved>();
    MenuScreenManager::CloseScreen();
}

void CloudConflictConfirm::OnCancel() {
    MenuScreenManager::CloseScreen();
    CloudConflictScreen::CheckConflict();
}

}  // namespace Game
