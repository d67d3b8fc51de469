#pragma once
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

// What the options' online button reaches (its object carries the name the
// options panel looks for): the social hub's friends, logging the player
// into the social network first when he is not (the hub then invites once
// the login succeeds, and its login reward follows the first login). The
// request is listed under "online requests" of the run summary with the
// frame and whether the player was logged in.
class OnlineRequestRelay : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(OnlineRequestRelay, OrvanEngine::ScriptBehaviour);

private:
    SR_METHOD(OnOnlineRequest);
    void OnOnlineRequest(const sr::Ref<OrvanEngine::GameObject>& sender);
};

}  // namespace Game
