#pragma once
#include <cstdint>
#include <functional>

#include "Game/Framework/GameFlowManager.h"
#include "Game/HUD/HudElement.h"
#include "Kits/Panelkit/Controls/UIProgressBar.h"
#include "Kits/Panelkit/UILabel.h"
#include "Kits/Panelkit/UISprite.h"
#include "Kits/Panelkit/UITexture.h"
#include "Platform/ScriptRuntime/Coro.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/Animation.h"
#include "ScriptAPI/AnimationCurve.h"
#include "ScriptAPI/AudioSource.h"
#include "ScriptAPI/Behaviour.h"
#include "ScriptAPI/ScriptBehaviour.h"
#include "ScriptAPI/Transform.h"

namespace Game {

class CounterTally;
class ScoreDisplay;
class MeterElement;
class PickupPopupPool;
class LoadoutSlotsPanel;

// The in-run HUD's host: holds every element's settings, makes the fifteen
// elements once the session state, the meter and the effect registry are
// there, steps them in every frame the flow is in its running state (2),
// and runs the four group operations (enable, reset for a new run, hide
// or show for a pause, hide at the end) in their fixed orders. A group
// asked before the elements exist runs once they do, in the order asked.
class InRunHud : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(InRunHud, OrvanEngine::ScriptBehaviour);

public:
    using LabelRef = sr::Ref<Panelkit::UILabel>;
    using ObjectRef = sr::Ref<OrvanEngine::GameObject>;
    using ClipRef = sr::Ref<OrvanEngine::AudioClip>;
    using AnimationRef = sr::Ref<OrvanEngine::Animation>;
    using CurveRef = sr::Ref<OrvanEngine::AnimationCurve>;
    using ObjectArray = sr::Array<ObjectRef>;
    using LabelArray = sr::Array<LabelRef>;
    using BarArray = sr::Array<sr::Ref<Panelkit::UIProgressBar>>;
    using TextureWidgetArray = sr::Array<sr::Ref<Panelkit::UITexture>>;
    using WidgetArray = sr::Array<sr::Ref<Panelkit::UIWidget>>;
    using ElementArray = sr::Array<sr::Ref<HudElement>>;
    using AnyArray = sr::Array<sr::Ref<OrvanEngine::Object>>;

