// One fixed step of 1,000 falling boxes over a floor through the physics
// manager (simulate, write-back into Transforms, message dispatch) against
// a bare Bullet world stepping the same bodies. Each world is made once and
// its boxes put back up at the start of every run, so repeated runs measure
// the same steps and not a growing world.
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "Runtime/Core/Objects/ComponentRequirements.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Physics/BoxCollider.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Physics/PhysicsModule.h"
#include "Runtime/Physics/Rigidbody.h"
#include "bench/BenchEngine.h"

namespace {

constexpr int kSide = 10;         // boxes per row and column
constexpr int kLayers = 10;       // rows stacked above each other
constexpr int kStepsPerDrop = 50;  // steps before the boxes are put back up
constexpr float kStep = 0.02f;

btVector3 Start(int i) {
    const int x = i % kSide, z = (i / kSide) % kSide, y = i / (kSide * kSide);
    return btVector3(float(x) * 2 - 9, 2 + float(y) * 2, float(z) * 2 - 9);
}

// The manager's scene: the floor and the boxes, made on first use.
const std::vector<Orvan::GameObject*>& ManagerBoxes() {
    static const std::vector<Orvan::GameObject*> boxes = [] {
        Orvan::GameObject* floor = CreateGameObjectWithComponents("Floor", {"Transform", "BoxCollider"});
        static_cast<BoxCollider*>(floor->FindComponentDerivedFrom(kClassBoxCollider))->SetSize(Vector3f(40, 1, 40));
        std::vector<Orvan::GameObject*> made;
        for (int i = 0; i < kSide * kSide * kLayers; ++i) {
            Orvan::GameObject* box = CreateGameObjectWithComponents("Box", {"Transform"});
            const btVector3 p = Start(i);
            box->GetTransform().SetPosition(Vector3f(p.x(), p.y(), p.z()));
            AddComponent(*box, "Rigidbody", nullptr);
            AddComponent(*box, "BoxCollider", nullptr);
            made.push_back(box);
        }
        return made;
    }();
    return boxes;
}

void PutManagerBoxesUp(const std::vector<Orvan::GameObject*>& boxes) {
    for (size_t i = 0; i < boxes.size(); ++i) {
        const btVector3 p = Start(int(i));
        auto* body = static_cast<Rigidbody*>(boxes[i]->FindComponentDerivedFrom(kClassRigidbody));
        body->SetPosition(Vector3f(p.x(), p.y(), p.z()));
        body->SetVelocity(Vector3f(0, 0, 0));
        body->SetAngularVelocity(Vector3f(0, 0, 0));
    }
}

void BM_PhysicsManagerFixedStep(benchmark::State& state) {
    PhysicsManager& manager = GetPhysicsManager();
    const std::vector<Orvan::GameObject*>& boxes = ManagerBoxes();
    PutManagerBoxesUp(boxes);
    int steps = 0;
    for (auto _ : state) {
        if (++steps % kStepsPerDrop == 0) {
            state.PauseTiming();
            PutManagerBoxesUp(boxes);
            state.ResumeTiming();
        }
        manager.FixedUpdate();
    }
}
BENCHMARK(BM_PhysicsManagerFixedStep)->Unit(benchmark::kMicrosecond)->Iterations(1000);

// The bare world, made on first use and kept until the process ends.
struct BareWorld {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    btBoxShape floorShape{btVector3(20, 0.5f, 20)};
    btRigidBody floor{btRigidBody::btRigidBodyConstructionInfo(0, nullptr, &floorShape)};
    btBoxShape boxShape{btVector3(0.5f, 0.5f, 0.5f)};
    std::vector<std::unique_ptr<btRigidBody>> bodies;

    BareWorld() {
        world.setGravity(btVector3(0, -9.81f, 0));
        world.getSolverInfo().m_numIterations = 6;
        world.addRigidBody(&floor);
        btVector3 inertia;
        boxShape.calculateLocalInertia(1, inertia);
        for (int i = 0; i < kSide * kSide * kLayers; ++i) {
            auto body = std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(1, nullptr, &boxShape, inertia));
            body->setWorldTransform(btTransform(btQuaternion::getIdentity(), Start(i)));
            world.addRigidBody(body.get());
            bodies.push_back(std::move(body));
        }
    }

    void PutBoxesUp() {
        for (size_t i = 0; i < bodies.size(); ++i) {
            bodies[i]->setWorldTransform(btTransform(btQuaternion::getIdentity(), Start(int(i))));
            bodies[i]->setLinearVelocity(btVector3(0, 0, 0));
            bodies[i]->setAngularVelocity(btVector3(0, 0, 0));
            bodies[i]->activate(true);
        }
    }
};

void BM_BareBulletStep(benchmark::State& state) {
    static BareWorld* bare = new BareWorld();
    bare->PutBoxesUp();
    int steps = 0;
    for (auto _ : state) {
        if (++steps % kStepsPerDrop == 0) {
            state.PauseTiming();
            bare->PutBoxesUp();
            state.ResumeTiming();
        }
        bare->world.stepSimulation(kStep, 1, kStep);
    }
}
BENCHMARK(BM_BareBulletStep)->Unit(benchmark::kMicrosecond)->Iterations(1000);

}  // namespace

int main(int argc, char** argv) {
    GetModuleRegistry().Register(&RegisterPhysicsModule);
    if (!Bench::StartEngine()) return 1;
    if (!GetPhysicsManagerPtr()) {
        Object* manager = Object::CreateByClassID(kClassPhysicsManager, 0, kMemBaseObject, kCreateObjectDefault);
        manager->Reset();
        SetManagerByIndex(kManagerPhysics, manager);
        manager->OnAfterLoad(kAfterLoadDefault);
    }
    return Bench::RunRatios(argc, argv, {{"physics fixed step over bare Bullet (at most 1.5)", "BM_PhysicsManagerFixedStep/iterations:1000",
                        "BM_BareBulletStep/iterations:1000"}});
}
