#include "tests/Runtime/Physics2D/Physics2DTestSupport.h"

#include <box2d/box2d.h>

#include "Runtime/Core/Objects/ComponentRequirements.h"
#include "Runtime/Core/Objects/DestroyRules.h"
#include "Runtime/Core/Objects/EngineStartup.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Objects/Object.h"
#include "Runtime/Core/Objects/TagManager.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Physics2D/CollisionListener2D.h"
#include "Runtime/Physics2D/Scripting/Physics2DScriptingModule.h"
#include "Runtime/Player/Services/CoreServices.h"
#include "Runtime/Scripting/ScriptingObjectLink.h"
#include "Runtime/Scripting/ScriptingRuntimeStartup.h"
#include "ScriptAPI/GameObject.h"
#include "tests/Runtime/Scripting/EngineScriptEnvironment.h"

namespace physics2dtest {

namespace {

sr::Image* RegisterImage_Physics2DTest() {
    static sr::Image* image = [] {
        sr::Image* i = sr::CreateImage("Physics2DTest");
        i->Add<Recorder2D>();
        i->Add<Collision2DReader>();
        return i;
    }();
    return image;
}

[[maybe_unused]] ::testing::Environment* const s_Environment = scriptingtest::AddEngineScriptEnvironment(
    {.module = &RegisterPhysics2DScriptingModule,
     .modules = {.scriptingServices = true},
     .bridgeTestImage = false,
     .beforeScriptRuntime = [] { AddScriptImageRegistration(&RegisterImage_Physics2DTest); },
     .dataManagers = true,
     .afterEngine = [] {
         scriptingtest::EnsureGlobalManager(kManagerPhysics2DSettings, kClassPhysics2DSettings);
         ASSERT_NE(GetPhysics2DSettings(), nullptr);
     }});

void Record(OrvanEngine::ScriptBehaviour& script, const char* message) {
    Object* native = ScriptingObjectGetCachedPtr(reinterpret_cast<ScriptingObjectPtr>(&script));
    auto* component = static_cast<Orvan::Component*>(native);
    const std::string name = component && component->GetGameObjectPtr() ? component->GetGameObject().GetName() : "?";
    Received().push_back(name + ":" + message);
    if (OnReceived()) OnReceived()(name, message);
}

}  // namespace

std::vector<std::string>& Received() {
    static std::vector<std::string> received;
    return received;
}

std::function<void(const std::string&, const std::string&)>& OnReceived() {
    static std::function<void(const std::string&, const std::string&)> hook;
    return hook;
}

void Recorder2D::OnCollisionEnter2D() { Record(*this, "OnCollisionEnter2D"); }
void Recorder2D::OnCollisionStay2D() { Record(*this, "OnCollisionStay2D"); }
void Recorder2D::OnCollisionExit2D() { Record(*this, "OnCollisionExit2D"); }
void Recorder2D::OnTriggerEnter2D() { Record(*this, "OnTriggerEnter2D"); }
void Recorder2D::OnTriggerExit2D() { Record(*this, "OnTriggerExit2D"); }

void Collision2DReader::OnCollisionEnter2D(sr::Ref<OrvanEngine::Collision2D> collision) {
    std::string other = "null";
    if (collision.get() && collision->get_collider())
        other = static_cast<Orvan::Component*>(ScriptingObjectGetCachedPtr(collision->get_collider().get()))
                    ->GetGameObject()
                    .GetName();
    Record(*this, ("OnCollisionEnter2D(" + other + ")").c_str());
}

Physics2DManager& Physics2DFixture::manager() { return *GetPhysics2DManager(); }

void Physics2DFixture::SetUp() {
    ResetTagsAndLayers();
    m_ScopedManager.emplace(std::vector<std::string>{"OrvanEngine.dll", "Physics2DTest.dll"});
    Received().clear();
    OnReceived() = nullptr;
}

void Physics2DFixture::TearDown() {
    OnReceived() = nullptr;
    std::vector<Orvan::GameObject*> roots;
    for (Orvan::GameObject* o : m_Objects)
        if (!o->GetTransform().GetParent()) roots.push_back(o);
    for (Orvan::GameObject* o : roots) DestroyObjectWithChecks(o, true);
    m_Objects.clear();
    m_ScopedManager.reset();
    Physics2DSettings& s = settings();
    s.Reset();
    s.ApplyGravity();
    RecreateWorldIfEmpty();
}

Orvan::GameObject* Physics2DFixture::Make(const char* name, std::initializer_list<const char*> components,
                                          Vector3f position) {
    Orvan::GameObject* gameObject = CreateGameObjectWithComponents(name, {"Transform"});
    gameObject->GetTransform().SetPosition(position);
    for (const char* component : components) AddComponent(*gameObject, component, nullptr);
    m_Objects.push_back(gameObject);
    return gameObject;
}

Orvan::GameObject* Physics2DFixture::MakeChild(Orvan::GameObject* parent, const char* name,
                                               std::initializer_list<const char*> components, Vector3f local) {
    Orvan::GameObject* gameObject = CreateGameObjectWithComponents(name, {"Transform"});
    gameObject->GetTransform().SetParent(&parent->GetTransform(), 0);
    gameObject->GetTransform().SetLocalPosition(local);
    for (const char* component : components) AddComponent(*gameObject, component, nullptr);
    m_Objects.push_back(gameObject);
    return gameObject;
}

void Physics2DFixture::AddRecorder(Orvan::GameObject* gameObject) {
    sr::Ref<OrvanEngine::GameObject> wrapper(
        static_cast<OrvanEngine::GameObject*>(GetOrCreateScriptingWrapper(gameObject)));
    wrapper->AddComponent<Recorder2D>();
}

void Physics2DFixture::Destroy(Orvan::GameObject* gameObject) {
    std::erase(m_Objects, gameObject);
    DestroyObjectWithChecks(gameObject, true);
}

void Physics2DFixture::Step(int steps) {
    for (int i = 0; i < steps; ++i) manager().FixedUpdate();
}

std::vector<std::string> Physics2DFixture::ReceivedWith(const std::string& text) const {
    std::vector<std::string> out;
    for (const std::string& r : Received())
        if (r.find(text) != std::string::npos) out.push_back(r);
    return out;
}

}  // namespace physics2dtest
