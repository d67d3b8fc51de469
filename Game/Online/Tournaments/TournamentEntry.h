#pragma once
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

// The tournament's entry on a menu screen: Enter launches the service's
// interface; Deliver takes a ready match (the manager's BeginMatchRun) and
// has the menu navigator act on resultMessage (postRunResultMessage in the
// pause state), or on defaultMessage outside a tournament run. A message
// is sent by name to the navigator's object with this object as argument.
// With relayTrack, a match taken on the menu has the run's start laid
// again first: the menu's track was laid on a seed of its own, the match's
// run must be laid on the match's. Enter offers the push-permission prompt
// first. An entry with shownWithPanel tells the manager whether its button
// shows as each panel shows (shown with that panel while the entry is
// active); a menu screen over the panels holds the delivery until it
// closes; a change of the tournament delivers when the entry is active;
// the pause button's press (the run just set to the pause state) counts a
// tournament and delivers when the entry is active and is not the relay. The save data keeps
// how many tournaments were entered (the manager's launch counts there
// too).

class TournamentEntry : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(TournamentEntry, OrvanEngine::ScriptBehaviour);

public:
    using StringRef = sr::Ref<System::String>;

    SR_FIELD(StringRef, resultMessage);
    SR_FIELD(StringRef, postRunResultMessage);
    SR_FIELD(StringRef, defaultMessage);
    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, indicator);
    SR_FIELD(bool, relayTrack) = false;
    // The panel the entry's button shows with (its key; empty: the entry
    // tells the manager nothing as panels show).
    SR_FIELD(StringRef, shownWithPanel);
    SR_NONSERIALIZED_FIELD(bool, deliveryEnabled) = true;

    static constexpr int32_t kPushPromptReason = 3;

    void Enter();
    void NotifyShown();
    void NotifyHidden();
    void CountAndDeliver();
    void Deliver();
    void DeliverIfActive();
    void DisableDelivery() { deliveryEnabled = false; }
    void EnableDelivery() { deliveryEnabled = true; }
    void SendToNavigator(const StringRef& message);
    static int32_t GetTournamentCounter();
    static void IncrementTournamentCounter();

private:
    SR_METHOD(Awake);
    SR_METHOD(OnDestroy);
    SR_METHOD(Enter);
    SR_METHOD(NotifyShown);
    SR_METHOD(NotifyHidden);
    SR_METHOD(CountAndDeliver);
    SR_METHOD(Deliver);
    SR_METHOD(DeliverIfActive);
    SR_METHOD(DisableDelivery);
    SR_METHOD(EnableDelivery);
    SR_METHOD(OnPanelShown);
    SR_METHOD(OnMenuOpened);
    SR_METHOD(OnMenuClosed);
    SR_METHOD(OnTournamentStatusChanged);
    SR_METHOD(OnPauseButtonPressed);
    void Awake();
    void OnDestroy();
    void OnPanelShown(const sr::Ref<System::Object>& key);
    void OnMenuOpened() { DisableDelivery(); }
    void OnMenuClosed() { EnableDelivery(); }
    void OnTournamentStatusChanged() { DeliverIfActive(); }
    // The screen's entry counts a press once; the match's relay on the
    // same screen (relayTrack) is not a second entry and counts nothing.
    void OnPauseButtonPressed() {
        if (!relayTrack) CountAndDeliver();
    }
};

}  // namespace Game
