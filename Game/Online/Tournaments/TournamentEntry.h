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
// run must be laid on the match's.
class TournamentEntry : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(TournamentEntry, OrvanEngine::ScriptBehaviour);

public:
    using StringRef = sr::Ref<System::String>;

    SR_FIELD(StringRef, resultMessage);
    SR_FIELD(StringRef, postRunResultMessage);
    SR_FIELD(StringRef, defaultMessage);
    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, indicator);
    SR_FIELD(bool, relayTrack) = false;
    SR_NONSERIALIZED_FIELD(bool, deliveryEnabled) = true;

    void Enter();
    void Deliver();
    void DeliverIfActive();
    void SendToNavigator(const StringRef& message);

private:
    SR_METHOD(Awake);
    SR_METHOD(Enter);
    SR_METHOD(Deliver);
    SR_METHOD(DeliverIfActive);
    void Awake();
};

}  // namespace Game
