#include "tests/UI/UILibraryTestSupport.h"

#include "Runtime/Core/Objects/ComponentRequirements.h"
#include "Runtime/Core/Objects/DestroyRules.h"
#include "Runtime/Scripting/ScriptingObjectLink.h"
#include "Runtime/Scripting/ScriptingRuntimeStartup.h"
#include "Runtime/UI/UIModule.h"
#include "UI/UIImage.h"
#include "tests/Runtime/Scripting/EngineScriptEnvironment.h"
#include "tests/UI/UILibraryTestClasses.h"

namespace uilib {

namespace {

[[maybe_unused]] ::testing::Environment* const s_Environment = scriptingtest::AddEngineScriptEnvironment(
    {.module = &RegisterUIModule, .bridgeTestImage = false, .beforeScriptRuntime = [] {
         AddScriptImageRegistration(&OrvanEngine::UI::RegisterImage_UI);
         AddScriptImageRegistration(&RegisterImage_UILibraryTest);
     }});

}  // namespace

void UILibraryTest::SetUp() { Journal().clear(); }

void UILibraryTest::TearDown() {
    for (auto it = made.rbegin(); it != made.rend(); ++it)
        if (Object* object = Object::FindLoadedObject(*it))
            DestroyObjectWithChecks(static_cast<Orvan::GameObject*>(object), true);
    OrvanEngine::UI::ResetLibraryState();
}

sr::Ref<OrvanEngine::GameObject> UILibraryTest::Make(const char* name, const sr::Ref<OrvanEngine::GameObject>& parent) {
    Orvan::GameObject* native = CreateGameObjectWithComponents(name, {"RectTransform"});
    made.push_back(native->GetInstanceID());
    sr::Ref<OrvanEngine::GameObject> go(static_cast<OrvanEngine::GameObject*>(GetOrCreateScriptingWrapper(native)));
    if (parent) SetParent(go, parent);
    return go;
}

sr::Ref<OrvanEngine::GameObject> UILibraryTest::MakeCanvas(const char* name) {
    Orvan::GameObject* native = CreateGameObjectWithComponents(name, {"RectTransform", "Canvas"});
    made.push_back(native->GetInstanceID());
    return sr::Ref<OrvanEngine::GameObject>(static_cast<OrvanEngine::GameObject*>(GetOrCreateScriptingWrapper(native)));
}

sr::Ref<OrvanEngine::RectTransform> UILibraryTest::RectOf(const sr::Ref<OrvanEngine::GameObject>& gameObject) {
    return OrvanEngine::Object::As<OrvanEngine::RectTransform>(gameObject->get_transform());
}

void UILibraryTest::SetParent(const sr::Ref<OrvanEngine::GameObject>& child,
                              const sr::Ref<OrvanEngine::GameObject>& parent) {
    child->get_transform()->SetParent(parent ? parent->get_transform() : nullptr, false);
}

void UILibraryTest::SetSize(const sr::Ref<OrvanEngine::GameObject>& gameObject, float width, float height) {
    sr::Ref<OrvanEngine::RectTransform> rect = RectOf(gameObject);
    rect->set_anchorMin({0.5f, 0.5f});
    rect->set_anchorMax({0.5f, 0.5f});
    rect->set_sizeDelta({width, height});
}

}  // namespace uilib
