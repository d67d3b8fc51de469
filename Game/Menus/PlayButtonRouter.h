#pragma once
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

// A play button that picks where its press goes: a tournament run, a ready
// stage's match, the pop-up on top, the halted run or the menu; "Trigger"
// goes to the chosen object, which Repeat triggers again.
class PlayButtonRouter : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(PlayButtonRouter, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, PrimaryTarget);
    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, PausedTarget);
    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, MenuTarget);
    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, PopupTarget);
    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, TournamentTarget);
    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, MatchTarget);
    SR_NONSERIALIZED_FIELD(sr::Ref<OrvanEngine::GameObject>, LastTarget);

    SR_METHOD(Press);
    SR_METHOD(OnClick);
    SR_METHOD(Repeat);
    void Press();
    void OnClick() { Press(); }
    void Repeat();
    sr::Ref<OrvanEngine::GameObject> Choose() const;

private:
    sr::Ref<OrvanEngine::GameObject> TournamentChoice() const;
    static bool EntryPending();
};

}  // namespace Game
