#include "Game/Rings/PickupCollector.h"

#include <cmath>
#include <string>

#include "Game/Hero/CharacterSplineTracker.h"
#include "Game/Boosts/PickupStates.h"
#include "Game/Progress/PlayerStats.h"
#include "Game/Rings/CurrencyPickup.h"
#include "Game/Boosts/PowerupCapsule.h"
#include "Game/Boosts/PowerupGenerator.h"
#include "Game/Track/TrackGenerator.h"
#include "ScriptAPI/Random.h"
#include "ScriptAPI/RunSummary.h"
#include "ScriptAPI/Time.h"
#include "ScriptAPI/Transform.h"

using namespace OrvanEngine;

namespace Game {

PickupCollector::Power PickupCollector::PowerFor(PowerupItemKind kind, int32_t roll) {
    if (kind == PowerupItemKind::Magnet) return Power::Magnet;
    if (kind == PowerupItemKind::Shield) return Power::Shield;
    if (kind != PowerupItemKind::Random) return Power::RingBonus;
    const int32_t magnet = MagnetState::Power::Chance();
    if (roll < magnet) return Power::Magnet;
    if (roll < magnet + ShieldState::Power::Chance()) return Power::Shield;
    return Power::RingBonus;
}

void PickupCollector::Awake() {
    found = TrackTriggerList::TriggerList::New();
    moved =
        PlayerCharacter::NotifierDelegate::FromMethod(sr::Ref<PickupCollector>(this), &PickupCollector::OnHeroMoved);
    PlayerCharacter::add_Notifier(moved);
}

void PickupCollector::OnDestroy() { PlayerCharacter::remove_Notifier(moved); }

void PickupCollector::OnHeroMoved(TrackingSample sample) {
    sr::Ref<CharacterSplineTracker> hero = PlayerCharacter::get_SplineTracker();
    if (hero == nullptr) return;
    sr::Ref<TrackGenerator> track = hero->get_Generator();
    if (track == nullptr || track->Triggers == nullptr) return;
    CollectAlong(track->Triggers, TrackSide(sample.value), sample.previous, sample.current,
                 hero->get_transform()->get_position().y);
}

int32_t PickupCollector::CollectAlong(const sr::Ref<TrackTriggerList>& triggers, TrackSide lane, float from,
                                      float to, float height) {
    found->Clear();
    triggers->CollectMatchingInto(kKinds, lane, found, from, to + reach);
    int32_t count = 0;
    for (const sr::Ref<TrackTrigger>& trigger : *found) {
        auto* entry = dynamic_cast<ObjectTrigger*>(trigger.get());
        // A hidden pickup (its renderers off) was taken already.
        if (entry == nullptr || !entry->HasObject || !entry->Check()) continue;
        const sr::Ref<GameObject> object = entry->GetObject();
        // A pickup rose one unit along its up when placed: its spot is below.
        const sr::Ref<Transform> at = object->get_transform();
        if (std::fabs(height - (at->get_position() - at->get_up()).y) > reach) continue;
        if (Take(object)) ++count;
    }
    return count;
}

bool PickupCollector::Take(const sr::Ref<GameObject>& object) {
    if (const sr::Ref<PowerupItem> item = object->GetComponent<PowerupItem>(); item != nullptr) {
        Grant(item);
        return true;
    }
    if (const sr::Ref<CurrencyPickup> pickup = object->GetComponent<CurrencyPickup>(); pickup != nullptr) {
        pickup->Collect();
        ReportTaken("currency", pickup->collectClip);
        return true;
    }
    return false;
}

void PickupCollector::Grant(const sr::Ref<PowerupItem>& item) { Grant(item, Random::Range(0, 100)); }

void PickupCollector::Grant(const sr::Ref<PowerupItem>& item, int32_t roll) {
    for (int32_t stat : kPickupStats) PlayerStats::AddToStat(stat, 1);
    const sr::Ref<CharacterAudioControl> audio = PlayerCharacter::get_AudioControl();
    const Power power = PowerFor(item->get_Kind(), roll);
    sr::Ref<AudioClip> clip;
    switch (power) {
        case Power::Magnet:
            MagnetState::Power::Grant();
            if (audio != nullptr) {
                audio->PlayMagnetPickup();
                clip = audio->magnetPickupClip;
            }
            break;
        case Power::Shield:
            ShieldState::Power::Grant();
            if (audio != nullptr) {
                audio->PlayShieldPickup();
                clip = audio->shieldPickupClip;
            }
            break;
        case Power::RingBonus:
            UpgradeLevelTable::GrantRingBonus(UpgradeLevelTable::RingBonusForRate());
            if (audio != nullptr) {
                audio->PlayRingBonusPickup();
                clip = audio->ringBonusPickupClip;
            }
            break;
    }
    item->OnCollected();
    static constexpr const char* kPowerNames[] = {"magnet", "shield", "ring bonus"};
    ReportTaken("capsule " + std::to_string(static_cast<int32_t>(item->get_Kind())) + " " +
                    kPowerNames[static_cast<int32_t>(power)],
                clip);
}

void PickupCollector::ReportTaken(const std::string& what, const sr::Ref<AudioClip>& clip) {
    const std::string sound = clip != nullptr ? clip->get_name()->ToUtf8() : std::string("none");
    RunSummary::Append(sr::Str(TakenKey), sr::Str(std::to_string(Time::get_frameCount()) + " " + what + " sound " + sound));
}

}  // namespace Game
