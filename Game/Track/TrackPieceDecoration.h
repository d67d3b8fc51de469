#pragma once
// Picks one decoration prefab for its piece and spawns it from a spawn pool
// onto the piece; hands it back when the piece goes.
#include "Game/Track/TrackPiece.h"
#include "Kits/Pool/SpawnPool.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/Random.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

namespace TrackPieceNames {
inline constexpr std::string_view DecorationThinningFeature = "DecorationThinningFeature";
}  // namespace TrackPieceNames

class TrackPieceDecoration : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(TrackPieceDecoration, OrvanEngine::ScriptBehaviour);

public:
    using NameList = System::Collections::Generic::List<sr::Ref<System::String>>;

    SR_FIELD(sr::Ref<NameList>, DecorationNames);
    SR_FIELD(bool, AlwaysDecorate) = false;
    SR_NONSERIALIZED_FIELD(sr::Ref<OrvanEngine::Transform>, Spawned);
    SR_NONSERIALIZED_FIELD(sr::Ref<PoolKit::SpawnPool>, Pool);
    SR_NONSERIALIZED_FIELD(sr::Ref<TrackPiece>, Piece);

    // A name at a uniformly drawn index, or null: without names, or when
    // the piece is not always decorated and the chance test fails.
    sr::Ref<System::String> PickDecorationName(const sr::Ref<System::Random>& random);
    // Always true unless the device thins decorations; then two in three.
    static bool ChanceTest(const sr::Ref<System::Random>& random);
    void SpawnDecoration(const sr::Ref<PoolKit::SpawnPool>& pool, const sr::Ref<System::Random>& random);
    void DespawnDecoration();

private:
    SR_METHOD(Awake);
    void Awake() { Piece = get_gameObject()->GetComponent<TrackPiece>(); }
};

}  // namespace Game
