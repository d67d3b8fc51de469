#pragma once
// Two marks on the hero's visual parts that the spring shot turns with its
// orbit so that the hero faces the camera: the first of each kind under the
// hero's object is taken. They hold no state of their own.
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

class CharacterAttachmentA : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(CharacterAttachmentA, OrvanEngine::ScriptBehaviour);
};

class CharacterAttachmentB : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(CharacterAttachmentB, OrvanEngine::ScriptBehaviour);
};

}  // namespace Game
