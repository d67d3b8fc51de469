#include "Game/Online/ContentPacks/PackTokens.h"

#include <cmath>

#include "Game/Audio/GameAudioManager.h"
#include "Game/Hero/CharacterEffects.h"
#include "Game/Hero/PlayerCharacter.h"
#include "Game/Online/ContentPacks/BundleManager.h"
#include "Game/Online/ContentPacks/ContentPackServices.h"
#include "Game/Online/ContentPacks/PackTickets.h"
#include "Game/Online/ContentPacks/ProgressKeys.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/FlowServices.h"
#include "Game/HUD/HudServices.h"
#include "Game/Framework/Names.h"
#include "Game/Daily/DailyChallenges.h"
#include "Platform/ScriptRuntime/Number.h"
#include "ScriptAPI/Random.h"
#include "ScriptAPI/SendMessageOptions.h"
#include "ScriptAPI/Transform.h"

namespace Game {

// --- The token.

// --- The planner.

// --- The counter.

void PackTokenCounter::Start() { EventBus::Listen<Events::RunStarted>(sr::Ref<System::Object>(this)); }

void PackTokenCounter::OnDestroy() { EventBus::RemoveAllListeners(sr::Ref<System::Object>(this)); }

void PackTokenCounter::Increment() {
    ++Count;
    ProgressKeys::AddProgress();
}

int32_t PackTokenCounter::GetProgress() { return ProgressKeys::GetCounter(); }

// --- The badge.

}  // namespace Game
