#include "Game/Boosts/UpgradeCountLabels.h"

#include <string>

#include "Game/Boosts/PowerupGenerator.h"
#include "Game/Characters/CharacterSelection.h"
#include "Game/Framework/EventBus.h"
#include "Game/Texts/NumberFormatter.h"

namespace Game {

int32_t UpgradeCountLabel::Count() const {
    return PowerupGenerator::GetCount(row, CharacterSelection::get_CurrentCharacter());
}

void UpgradeCountLabel::Awake() {
    label = GetComponent<Panelkit::UILabel>();
    EventBus::Listen<Events::UpgradeCountChanged>(sr::Ref<System::Object>(this));
}

void UpgradeCountLabel::OnDestroy() { EventBus::RemoveAllListeners(sr::Ref<System::Object>(this)); }

void UpgradeCountLabel::Refresh() {
    if (label != nullptr) label->set_text(NumberFormatter::Format(Count()));
}

void UpgradeCountLabel::OnUpgradeCountChanged(int32_t changed) {
    if (changed == static_cast<int32_t>(row)) Refresh();
}

void UpgradeCountPlainLabel::Refresh() {
    if (label != nullptr) label->set_text(sr::Str(std::to_string(Count())));
}

void UpgradeCountPlainLabel::OnUpgradeCountChanged(int32_t changed) {
    if (changed == static_cast<int32_t>(row)) Refresh();
}

}  // namespace Game
