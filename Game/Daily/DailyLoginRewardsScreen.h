#pragma once
// The login calendar's screen: the 28 rewards as a grid of slots. Shown, it
// pulses today's slot for a while, claims the reward (granted only while one
// is available) and moves its marker over the next day's slot with a
// countdown to the next reward. Hidden, it clears the slots and the effects
// it made, so the next showing starts clean.
#include <cstdint>

#include "Game/Panels/BlockableButton.h"
#include "Kits/Panelkit/UILabel.h"
#include "Kits/Panelkit/UITexture.h"
#include "Platform/ScriptRuntime/Array.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/ScriptBehaviour.h"
#include "ScriptAPI/Texture.h"

namespace Game {

class DailyLoginRewardsScreen : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(DailyLoginRewardsScreen, OrvanEngine::ScriptBehaviour);

public:
    using ObjectArray = sr::Array<sr::Ref<OrvanEngine::GameObject>>;
    using ObjectList = System::Collections::Generic::List<sr::Ref<OrvanEngine::GameObject>>;
    static constexpr int32_t kSlotRoom = 29;

    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, marker);
    SR_NONSERIALIZED_FIELD(sr::Ref<Panelkit::UILabel>, countdownLabel);
    SR_FIELD(sr::Ref<OrvanEngine::Texture>, placeholderIcon);
    SR_FIELD(sr::Ref<OrvanEngine::Texture>, claimedIcon);
    SR_FIELD(sr::Ref<OrvanEngine::Texture>, specialIcon);
    SR_FIELD(sr::Ref<BlockableButton>, screenButton);
    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, specialEffectPrefab);
    SR_NONSERIALIZED_FIELD(sr::Ref<ObjectList>, spawnedEffects);
    SR_NONSERIALIZED_FIELD(sr::Ref<ObjectArray>, slots);
    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, finishedObject);
    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, optionalObject);
    SR_FIELD(bool, optionalObjectVisible) = false;
    SR_FIELD(float, pulseDuration) = 2.1f;
    SR_FIELD(float, pulseStartSpeed) = 1.5f;
    SR_FIELD(float, pulseEndSpeed) = 8.f;
    SR_FIELD(float, pulseWidthMin) = 0.8f;
    SR_FIELD(float, pulseHeightMin) = 0.7f;
    SR_FIELD(float, pulseWidthMax) = 1.4f;
    SR_FIELD(float, pulseHeightMax) = 1.25f;
    SR_NONSERIALIZED_FIELD(int32_t, slotCount) = 0;

    // Claimed days, then the others: special ones get their effect once,
    // revealed ones their reward's icon (today's not while highlighted).
    void RefreshSlots(bool highlightToday);
    // Hours, minutes and seconds to the midnight after the last claim.
    void UpdateCountdown();

private:
    SR_METHOD(Awake);
    SR_METHOD(OnEnable);
    SR_METHOD(OnDisable);
    SR_METHOD(Update);
    void Awake();
    void OnEnable();
    void OnDisable();
    void Update() { UpdateCountdown(); }
    sr::Coro ClaimSequence();
    sr::Coro Pulse();
    void ShowOnSlot(int32_t slot, const sr::Ref<OrvanEngine::Texture>& texture);
    void SpawnEffectOn(const sr::Ref<OrvanEngine::GameObject>& slot);
};

}  // namespace Game
