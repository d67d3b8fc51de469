#include "Game/Enemies/HitChainCounter.h"

#include <algorithm>

#include "Game/Progress/PlayerStats.h"
#include "Game/Progress/StatEvents.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/Names.h"
#include "Game/Save/SaveData.h"

namespace Game {

int32_t HitChainCounter::get_ChainValue() {
    return overrideHits != 0 ? overrideHits : std::max(kindZeroHits, kindOneHits);
}

void HitChainCounter::CountHit(const sr::Ref<System::Object>&, int32_t kind) {
    if (kind == 0) ++kindZeroHits;
    if (kind == 1) ++kindOneHits;
}

void HitChainCounter::ResetAll() {
    kindZeroHits = 0;
    kindOneHits = 0;
    overrideHits = 0;
}

// A chain of more than one hit is complete: the player's statistics count
// it and the run's score awards it (it reads the chain value, so the
// counters are cleared only after).
void HitChainCounter::EndChain() {
    if (const int32_t chain = get_ChainValue(); chain > 1) {
        PlayerStats::AddToStat(9, 1);
        PlayerStats::AddToStat(10, 1);
        EventBus::Send<Events::ChainAwarded>(chain, ChainPointsFactor);
    }
    ResetAll();
}

void HitChainCounter::Awake() {
    const sr::Ref<System::Object> self(this);
    EventBus::Listen<Events::TutorialGestureScored>(self, EventBusPriority::First);
    EventBus::Listen<Events::EnemyHit>(self, EventBusPriority::First);
    EventBus::Listen<Events::RunStarted>(self);
    EventBus::Listen<Events::TutorialSequenceFinished>(self);
    EventBus::Listen<Events::HeroStateExited>(self);
    EventBus::Listen<Events::HeroLanded>(self);
}

void HitChainCounter::OnDestroy() { EventBus::RemoveAllListeners(sr::Ref<System::Object>(this)); }

}  // namespace Game
