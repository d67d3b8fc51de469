// One fixed step of 500 circles dropped onto a floor through the 2D physics
// manager (world step, write-back into Transforms, message dispatch) against
// a bare b2World::Step of the same world, in the same run.
#include <box2d/box2d.h>

#include <vector>

#include "Runtime/Core/Objects/ComponentRequirements.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Physics2D/BoxCollider2D.h"
#include "Runtime/Physics2D/Physics2DManager.h"
#include "Runtime/Physics2D/Physics2DModule.h"
#include "Runtime/Physics2D/Physics2DSettings.h"
#include "Runtime/Physics2D/Rigidbody2D.h"
#include "Runtime/Player/TimeManager.h"
#include "bench/BenchEngine.h"

namespace {

constexpr int kColumns = 50;
constexpr int kRows = 10;
constexpr int kStepsPerDrop = 50;  // steps before the circles are put back up

b2Vec2 Start(int i) { return b2Vec2(float(i % kColumns) * 1.2f - 30, 1.0f + float(i / kColumns) * 1.2f); }

std::vector<Rigidbody2D*>& Circles() {
    static std::vector<Rigidbody2D*> circles;
    return circles;
}

void MakeScene() {
    Orvan::GameObject* floor = CreateGameObjectWithComponents("Floor", {"Transform"});
    AddComponent(*floor, "BoxCollider2D", nullptr);
    auto* box = static_cast<BoxCollider2D*>(floor->FindComponentDerivedFrom(kClassBoxCollider2D));
    box->m_Size = Vector2f(80, 1);
    box->RecreateCollider(false, nullptr);
    for (int i = 0; i < kColumns * kRows; ++i) {
        Orvan::GameObject* circle = CreateGameObjectWithComponents("Circle", {"Transform"});
        const b2Vec2 p = Start(i);
        circle->GetTransform().SetPosition(Vector3f(p.x, p.y, 0));
        AddComponent(*circle, "Rigidbody2D", nullptr);
        AddComponent(*circle, "CircleCollider2D", nullptr);
        Circles().push_back(static_cast<Rigidbody2D*>(circle->FindComponentDerivedFrom(kClassRigidbody2D)));
    }
}

// Puts every circle back at its start, at rest and awake, outside the timing.
void Drop(benchmark::State& state, int& steps) {
    if (++steps % kStepsPerDrop != 0) return;
    state.PauseTiming();
    for (size_t i = 0; i < Circles().size(); ++i) {
        b2Body* body = Circles()[i]->GetBody();
        body->SetTransform(Start(int(i)), 0);
        body->SetLinearVelocity(b2Vec2(0, 0));
        body->SetAngularVelocity(0);
        body->SetAwake(true);
    }
    state.ResumeTiming();
}

void BM_Physics2DManagerFixedUpdate(benchmark::State& state) {
    Physics2DManager& manager = *GetPhysics2DManager();
    int steps = 0;
    for (auto _ : state) {
        Drop(state, steps);
        manager.FixedUpdate();
    }
}
BENCHMARK(BM_Physics2DManagerFixedUpdate)->Unit(benchmark::kMicrosecond)->Iterations(1000);

void BM_BareBox2DStep(benchmark::State& state) {
    b2World& world = *GetPhysics2DWorld();
    const float dt = GetTimeManager() ? GetTimeManager()->GetFixedDeltaTime() : 0.02f;
    const Physics2DSettings* settings = GetPhysics2DSettings();
    const int velocity = settings ? settings->m_VelocityIterations : 8;
    const int position = settings ? settings->m_PositionIterations : 3;
    int steps = 0;
    for (auto _ : state) {
        Drop(state, steps);
        world.Step(dt, velocity, position);
    }
}
BENCHMARK(BM_BareBox2DStep)->Unit(benchmark::kMicrosecond)->Iterations(1000);

}  // namespace

int main(int argc, char** argv) {
    GetModuleRegistry().Register(&RegisterPhysics2DModule);
    if (!Bench::StartEngine()) return 1;
    if (!GetPhysics2DSettings()) {
        Object* settings = Object::CreateByClassID(kClassPhysics2DSettings, 0, kMemBaseObject, kCreateObjectDefault);
        settings->Reset();
        SetManagerByIndex(kManagerPhysics2DSettings, settings);
        settings->OnAfterLoad(kAfterLoadDefault);
    }
    MakeScene();
    return Bench::RunRatios(argc, argv, {{"2D physics fixed update over the bare world step (at most 1.5)",
                        "BM_Physics2DManagerFixedUpdate/iterations:1000", "BM_BareBox2DStep/iterations:1000"}});
}
