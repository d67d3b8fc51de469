#include "Game/Enemies/EnemyDestruction.h"

#include <vector>

#include "Game/Audio/GameAudioManager.h"
#include "Game/Hero/CharacterHandling.h"
#include "Game/Hero/CharacterServices.h"
#include "Game/Hero/CharacterSplineTracker.h"
#include "Game/Hero/EffectRegistry.h"
#include "Game/Hero/PlayerCharacter.h"
#include "Game/Enemies/EnemyNames.h"
#include "Game/Framework/GameFlowManager.h"
#include "Game/Track/CoroutineGroup.h"
#include "Game/Track/RunObjectRegistry.h"
#include "Game/Track/TrackComponentBase.h"
#include "Game/Track/TrackGenerator.h"
#include "Game/Utilities/GameUtil.h"
#include "Kits/Pool/PoolManager.h"
#include "Platform/ScriptRuntime/Random.h"
#include "ScriptAPI/Collider.h"
#include "ScriptAPI/Random.h"
#include "ScriptAPI/Renderer.h"
#include "ScriptAPI/Rigidbody.h"
#include "ScriptAPI/SkinnedMeshRenderer.h"
#include "ScriptAPI/Time.h"
#include "ScriptAPI/Transform.h"

namespace Game {

using OrvanEngine::Quaternion;
using OrvanEngine::Transform;
using OrvanEngine::Vector3;

void GenericSfxController::PlayContactSound() {
    if (enemy != nullptr && enemy->get_IsMarked() && markedContactClip != nullptr)
        GameAudioManager::PlaySfx(markedContactClip, false);
    else if (contactClip != nullptr)
        GameAudioManager::PlaySfx(contactClip, false);
}

void GenericSfxController::PlayExtraSound() {
    if (extraClip != nullptr) GameAudioManager::PlaySfx(extraClip, false);
}

}  // namespace Game
