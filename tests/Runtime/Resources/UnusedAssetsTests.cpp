#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "Runtime/Core/Logging/LogCapture.h"
#include "Runtime/Core/Objects/ClassIDs.h"
#include "Runtime/Core/Objects/InstanceIDMap.h"
#include "Runtime/Core/Objects/Object.h"
#include "Runtime/Core/Objects/PersistentManager.h"
#include "Runtime/Core/Objects/ScriptBehaviour.h"
#include "Runtime/Core/Threads/Mutex.h"
#include "Runtime/Resources/GarbageCollectSharedAssets.h"
#include "Runtime/Resources/UnusedAssetsScripting.h"
#include "Runtime/Serialize/PathNamePersistentManager.h"

namespace {

bool Loaded(int id) { return Object::FindLoadedObject(id) != nullptr; }

// A managed heap whose statics hold the given engine objects; records the
// disable calls.
class FakeScripting final : public UnusedAssetsScripting {
public:
    bool BeginLiveness(int, MarkFunction mark, void* userData) override {
        m_Mark = mark;
        m_UserData = userData;
        return true;
    }
    void LivenessFromStatics() override {
        for (int id : statics) m_Mark(id, m_UserData);
    }
    void EndLiveness() override { m_Mark = nullptr; }
    bool CallDisableBeforeUnload(ScriptBehaviour& behaviour) override {
        if (onDisable) onDisable();
        calls.push_back("OnDisable " + std::to_string(behaviour.GetInstanceID()));
        calls.push_back("OnDisableINTERNAL " + std::to_string(behaviour.GetInstanceID()));
        return true;
    }
    std::vector<int> statics;
    std::vector<std::string> calls;
    std::function<void()> onDisable;

private:
    MarkFunction m_Mark = nullptr;
    void* m_UserData = nullptr;
};

struct ScriptingScope {
    explicit ScriptingScope(UnusedAssetsScripting& s) { SetUnusedAssetsScripting(&s); }
    ~ScriptingScope() { SetUnusedAssetsScripting(nullptr); }
};

}  // namespace

TEST(UnusedAssets, RuntimeTextureIsFreedUnlessFlaggedToStay) {
    Object* unused = Object::CreateByClassID(kClassTexture2D);
    Object* kept = Object::CreateByClassID(kClassTexture2D);
    kept->SetHideFlags(4);
    const int unusedID = unused->GetInstanceID(), keptID = kept->GetInstanceID();
    const int before = int(GetInstanceIDMap()->Size());

    LogCapture log;
    CollectUnusedAssets(true);
    EXPECT_FALSE(Loaded(unusedID));
    EXPECT_TRUE(Loaded(keptID));

    const int now = int(GetInstanceIDMap()->Size());
    const std::string output = log.Output();
    char expected[160];
    std::snprintf(expected, sizeof expected,
                  "\nUnloading %d unused Assets to reduce memory usage. Loaded Objects now: %d.\n", before - now, now);
    EXPECT_NE(output.find(expected), std::string::npos) << output;
    EXPECT_NE(output.find("Total: "), std::string::npos);
    EXPECT_NE(output.find(" ms (FindLiveObjects: "), std::string::npos);
    EXPECT_NE(output.find(" ms  DeleteObjects: "), std::string::npos);
    EXPECT_NE(output.find(" ms)\n\n"), std::string::npos);
    DestroySingleObject(kept);
}

TEST(UnusedAssets, ScriptableObjectLivesWhileAStaticHoldsIt) {
    FakeScripting scripting;
    ScriptingScope scope(scripting);
    Object* asset = Object::CreateByClassID(kClassScriptBehaviour);
    const int id = asset->GetInstanceID();
    scripting.statics = {id};

    LogCapture log;
    CollectUnusedAssets(true);
    EXPECT_TRUE(Loaded(id));
    EXPECT_TRUE(scripting.calls.empty());

    // Without following managed references nothing keeps it.
    scripting.statics.clear();
    CollectUnusedAssets(true);
    EXPECT_FALSE(Loaded(id));
    EXPECT_EQ(scripting.calls, (std::vector<std::string>{"OnDisable " + std::to_string(id),
                                                         "OnDisableINTERNAL " + std::to_string(id)}));
}

TEST(UnusedAssets, ReferencedAssetsStayAndManagedWalkIsOptional) {
    FakeScripting scripting;
    ScriptingScope scope(scripting);
    Object* held = Object::CreateByClassID(kClassTexture2D);
    const int heldID = held->GetInstanceID();
    scripting.statics = {heldID};
    LogCapture log;
    CollectUnusedAssets(false);  // the walk is not opened: nothing holds it
    EXPECT_FALSE(Loaded(heldID));
}

