#include "Game/HUD/InfoPanel.h"

#include <algorithm>

#include "Game/Audio/GameAudioManager.h"
#include "Game/Framework/ReviveOffer.h"
#include "Game/HUD/InRunHudPanel.h"
#include "Game/Framework/Names.h"
#include "Game/Texts/LocalizedStringTable.h"
#include "Game/Texts/StringTableAsset.h"
#include "Game/Progress/Mission.h"
#include "Game/Progress/MissionManager.h"
#include "ScriptAPI/Time.h"
#include "ScriptAPI/Transform.h"

namespace Game {

void MissionListRow::Refresh(int32_t index) {
    mission = MissionManager::GetActiveMission(index);
    if (mission.get() == nullptr) return;
    const bool complete = mission->IsCompleted();
    const bool flagged = mission->get_Type() == MissionType::M01;  // the definition of kind 1
    if (completeObject != nullptr) completeObject->SetActive(complete);
    if (flagObject != nullptr) flagObject->SetActive(complete || flagged);
    if (progressBar != nullptr) progressBar->get_gameObject()->SetActive(!complete && !flagged);
    const OrvanEngine::Color colour = complete ? completeColour : OrvanEngine::Color(1.f, 1.f, 1.f, 1.f);
    if (completeObject != nullptr) {
        if (const sr::Ref<OrvanEngine::Transform> parent = completeObject->get_transform()->get_parent();
            parent != nullptr) {
            const auto widgets = parent->get_gameObject()->GetComponentsInChildren<Panelkit::UIWidget>(true);
            for (int32_t i = 0; widgets.get() != nullptr && i < widgets->Length(); ++i) (*widgets)[i]->set_color(colour);
        }
    }
    if (progressBar != nullptr) progressBar->set_value(mission->GetProgressFraction());
    if (descriptionLabel != nullptr) MissionText::ApplyDescription(mission, descriptionLabel);
}

MissionListPage::MissionListPage(const sr::Ref<LabelArray>& labels, const sr::Ref<BarArray>& bars,
                                 const sr::Ref<ObjectArray>& completeObjects, const sr::Ref<ObjectArray>& flagObjects,
                                 OrvanEngine::Color colour) {
    rows = sr::NewArray<sr::Ref<MissionListRow>>(kRows);
    const auto at = [](const auto& array, int32_t i) {
        return array.get() != nullptr && i < array->Length() ? (*array)[i] : nullptr;
    };
    for (int32_t i = 0; i < kRows; ++i) {
        const sr::Ref<MissionListRow> row = sr::New<MissionListRow>();
        row->descriptionLabel = at(labels, i);
        row->progressBar = at(bars, i);
        row->completeObject = at(completeObjects, i);
        row->flagObject = at(flagObjects, i);
        row->completeColour = colour;
        (*rows)[i] = row;
    }
}

void MissionListPage::Show() {
    for (int32_t i = 0; i < kRows; ++i) (*rows)[i]->Refresh(i);
}

void InfoPanelEntry::Show() {
    HudElement::Toggle(pageObject);
    page->Show();
}

void InfoPanelEntry::Hide() { HudElement::Toggle(pageObject); }

}  // namespace Game
