#include "Game/Boss/BossShots.h"

#include "Game/Boss/BossAudio.h"
#include "Game/Boss/BossEncounter.h"
#include "Game/Boss/BossEncounterDirector.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Mathf.h"
#include "ScriptAPI/Time.h"

namespace Game {

void AdvanceSigned(SplineTracker& tracker, float distance) {
    if (distance < 0) {
        tracker.Reverse();
        tracker.Advance(-distance);
        tracker.Reverse();
    } else if (distance > 0) {
        tracker.Advance(distance);
    }
    tracker.RefreshPose();
}

void BossProjectile::PlayHitVoice() {
    const sr::Ref<BossEncounterDirector> director = BossEncounterDirector::get_Instance();
    if (director != nullptr && director->get_Audio() != nullptr) director->get_Audio()->PlayReticuleHit();
}

}  // namespace Game