    // The counter tally.
    SR_FIELD(LabelRef, counterLabel);
    SR_FIELD(LabelRef, tallyLabel);
    SR_FIELD(LabelRef, tallyMultiplierLabel);
    SR_FIELD(float, countDuration) = 1.f;  // also the ring flights' duration
    SR_FIELD(ClipRef, tickClip);
    SR_FIELD(ClipRef, tallyStartClip);
    SR_FIELD(ClipRef, singleEndClip);
    SR_FIELD(ClipRef, multipliedEndClip);
    SR_FIELD(ClipRef, secondCountClip);
    SR_FIELD(ObjectRef, tallyStartObject);
    SR_FIELD(ObjectRef, flourishObjectA);
    SR_FIELD(ObjectRef, flourishObjectB);
    SR_FIELD(AnimationRef, multiplierAnimation);
    SR_FIELD(AnimationRef, secondAnimation);
    SR_FIELD(ObjectRef, tallyBadgeObject);
    SR_FIELD(ObjectRef, tallyHintObject);
    // The score display.
    SR_FIELD(LabelRef, scoreLabel);
    SR_FIELD(LabelRef, scoreMultiplierLabel);
    SR_FIELD(ObjectRef, newBestObject);
    SR_FIELD(ObjectRef, highlightObjectA);
    SR_FIELD(ObjectRef, highlightObjectB);
    SR_FIELD(sr::Ref<ObjectArray>, zoneMarkers);
    SR_FIELD(ClipRef, newBestClip);
    SR_FIELD(ObjectRef, scoreBadgeObject);
    // The meter.
    SR_FIELD(sr::Ref<OrvanEngine::Component>, meterFullGraphic);
    SR_FIELD(ObjectRef, meterPanelObject);
    SR_FIELD(ObjectRef, meterFullTarget);
    SR_FIELD(ObjectRef, meterNotifyTarget);
    SR_FIELD(ClipRef, meterFullClip);
    SR_FIELD(sr::Ref<OrvanEngine::Component>, meterBar);
    SR_FIELD(sr::Ref<OrvanEngine::Behaviour>, meterOnBehaviour);
    SR_FIELD(sr::Ref<OrvanEngine::Behaviour>, meterOffBehaviour);
    // The pickup popups.
    SR_FIELD(ObjectRef, popupTemplate);
    SR_FIELD(int32_t, popupPoolSize) = 3;
    SR_FIELD(float, popupLifetime) = 3.f;
    SR_FIELD(sr::Ref<System::String>, popupAnchorName);
    SR_FIELD(float, popupAnchorYOffset) = 0.f;
    SR_FIELD(CurveRef, popupSpeedCurve);
    SR_FIELD(OrvanEngine::Color, popupPlainColour) = OrvanEngine::Color(1.f, 1.f, 1.f, 1.f);
    SR_FIELD(OrvanEngine::Color, popupIconColour) = OrvanEngine::Color(1.f, 0.92156863f, 0.015686275f, 1.f);
    // The powerup element's settings, passed through, and its effect's name.
    SR_FIELD(sr::Ref<AnyArray>, powerupSettings);
    SR_FIELD(sr::Ref<System::String>, powerupEffectName);
    // The upgrade badges.
    SR_FIELD(ObjectRef, badge1);
    SR_FIELD(ObjectRef, badge2);
    SR_FIELD(ObjectRef, badge3);
    SR_FIELD(ObjectRef, badge4);
    // The rival tracker.
    SR_FIELD(ObjectRef, rivalPromptObject);
    SR_FIELD(ObjectRef, rivalRootObject);
    SR_FIELD(sr::Ref<OrvanEngine::Texture>, defaultRivalPicture);
    SR_FIELD(CurveRef, rivalChooseCurve);
    SR_FIELD(CurveRef, rivalShowCurve);
    SR_FIELD(float, rivalCooldown) = 0.5f;
    // The ring flights.
    SR_FIELD(ObjectRef, flightTemplateA);
    SR_FIELD(ObjectRef, flightTemplateB);
    SR_FIELD(sr::Ref<System::String>, flightAnchorName);
    SR_FIELD(int32_t, flightPoolSize) = 10;
    SR_FIELD(ObjectRef, flightTargetA);
    SR_FIELD(ObjectRef, flightTargetB);
    // The mission-complete banner.
    SR_FIELD(ObjectRef, bannerObject);
    SR_FIELD(ObjectRef, bannerExtraObject);
    SR_FIELD(LabelRef, bannerDescriptionLabel);
    SR_FIELD(float, bannerShowTime) = 2.f;
    SR_FIELD(ClipRef, bannerShowClip);
    // The info panel: the mission page and its rows, the challenges page.
    SR_FIELD(ObjectRef, missionPageObject);
    SR_FIELD(sr::Ref<LabelArray>, missionRowLabels);
    SR_FIELD(sr::Ref<BarArray>, missionRowBars);
    SR_FIELD(sr::Ref<ObjectArray>, missionRowCompleteObjects);
    SR_FIELD(sr::Ref<ObjectArray>, missionRowFlagObjects);
    SR_FIELD(OrvanEngine::Color, missionCompleteColour) = OrvanEngine::Color(1.f, 1.f, 1.f, 1.f);
    SR_FIELD(ObjectRef, challengesPageObject);
    SR_FIELD(LabelRef, challengesTimeLabel);
    SR_FIELD(LabelRef, challengesCountLabel);
    SR_FIELD(sr::Ref<Panelkit::UIWidget>, challengesPendingWidget);
    SR_FIELD(sr::Ref<Panelkit::UIWidget>, challengesCompleteWidget);
    SR_FIELD(sr::Ref<WidgetArray>, challengesTicks);
    SR_FIELD(float, infoShowTime) = 3.f;
    SR_FIELD(ClipRef, infoPanelClip);
    // The daily-challenge notice.
    SR_FIELD(ObjectRef, noticeExtraObject);
    SR_FIELD(ObjectRef, noticeObject);
    SR_FIELD(sr::Ref<TextureWidgetArray>, noticeTicks);
    SR_FIELD(ClipRef, noticeClip);
    SR_FIELD(float, noticeDuration) = 3.f;
    // The boss element's settings, passed through.
    SR_FIELD(sr::Ref<AnyArray>, bossSettings);
    // The pack progress label.
    SR_FIELD(ObjectRef, packLabelObject);
    SR_FIELD(LabelRef, packLabel);
    // The unlock prompts.
    SR_FIELD(ObjectRef, unlockRootObject);
    SR_FIELD(ObjectRef, unlockPromptObject);
    SR_FIELD(ObjectRef, tokenRootObject);
    SR_FIELD(ObjectRef, tokenPromptObject);
    // The loadout's slots: three icons with their flash animations, the
    // sounds of rows 12 and 13, the marker moved onto a slot that takes
    // effect and the hint object.
    SR_FIELD(sr::Ref<sr::Array<sr::Ref<Panelkit::UISprite>>>, loadoutSlotSprites);
    SR_FIELD(sr::Ref<sr::Array<AnimationRef>>, loadoutSlotAnimations);
    SR_FIELD(ClipRef, loadoutRow12Clip);
    SR_FIELD(ClipRef, loadoutRow13Clip);
    SR_FIELD(sr::Ref<OrvanEngine::Transform>, loadoutHighlight);
    SR_FIELD(ObjectRef, loadoutHintObject);
    // How long the hint stays over the slots at the start of a run that
    // carries boosts, in seconds of the run.
    SR_FIELD(float, loadoutHintDuration) = 3.f;
    // Read and replaced by the content packs.
    SR_FIELD(sr::Ref<ObjectArray>, extraObjects);
    SR_FIELD(ObjectRef, featureObject);