// A managed heap that, like the real walk, reports what it found only when
// its batch fills or the walk closes.
class BatchingScripting final : public UnusedAssetsScripting {
public:
    bool BeginLiveness(int, MarkFunction mark, void* userData) override {
        m_Mark = mark;
        m_UserData = userData;
        return true;
    }
    void LivenessFromStatics() override { m_Batch.insert(m_Batch.end(), statics.begin(), statics.end()); }
    void EndLiveness() override {
        for (int id : m_Batch) m_Mark(id, m_UserData);
        m_Batch.clear();
        m_Mark = nullptr;
    }
    int GetScriptInstanceID(ScriptBehaviour& behaviour) override { return behaviour.GetScriptInstanceID(); }
    std::vector<int> statics;

private:
    MarkFunction m_Mark = nullptr;
    void* m_UserData = nullptr;
    std::vector<int> m_Batch;
};

TEST(UnusedAssets, WhatAManagedObjectReportedAtTheWalksEndReferencesIsKept) {
    BatchingScripting scripting;
    ScriptingScope scope(scripting);
    auto* asset = static_cast<ScriptBehaviour*>(Object::CreateByClassID(kClassScriptBehaviour));
    Object* script = Object::CreateByClassID(kClassTexture2D);  // any asset stands in for its script
    const int assetID = asset->GetInstanceID(), scriptID = script->GetInstanceID();
    asset->SetScriptInstanceID(scriptID);
    scripting.statics = {assetID};

    LogCapture log;
    CollectUnusedAssets(true);
    EXPECT_TRUE(Loaded(assetID));
    EXPECT_TRUE(Loaded(scriptID)) << "freed while the object that references it stays";

    scripting.statics.clear();
    CollectUnusedAssets(true);
    EXPECT_FALSE(Loaded(assetID));
    EXPECT_FALSE(Loaded(scriptID));
}

TEST(UnusedAssets, DirectTableUpToTheLimitHashMapFrom64000) {
    for (int largest : {63998, 64000}) {
        Object* object = Object::CreateByClassID(kClassTexture2D, largest);
        ASSERT_NE(object, nullptr);
        GenericSlowGarbageCollector collector(false);
        LogCapture log;
        collector.Run();
        EXPECT_EQ(collector.UsedDirectTable(), largest < 64000) << largest;
        EXPECT_FALSE(Loaded(largest));
    }
}

namespace {

// While another thread holds a lock that comes before the object lock and
// then asks for the object lock, a collection of a persistent object must not
// hold the object lock as it waits for that first lock, or each waits for the
// other. True when the other thread got the object lock.
bool ObjectLockStaysFreeWhileTheCollectionWaitsFor(Mutex& first) {
    using namespace std::chrono_literals;
    FakeScripting scripting;
    ScriptingScope scope(scripting);
    Object* behaviour = Object::CreateByClassID(kClassScriptBehaviour);
    behaviour->SetIsPersistent(true);
    const int id = behaviour->GetInstanceID();
    std::promise<void> holding, destroying;
    std::future<void> destroyingSeen = destroying.get_future();
    scripting.onDisable = [&] { destroying.set_value(); };

    bool objectLockFree = false;
    std::thread other([&] {
        std::future<Object*> entering;  // waited for once the lock is given back
        first.Lock();
        holding.set_value();
        if (destroyingSeen.wait_for(10s) == std::future_status::ready) {
            std::this_thread::sleep_for(50ms);  // the collection goes on to its locks
            entering = std::async(std::launch::async, [id] { return Object::LookupWithoutLoading(id); });
            objectLockFree = entering.wait_for(5s) == std::future_status::ready;
        }
        first.Unlock();
    });
    holding.get_future().wait();
    CollectUnusedAssets(true);
    other.join();
    EXPECT_FALSE(Loaded(id));
    return objectLockFree;
}

}  // namespace

// A loading thread holds the persistent manager's lock while it enters the
// objects it read (the object lock). A collection that destroys a persistent
// object must take the two in the same order: while the loading thread holds
// the first, the collection may not hold the object lock.
TEST(UnusedAssets, ACollectionNeverHoldsTheObjectLockWhileItWaitsForThePersistentManager) {
    EXPECT_TRUE(ObjectLockStaysFreeWhileTheCollectionWaitsFor(GetPersistentManager().GetMutex()));
}

// The integration holds the manager's integration lock while it enters an
// integrated object; whether a file still holds an asset is asked under that
// lock too, so the collection asks it before it takes the object lock.
TEST(UnusedAssets, ACollectionAsksWhatTheFilesHoldBeforeItTakesTheObjectLock) {
    ASSERT_NE(GetPathNamePersistentManager(), nullptr);
    EXPECT_TRUE(ObjectLockStaysFreeWhileTheCollectionWaitsFor(GetPathNamePersistentManager()->GetIntegrationMutex()));
}
