#include "tests/Runtime/Terrain/TerrainTestSupport.h"

#include <algorithm>
#include "Runtime/Core/Objects/ComponentRequirements.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"
#include "tests/Runtime/Core/Support/ObjectTestHelpers.h"
#include "Runtime/Core/Objects/DestroyRules.h"
#include "Runtime/Core/Objects/EngineStartup.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Objects/Object.h"
#include "Runtime/GfxDevice/Testing/GfxDeviceRecorder.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Physics/Scripting/PhysicsScriptingModule.h"
#include "Runtime/Player/Services/CoreServices.h"
#include "Runtime/Scripting/ScriptingObjectLink.h"
#include "Runtime/Scripting/ScriptingRuntimeStartup.h"
#include "ScriptAPI/GameObject.h"
#include "Runtime/Terrain/Scripting/TerrainScriptingModule.h"
#include "tests/Runtime/Scripting/EngineScriptEnvironment.h"

namespace terraintest {
namespace {

sr::Image* RegisterImage_TerrainTest() {
    static sr::Image* image = [] {
        sr::Image* i = sr::CreateImage("TerrainTest");
        i->Add<Listener>();
        i->Add<Switcher>();
        return i;
    }();
    return image;
}

std::string NameOf(OrvanEngine::ScriptBehaviour& script) {
    Object* native = ScriptingObjectGetCachedPtr(reinterpret_cast<ScriptingObjectPtr>(&script));
    auto* component = static_cast<Orvan::Component*>(native);
    return component && component->GetGameObjectPtr() ? component->GetGameObject().GetName() : "?";
}

void RegisterModulesUnderTest(ModuleRegistry& registry) {
    RegisterPhysicsScriptingModule(registry);
    RegisterTerrainScriptingModule(registry);
}

[[maybe_unused]] ::testing::Environment* const s_Environment = scriptingtest::AddEngineScriptEnvironment(
    {.module = &RegisterModulesUnderTest,
     .modules = {.scriptingServices = true},
     .bridgeTestImage = false,
     .beforeScriptRuntime = [] { AddScriptImageRegistration(&RegisterImage_TerrainTest); },
     .dataManagers = true,
     .afterEngine = [] {
         scriptingtest::EnsureGlobalManager(kManagerPhysics, kClassPhysicsManager);
         ASSERT_NE(GetPhysicsManagerPtr(), nullptr);
     }});

}  // namespace

GfxDeviceRecorder& Recorder() {
    static GfxDeviceRecorder* recorder = new GfxDeviceRecorder(kGfxRendererOpenGLES20);
    return *recorder;
}

void DrawingFixture::SetUp() {
    SetGfxDevice(&Recorder());
    TerrainFixture::SetUp();
}

void DrawingFixture::TearDown() {
    TerrainFixture::TearDown();
    SetGfxDevice(nullptr);
}

Shader* ProvideShader(const char* name, const std::string& text) {
    if (!GetScriptMapper()) SetManagerByIndex(kManagerScriptMapper, CoreTest::CreateObject<ScriptMapper>(kClassScriptMapper));
    if (Shader* existing = GetScriptMapper()->FindShader(EngineString(name))) return existing;
    auto* shader = CoreTest::CreateObject<Shader>();
    if (!text.empty()) shader->SetScript(EngineString(text.c_str()));
    GetScriptMapper()->AddShader(shader, EngineString(name));
    return shader;
}

std::vector<std::string>& Heard() {
    static std::vector<std::string> heard;
    return heard;
}
SwitchPlan& Plan() {
    static SwitchPlan plan;
    return plan;
}

void Listener::OnTerrainChanged() { Heard().push_back(NameOf(*this)); }
void Switcher::OnTerrainChanged() {
    Heard().push_back(NameOf(*this));
    SwitchPlan plan = Plan();
    Plan() = SwitchPlan{};
    if (!plan.data) return;
    if (plan.remove) plan.data->RemoveUser(plan.remove);
    if (plan.add) plan.data->AddUser(plan.add);
}

void TerrainFixture::SetUp() {
    m_ScopedManager.emplace(std::vector<std::string>{"OrvanEngine.dll", "TerrainTest.dll"});
    Heard().clear();
    Plan() = SwitchPlan{};
}

void TerrainFixture::AddListener(Orvan::GameObject* gameObject, bool switcher) {
    sr::Ref<OrvanEngine::GameObject> wrapper(
        static_cast<OrvanEngine::GameObject*>(GetOrCreateScriptingWrapper(gameObject)));
    if (switcher) wrapper->AddComponent<Switcher>();
    else wrapper->AddComponent<Listener>();
}

void TerrainFixture::TearDown() {
    std::vector<Orvan::GameObject*> roots;
    for (Orvan::GameObject* o : m_Objects)
        if (!o->GetTransform().GetParent()) roots.push_back(o);
    for (Orvan::GameObject* o : roots) DestroyObjectWithChecks(o, true);
    m_Objects.clear();
    for (TerrainData* data : m_Data) DestroySingleObject(data);
    m_Data.clear();
    m_ScopedManager.reset();
}

TerrainData* TerrainFixture::MakeData(const char* name) {
    auto* data = static_cast<TerrainData*>(
        Object::CreateByClassID(kClassTerrainData, 0, kMemBaseObject, kCreateObjectDefault));
    data->Reset();
    data->SetName(name);
    m_Data.push_back(data);
    return data;
}

Orvan::GameObject* TerrainFixture::Make(const char* name, std::initializer_list<const char*> components,
                                        Vector3f position) {
    Orvan::GameObject* gameObject = CreateGameObjectWithComponents(name, {"Transform"});
    gameObject->GetTransform().SetPosition(position);
    for (const char* component : components) AddComponent(*gameObject, component, nullptr);
    m_Objects.push_back(gameObject);
    return gameObject;
}

void TerrainFixture::Destroy(Orvan::GameObject* gameObject) {
    std::erase(m_Objects, gameObject);
    DestroyObjectWithChecks(gameObject, true);
}

void TerrainFixture::DestroyData(TerrainData* data) {
    std::erase(m_Data, data);
    DestroySingleObject(data);
}

void TerrainFixture::Step(int steps) {
    for (int i = 0; i < steps; ++i) GetPhysicsManager().FixedUpdate();
}

}  // namespace terraintest
