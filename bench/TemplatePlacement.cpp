// The template generator laying a gameplay template of 16 rows, a leaping
// enemy in each of the three lanes of every row (48 pooled objects), on a
// straight 40-unit piece, against placing the same 48 objects from a fixed
// list of their poses, lanes and distances: the same pool spawns, enemy
// placements, container and trigger records, without the template's pick,
// its row walk, the lane trackers and the cells' dispatch. Target: the
// template's placement at most 1.5 of the fixed list's, as the run-start
// pass's: the row walk and the trackers' sampling are a third again of the
// spawns at most, or the template costs more than the objects it lays.
#include <benchmark/benchmark.h>

#include <initializer_list>
#include <vector>

#include "Game/Enemies/EnemyGenerator.h"
#include "Game/Enemies/LeapingEnemy.h"
#include "Game/Track/Spline.h"
#include "Game/Track/TemplateDatabase.h"
#include "Game/Track/TemplateGenerator.h"
#include "Game/Track/TemplateInstance.h"
#include "Game/Track/TemplateParameters.h"
#include "Game/Track/Track.h"
#include "Game/Track/TrackDatabase.h"
#include "Game/Track/TrackGenerationParameters.h"
#include "Game/Track/TrackGenerator.h"
#include "Game/Track/TrackPiece.h"
#include "Game/Track/TrackTrigger.h"
#include "Game/Track/TrackTriggerList.h"
#include "Kits/Pool/PrefabPool.h"
#include "Kits/Pool/SpawnPool.h"
#include "Platform/ScriptRuntime/InternalCall.h"
#include "Runtime/Animation/Scripting/AnimationScriptBindings.h"
#include "Platform/ScriptRuntime/Random.h"
#include "Runtime/Core/Objects/BehaviourManager.h"
#include "Runtime/Core/Objects/ComponentRequirements.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Scripting/ScriptingObjectLink.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Transform.h"
#include "bench/BenchEngine.h"
#include "bench/GameBench.h"
#include "bench/TrackBench.h"
#include "tests/Runtime/Scripting/ScriptFrameClock.h"

