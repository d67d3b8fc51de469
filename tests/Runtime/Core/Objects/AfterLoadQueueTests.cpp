#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/Core/Objects/AfterLoadQueue.h"
#include "Runtime/Core/Objects/ScriptBehaviour.h"
#include "Runtime/Core/Support/FakeScriptingHooks.h"
#include "Runtime/Core/Support/ObjectTestHelpers.h"
#include "Runtime/Core/Support/TestObjects.h"

namespace {

using CoreTest::MeshFilter;

TEST(AfterLoadQueue, BucketsByClass) {
    const struct {
        int classID;
        int bucket;
    } cases[] = {
        {kClassTimeManager, 0}, {kClassTagManager, 0},     {kClassSceneSettings, 0}, {kClassMesh, 1},
        {kClassEditorExtension, 1}, {kClassRigidbody2D, 2}, {kClassRigidbody, 2},    {kClassCanvas, 3},
        {kClassGameObject, 4},  {kClassTransform, 4},      {kClassCamera, 4},        {kClassAnimator, 5},
        {kClassTerrainData, 6}, {kClassScriptBehaviour, 7},
    };
    for (const auto& c : cases) EXPECT_EQ(AfterLoadQueue::GetBucketForClass(c.classID), c.bucket) << c.classID;
}

TEST(AfterLoadQueue, ScriptsRunLastByOrderThenByDescendingID) {
    CoreTest::FakeScriptingHooks hooks;
    std::vector<ScriptBehaviour*> scripts;
    for (int order : {3, -1, 3, 0}) {
        auto* s = CoreTest::CreateObject<ScriptBehaviour>();
        hooks.scripts[s].executionOrder = order;
        scripts.push_back(s);
    }
    auto* component = CoreTest::CreateObject<MeshFilter>();
    component->tag = "component";
    AfterLoadQueue queue;
    for (ScriptBehaviour* s : scripts) queue.Add(s);
    queue.Add(component);

    std::vector<Object*> woken;
    hooks.onAdded = [&](ScriptBehaviour& b) { woken.push_back(&b); };
    // A behaviour joins its lists from OnAfterLoad only when its game object
    // is active: give each a live one.
    std::vector<Orvan::GameObject*> hosts;
    for (ScriptBehaviour* s : scripts) {
        hosts.push_back(CoreTest::NewGameObject("host"));
        hosts.back()->LinkComponent(s);
    }
    CoreTest::ClearEventLog();
    queue.Run(kAfterLoadCreatedFromCode);
    EXPECT_EQ(CoreTest::EventLog(), std::vector<std::string>{"component.AfterLoad4"});
    // Orders -1, 0, then the two of order 3 by descending ID: the older first.
    EXPECT_EQ(woken, (std::vector<Object*>{scripts[1], scripts[3], scripts[0], scripts[2]}));
    for (Orvan::GameObject* host : hosts) CoreTest::DestroyHierarchy(host);
    DestroySingleObject(component);
}

TEST(AfterLoadQueue, OneBucketRunsByAscendingIDAndEmpties) {
    std::vector<MeshFilter*> parts;
    for (const char* tag : {"a", "b", "c"}) {
        parts.push_back(CoreTest::CreateObject<MeshFilter>());
        parts.back()->tag = tag;
    }
    AfterLoadQueue queue(kMemTempAlloc);
    queue.Add(parts[2]);
    queue.Add(parts[0]);
    queue.Add(parts[1]);
    EXPECT_EQ(queue.GetSize(), 3u);
    // An object deleted before its turn is skipped.
    DestroySingleObject(parts[1]);
    CoreTest::ClearEventLog();
    queue.RunBucket(AfterLoadQueue::kBucketComponents, 3);
    // Runtime IDs go down: c is the youngest, so the lowest.
    EXPECT_EQ(CoreTest::EventLog(), (std::vector<std::string>{"c.AfterLoad3", "a.AfterLoad3"}));
    EXPECT_EQ(queue.GetSize(), 0u);
    DestroySingleObject(parts[0]);
    DestroySingleObject(parts[2]);
}

}  // namespace
