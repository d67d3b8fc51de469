#pragma once
// The prize wheel's screen. Segment 0 carries the table's pending big
// prize, segments 1..7 pool prizes drawn anew at each opening. A spin (the
// day's free spin, one bought with currency or one earned by a video)
// lands where the table rolls; the wheel turns there, slowing over its last
// 900 degrees, the prize is granted through the purchase flow and shown on
// the granted-item screen, and after a big prize the next one is drawn in
// a short animation. At most one click is handled per frame.
#include <cstdint>

#include "Game/Panels/BlockableButton.h"
#include "Game/Store/Store.h"
#include "Game/Store/StoreItem.h"
#include "Kits/Panelkit/UILabel.h"
#include "Kits/Panelkit/UITexture.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/AudioSource.h"
#include "ScriptAPI/Behaviour.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/ParticleSystem.h"
#include "ScriptAPI/Vector3.h"
#include "ScriptAPI/ScriptBehaviour.h"
#include "ScriptAPI/Transform.h"

namespace Game {

using Panelkit::UILabel;
using Panelkit::UITexture;

class PrizeWheel : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(PrizeWheel, OrvanEngine::ScriptBehaviour);

public:
    using StringRef = sr::Ref<System::String>;
    using ObjectRef = sr::Ref<System::Object>;
    using ItemRef = sr::Ref<StoreItem>;
    using ItemArray = sr::Array<ItemRef>;
    using GameObjectRef = sr::Ref<OrvanEngine::GameObject>;
    using ClipRef = sr::Ref<OrvanEngine::AudioClip>;
    static constexpr int32_t kSegments = 8;
    static constexpr float kAwardWait = 1.6f;
    static constexpr int32_t kMaxSeedOffset = 50;

    SR_FIELD(sr::Ref<ItemArray>, segmentItems);
    SR_FIELD(sr::Ref<sr::Array<sr::Ref<UILabel>>>, amountLabels);
    SR_FIELD(sr::Ref<sr::Array<sr::Ref<UITexture>>>, segmentIcons);
    SR_FIELD(sr::Ref<sr::Array<GameObjectRef>>, segmentHighlights);
    SR_FIELD(float, angle) = 0;
    SR_FIELD(float, targetAngle) = 0;
    SR_FIELD(float, segmentAngle) = 45;
    SR_FIELD(float, maxSpinSpeed) = 600;
    SR_FIELD(float, slowDownAngle) = 900;
    SR_FIELD(int32_t, fullTurns) = 5;
    SR_FIELD(float, stopMargin) = 5;
    SR_NONSERIALIZED_FIELD(int32_t, landedSegment) = -1;
    SR_NONSERIALIZED_FIELD(int32_t, highlighted) = 0;
    SR_NONSERIALIZED_FIELD(bool, spinning) = false;
    SR_NONSERIALIZED_FIELD(bool, resultPending) = false;
    SR_NONSERIALIZED_FIELD(bool, landedOnBigPrize) = false;
    SR_NONSERIALIZED_FIELD(bool, prizePending) = false;
    SR_NONSERIALIZED_FIELD(bool, busy) = false;
    SR_NONSERIALIZED_FIELD(bool, clickLatch) = false;
    SR_NONSERIALIZED_FIELD(bool, buttonsBlocked) = false;
    SR_NONSERIALIZED_FIELD(bool, closeBlocked) = false;
    SR_NONSERIALIZED_FIELD(bool, videoSpinInUse) = false;
    SR_NONSERIALIZED_FIELD(bool, videoAdReady) = false;
    SR_NONSERIALIZED_FIELD(bool, spunThisVisit) = false;
    SR_NONSERIALIZED_FIELD(bool, rollingBigPrize) = false;
    SR_NONSERIALIZED_FIELD(bool, skipRoll) = false;
    SR_NONSERIALIZED_FIELD(bool, rollSkippable) = true;
    SR_NONSERIALIZED_FIELD(bool, savedAfterRoll) = false;
    SR_NONSERIALIZED_FIELD(sr::Ref<ItemArray>, rollCandidates);
    SR_FIELD(int32_t, rollSteps) = 32;
    SR_FIELD(int32_t, rollSlowSteps) = 8;
    SR_FIELD(int32_t, rollSkipToEnd) = 2;
    SR_FIELD(float, rollStepTime) = 0.1f;
    SR_FIELD(float, rollSlowStepTime) = 0.8f;
    SR_NONSERIALIZED_FIELD(int32_t, seedOffset) = 0;
    SR_NONSERIALIZED_FIELD(ItemRef, spinItem);
    SR_NONSERIALIZED_FIELD(StringRef, videoSpinItemId);
    SR_NONSERIALIZED_FIELD(ItemRef, videoSpinItem);

