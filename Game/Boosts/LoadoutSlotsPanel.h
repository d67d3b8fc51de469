#pragma once
#include <cstdint>

#include "Game/Boosts/LoadoutDisplays.h"
#include "Game/HUD/HudElement.h"
#include "Kits/Panelkit/UISprite.h"
#include "Platform/ScriptRuntime/Coro.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/Animation.h"
#include "ScriptAPI/AudioSource.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/ScriptBehaviour.h"
#include "ScriptAPI/Transform.h"

namespace Game {

// An element the in-run HUD makes once the scene gives its ten references,
// steps each frame of a run and refreshes at the start of each run; its bus
// registrations last as long as the HUD. The HUD's enable and pause calls
// leave it as it is.
class LoadoutSlotsPanel : public HudElement {
    SR_CLASS(LoadoutSlotsPanel, HudElement);

public:
    using SpriteRef = sr::Ref<Panelkit::UISprite>;
    using AnimationRef = sr::Ref<OrvanEngine::Animation>;
    using ClipRef = sr::Ref<OrvanEngine::AudioClip>;
    using RowArray = EquippedLoadout::RowArray;

    static constexpr int32_t kFirstItemRow = 11;
    static constexpr int32_t kItemRowCount = 5;
    static constexpr int32_t kHintShown = 2;
    static constexpr int32_t kHintRequested = 4;

    SR_NONSERIALIZED_FIELD(SpriteRef, slotSprite0);
    SR_NONSERIALIZED_FIELD(SpriteRef, slotSprite1);
    SR_NONSERIALIZED_FIELD(SpriteRef, slotSprite2);
    SR_NONSERIALIZED_FIELD(AnimationRef, slotAnimation0);
    SR_NONSERIALIZED_FIELD(AnimationRef, slotAnimation1);
    SR_NONSERIALIZED_FIELD(AnimationRef, slotAnimation2);
    SR_NONSERIALIZED_FIELD(ClipRef, row12Clip);
    SR_NONSERIALIZED_FIELD(ClipRef, row13Clip);
    SR_NONSERIALIZED_FIELD(sr::Ref<OrvanEngine::Transform>, highlight);
    SR_NONSERIALIZED_FIELD(sr::Ref<OrvanEngine::GameObject>, hintObject);
    SR_NONSERIALIZED_FIELD(bool, hintSuppressed) = false;
    SR_NONSERIALIZED_FIELD(int32_t, flags) = 1;
    SR_STATIC_FIELD(sr::Ref<RowArray>, equippedRows);  // three -1 until the first Refresh
    SR_STATIC_FIELD(sr::Ref<sr::Array<sr::Ref<System::String>>>, iconNames);

    LoadoutSlotsPanel() = default;
    LoadoutSlotsPanel(SpriteRef sprite0, SpriteRef sprite1, SpriteRef sprite2, AnimationRef animation0,
                      AnimationRef animation1, AnimationRef animation2, ClipRef clip12, ClipRef clip13,
                      sr::Ref<OrvanEngine::Transform> marker, sr::Ref<OrvanEngine::GameObject> hint);
    // The panel over the ten references (all set), listening on the bus.
    static sr::Ref<LoadoutSlotsPanel> Create(SpriteRef sprite0, SpriteRef sprite1, SpriteRef sprite2,
                                             AnimationRef animation0, AnimationRef animation1,
                                             AnimationRef animation2, ClipRef clip12, ClipRef clip13,
                                             sr::Ref<OrvanEngine::Transform> marker,
                                             sr::Ref<OrvanEngine::GameObject> hint);

    // The icon of a row: rows 11 to 15 have one each, any other none.
    static sr::Ref<System::String> IconName(int32_t row);
    // The sprite shows the row's icon at its own size, or is switched off.
    static void ShowRowIcon(const SpriteRef& sprite, int32_t row);
    static sr::Ref<RowArray> get_EquippedRows();

    void SetHintRequested(bool requested);
    // Each frame of a run: a requested hint shows unless the tutorial holds it.
    void Step() override;
    void Refresh();
    void ShowHint();
    void HideHint();
    bool get_IsHintShown() const { return (flags & kHintShown) != 0; }

private:
    SR_METHOD(OnTutorialStepStarted);
    SR_METHOD(OnLoadoutItemTriggered);
    void OnTutorialStepStarted(int32_t index);
    void OnLoadoutItemTriggered(int32_t row);
    SpriteRef Sprite(int32_t slot) const;
    AnimationRef SlotAnimation(int32_t slot) const;
};

}  // namespace Game