namespace {

using OrvanEngine::Vector3;

constexpr int32_t kRows = 16;
constexpr int32_t kEnemyA = int32_t(Game::TrackObjectKind::EnemyA);
constexpr double kFrameSeconds = 0.1;

// The device's generation, as the host would report it (the player's device
// services are not part of this program): the enemies and pieces ask it.
int32_t DeviceGeneration() { return 0; }

scriptingtest::ScriptFrameClock& Clock() {
    static scriptingtest::ScriptFrameClock clock;
    return clock;
}

// A frame: the delayed calls (where destroyed objects go), then the update pass.
void Frame() {
    Clock().RunFrame(kFrameSeconds);
    GetBehaviourManager().Update();
}


// The track and template hosts, the enemies' pool of leapers, the template
// held and one straight piece laid on the chain.
struct Scene {
    sr::Ref<Game::TrackGenerator> track;
    sr::Ref<Game::TemplateGenerator> generator;
    sr::Ref<Game::EnemyGenerator> enemies;
    sr::Ref<Game::TrackPiece> piece;
    sr::Ref<Game::GameplayTemplate> chosen;
};

sr::Ref<Game::TrackPiece> LayPiece(const sr::Ref<Game::TrackGenerator>& track, float length) {
    sr::Ref<OrvanEngine::GameObject> object = Bench::MakeDeck(length);
    object->AddComponent<Game::TrackPiece>();
    object->get_transform()->set_position(Vector3(500, 0, 0));
    auto loaded = sr::New<Game::LoadedTrackPiece>();
    loaded->Definition->Kind = Game::TrackPieceKind::Kind0;
    loaded->Prefab = object;
    sr::Ref<Game::TrackPiece> piece = track->SpawnPiece(loaded, false, 1.f);
    sr::Coro wait = track->WaitForSplines(piece);
    for (int i = 0; i < 10 && wait.MoveNext(); ++i) Frame();
    track->CommitPiece(piece);
    return piece;
}

Scene& TheScene() {
    static Scene scene = [] {
        Scene made;
        sr::Ref<OrvanEngine::GameObject> host = Bench::MakeObject("TrackHost");
        host->AddComponent<Game::TrackDatabase>();
        host->AddComponent<Game::TrackGenerationParameters>();
        made.track = host->AddComponent<Game::TrackGenerator>();
        sr::Ref<OrvanEngine::GameObject> content = Bench::MakeObject("TrackContent");
        sr::Ref<Game::TemplateDatabase> database = content->AddComponent<Game::TemplateDatabase>();
        content->AddComponent<Game::TemplateParameters>();
        made.generator = content->AddComponent<Game::TemplateGenerator>();
        sr::Ref<OrvanEngine::GameObject> enemyHost = Bench::MakeObject("Enemies");
        sr::Ref<PoolKit::SpawnPool> pool = enemyHost->AddComponent<PoolKit::SpawnPool>();
        auto leapers = sr::New<PoolKit::PrefabPool>();
        leapers->prefab = Bench::MakeObject("Leaper")->AddComponent<Game::LeapingEnemy>()->get_transform();
        pool->CreatePrefabPool(leapers);
        made.enemies = enemyHost->AddComponent<Game::EnemyGenerator>();
        // A live track: the enemies placed ask it, not their pool, for the
        // neighbours they group with, as in a run (with no hero here it
        // answers none, on both sides alike). Without one the pool is
        // walked, each step dropping its destroyed instances anew, and that
        // walk, not the placement, would be what is measured.
        Bench::MakeObject("Track")->AddComponent<Game::Track>();
        Frame();
        made.track->ResetChain();
        made.track->Triggers = sr::New<Game::TrackTriggerList>();
        made.generator->LaneSource = made.track;
        made.generator->Reset(sr::New<System::Random>(7), true, -1);
        // Markers far away: the template's rows alone.
        made.generator->NextMarkerDistance = 1 << 30;
        made.chosen = sr::New<Game::GameplayTemplate>();
        made.chosen->Name = sr::Str("Leapers");
        for (int32_t i = 0; i < kRows; ++i) {
            const auto cell = [] { return sr::New<Game::TemplateCell>(sr::New<Game::TemplateElement>(kEnemyA)); };
            made.chosen->Rows->Add(sr::New<Game::TemplateRow>(sr::New<Game::TemplateCell>(), cell(), cell(), cell(),
                                                              sr::New<Game::TemplateCell>()));
        }
        made.chosen->Tags->Add(Game::TemplateTag::Ordinary);
        made.chosen->DifficultyMin = Game::GameplayTemplate::kUnboundedLow;
        made.chosen->DifficultyMax = Game::GameplayTemplate::kUnboundedHigh;
        Game::GameplayTemplate::Prepare(made.chosen, 16);
        database->Templates->Add(made.chosen);
        made.piece = LayPiece(made.track, 40.f);
        return made;
    }();
    return scene;
}

// What a placement laid goes back to its pool, its container goes, and the
// trigger list starts again, as a recycled piece and a new run leave them.
void Clear(Scene& scene) {
    scene.piece->Recycle();
    scene.track->Triggers = sr::New<Game::TrackTriggerList>();
    Frame();
}

// One object of the template as it lay: where, in which lane, at what
// distance along the track.
struct Placed {
    Game::TransformPose pose;
    int32_t lane;
    float distance;
};

int64_t Laid(const Scene& scene) {
    int64_t count = 0;
    scene.track->Triggers->ForEach([&](float, const sr::Ref<Game::TrackTrigger>& trigger) {
        auto* object = dynamic_cast<Game::ObjectTrigger*>(trigger.get());
        count += object != nullptr && object->GetObject() != nullptr;
    });
    return count;
}

void BM_TemplatePlacement(benchmark::State& state) {
    Scene& scene = TheScene();
    Clear(scene);
    int64_t objects = 0;
    for (auto _ : state) {
        scene.generator->Next(Game::TemplateTag::Ordinary, 0, 0.f)->PlaceOnPiece(scene.piece);
        state.PauseTiming();
        objects += Laid(scene);
        Clear(scene);
        state.ResumeTiming();
    }
    if (objects != int64_t(state.iterations()) * kRows * 3) state.SkipWithError("the template laid too few objects");
    state.SetItemsProcessed(objects);
}
BENCHMARK(BM_TemplatePlacement);

void BM_FixedListPlacement(benchmark::State& state) {
    Scene& scene = TheScene();
    // The list: the template's own placement, taken once.
    Clear(scene);
    scene.generator->Next(Game::TemplateTag::Ordinary, 0, 0.f)->PlaceOnPiece(scene.piece);
    std::vector<Placed> list;
    scene.track->Triggers->ForEach([&](float distance, const sr::Ref<Game::TrackTrigger>& trigger) {
        auto* object = dynamic_cast<Game::ObjectTrigger*>(trigger.get());
        if (object == nullptr || object->GetObject() == nullptr) return;
        const sr::Ref<OrvanEngine::Transform> at = object->GetObject()->get_transform();
        Game::TransformPose pose;
        pose.position = at->get_position();
        pose.rotation = at->get_rotation();
        list.push_back({pose, int32_t(trigger->Value), distance});
    });
    Clear(scene);
    const sr::Ref<System::Type> leaper = sr::GetSystemType<Game::LeapingEnemy>();
    const sr::Ref<System::String> name = scene.chosen->Name;
    const sr::Ref<System::String> containerName = sr::Str("Template_Leapers");
    const int32_t variant = Game::TemplateElement::kNoVariant;
    int64_t objects = 0;
    for (auto _ : state) {
        sr::Ref<OrvanEngine::GameObject> container = OrvanEngine::GameObject::Create(containerName);
        scene.piece->AttachObject(container->get_transform());
        for (const Placed& placed : list) {
            const sr::Ref<OrvanEngine::GameObject> spawned = scene.enemies->SpawnEnemy(
                leaper, placed.pose, scene.track, scene.piece->GetLane(placed.lane), variant, placed.distance);
            if (spawned != nullptr) spawned->get_transform()->set_parent(container->get_transform());
            scene.track->Triggers->Add(sr::New<Game::ObjectTrigger>(kEnemyA, Game::TrackSide(placed.lane), spawned),
                                       name, nullptr, placed.distance);
        }
        state.PauseTiming();
        objects += Laid(scene);
        Clear(scene);
        state.ResumeTiming();
    }
    if (objects != int64_t(state.iterations()) * kRows * 3) state.SkipWithError("the list laid too few objects");
    state.SetItemsProcessed(objects);
}
BENCHMARK(BM_FixedListPlacement);

}  // namespace

int main(int argc, char** argv) {
    // The leapers' motion reads curves.
    if (!Bench::StartGameScripts([](ModuleRegistry& registry) { registry.Register(&RegisterAnimationScriptingModule); }))
        return 1;
    Bench::SilenceRunSummary();
    sr::AddInternalCall("OrvanEngine.iPhone::get_generation()", &DeviceGeneration);
    Clock().Start(kFrameSeconds);
    const int status = Bench::RunRatios(argc, argv, {{"the template generator's placement of a template / placing the same objects from a fixed "
                        "list (target at most 1.5)",
                        "BM_TemplatePlacement", "BM_FixedListPlacement"}});
    Clock().Stop();
    return status;
}
