#include "Runtime/Physics2D/Physics2DModule.h"

#include <box2d/box2d.h>

#include "Runtime/Core/Objects/CoreModule.h"
#include "Runtime/Core/Objects/ModuleRegistry.h"
#include "Runtime/Physics2D/Box2DAdapter.h"
#include "Runtime/Physics2D/BoxCollider2D.h"
#include "Runtime/Physics2D/CircleCollider2D.h"
#include "Runtime/Physics2D/CollisionListener2D.h"
#include "Runtime/Physics2D/EdgeCollider2D.h"
#include "Runtime/Physics2D/Joints2D.h"
#include "Runtime/Physics2D/Physics2DClassRows.h"
#include "Runtime/Physics2D/Physics2DManager.h"
#include "Runtime/Physics2D/Physics2DSettings.h"
#include "Runtime/Physics2D/PhysicsMaterial2D.h"
#include "Runtime/Physics2D/PolygonCollider2D.h"
#include "Runtime/Physics2D/Rigidbody2D.h"
#include "Runtime/Player/PlayerLoopHooks.h"

namespace {

struct ModuleState {
    Physics2DManager* manager = nullptr;
    b2World* world = nullptr;
    b2Body* ground = nullptr;
    CollisionListener2D listener;
    ContactFilter2D filter;
};

ModuleState& State() {
    static ModuleState state;
    return state;
}

void HookFixedUpdate() {
    if (Physics2DManager* manager = State().manager) manager->FixedUpdate();
}
void HookDynamicUpdate() {
    if (Physics2DManager* manager = State().manager) manager->DynamicUpdate();
}

}  // namespace

Physics2DManager* GetPhysics2DManager() { return State().manager; }
b2World* GetPhysics2DWorld() { return State().world; }
b2Body* GetGroundBody() { return State().ground; }
CollisionListener2D* GetCollisionListener2D() { return &State().listener; }

void CreateWorld(const Vector2f& gravity) {
    ModuleState& state = State();
    if (state.world) return;
    // 2.4.1's world defaults (warm starting and continuous collision on,
    // sub-stepping off) but for sleeping, which SleepRestingIslands does with
    // the tuned values after every step.
    state.world = new b2World(b2Vec2(gravity.x, gravity.y));
    state.world->SetAllowSleeping(false);
    state.world->SetContactListener(&state.listener);
    state.world->SetContactFilter(&state.filter);
    b2BodyDef ground;
    state.ground = state.world->CreateBody(&ground);
}

void DestroyWorld() {
    ModuleState& state = State();
    if (!state.world) return;
    GetNonDynamicOverlaps().Clear();
    state.world->DestroyBody(state.ground);
    state.ground = nullptr;
    delete state.world;
    state.world = nullptr;
    state.listener.Clear();
}

void RecreateWorldIfEmpty() {
    ModuleState& state = State();
    if (!state.world || !state.ground) return;
    if (state.world->GetBodyCount() > 1 || state.world->GetJointCount() > 0) return;
    if (state.ground->GetFixtureList() || state.ground->GetJointList()) return;
    DestroyWorld();
    Physics2DSettings* settings = GetPhysics2DSettings();
    CreateWorld(settings ? settings->m_Gravity : Vector2f(0, -9.81f));
}

void Physics2DModuleStartup() {
    ModuleState& state = State();
    if (!state.manager) state.manager = new Physics2DManager;
    SetIPhysics2D(state.manager);
    CreateWorld(Vector2f(0, -9.81f));
    PlayerLoopHooks& hooks = GetPlayerLoopHooks();
    hooks.slots[kHookPhysics2DFixedUpdate] = &HookFixedUpdate;
    hooks.slots[kHookPhysics2DDynamicUpdate] = &HookDynamicUpdate;
}

void Physics2DModuleShutdown() {
    ModuleState& state = State();
    DestroyWorld();
    delete state.manager;
    state.manager = nullptr;
    SetIPhysics2D(nullptr);
    PlayerLoopHooks& hooks = GetPlayerLoopHooks();
    if (hooks.slots[kHookPhysics2DFixedUpdate] == &HookFixedUpdate) hooks.slots[kHookPhysics2DFixedUpdate] = nullptr;
    if (hooks.slots[kHookPhysics2DDynamicUpdate] == &HookDynamicUpdate) hooks.slots[kHookPhysics2DDynamicUpdate] = nullptr;
}

void RegisterPhysics2DModule(ModuleRegistry& registry) {
    registry.Register(&RegisterPhysics2DClassRows);
    registry.Register(&RegisterCoreModule);
    registry.AddClass<Physics2DSettings>(&Physics2DSettings::InitializeClass, nullptr, &Physics2DSettings::CleanupClass);
    registry.AddClass<Rigidbody2D>(&Rigidbody2D::InitializeClass, nullptr, &Rigidbody2D::CleanupClass);
    registry.AddClass<Collider2D>(&Collider2D::InitializeClass, nullptr, &Collider2D::CleanupClass);
    registry.AddClass<CircleCollider2D>();
    registry.AddClass<PolygonCollider2D>();
    registry.AddClass<PolygonColliderBase2D>();
    registry.AddClass<BoxCollider2D>();
    registry.AddClass<EdgeCollider2D>();
    registry.AddClass<Joint2D>();
    registry.AddClass<AnchoredJoint2D>();
    registry.AddClass<SpringJoint2D>();
    registry.AddClass<DistanceJoint2D>();
    registry.AddClass<HingeJoint2D>();
    registry.AddClass<SliderJoint2D>();
    registry.AddClass<WheelJoint2D>();
    registry.AddClass<PhysicsMaterial2D>();
}
