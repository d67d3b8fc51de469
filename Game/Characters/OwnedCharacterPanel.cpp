#include "Game/Characters/OwnedCharacterPanel.h"

#include <string>

#include "Game/Boosts/Loadout.h"
#include "Game/Boosts/PowerupGenerator.h"
#include "Game/Characters/CharacterSelection.h"
#include "Game/Texts/LocalizedLabel.h"

namespace Game {

void OwnedCharacterPanel::Fill() {
    shownCharacter = CharacterSelection::get_CurrentCharacter();
    if (nameLabel != nullptr)
        LocalizedLabel::SetKeyOn(nameLabel->get_gameObject(), CharacterSelection::NameKeyOf(shownCharacter));
    if (portrait != nullptr) {
        portrait->set_spriteName(CharacterSelection::SpriteNameOf(shownCharacter));
    }
    for (int32_t i = 0; boostCounts.get() != nullptr && i < boostCounts->Length(); ++i) {
        const sr::Ref<Panelkit::UILabel> count = (*boostCounts)[i];
        const int32_t row = Loadout::kFirstBoostRow + i;
        if (count == nullptr || !Loadout::IsBoostRow(row)) continue;
        count->set_text(sr::Str(std::to_string(PowerupGenerator::GetCount(row, shownCharacter))));
    }
}

}  // namespace Game
