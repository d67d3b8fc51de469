#include "Game/Boosts/LoadoutItemsHint.h"
#include "Game/Save/SaveKeys.h"

#include "Game/Characters/CharacterSelection.h"
#include "Game/Boosts/PowerupGenerator.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/Names.h"
#include "Game/Save/SaveData.h"
#include "Game/Save/InteractionBlocker.h"
#include "Game/Texts/LocalizedStringTable.h"
#include "Platform/ScriptRuntime/Box.h"

namespace Game {

bool LoadoutItemsHint::HasEnoughItems() {
    constexpr int32_t kRows[] = {12, 15, 13, 14, 11};
    const int32_t character = CharacterSelection::get_CurrentCharacter();
    int32_t owned = 0;
    for (const int32_t row : kRows)
        if (PowerupGenerator::GetCount(row, character) > 0) ++owned;
    return owned > 2;
}

void LoadoutItemsHint::Awake() {
    const sr::Ref<System::Object> self(this);
    InteractionBlocker::Register(self, BlockerKind::None, InteractionBlocker::KindArray::New(0));
    EventBus::Listen<Events::SaveRequested>(self);
}

void LoadoutItemsHint::OnDestroy() {
    const sr::Ref<System::Object> self(this);
    EventBus::RemoveAllListeners(self);
    InteractionBlocker::Unregister(self);
}

bool LoadoutItemsHint::IsNormalShown() const { return normalObject->get_activeSelf(); }

void LoadoutItemsHint::ShowNormal(bool normal) {
    if (normalObject != nullptr) normalObject->SetActive(normal);
    if (hintObject != nullptr) hintObject->SetActive(!normal);
}

void LoadoutItemsHint::Show(int32_t count) {
    if (dismissed || !HasEnoughItems() || count <= 0) {
        ShowNormal(true);
        return;
    }
    ShowNormal(false);
    if (countLabel == nullptr) return;
    sr::Ref<System::String> format = sr::Str(count == 1 ? LoadoutHintNames::OneText : LoadoutHintNames::ManyText);
    if (const auto table = Localization::get_StringTable(); table != nullptr) format = table->GetText(format);
    countLabel->set_text(System::String::Format(format, sr::Box(count)));
}

void LoadoutItemsHint::OnSaveRequested() { SaveData::SetBool(sr::Str(SaveKeys::LoadoutHintDismissedKey), dismissed); }

void LoadoutItemsHint::Load(const sr::Ref<SaveDataSection>& section) {
    const auto key = sr::Str(SaveKeys::LoadoutHintDismissedKey);
    dismissed = section->HasKey(key) && section->GetBool(key);
}

}  // namespace Game