    // The fifteen elements, in their order.
    enum ElementIndex : int32_t {
        kCounterTally, kScoreDisplay, kMeter, kPickupPopups, kUpgradeBadges, kPowerup, kRivalTracker, kRingFlights,
        kMissionBanner, kInfoPanel, kChallengeNotice, kBoss, kPackLabel, kUnlockPrompt, kTokenPrompt, kElementCount
    };

    bool get_Initialised() const { return initialised; }
    sr::Ref<HudElement> GetElement(int32_t index) const;
    // The loadout's slots panel; none until the elements exist, or when the
    // settings miss one of its references.
    sr::Ref<LoadoutSlotsPanel> get_LoadoutSlots() const { return loadoutSlots; }
    sr::Ref<PickupPopupPool> get_PickupPopups() const { return pickupPopups; }
    sr::Ref<ObjectArray> GetExtraObjects() const { return extraObjects; }
    void SetExtraObjects(const sr::Ref<ObjectArray>& value) { extraObjects = value; }
    sr::Ref<OrvanEngine::Texture> get_DefaultRivalPicture() const { return defaultRivalPicture; }
    // The popups' spawn point, once the elements exist.
    OrvanEngine::Vector3 UpdatePickupAnchor();

    // The group operations and the host's forwards.
    SR_METHOD(SetElementsEnabled);
    SR_METHOD(OnRefreshZone);
    SR_METHOD(OnProceed);
    SR_METHOD(OnFlourish);
    SR_METHOD(OnUnhide);
    void SetElementsEnabled(bool enabled);
    void OnRefreshZone();
    void OnProceed();
    void OnFlourish();
    void OnUnhide();
    void OnRunReset();
    void OnPauseChange(int32_t kind);
    void OnRunEnd();

    // Where the bus handlers and the frame read the flow's state.
    static inline std::function<GameFlowState()> currentState = &GameFlowManager::get_CurrentState;

protected:
    SR_METHOD(Start);
    SR_METHOD(Update);
    SR_METHOD(LateUpdate);
    SR_METHOD(OnDestroy);
    void Start();
    void Update();
    void LateUpdate();
    void OnDestroy();

private:
    SR_METHOD(OnGameFlowStateChanged);
    SR_METHOD(OnRunStarted);
    SR_METHOD(OnRunEnded);
    SR_METHOD(OnScoreMultiplierChanged);
    void OnGameFlowStateChanged(GameFlowState state) { OnPauseChange(static_cast<int32_t>(state)); }
    void OnRunStarted() { OnRunReset(); }
    void OnRunEnded() { OnRunEnd(); }
    // The score's multiplier changed (whether it now differs from the level).
    void OnScoreMultiplierChanged(bool changed);

    sr::Coro BuildRoutine();
    void BuildElements();
    void BuildTallyAndScore();
    void BuildRunElements();
    void BuildPanels();
    void BuildLoadoutSlots();
    bool BadgeTargetsHidden() const;
    static bool Collapsed(const ObjectRef& target);
    static ObjectRef TriggerTarget(const ObjectRef& badge);

    sr::Coro EnableRoutine(bool enabled);
    sr::Coro ResetRoutine();
    sr::Coro LoadoutHintRoutine(int32_t run);
    sr::Coro PauseRoutine(bool paused);
    sr::Coro EndRoutine();

    SR_PRIVATE_FIELD(sr::Ref<ElementArray>, elements);
    SR_PRIVATE_FIELD(int32_t, runsReset) = 0;  // the runs begun, which the loadout hint's timer belongs to
    SR_PRIVATE_FIELD(sr::Ref<CounterTally>, counterTally);
    SR_PRIVATE_FIELD(sr::Ref<ScoreDisplay>, scoreDisplay);
    SR_PRIVATE_FIELD(sr::Ref<MeterElement>, meterElement);
    SR_PRIVATE_FIELD(sr::Ref<PickupPopupPool>, pickupPopups);
    SR_PRIVATE_FIELD(sr::Ref<LoadoutSlotsPanel>, loadoutSlots);
    SR_PRIVATE_FIELD(ObjectRef, badge3Target);
    SR_PRIVATE_FIELD(ObjectRef, badge4Target);
    SR_PRIVATE_FIELD(bool, initialised) = false;
    // The last switch given to the enable group: a run's reset, which clears
    // the meter's and the prompts' switches, gives it back to them.
    SR_PRIVATE_FIELD(bool, elementsEnabled) = false;
};

// The flag of the platform's services the host shows its feature object by.
class PlatformFeature : public System::Object {
    SR_CLASS(PlatformFeature, System::Object);

public:
    SR_STATIC_FIELD(bool, enabled) = false;
};

}  // namespace Game
