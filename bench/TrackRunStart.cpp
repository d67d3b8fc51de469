// The track generator's run-start pass over a small theme of ten-unit
// decks, laid at once, against spawning, joining and committing the same
// number of pieces without the sequencing around them.
#include <benchmark/benchmark.h>

#include <initializer_list>
#include <utility>

#include "Game/Track/CoroutineGroup.h"
#include "Game/Track/Spline.h"
#include "Game/Track/TrackDatabase.h"
#include "Game/Track/TrackGenerationParameters.h"
#include "Game/Track/TrackGenerator.h"
#include "Game/Track/TrackPiece.h"
#include "Platform/ScriptRuntime/InternalCall.h"
#include "Runtime/Core/Objects/ComponentRequirements.h"
#include "Runtime/Core/Objects/EngineStartup.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Scripting/ScriptingObjectLink.h"
#include "bench/BenchEngine.h"
#include "bench/GameBench.h"
#include "bench/TrackBench.h"

namespace {

using OrvanEngine::Vector3;



sr::Ref<Game::LoadedTrackPiece> Deck(Game::TrackPieceKind kind) {
    sr::Ref<OrvanEngine::GameObject> object = Bench::MakeDeck(10.f);
    sr::Ref<Game::TrackPiece> piece = object->AddComponent<Game::TrackPiece>();
    if (piece->StartAnchors == nullptr) piece->ParseChildren();
    object->get_transform()->set_position(Vector3(900, 0, 0));
    auto loaded = sr::New<Game::LoadedTrackPiece>();
    loaded->Definition->Kind = kind;
    loaded->ThemeIndex = 0;
    loaded->Prefab = object;
    return loaded;
}

// A track host with its catalogue, tuning and generator, set up as their
// start-up would.
sr::Ref<Game::TrackGenerator> Host() {
    static sr::Ref<Game::TrackGenerator> generator = [] {
        sr::Ref<OrvanEngine::GameObject> host = Bench::MakeObject("TrackHost");
        sr::Ref<Game::TrackDatabase> database = host->AddComponent<Game::TrackDatabase>();
        database->Init();
        sr::Ref<Game::TrackGenerationParameters> parameters = host->AddComponent<Game::TrackGenerationParameters>();
        parameters->SpecialPieceChance = 0;
        parameters->BonusInsertLimit = 0;
        sr::Ref<Game::TrackGenerator> made = host->AddComponent<Game::TrackGenerator>();
        database->LoadedPieces = Game::TrackDatabase::LoadedList::New();
        for (int32_t kind : {13, 0, 1, 2, 10, 11}) database->LoadedPieces->Add(Deck(Game::TrackPieceKind(kind)));
        database->DefaultPiece = Deck(Game::TrackPieceKind::Kind12);
        made->Database = database;
        made->Parameters = parameters;
        made->Processor = sr::New<Game::TrackWorkQueue>();
        return made;
    }();
    return generator;
}

// A fresh chain, as a pass prepares it.
void FreshChain(const sr::Ref<Game::TrackGenerator>& generator) {
    generator->Database->DespawnAll();
    generator->Triggers = sr::New<Game::TrackTriggerList>();
    generator->ResetChain();
    generator->GeneratedLength = 0;
    generator->PreRunLength = 0;
    generator->Random = sr::New<System::Random>(7);
    generator->PieceSelector =
        sr::New<Game::TrackPieceSelector>(generator->Random, generator->Database, generator->Parameters, 0);
}

void BM_RunStartPass(benchmark::State& state) {
    sr::Ref<Game::TrackGenerator> generator = Host();
    int64_t pieces = 0;
    for (auto _ : state) {
        FreshChain(generator);
        Game::CoroutineGroup::Run(nullptr, generator->GenerateSections(0, false, 0), false);
        pieces += generator->ActivePieces->get_Count();
    }
    state.SetItemsProcessed(pieces);
}
BENCHMARK(BM_RunStartPass);

void BM_SpawnAndJoinOnly(benchmark::State& state) {
    sr::Ref<Game::TrackGenerator> generator = Host();
    FreshChain(generator);
    Game::CoroutineGroup::Run(nullptr, generator->GenerateSections(0, false, 0), false);
    const int32_t count = generator->ActivePieces->get_Count();
    sr::Ref<Game::LoadedTrackPiece> deck = (*generator->Database->LoadedPieces)[1];
    int64_t pieces = 0;
    for (auto _ : state) {
        FreshChain(generator);
        for (int32_t i = 0; i < count; ++i) generator->CommitPiece(generator->SpawnPiece(deck, false, 1.f));
        pieces += count;
    }
    state.SetItemsProcessed(pieces);
}
BENCHMARK(BM_SpawnAndJoinOnly);

}  // namespace

int main(int argc, char** argv) {
    if (!Bench::StartGameScripts()) return 1;
    Bench::SilenceRunSummary();
    return Bench::RunRatios(argc, argv, {{"run-start pass, over spawning the same pieces (target at most 1.5)", "BM_RunStartPass",
                        "BM_SpawnAndJoinOnly"}});
}
