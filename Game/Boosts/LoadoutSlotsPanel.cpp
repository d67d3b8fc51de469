#include "Game/Boosts/LoadoutSlotsPanel.h"

#include <utility>

#include "Game/Audio/GameAudioManager.h"

using namespace OrvanEngine;

namespace Game {

using LoadoutSlots::EmptySlots;
using LoadoutSlots::kSlotCount;

namespace {
constexpr std::string_view kIconNames[] = {"LoadoutIcon11", "LoadoutIcon12", "LoadoutIcon13", "LoadoutIcon14",
                                           "LoadoutIcon15"};
}  // namespace

LoadoutSlotsPanel::LoadoutSlotsPanel(SpriteRef sprite0, SpriteRef sprite1, SpriteRef sprite2,
                                     AnimationRef animation0, AnimationRef animation1, AnimationRef animation2,
                                     ClipRef clip12, ClipRef clip13, sr::Ref<Transform> marker,
                                     sr::Ref<GameObject> hint)
    : slotSprite0(std::move(sprite0)), slotSprite1(std::move(sprite1)), slotSprite2(std::move(sprite2)),
      slotAnimation0(std::move(animation0)), slotAnimation1(std::move(animation1)),
      slotAnimation2(std::move(animation2)), row12Clip(std::move(clip12)), row13Clip(std::move(clip13)),
      highlight(std::move(marker)), hintObject(std::move(hint)) {}

sr::Ref<LoadoutSlotsPanel> LoadoutSlotsPanel::Create(SpriteRef sprite0, SpriteRef sprite1, SpriteRef sprite2,
                                                     AnimationRef animation0, AnimationRef animation1,
                                                     AnimationRef animation2, ClipRef clip12, ClipRef clip13,
                                                     sr::Ref<Transform> marker, sr::Ref<GameObject> hint) {
    // The bus finds the handlers through the made object's class, so the
    // registration follows the construction.
    sr::Ref<LoadoutSlotsPanel> panel =
        sr::New<LoadoutSlotsPanel>(std::move(sprite0), std::move(sprite1), std::move(sprite2), std::move(animation0),
                                   std::move(animation1), std::move(animation2), std::move(clip12), std::move(clip13),
                                   std::move(marker), std::move(hint));
    panel->flags = 1;
    panel->Listen({Events::TutorialStepStarted, Events::LoadoutItemTriggered});
    return panel;
}

sr::Ref<System::String> LoadoutSlotsPanel::IconName(int32_t row) {
    if (iconNames.get() == nullptr) {
        iconNames = sr::Array<sr::Ref<System::String>>::New(kItemRowCount);
        for (int32_t i = 0; i < kItemRowCount; ++i) (*iconNames)[i] = sr::Str(kIconNames[i]);
    }
    const int32_t index = row - kFirstItemRow;
    return index >= 0 && index < kItemRowCount ? (*iconNames)[index] : sr::Str("");
}

void LoadoutSlotsPanel::ShowRowIcon(const SpriteRef& sprite, int32_t row) {
    const sr::Ref<System::String> name = IconName(row);
    if (name->get_Length() == 0) {
        sprite->set_enabled(false);
        return;
    }
    sprite->set_enabled(true);
    sprite->set_spriteName(name);
    sprite->MakePixelPerfect();
}

sr::Ref<LoadoutSlotsPanel::RowArray> LoadoutSlotsPanel::get_EquippedRows() {
    if (equippedRows.get() == nullptr) equippedRows = EmptySlots();
    return equippedRows;
}

LoadoutSlotsPanel::SpriteRef LoadoutSlotsPanel::Sprite(int32_t slot) const {
    return slot == 0 ? slotSprite0 : slot == 1 ? slotSprite1 : slotSprite2;
}

LoadoutSlotsPanel::AnimationRef LoadoutSlotsPanel::SlotAnimation(int32_t slot) const {
    return slot == 0 ? slotAnimation0 : slot == 1 ? slotAnimation1 : slotAnimation2;
}

void LoadoutSlotsPanel::SetHintRequested(bool requested) {
    if (requested) flags |= kHintRequested;
    if (TrackTutorial::get_IsInPlay()) flags &= ~kHintRequested;
}

void LoadoutSlotsPanel::Step() {
    if (!hintSuppressed && (flags & kHintRequested) != 0) ShowHint();
}

void LoadoutSlotsPanel::Refresh() {
    equippedRows = EquippedLoadout::get_Slots();  // the loadout's own array
    for (int32_t slot = 0; slot < kSlotCount; ++slot) ShowRowIcon(Sprite(slot), (*equippedRows)[slot]);
    HideHint();
    hintSuppressed = false;
    flags = 1;
}

void LoadoutSlotsPanel::ShowHint() {
    if (hintSuppressed || (flags & kHintShown) != 0) return;
    Toggle(hintObject);
    flags |= kHintShown;
}

void LoadoutSlotsPanel::HideHint() {
    if ((flags & kHintShown) == 0) return;
    Toggle(hintObject);
    flags &= ~kHintShown;
}

void LoadoutSlotsPanel::OnLoadoutItemTriggered(int32_t row) {
    const sr::Ref<RowArray> rows = get_EquippedRows();
    int32_t slot = 0;
    while (slot < rows->Length() && (*rows)[slot] != row) ++slot;
    if (slot >= rows->Length() || slot >= kSlotCount) return;
    highlight->set_position(Sprite(slot)->get_transform()->get_position());
    // The marker lights up on the slot when it has a flash of its own.
    if (const AnimationRef flash = highlight->GetComponent<OrvanEngine::Animation>(); flash != nullptr) {
        flash->Stop();
        flash->Play();
    }
    SlotAnimation(slot)->Play();
    if (row == 13) GameAudioManager::PlaySfx(row13Clip, false);
    if (row == 12) GameAudioManager::PlaySfx(row12Clip, false);
}

void LoadoutSlotsPanel::OnTutorialStepStarted(int32_t index) {
    const int32_t kind = TutorialKind(index);
    if (kind == TutorialStepKind::Release) {
        hintSuppressed = false;
        ShowHint();
    } else if (kind == TutorialStepKind::Hold) {
        hintSuppressed = true;
        HideHint();
    }
}

}  // namespace Game
