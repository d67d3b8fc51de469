#include "Game/Boosts/UpgradeGrant.h"
#include "Game/Save/SaveKeys.h"

#include <string>

#include "Game/Characters/CharacterSelection.h"
#include "Game/Boosts/PowerupGenerator.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/Names.h"
#include "Game/Save/SaveData.h"
#include "Game/Save/InteractionBlocker.h"
#include "Game/Boosts/BoostLoadoutPanel.h"
#include "Game/Menus/ScreenOpeners.h"
#include "Game/Store/Store.h"

namespace Game {

UpgradeGrant::UpgradeGrant() : rows(sr::Array<int32_t>::New(kRows)), granted(sr::Array<bool>::New(kRows)) {
    for (int32_t i = 0; i < kRows; ++i) (*rows)[i] = kFirstRow + i;
}

void UpgradeGrant::Awake() {
    if (Instance != nullptr && Instance.get() != this) {
        OrvanEngine::Object::Destroy(sr::Ref<OrvanEngine::Object>(this));
        return;
    }
    Instance = sr::Ref<UpgradeGrant>(this);
    const sr::Ref<System::Object> self(this);
    InteractionBlocker::Register(self, BlockerKind::None, InteractionBlocker::KindArray::New(0));
    EventBus::Listen<Events::SaveRequested>(self);
}

void UpgradeGrant::OnDestroy() {
    if (Instance.get() != this) return;
    const sr::Ref<System::Object> self(this);
    EventBus::RemoveAllListeners(self);
    InteractionBlocker::Unregister(self);
}

void UpgradeGrant::Grant(int32_t row) {
    const sr::Ref<UpgradeGrant> instance = Instance;
    int32_t position = 0;
    for (int32_t i = 0; i < kRows; ++i)
        if ((*instance->rows)[i] == row) position = i;
    if ((*instance->granted)[position]) return;
    GrantedItemScreen::Open(Store::GetItem(BoostLoadoutPanel::GetBoostItemId(row)));
    ++instance->grantedCount;
    (*instance->granted)[position] = true;
}

void UpgradeGrant::ApplyGrantedRows() {
    const sr::Ref<UpgradeGrant> instance = Instance;
    if (instance->applied) return;
    for (int32_t i = 0; i < instance->rows->Length(); ++i)
        PowerupGenerator::ChangeCount((*instance->rows)[i], CharacterSelection::get_CurrentCharacter(), kUnits, false);
    instance->applied = true;
    SaveData::Save(0);
}

void UpgradeGrant::OnSaveRequested() {
    std::string flags;
    for (int32_t i = 0; i < kRows; ++i) {
        if (i > 0) flags += ',';
        flags += SaveData::TextOf((*granted)[i])->ToUtf8();
    }
    SaveData::SetInt(sr::Str(SaveKeys::UpgradeGrantCountKey), grantedCount);
    SaveData::SetString(sr::Str(SaveKeys::UpgradeGrantFlagsKey), sr::Str(flags));
    SaveData::SetBool(sr::Str(SaveKeys::UpgradeGrantAppliedKey), applied);
}

void UpgradeGrant::Load(const sr::Ref<SaveDataSection>& section) {
    grantedCount = section->GetInt(sr::Str(SaveKeys::UpgradeGrantCountKey));
    applied = section->HasKey(sr::Str(SaveKeys::UpgradeGrantAppliedKey)) &&
              section->GetBool(sr::Str(SaveKeys::UpgradeGrantAppliedKey));
    granted = sr::Array<bool>::New(kRows);
    const sr::Ref<System::String> text = section->GetString(sr::Str(SaveKeys::UpgradeGrantFlagsKey));
    if (text == nullptr) return;
    const auto parts = text->Split(u',');
    for (int32_t i = 0; i < parts->Length() && i < kRows; ++i)
        (*granted)[i] = System::String::Equals((*parts)[i]->Trim(), sr::Str("true"),
                                               System::StringComparison::OrdinalIgnoreCase);
}

}  // namespace Game
