#include "Game/Online/Cloud/CloudConflictScreen.h"

#include "Game/Framework/EventBus.h"
#include "Game/Framework/Names.h"
#include "Game/Menus/MenuScreenManager.h"
#include "Game/Menus/Prompts/PromptNames.h"
#include "Game/Online/Cloud/CloudConflictConfirm.h"
#include "Game/Online/Cloud/CloudSaveSync.h"
#include "Game/Online/Cloud/SaveConflictEvaluator.h"
#include "Game/Save/SaveData.h"
#include "Game/Save/SaveKeys.h"
#include "Game/Texts/LocalizedLabel.h"
#include "Game/Texts/LocalizedStringTable.h"
#include "Game/Online/Cloud/CloudConflictScreens.h"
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
StringRef LabelText(const sr::Ref<Panelkit::UILabel>& label) { return label != nullptr ? label->get_text() : nullptr; }
void ConflictSetLabel(const sr::Ref<Panelkit::UILabel>& label, const StringRef& text) {
    if (label != nullptr) label->set_text(text);
}

StringRef ConflictLocalized(std::string_view key) {
    const sr::Ref<LocalizedStringTable> table = Localization::get_StringTable();
    return table != nullptr ? table->GetText(sr::Str(key)) : sr::Str(key);
}

const System::Globalization::CultureInfo* ConflictInvariant() {
    return System::Globalization::CultureInfo::get_InvariantCulture().get();
}

}  // namespace

void CloudConflictScreen::CheckConflict() {
    if (isShowing) return;
    const sr::Ref<SaveConflictEvaluator> evaluator = SaveConflictEvaluator::get_Instance();
    if (evaluator == nullptr) return;
    if (evaluator->Evaluate()) {
        MenuScreenManager::FindScreen(sr::Str(PromptNames::CloudConflictScreenName));
        return;
    }
    Resolve(evaluator->get_CloudPreferred() == 0);
}

void CloudConflictScreen::Resolve(bool keepLocal) {
    if (keepLocal)
        CloudSaveSync::Push(true);
    else
        CloudSaveSync::Restore();
    EventBus::Send<Events::CloudConflictResolved>();
}

void CloudConflictScreen::OnEnable() {
    isShowing = true;
    if (const sr::Ref<SaveConflictEvaluator> evaluator = SaveConflictEvaluator::get_Instance(); evaluator != nullptr) {
        mode = evaluator->get_CloudPreferred();
        localAhead = evaluator->get_LocalAhead();
        cloudAhead = evaluator->get_CloudAhead();
    }
    Refresh();
}

void CloudConflictScreen::Refresh() {
    // The recommended side stands first.
    const ObjectRef first = mode == 1 ? cloudPanel : localPanel, second = mode == 1 ? localPanel : cloudPanel;
    if (first != nullptr && firstAnchor != nullptr)
        first->get_transform()->set_position(firstAnchor->get_transform()->get_position());
    if (second != nullptr && secondAnchor != nullptr)
        second->get_transform()->set_position(secondAnchor->get_transform()->get_position());
    FillList(localGrid, localScrollView, localAhead, rowPrefab);
    FillList(cloudGrid, cloudScrollView, cloudAhead, rowPrefab);
    ConflictSetLabel(deviceNameLabel, OrvanEngine::SystemInfo::get_deviceName());
    if (localPreferredMarker != nullptr) localPreferredMarker->SetActive(mode == 0);
    if (cloudPreferredMarker != nullptr) cloudPreferredMarker->SetActive(mode == 1);
    const StringRef stampKey = sr::Str(SaveKeys::StampKey);
    if (localTimeLabel != nullptr) ConflictSetLabel(localTimeLabel, FormatSaveTime(SaveData::get_Root()->GetString(stampKey)));
    if (cloudTimeLabel != nullptr) ConflictSetLabel(cloudTimeLabel, FormatSaveTime(CloudSaveSync::GetValue(stampKey, false)));
}

void CloudConflictScreen::OnDisable() {
    isShowing = false;
    ClearChildren(localGrid);
    ClearChildren(cloudGrid);
}

void CloudConflictScreen::OnKeepLocal() {
    if (mode == 0) {
        Resolve(true);
        MenuScreenManager::CloseScreen();
        return;
    }
    MenuScreenManager::CloseScreen();
    if (const sr::Ref<SaveConflictEvaluator> evaluator = SaveConflictEvaluator::get_Instance(); evaluator != nullptr)
        evaluator->SetConfirmTexts(ConflictLocalized(PromptNames::KeepLocalWarningKey), LabelText(cloudTimeLabel));
    CloudConflictConfirm::Open(mode, cloudAhead);
}

