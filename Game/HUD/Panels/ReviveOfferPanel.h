#pragma once
#include <cstdint>

#include "Kits/Panelkit/Controls/UIProgressBar.h"
#include "Platform/ScriptRuntime/EnumDeclaration.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

SR_FLAGS_CLASS(ReviveOfferState, int32_t, "", None = 0, TimedOption = 0x1, FreeUsed = 0x2, Shown = 0x4,
               Closed = 0x10, LongDecision = 0x20, Paused = 0x80);

// The knocked-out hero's revive offer: it opens a frame after the panel is
// enabled (and on ReviveOfferToggle(true)), shows the free, paid and video
// options the revive allows and counts the decision time on real time, 5 s
// when a timed (video) option is on display, else 3 s, drawn on its timer
// bar. At 0 it sends ReviveDeclined every frame until the offer closes,
// unless autoDecline is 0; an advert freezes the time until it has gone.
class ReviveOfferPanel : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(ReviveOfferPanel, OrvanEngine::ScriptBehaviour);

public:
    using GameObjectRef = sr::Ref<OrvanEngine::GameObject>;

    SR_FIELD(int32_t, autoDecline) = -1;  // 0: the offer never runs out
    SR_FIELD(float, shortDuration) = 3.0f;
    SR_FIELD(float, longDuration) = 5.0f;
    SR_FIELD(sr::Ref<Panelkit::UIProgressBar>, timerBar);
    SR_FIELD(GameObjectRef, freeOption);
    SR_FIELD(GameObjectRef, paidOption);
    SR_FIELD(GameObjectRef, videoOption);

    // Set by the game flow before each offer.
    SR_STATIC_FIELD(int32_t, ReviveCostMultiplier) = 0;
    SR_STATIC_FIELD(sr::Ref<ReviveOfferPanel>, Instance);

    static bool Exists() { return Instance != nullptr; }
    static float GetTimeLeft() { return Exists() ? Instance->timeLeft : 0.f; }
    static float GetOfferDuration() { return Exists() ? Instance->OfferDuration() : 0.f; }

    float OfferDuration() const { return Has(ReviveOfferState::LongDecision) ? longDuration : shortDuration; }
    bool Has(ReviveOfferState bit) const { return (offerState & bit) != ReviveOfferState::None; }
    void ShowOffer();
    void HideAll(bool closing);

private:
    SR_PRIVATE_FIELD(ReviveOfferState, offerState) = ReviveOfferState::None;
    SR_PRIVATE_FIELD(float, timeLeft) = 0;
    SR_PRIVATE_FIELD(bool, armed) = false;

    SR_METHOD(Awake);
    SR_METHOD(OnEnable);
    SR_METHOD(OnDestroy);
    SR_METHOD(Update);
    void Awake();
    void OnEnable();
    void OnDestroy();
    void Update();
    sr::Coro StartRoutine();

    SR_METHOD(OnRunStarted);
    SR_METHOD(OnReviveOfferToggle);
    SR_METHOD(OnReviveDeclined);
    SR_METHOD(OnReviveTaken);
    SR_METHOD(OnAdStarted);
    SR_METHOD(OnAdFinished);
    SR_METHOD(Decline);
    void OnRunStarted();
    void OnReviveOfferToggle(bool show);
    void OnReviveDeclined() { HideAll(true); }
    void OnReviveTaken(bool byVideo);
    void OnAdStarted() { offerState |= ReviveOfferState::Paused; }
    void OnAdFinished() { offerState = offerState & ~ReviveOfferState::Paused; }
    void Decline();  // the decline button

    void Set(ReviveOfferState bit, bool on) { offerState = on ? offerState | bit : offerState & ~bit; }
    static void ShowOption(const GameObjectRef& option, bool on);
    void DrawTimer();
};

}  // namespace Game
