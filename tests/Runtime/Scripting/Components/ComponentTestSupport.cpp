#include "tests/Runtime/Scripting/Components/ComponentTestSupport.h"

#include <gtest/gtest.h>

#include "Runtime/Core/Objects/ClassImplementation.h"
#include "Runtime/Core/Objects/ComponentRequirements.h"
#include "Runtime/Core/Objects/DelayedCallManager.h"
#include "Runtime/Core/Objects/DestroyRules.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Scripting/ScriptingRuntimeStartup.h"

// The player's time manager is not in this binary: its script time source
// stays uninstalled (tests install their own).
void InstallTimeManagerScriptTimeSource() {}

namespace componenttest {

std::vector<std::string>& Events() {
    static std::vector<std::string> events;
    return events;
}

std::string Joined() {
    std::string text;
    for (const std::string& event : Events()) text += (text.empty() ? "" : ",") + event;
    return text;
}

sr::Image* RegisterImage_ComponentTest() {
    sr::Image* image = sr::CreateImage("ComponentTest");
    image->Add<LifeCycleScript>();
    image->Add<ThrowingAwakeScript>();
    image->Add<UpdateOnlyScript>();
    image->Add<OrderedScript>();
    image->Add<GUIScript>();
    image->Add<ReceiverScript>();
    image->Add<CoroutineScript>();
    image->Add<DataObject>();
    image->Add<CountingEnumerator>();
    return image;
}

namespace {
struct ImageRegistration {
    ImageRegistration() { AddScriptImageRegistration(&RegisterImage_ComponentTest); }
};
const ImageRegistration s_Registration;
}  // namespace

void ComponentFixture::SetUp() {
    Events().clear();
    savedClock = GetManagerByIndex(kManagerTime);
    clock = static_cast<TimeManager*>(Object::CreateByClassID(kClassTimeManager));
    SetManagerByIndex(kManagerTime, clock);
    savedCalls = GetManagerByIndex(kManagerDelayedCall);
    calls = static_cast<DelayedCallManager*>(Object::CreateByClassID(kClassDelayedCallManager));
    SetManagerByIndex(kManagerDelayedCall, calls);
    gameObject = NewGameObject("Host");
}

void ComponentFixture::TearDown() {
    // By instance ID: a test may have destroyed some of them (or a parent).
    for (int id : made)
        if (Object* object = Object::FindLoadedObject(id)) DestroyObjectWithChecks(object, true);
    made.clear();
    calls->ClearAll();
    SetManagerByIndex(kManagerDelayedCall, savedCalls);
    DestroySingleObject(calls);
    SetManagerByIndex(kManagerTime, savedClock);
    DestroySingleObject(clock);
    sr::GCCollect();
}

Orvan::GameObject* ComponentFixture::NewGameObject(const char* name, bool active) {
    Orvan::GameObject* object = CreateGameObjectWithComponentsAndHideFlags(name, active, 0, {"Transform"});
    if (object) made.push_back(object->GetInstanceID());
    return object;
}

ScriptBehaviour* ComponentFixture::Add(const sr::Class* klass, Orvan::GameObject* on) {
    EngineString error;
    auto* component = AddComponent(on ? *on : *gameObject, kClassScriptBehaviour, const_cast<sr::Class*>(klass), &error);
    return static_cast<ScriptBehaviour*>(component);
}

void ComponentFixture::RunFrame(float deltaTime) {
    ++clock->frame;
    clock->now += deltaTime;
    calls->Update(kDelayedCallFrameStart);
    GetFixedBehaviourManager().Update();
    calls->Update(kDelayedCallFixedStep);
    GetBehaviourManager().Update();
    calls->Update(kDelayedCallFrame);
    calls->Update(kDelayedCallFrameStart);  // the starts that pass queued, as the player does
    GetLateBehaviourManager().Update();
    calls->Update(kDelayedCallFrame);
    calls->Update(kDelayedCallEndOfFrame);
}

}  // namespace componenttest

namespace componenttest {
ORVAN_IMPLEMENT_OBJECT_CLASS(TimeManager, nullptr, nullptr, nullptr)
}