void CloudConflictScreen::OnTakeCloud() {
    if (mode == 1) {
        Resolve(false);
        MenuScreenManager::CloseScreen();
        return;
    }
    MenuScreenManager::CloseScreen();
    if (const sr::Ref<SaveConflictEvaluator> evaluator = SaveConflictEvaluator::get_Instance(); evaluator != nullptr)
        evaluator->SetConfirmTexts(LabelText(deviceNameLabel), LabelText(localTimeLabel));
    CloudConflictConfirm::Open(mode, localAhead);
}

void CloudConflictScreen::FillList(const sr::Ref<Panelkit::UIGrid>& grid,
                                   const sr::Ref<Panelkit::UIScrollView>& scrollView, const sr::Ref<SummaryList>& list,
                                   const ObjectRef& prefab) {
    if (list == nullptr || list->get_Count() == 0 || grid == nullptr || scrollView == nullptr) {
        ClearChildren(grid);
        return;
    }
    int32_t counter = 0;
    for (const sr::Ref<ProgressSummary>& summary : *list) {
        const ObjectRef child = Panelkit::PanelkitTools::AddChild(grid->get_gameObject(), prefab);
        if (child == nullptr) continue;
        // The template waits hidden beside the lists: its copies show.
        child->SetActive(true);
        FillRow(child, summary);
        const StringRef index = System::Int32::ToString(counter++, PromptNames::RowIndexFormat, ConflictInvariant());
        child->set_name(System::String::Format(sr::Str(PromptNames::RowNameFormat), index,
                                               sr::EnumToString(static_cast<ProgressKind>(summary->kind))));
    }
    grid->set_repositionPending(true);
    grid->Reposition();
    scrollView->ResetPosition();
}

void CloudConflictScreen::FillRow(const ObjectRef& row, const sr::Ref<ProgressSummary>& summary) {
    const auto labels = row->GetComponentsInChildren<Panelkit::UILabel>(false);
    const sr::Ref<Panelkit::UITexture> texture = row->GetComponentInChildren<Panelkit::UITexture>();
    const sr::Ref<LocalizedLabel> localized = row->GetComponentInChildren<LocalizedLabel>();
    if (labels->Length() == 0 || texture == nullptr) return;
    const StringRef note = summary->note;
    (*labels)[0]->set_text(note.get() != nullptr && note->Length() > 0 ? note : sr::Str(""));
    if (localized != nullptr) {
        localized->SetKeyAndShow(summary->textKey);
        if (labels->Length() > 1)
            (*labels)[1]->set_text(sr::Str(std::string(PromptNames::AmountPrefix) + std::to_string(summary->amount) +
                                           std::string(PromptNames::AmountSuffix)));
    }
    LoadIcon(summary);
    if (summary->icon != nullptr) texture->set_mainTexture(summary->icon);
}

void CloudConflictScreen::ClearChildren(const sr::Ref<Panelkit::UIGrid>& grid) {
    if (grid == nullptr) return;
    const sr::Ref<OrvanEngine::Transform> transform = grid->get_transform();
    for (int32_t i = 0; i < transform->get_childCount(); ++i)
        OrvanEngine::Object::Destroy(transform->GetChild(i)->get_gameObject());
    transform->DetachChildren();
}

void CloudConflictScreen::LoadIcon(const sr::Ref<ProgressSummary>& summary) {
    if (iconFolder.get() == nullptr) iconFolder = sr::Str(PromptNames::SummaryIconFolder);
    const std::string name = summary->iconName.get() != nullptr ? summary->iconName->ToUtf8() : std::string();
    const sr::Ref<OrvanEngine::Object> loaded = OrvanEngine::Resources::Load(sr::Str(iconFolder->ToUtf8() + name));
    summary->icon = sr::Ref<OrvanEngine::Texture>(dynamic_cast<OrvanEngine::Texture*>(loaded.get()));
}

System::DateTime CloudConflictScreen::TicksToDate(int64_t ticks) {
    return System::DateTime(ticks, System::DateTimeKind::Utc);
}

CloudConflictScreen::StringRef CloudConflictScreen::FormatSaveTime(const StringRef& text) {
    int64_t ticks = 0;
    System::DateTime date;
    if (text.get() != nullptr && System::Int64::TryParse(text.get(), ticks) && ticks >= 0 &&
        ticks <= System::DateTime::kMaxTicks)
        date = TicksToDate(ticks);
    return date.ToString(PromptNames::SaveTimeFormat, ConflictInvariant());
}

}  // namespace Game
