#include "tests/Runtime/Camera/CameraTestSupport.h"

#include "Runtime/Core/Objects/EngineHooks.h"
#include "Runtime/Core/Objects/EngineMessages.h"
#include "Runtime/Core/Objects/MessageHandler.h"

namespace cameratest {

namespace {

void WillRenderObject(Object* receiver, int, MessageData&) {
    auto* renderer = dynamic_cast<TestRenderer*>(receiver);
    if (renderer && renderer->onWillRenderObject) renderer->onWillRenderObject(*renderer);
}

void HandleChanged(BaseRenderer* renderer, int handle) {
    if (auto* test = dynamic_cast<TestRenderer*>(renderer)) test->handle = handle;
}

void RegisterTestHandlers() {
    RegisterMessageHandler(kClassMeshRenderer, kOnWillRenderObject, &WillRenderObject, 0);
}

EngineHookRegistration s_TestHandlers(kEngineHookBeforeInitializeClassCallbacks, &RegisterTestHandlers);

}  // namespace

TestRenderer* NewTestRenderer(const char* name, const Vector3f& position, int layer) {
    GetCullingScene().SetSceneHandleChangedFunction(&HandleChanged);
    Orvan::GameObject* go = CoreTest::NewGameObject(name);
    auto* renderer = NewObjectWithLabel<TestRenderer>(kMemBaseObject, __FILE__, __LINE__, kMemBaseObject,
                                                      kCreateObjectDefault);
    Object::AssignNewInstanceID(renderer);
    renderer->position = position;
    renderer->layer = layer;
    go->AddComponentInternal(renderer);
    return renderer;
}

void DestroyTestRenderer(TestRenderer* renderer) {
    Orvan::GameObject* go = renderer->GetGameObjectPtr();
    go->RemoveComponentAtIndex(go->GetComponentIndex(renderer));
    DestroySingleObject(renderer);
    CoreTest::DestroyHierarchy(go);
}

}  // namespace cameratest
