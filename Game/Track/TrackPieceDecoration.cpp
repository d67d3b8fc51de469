#include "Game/Track/TrackPieceDecoration.h"

#include "Game/Track/TrackServices.h"
#include "ScriptAPI/GameObject.h"

namespace Game {

sr::Ref<System::String> TrackPieceDecoration::PickDecorationName(const sr::Ref<System::Random>& random) {
    if (!DecorationNames || DecorationNames->get_Count() == 0) return nullptr;
    if (!AlwaysDecorate && !ChanceTest(random)) return nullptr;
    return (*DecorationNames)[random->Next(0, DecorationNames->get_Count())];
}

bool TrackPieceDecoration::ChanceTest(const sr::Ref<System::Random>& random) {
    if (!DeviceFeatureTable::IsFeatureEnabled(TrackPieceNames::DecorationThinningFeature)) return true;
    return random->Next(0, 3) < 2;
}

void TrackPieceDecoration::SpawnDecoration(const sr::Ref<PoolKit::SpawnPool>& pool,
                                           const sr::Ref<System::Random>& random) {
    sr::Ref<System::String> name = PickDecorationName(random);
    if (name == nullptr || name->get_Length() == 0) return;
    Spawned = pool->Spawn(pool->GetPrefab(name));
    Pool = pool;
    if (Spawned == nullptr) return;
    sr::Ref<OrvanEngine::Transform> own = get_transform();
    Spawned->set_parent(own);
    Spawned->set_localPosition(OrvanEngine::Vector3::get_zero());
    Spawned->set_rotation(own->get_rotation());
    Piece->ApplyVisibility(Spawned);
}

void TrackPieceDecoration::DespawnDecoration() {
    if (Spawned == nullptr || Pool == nullptr) return;
    Spawned->set_parent(Pool->get_transform());
    Pool->Despawn(Spawned);
}

}  // namespace Game
