#include "tests/Runtime/Physics/PhysicsTestSupport.h"

#include "Runtime/Core/Objects/ComponentRequirements.h"
#include "Runtime/Core/Objects/DestroyRules.h"
#include "Runtime/Core/Objects/EngineStartup.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Objects/Object.h"
#include "Runtime/Core/Objects/TagManager.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/NavMesh/Scripting/NavMeshScriptingModule.h"
#include "Runtime/Physics/Scripting/PhysicsScriptingModule.h"
#include "Runtime/Physics2D/Scripting/Physics2DScriptingModule.h"
#include "Runtime/Player/Services/CoreServices.h"
#include "Runtime/Scripting/ScriptingObjectLink.h"
#include "Runtime/Scripting/ScriptingRuntimeStartup.h"
#include "ScriptAPI/GameObject.h"
#include "tests/Runtime/Scripting/EngineScriptEnvironment.h"

namespace physicstest {

namespace {

sr::Image* RegisterImage_PhysicsTest() {
    static sr::Image* image = [] {
        sr::Image* i = sr::CreateImage("PhysicsTest");
        i->Add<EnterOnly>();
        i->Add<Recorder>();
        i->Add<Destroyer>();
        i->Add<CollisionReader>();
        i->Add<MouseRecorder>();
        return i;
    }();
    return image;
}

void RegisterModulesUnderTest(ModuleRegistry& registry) {
    RegisterPhysicsScriptingModule(registry);
    // The mouse events cast into both worlds, as in the player.
    RegisterPhysics2DScriptingModule(registry);
    // The navigation obstacle is the engine's listener of body velocities.
    RegisterNavMeshScriptingModule(registry);
}

[[maybe_unused]] ::testing::Environment* const s_Environment = scriptingtest::AddEngineScriptEnvironment(
    {.module = &RegisterModulesUnderTest,
     .modules = {.scriptingServices = true},
     .bridgeTestImage = false,
     .beforeScriptRuntime = [] { AddScriptImageRegistration(&RegisterImage_PhysicsTest); },
     .dataManagers = true,
     .afterEngine = [] {
         scriptingtest::EnsureGlobalManager(kManagerPhysics, kClassPhysicsManager);
         ASSERT_NE(GetPhysicsManagerPtr(), nullptr);
     }});

std::string NameOf(OrvanEngine::ScriptBehaviour& script) {
    Object* native = ScriptingObjectGetCachedPtr(reinterpret_cast<ScriptingObjectPtr>(&script));
    auto* component = static_cast<Orvan::Component*>(native);
    return component && component->GetGameObjectPtr() ? component->GetGameObject().GetName() : "?";
}

}  // namespace

std::vector<std::string>& Received() {
    static std::vector<std::string> received;
    return received;
}

void EnterOnly::OnCollisionEnter() { Received().push_back(NameOf(*this) + ":OnCollisionEnter"); }
void Recorder::OnCollisionEnter() { Received().push_back(NameOf(*this) + ":OnCollisionEnter"); }
void Recorder::OnCollisionExit() { Received().push_back(NameOf(*this) + ":OnCollisionExit"); }
void Recorder::OnTriggerEnter() { Received().push_back(NameOf(*this) + ":OnTriggerEnter"); }
void Recorder::OnTriggerStay() { Received().push_back(NameOf(*this) + ":OnTriggerStay"); }
void Recorder::OnTriggerExit() { Received().push_back(NameOf(*this) + ":OnTriggerExit"); }

void Destroyer::OnTriggerEnter(sr::Ref<OrvanEngine::Collider> other) {
    Received().push_back(NameOf(*this) + ":OnTriggerEnter");
    OrvanEngine::Object::DestroyImmediate(other);
    OrvanEngine::Object::Destroy(other);
}

void MouseRecorder::OnMouseDown() { Received().push_back(NameOf(*this) + ":OnMouseDown"); }
void MouseRecorder::OnMouseUpAsButton() { Received().push_back(NameOf(*this) + ":OnMouseUpAsButton"); }
void MouseRecorder::OnMouseUp() { Received().push_back(NameOf(*this) + ":OnMouseUp"); }
void MouseRecorder::OnMouseDrag() { Received().push_back(NameOf(*this) + ":OnMouseDrag"); }
void MouseRecorder::OnMouseEnter() { Received().push_back(NameOf(*this) + ":OnMouseEnter"); }
void MouseRecorder::OnMouseOver() { Received().push_back(NameOf(*this) + ":OnMouseOver"); }
void MouseRecorder::OnMouseExit() { Received().push_back(NameOf(*this) + ":OnMouseExit"); }

void CollisionReader::OnCollisionEnter(sr::Ref<OrvanEngine::Collision> collision) {
    Received().push_back(NameOf(*this) + ":OnCollisionEnter" + (collision.get() ? "(Collision)" : "(null)"));
}

void PhysicsFixture::AddCollisionReader(Orvan::GameObject* gameObject) {
    sr::Ref<OrvanEngine::GameObject> wrapper(
        static_cast<OrvanEngine::GameObject*>(GetOrCreateScriptingWrapper(gameObject)));
    wrapper->AddComponent<CollisionReader>();
}

void PhysicsFixture::AddDestroyer(Orvan::GameObject* gameObject) {
    sr::Ref<OrvanEngine::GameObject> wrapper(
        static_cast<OrvanEngine::GameObject*>(GetOrCreateScriptingWrapper(gameObject)));
    wrapper->AddComponent<Destroyer>();
}

void PhysicsFixture::SetUp() {
    ResetTagsAndLayers();
    m_ScopedManager.emplace(std::vector<std::string>{"OrvanEngine.dll", "PhysicsTest.dll"});
    Received().clear();
}

void PhysicsFixture::TearDown() {
    // Roots only: a game object goes with its hierarchy.
    std::vector<Orvan::GameObject*> roots;
    for (Orvan::GameObject* o : m_Objects)
        if (!o->GetTransform().GetParent()) roots.push_back(o);
    for (Orvan::GameObject* o : roots) DestroyObjectWithChecks(o, true);
    m_Objects.clear();
    m_ScopedManager.reset();
    manager().SetGravity(Vector3f(0, -9.81f, 0));
    for (int i = 0; i < 32; ++i)
        for (int j = 0; j < 32; ++j) manager().IgnoreLayerCollision(i, j, false);
}

Orvan::GameObject* PhysicsFixture::Make(const char* name, std::initializer_list<const char*> components,
                                        Vector3f position) {
    Orvan::GameObject* gameObject = CreateGameObjectWithComponents(name, {"Transform"});
    gameObject->GetTransform().SetPosition(position);
    for (const char* component : components) AddComponent(*gameObject, component, nullptr);
    m_Objects.push_back(gameObject);
    return gameObject;
}

void PhysicsFixture::AddScript(Orvan::GameObject* gameObject, bool enterOnly) {
    sr::Ref<OrvanEngine::GameObject> wrapper(
        static_cast<OrvanEngine::GameObject*>(GetOrCreateScriptingWrapper(gameObject)));
    if (enterOnly) wrapper->AddComponent<EnterOnly>();
    else wrapper->AddComponent<Recorder>();
}

void PhysicsFixture::Destroy(Orvan::GameObject* gameObject) {
    std::erase(m_Objects, gameObject);
    DestroyObjectWithChecks(gameObject, true);
}

void PhysicsFixture::Step(int steps) {
    for (int i = 0; i < steps; ++i) manager().FixedUpdate();
}

}  // namespace physicstest
