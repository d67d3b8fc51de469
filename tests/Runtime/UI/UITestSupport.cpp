#include "tests/Runtime/UI/UITestSupport.h"

#include "Runtime/Core/Objects/DestroyRules.h"
#include "Runtime/Core/Objects/EngineHooks.h"
#include "Runtime/Core/Objects/EngineMessages.h"
#include "Runtime/Core/Objects/MessageHandler.h"
#include "Runtime/Core/Objects/ModuleRegistry.h"
#include "Runtime/UI/UIModule.h"
#include "tests/Runtime/Core/Support/ObjectTestHelpers.h"
#include "tests/Runtime/Core/Support/PersistentEngineEnvironment.h"

namespace uitest {

namespace {

void Record(Object* receiver, const char* message) {
    auto* component = static_cast<Orvan::Component*>(receiver);
    const std::string name = component->GetGameObjectPtr() ? component->GetGameObject().GetName() : "?";
    Received().push_back(name + ":" + message);
}

void OnDimensions(Object* receiver, int, MessageData&) { Record(receiver, "OnRectTransformDimensionsChange"); }
void OnGroup(Object* receiver, int, MessageData&) { Record(receiver, "OnCanvasGroupChanged"); }

// The recorders ride on the rect transform class, which handles neither
// message itself.
void RegisterRecorders() {
    RegisterMessageHandler(kClassRectTransform, kOnRectTransformDimensionsChange, &OnDimensions, 0);
    RegisterMessageHandler(kClassRectTransform, kOnCanvasGroupChanged, &OnGroup, 0);
}

void RegisterUITestModule(ModuleRegistry& registry) {
    registry.Register(&RegisterUIModule);
    registry.AddEngineHook(kEngineHookBeforeInitializeClassCallbacks, &RegisterRecorders);
}

[[maybe_unused]] ::testing::Environment* const s_Environment =
    ::testing::AddGlobalTestEnvironment(new PersistentEngineEnvironment({&RegisterUITestModule}));

}  // namespace

std::vector<std::string>& Received() {
    static std::vector<std::string> received;
    return received;
}

Orvan::GameObject* MakeUI(const char* name, Orvan::GameObject* parent, std::vector<int> components, bool rect) {
    auto* gameObject = CoreTest::CreateObject<Orvan::GameObject>();
    gameObject->SetName(name);
    gameObject->OnAfterLoad(kAfterLoadCreatedFromCode);
    gameObject->Activate();
    gameObject->AddComponentInternal(
        rect ? CoreTest::CreateObject<Transform>(kClassRectTransform) : CoreTest::CreateObject<Transform>());
    if (parent) gameObject->GetTransform().SetParent(&parent->GetTransform(), 0);
    for (int classID : components)
        gameObject->AddComponentInternal(CoreTest::CreateObject<Orvan::Component>(classID));
    return gameObject;
}

UI::RectTransform& Rect(Orvan::GameObject* gameObject) {
    return static_cast<UI::RectTransform&>(gameObject->GetTransform());
}

void DestroyUI(Orvan::GameObject* root) { DestroyObjectWithChecks(root, true); }

}  // namespace uitest
