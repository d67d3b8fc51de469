// The start-up driver's order, observed through the hooks and pairs this unit
// registers from static initialisers, as engine units do. The core test
// environment runs the driver before the tests.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "Runtime/Core/Objects/EngineHooks.h"
#include "Runtime/Core/Objects/EngineStartup.h"
#include "Runtime/Core/Objects/Object.h"
#include "Runtime/Core/Objects/StartupCallbacks.h"
#include "tests/support/URLOutcome.h"

namespace {

// Plain storage only: filled before main and read by the tests.
struct Event {
    const char* step;
    int classCount;
};
Event s_Events[64];
int s_EventCount = 0;

void Record(const char* step) {
    if (s_EventCount < 64) s_Events[s_EventCount++] = {step, Object::GetClassCount()};
}

std::vector<std::string> Steps() {
    std::vector<std::string> steps;
    for (int i = 0; i < s_EventCount; ++i) steps.push_back(s_Events[i].step);
    return steps;
}

const Event* Find(const char* step) {
    for (int i = 0; i < s_EventCount; ++i)
        if (std::string(s_Events[i].step) == step) return &s_Events[i];
    return nullptr;
}

void OnGraphicsInitialized() { Record("list 5"); }

void EarlyStartUp() { Record("pair 0 start"); }
void EarlyCleanUp() { Record("pair 0 clean"); }
void LateStartUp() {
    Record("pair 1 start");
    GetGlobalCallbacks()[kGlobalCallbackGraphicsInitialized].Register(&OnGraphicsInitialized);
}
void LateCleanUp() {
    Record("pair 1 clean");
    GetGlobalCallbacks()[kGlobalCallbackGraphicsInitialized].Unregister(&OnGraphicsInitialized);
}

RegisterRuntimeInitializeAndCleanup s_LatePair(&LateStartUp, &LateCleanUp, 1);
RegisterRuntimeInitializeAndCleanup s_EarlyPair(&EarlyStartUp, &EarlyCleanUp, 0);

#define RECORDING_HOOK(point)                         \
    void Hook_##point() { Record(#point); }           \
    EngineHookRegistration s_Hook_##point(point, &Hook_##point)

RECORDING_HOOK(kEngineHookInternalCalls);
RECORDING_HOOK(kEngineHookRecordObjectLookupThread);
RECORDING_HOOK(kEngineHookCreateMessageHandlerRegistry);
RECORDING_HOOK(kEngineHookFillManagerClassIDs);
RECORDING_HOOK(kEngineHookBeforeInitializeClassCallbacks);
RECORDING_HOOK(kEngineHookResolveMessageHandlers);
RECORDING_HOOK(kEngineHookCreateJobScheduler);
RECORDING_HOOK(kEngineHookFinishGraphicsSetup);
RECORDING_HOOK(kEngineHookDestroyRemainingObjects);
RECORDING_HOOK(kEngineHookDestroyMessageIdentifierList);
RECORDING_HOOK(kEngineHookDestroyJobScheduler);

// Two steps of one point run by their order keys, whatever the registration order.
void SecondSetupStep() { Record("setup b"); }
void FirstSetupStep() { Record("setup a"); }
EngineHookRegistration s_SecondStep(kEngineHookFinishGraphicsSetup, &SecondSetupStep, 20);
EngineHookRegistration s_FirstStep(kEngineHookFinishGraphicsSetup, &FirstSetupStep, 10);

const std::vector<std::string> kStartUpSteps = {
    "pair 0 start",
    "pair 1 start",
    "kEngineHookInternalCalls",
    "kEngineHookRecordObjectLookupThread",
    "kEngineHookCreateMessageHandlerRegistry",
    "kEngineHookFillManagerClassIDs",
    "kEngineHookBeforeInitializeClassCallbacks",
    "kEngineHookResolveMessageHandlers",
    "kEngineHookCreateJobScheduler",
    "kEngineHookFinishGraphicsSetup",
    "setup a",
    "setup b",
    "list 5",
};

TEST(EngineStartup, RunsTheStepsInOrder) {
    EXPECT_EQ(Steps(), kStartUpSteps);

    // No class is registered before the engine starts; the registry's
    // matrix exists from the message-handler step on.
    ASSERT_NE(Find("kEngineHookInternalCalls"), nullptr);
    EXPECT_EQ(Find("kEngineHookInternalCalls")->classCount, 0);
    EXPECT_EQ(Find("kEngineHookRecordObjectLookupThread")->classCount, 0);
    EXPECT_EQ(Find("kEngineHookCreateMessageHandlerRegistry")->classCount, kClassIDCount);
}

TEST(EngineStartup, SecondCallsDoNothing) {
    const int before = s_EventCount;
    EXPECT_TRUE(InitializeEngineRuntime());
    EXPECT_TRUE(InitializeEngine());
    EXPECT_TRUE(InitializeEngineGraphics());
    EXPECT_EQ(s_EventCount, before);
}

// Runs in a child process: the steps of shut-down and exit, then the exit code.
[[noreturn]] void ShutDownAndExit() {
    const int first = s_EventCount;
    ShutdownEngine();
    const bool callbacksFreed = GetClassCallbacks(kClassGameObject) == nullptr;
    const bool registryKept = Object::GetClassInfo(kClassGameObject) != nullptr;
    host::SetURLEventPoster([](std::function<void()>) {});
    host::StartURLLoading();
    EngineExitHandler();
    EngineExitHandler();  // once only
    const bool registryFreed = Object::GetClassInfo(kClassGameObject) == nullptr;
    // URL loading has ended with it: a request fails at once.
    testurl::URLOutcome outcome;
    host::URLRequest request;
    request.url = "file:///dev/null";
    host::URLConnection connection(std::move(request), &outcome);
    connection.WaitForEvents();
    connection.DeliverEvents();
    const bool loadingStopped = outcome.end == "Could not start the request";
    std::vector<std::string> steps;
    for (int i = first; i < s_EventCount; ++i) steps.push_back(s_Events[i].step);
    const std::vector<std::string> expected = {"kEngineHookDestroyRemainingObjects",
                                               "kEngineHookDestroyMessageIdentifierList",
                                               "kEngineHookDestroyJobScheduler", "pair 1 clean", "pair 0 clean"};
    std::_Exit(steps == expected && callbacksFreed && registryKept && registryFreed && loadingStopped ? 0 : 1);
}

// Shut-down and exit run in a child process, so the rest of this binary keeps
// its engine.
TEST(EngineStartupDeathTest, ShutdownThenExitHandlerCleanUpInReverse) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(ShutDownAndExit(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
