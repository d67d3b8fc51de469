// The scene bindings driven through the script API.
#include "tests/Runtime/Scripting/SceneBindings/SceneTestSupport.h"

#include <algorithm>

#include "Platform/ScriptRuntime/List.h"
#include "Runtime/Camera/Lighting/Light.h"
#include "Runtime/Core/Objects/Behaviour.h"
#include "Runtime/Core/Objects/DelayedCallManager.h"
#include "Runtime/Player/InputManager.h"
#include "ScriptAPI/Application.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Input.h"
#include "ScriptAPI/InternalCalls.h"
#include "ScriptAPI/Mathf.h"
#include "ScriptAPI/SceneInternalCalls.h"

namespace {

using OrvanEngine::GameObject;
using scenetest::LogRecorder;
using scenetest::Thrown;
using sr::Str;

class SceneBindings : public scenetest::SceneFixture {};

template <class T>
T* NativeOf(const sr::Ref<OrvanEngine::Object>& wrapper) {
    return static_cast<T*>(wrapper->GetCachedPtr());
}

TEST_F(SceneBindings, EveryScriptAPISceneCallIsRegistered) {
    std::vector<std::string> names = OrvanEngine::SceneInternalCallNames();
    for (const std::string& name : OrvanEngine::InternalCallNames())
        if (name.rfind("OrvanEngine.GameObject::", 0) == 0 || name.rfind("OrvanEngine.Component::", 0) == 0 ||
            name.rfind("OrvanEngine.Transform::", 0) == 0 || name.rfind("OrvanEngine.Debug::", 0) == 0)
            names.push_back(name);
    EXPECT_EQ(OrvanEngine::UnregisteredInternalCalls(names), std::vector<std::string>{});
}

TEST_F(SceneBindings, CameraSearchesMatchTheExactClassAndRendererSearchesEveryRenderer) {
    sr::Ref<GameObject> go = GameObject::Create(Str("Viewer"));
    ASSERT_TRUE(go->AddComponent(Str("Camera")) != nullptr);
    ASSERT_TRUE(go->AddComponent(Str("MeshRenderer")) != nullptr);
    EXPECT_EQ(go->GetComponents<OrvanEngine::Camera>()->Length(), 1);
    EXPECT_EQ(go->GetComponents<OrvanEngine::Renderer>()->Length(), 1);
    EXPECT_TRUE(go->get_renderer() != nullptr);
    // Behaviour covers the camera (a behaviour) but not the mesh renderer.
    EXPECT_EQ(go->GetComponents<OrvanEngine::Behaviour>()->Length(), 1);
}

TEST_F(SceneBindings, AListSearchNullsTheTailSetsTheCountAndBumpsTheVersion) {
    using ComponentList = System::Collections::Generic::List<sr::Ref<OrvanEngine::Component>>;
    sr::Ref<GameObject> go = GameObject::Create(Str("Listed"));
    sr::Ref<ComponentList> list = ComponentList::New();
    for (int i = 0; i < 4; ++i) list->Add(go->get_transform());
    const int32_t capacity = list->Capacity();
    go->GetComponentsForListInternal(sr::GetSystemType<OrvanEngine::Transform>(),
                                     sr::GetSystemType<OrvanEngine::Component>(), false, true, false,
                                     sr::Ref<System::Object>(list.get()));
    EXPECT_EQ(list->Count(), 1);
    EXPECT_EQ(list->Capacity(), capacity);
    EXPECT_TRUE((*list)[0] == go->get_transform());
    EXPECT_EQ(Thrown([&] {
                  go->GetComponentsForListInternal(sr::GetSystemType<OrvanEngine::Transform>(),
                                                   sr::GetSystemType<OrvanEngine::Component>(), false, true, false,
                                                   nullptr);
              }),
              "System.ArgumentException: The results list cannot be null");
}

TEST_F(SceneBindings, DestroyedObjectsCompareEqualToNullAndKeepTheirID) {
    sr::Ref<GameObject> go = GameObject::Create(Str("Doomed"));
    const int32_t id = go->GetInstanceID();
    OrvanEngine::Object::DestroyImmediate(go);
    EXPECT_TRUE(go == nullptr);
    EXPECT_EQ(go->GetInstanceID(), id);
    EXPECT_TRUE(OrvanEngine::Object::CompareBaseObjects(go.get(), nullptr));
    OrvanEngine::Object::Destroy(nullptr);  // nothing, no exception
}

TEST_F(SceneBindings, DestroyDisablesABehaviourAtOnceOnlyWithoutADelay) {
    sr::Ref<GameObject> go = GameObject::Create(Str("Lit"));
    sr::Ref<OrvanEngine::Component> now = go->AddComponent(Str("Light"));
    sr::Ref<GameObject> other = GameObject::Create(Str("Lit later"));
    sr::Ref<OrvanEngine::Component> later = other->AddComponent(Str("Light"));
    ASSERT_TRUE(now != nullptr && later != nullptr);
    OrvanEngine::Object::Destroy(now);
    OrvanEngine::Object::Destroy(later, 2.0f);
    EXPECT_FALSE(NativeOf<Behaviour>(now)->GetEnabled());
    EXPECT_TRUE(NativeOf<Behaviour>(later)->GetEnabled());
    // The frame pass of the delayed calls (as the player loop runs it).
    GetDelayedCallManager()->Update(kDelayedCallFrame);
    EXPECT_TRUE(now == nullptr);
    EXPECT_TRUE(later != nullptr);
    EXPECT_TRUE(NativeOf<Behaviour>(later)->GetEnabled());
}

TEST_F(SceneBindings, AClonesNameEndsInCloneWithoutASpace) {
    sr::Ref<GameObject> go = GameObject::Create(Str("X"));
    sr::Ref<GameObject> clone = OrvanEngine::Object::Instantiate(go);
    ASSERT_TRUE(clone != nullptr);
    EXPECT_EQ(clone->get_name()->ToUtf8(), "X(Clone)");
    EXPECT_NE(clone->GetInstanceID(), go->GetInstanceID());
    EXPECT_EQ(Thrown([] { OrvanEngine::Object::Instantiate(sr::Ref<OrvanEngine::Object>()); }),
              "System.ArgumentException: The Object you want to instantiate is null.");
}

TEST_F(SceneBindings, KeyCodesOutsideTheSetsRaiseAndMouseButtonsOutsideThemReadFalse) {
    EXPECT_FALSE(OrvanEngine::Input::GetKey(0));
    for (int key : {570, -1})
        EXPECT_EQ(Thrown([&] { OrvanEngine::Input::GetKey(key); }), "OrvanEngine.OrvanException: Invalid KeyCode enum.")
            << key;
    for (int button : {300, -400, 1 << 30}) EXPECT_FALSE(OrvanEngine::Input::GetMouseButton(button)) << button;
    EXPECT_EQ(Thrown([] { OrvanEngine::Input::GetTouch(OrvanEngine::Input::get_touchCount()); }),
              "OrvanEngine.OrvanException: Index out of bounds.");
}

TEST_F(SceneBindings, LightIntensityIsKeptWithinZeroToEight) {
    sr::Ref<GameObject> go = GameObject::Create(Str("Lamp"));
    sr::Ref<OrvanEngine::Light> light = go->AddComponent<OrvanEngine::Light>();
    ASSERT_TRUE(light != nullptr);
    for (auto [value, stored] : {std::pair{10.0f, 8.0f}, {-1.0f, 0.0f}, {2.5f, 2.5f}}) {
        light->set_intensity(value);
        EXPECT_EQ(NativeOf<Light>(light)->GetIntensity(), stored) << value;
    }
}

TEST_F(SceneBindings, ScriptLogLinesCarryTheirLevelModeAndSource) {
    LogRecorder log;
    sr::Ref<GameObject> go = GameObject::Create(Str("Context"));
    for (int level : {0, 1, 2, 5}) OrvanEngine::Debug::Internal_Log(level, Str("line"), go);
    ASSERT_EQ(log.With("line").size(), 4u);
    const int modes[] = {0x4400, 0x4200, 0x4100, 0x4100};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(log.With("line")[i].mode, modes[i]);
        EXPECT_EQ(log.With("line")[i].file, "OrvanEngineDebug");
        EXPECT_EQ(log.With("line")[i].line, 56);
        EXPECT_EQ(log.With("line")[i].instanceID, go->GetInstanceID());
    }
}

TEST_F(SceneBindings, TheApplicationReportsThePlayersIdentity) {
    EXPECT_EQ(OrvanEngine::Application::get_platform(), 8);
    EXPECT_EQ(OrvanEngine::Application::get_orvanVersion()->ToUtf8(), "4.7.2f1");
    EXPECT_FALSE(OrvanEngine::Application::get_isEditor());
    EXPECT_FALSE(OrvanEngine::Application::get_isWebPlayer());
    EXPECT_EQ(OrvanEngine::Mathf::NextPowerOfTwo(5), 8);
}

}  // namespace
