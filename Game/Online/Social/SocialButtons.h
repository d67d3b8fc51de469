#pragma once
// The menus' small social components: the share button (the player's score
// or an invitation through the system share sheet, an invitation from a
// friends-list row, the deferred reward flag), an object shown or hidden by
// the further social features' restriction, and the label that says
// whether the player is logged into the social network.
#include <cstdint>

#include "Game/Texts/LocalizedLabel.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

// The friends-list row a row's control stands for.
class FriendRowLink : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(FriendRowLink, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, row);
};

}  // namespace Game
