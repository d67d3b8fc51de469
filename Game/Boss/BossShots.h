#pragma once
// What the boss throws at the hero: reticules that drop from an arm onto a
// lane and travel along it, spinning and growing, and drop markers that
// rise from the boss's throw point, hold above their lane and land. A
// contact is a boss hit unless the hero is in his grace time or holds
// rings, when it is nothing or a stumble; either contact plays the boss's
// reticule voice.

#include "Game/Enemies/Enemy.h"
#include "Game/Track/SpawnableObject.h"
#include "Game/Track/SplineTracker.h"
#include "Platform/ScriptRuntime/Coro.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace Game {

class BossShotHitResponse : public HitResponse {
    SR_CLASS(BossShotHitResponse, HitResponse);

public:
    BossShotHitResponse() : HitResponse(HitResponseKind::Fatal) {}

protected:
    void Decide(const sr::Ref<System::Object>&, bool hasRings, bool inGrace, float) override {
        kind = inGrace ? HitResponseKind::NoHit : hasRings ? HitResponseKind::Stumble : HitResponseKind::BossHit;
    }
};

// Moves a tracker by a run distance, backwards for a negative one.
void AdvanceSigned(SplineTracker& tracker, float distance);

class BossProjectile : public ContactSpawnable {
    SR_CLASS(BossProjectile, ContactSpawnable);

public:
    // Whether the hero ran into this one since it was handed out.
    SR_NONSERIALIZED_FIELD(bool, struckHero) = false;

    // The hero's contact messages: both play the boss's reticule voice.
    SR_METHOD(OnHeroFatalContact);
    SR_METHOD(OnHeroStumbled);
    void OnHeroFatalContact(sr::Ref<System::Object>) { Struck(); }
    void OnHeroStumbled(sr::Ref<System::Object>) { Struck(); }

protected:
    void Awake() override { Resolver = sr::New<BossShotHitResponse>(); }

private:
    void Struck() {
        struckHero = true;
        PlayHitVoice();
    }
    static void PlayHitVoice();
};

}  // namespace Game
