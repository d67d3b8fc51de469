#pragma once
// The special character (index 9) earned with tokens: the tracker counts
// the tokens collected in runs (saved) and, at 100, grants the character's
// store item once, selects the character and opens the token screen; the
// token the hero meets on the track waits, rises in, spins and bobs, and
// shrinks away when collected; a label writes the tokens' text.
#include <cstdint>

#include "Game/Save/SaveDataSection.h"
#include "Game/Track/SpawnableObject.h"
#include "Kits/Panelkit/UILabel.h"
#include "Kits/Pool/SpawnPool.h"
#include "Platform/ScriptRuntime/EnumDeclaration.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/Collider.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/ParticleSystem.h"
#include "ScriptAPI/ScriptBehaviour.h"
#include "ScriptAPI/Vector3.h"

namespace Game {

SR_ENUM_CLASS(CharacterTokenState, int32_t, "", Waiting = 0, Active = 1, Collected = 2, Done = 3);

class CharacterTokenLabel : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(CharacterTokenLabel, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(sr::Ref<Panelkit::UILabel>, Label);

protected:
    SR_METHOD(Start);
    void Start();
};

}  // namespace Game
