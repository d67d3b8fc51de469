// The order in which loaded objects are woken, and the clock conversion of
// the loading code.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "Runtime/Core/Logging/LogCapture.h"
#include "Runtime/Core/Objects/PersistentManager.h"
#include "Runtime/Core/Objects/ScriptBehaviour.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Serialize/AwakeFromLoadQueue.h"
#include "Runtime/Serialize/TicksToNanoseconds.h"
#include "tests/Runtime/Serialize/SerializeTestSupport.h"

namespace {

using namespace SerializeTest;

// Transform and ScriptBehaviour wake by resolving their game object: here
// that lookup reaches the persistent manager, which records who asked.
class ResolutionRecorder final : public FilelessPersistentManager {
public:
    ResolutionRecorder() { SetPersistentManager(this); }
    ~ResolutionRecorder() override { SetPersistentManager(nullptr); }
    Object* LoadObject(int instanceID) override {
        auto it = names.find(instanceID);
        HookLog().push_back(it != names.end() ? it->second : "unknown");
        return nullptr;
    }
    std::map<int, std::string> names;
};

// The game-object slot of a component holds an ID nothing is loaded under.
template <class T>
T* NewComponent(ResolutionRecorder& recorder, int marker, const char* name) {
    auto* component = static_cast<T*>(Object::CreateByClassID(T::kClassID));
    component->SetGameObjectInstanceIDInternal(marker);
    recorder.names[marker] = std::string(name) + ".AfterLoad";
    return component;
}

TEST(AwakeFromLoadQueue, WakesManagersAssetsComponentsAnimatorsAndScriptsInThatOrder) {
    ClearHookLog();
    ResolutionRecorder recorder;
    Object* script = NewComponent<ScriptBehaviour>(recorder, 900002, "ScriptBehaviour");
    Object* transform = NewComponent<Transform>(recorder, 900004, "Transform");
    Object* material = NewMaterial("");
    Object* timeManager = Object::CreateByClassID(kClassTimeManager);
    Object* animator = Object::CreateByClassID(kClassAnimator);
    Object* destroyed = NewMaterial("destroyed");

    AwakeFromLoadQueue queue(kMemTempAlloc);
    for (Object* object : {script, transform, material, destroyed, timeManager, animator}) queue.Add(object);
    EXPECT_EQ(queue.GetSize(), 6u);
    DestroySingleObject(destroyed);

    LogCapture log;
    queue.AwakeFromLoad(3);
    EXPECT_EQ(HookLog(), (std::vector<std::string>{"TimeManager.AfterLoad3", "Material.AfterLoad3",
                                                   "Transform.AfterLoad", "Animator.AfterLoad3",
                                                   "ScriptBehaviour.AfterLoad"}));
    EXPECT_TRUE(log.Messages().empty());

    static_cast<Orvan::Component*>(script)->SetGameObjectInstanceIDInternal(0);
    static_cast<Orvan::Component*>(transform)->SetGameObjectInstanceIDInternal(0);
    for (Object* object : {script, transform, material, timeManager, animator}) DestroySingleObject(object);
}

TEST(AwakeFromLoadQueue, ABucketWakesByAscendingInstanceID) {
    ClearHookLog();
    std::vector<Material*> materials;
    for (const char* name : {"first", "second", "third"}) materials.push_back(NewMaterial(name));
    AwakeFromLoadQueue queue;
    // Runtime IDs go down: the last made has the lowest.
    for (Material* material : materials) queue.Add(material);
    queue.AwakeFromLoad(1);
    EXPECT_EQ(HookLog(), (std::vector<std::string>{"Material[third].AfterLoad1", "Material[second].AfterLoad1",
                                                   "Material[first].AfterLoad1"}));
    // In execution order, other buckets keep the order they were added in.
    ClearHookLog();
    for (Material* material : materials) queue.Add(material);
    queue.AwakeFromLoadInExecutionOrder(4);
    EXPECT_EQ(HookLog(), (std::vector<std::string>{"Material[first].AfterLoad4", "Material[second].AfterLoad4",
                                                   "Material[third].AfterLoad4"}));
    for (Material* material : materials) DestroySingleObject(material);
}

TEST(AwakeFromLoadQueue, ExecutionOrderOfAnythingButAScriptIsZero) {
    Material* material = NewMaterial("asset");
    EXPECT_EQ(GetScriptExecutionOrder(material->GetInstanceID()), 0);
    EXPECT_EQ(GetScriptExecutionOrder(0), 0);
    Object* script = Object::CreateByClassID(kClassScriptBehaviour);
    // Without a script runtime a behaviour has no script.
    EXPECT_EQ(GetScriptExecutionOrder(script->GetInstanceID()), 0);
    DestroySingleObject(script);
    DestroySingleObject(material);
}

TEST(TicksToNanoseconds, ScalesByTheTimebase) {
    EXPECT_EQ(TicksToNanoseconds(0), 0u);
    EXPECT_EQ(TicksToNanoseconds(3, 125, 3), 125u);
    EXPECT_EQ(TicksToNanoseconds(3, 125, 0), 0u);
    // No overflow of the product for long spans.
    EXPECT_EQ(TicksToNanoseconds(uint64_t(1) << 62, 8, 16), uint64_t(1) << 61);
    // The host's timebase counts nanoseconds.
    EXPECT_EQ(TicksToNanoseconds(12345), 12345u);
}

}  // namespace