    SR_FIELD(sr::Ref<OrvanEngine::Transform>, wheelObject);
    SR_FIELD(sr::Ref<OrvanEngine::Transform>, counterWheelObject);
    // Where the spin's effect follows the wheel; the three effects are the
    // effect registry's, by name.
    SR_FIELD(sr::Ref<OrvanEngine::Transform>, pointerAnchor);
    SR_FIELD(StringRef, spinEffectName);
    SR_FIELD(StringRef, segmentWinEffectName);
    SR_FIELD(StringRef, bigWinEffectName);
    SR_FIELD(sr::Ref<UILabel>, countdownLabel);
    SR_FIELD(GameObjectRef, countdownObject);
    SR_FIELD(GameObjectRef, clockUnavailableObject);
    SR_FIELD(GameObjectRef, freeSpinButton);
    SR_FIELD(GameObjectRef, paidSpinButton);
    SR_FIELD(GameObjectRef, videoSpinButton);
    SR_FIELD(GameObjectRef, videoSpinExtra);
    SR_FIELD(sr::Ref<OrvanEngine::Behaviour>, freeSpinTrigger);
    SR_FIELD(sr::Ref<UILabel>, paidPriceLabel);
    SR_FIELD(sr::Ref<UILabel>, secondPriceLabel);
    SR_FIELD(GameObjectRef, idleIndicator);
    SR_FIELD(GameObjectRef, rollIndicator);
    SR_FIELD(GameObjectRef, idleOnlyObject);
    SR_FIELD(GameObjectRef, busyOnlyObject);
    // Shown while the big prize's draw runs and a tap may still cut it short.
    SR_FIELD(GameObjectRef, skipObject);
    SR_FIELD(sr::Ref<sr::Array<sr::Ref<BlockableButton>>>, blockableButtons);
    SR_FIELD(GameObjectRef, launchSenderA);
    SR_FIELD(GameObjectRef, launchSenderB);
    SR_FIELD(ClipRef, tickSound);
    SR_FIELD(ClipRef, segmentWinSound);
    SR_FIELD(ClipRef, bigWinSound);
    SR_FIELD(ClipRef, segmentPrizeSound);
    SR_FIELD(ClipRef, bigPrizeSound);
    SR_FIELD(ClipRef, rollTickSound);
    SR_FIELD(ClipRef, rollEndSound);
    SR_FIELD(ClipRef, skipSound);

    void Construct() override;

    int32_t SegmentAt(float at) const;
    bool CanWatchVideoForSpin() const;
    static bool HasGrantedVideoSpin();
    // Starts the spin toward the segment the table rolls.
    void Spin();
    // The interval before step of the big prize's draw.
    float RollStepInterval(int32_t step) const;

    void OnFreeSpinClicked();
    void OnPaidSpinClicked();
    void OnVideoSpinClicked();
    void OnLeaveClicked();
    void OnLaunchAClicked();
    void OnLaunchBClicked();
    void OnSkipClicked();

    void OnMenuClosed();
    void OnStorePurchaseCompleted(ObjectRef item, ObjectRef outcome);
    void OnItemAwarded();
    void OnActionItemAwarded(ObjectRef item);

private:
    SR_METHOD(OnEnable);
    SR_METHOD(OnDisable);
    SR_METHOD(Update);
    SR_METHOD(LateUpdate);
    SR_METHOD(OnFreeSpinClicked);
    SR_METHOD(OnPaidSpinClicked);
    SR_METHOD(OnVideoSpinClicked);
    SR_METHOD(OnLeaveClicked);
    SR_METHOD(OnLaunchAClicked);
    SR_METHOD(OnLaunchBClicked);
    SR_METHOD(OnSkipClicked);
    SR_METHOD(OnMenuClosed);
    SR_METHOD(OnStorePurchaseCompleted);
    SR_METHOD(OnItemAwarded);
    SR_METHOD(OnActionItemAwarded);
    void OnEnable();
    void OnDisable();
    void Update();
    void LateUpdate() { clickLatch = false; }

    bool TakeClick();
    void SkipRule();
    sr::Coro SetupWheel();
    void SetupBigPrizeSegment();
    void SetSegment(int32_t index, const ItemRef& item, int32_t amount);
    sr::Coro AwardSpin();
    sr::Coro RollNewBigPrize();
    void LandedAmountAndCount(int32_t& amount, int32_t& count) const;
    void BlockButtons();
    void UnblockButtons();
    void SetBlocked(bool blocked);
    void RefreshButtons();
    void RefreshCountdown();
    void MoveHighlight(int32_t to);
    // The named effect of the registry placed at x and y, in front of the
    // wheel (z -1); none when the registry lacks it.
    static sr::Ref<OrvanEngine::ParticleSystem> PlaceEffect(const StringRef& name, const OrvanEngine::Vector3& at);
    void Launch(const GameObjectRef& sender);
    void Play(const ClipRef& clip);
};

}  // namespace Game
