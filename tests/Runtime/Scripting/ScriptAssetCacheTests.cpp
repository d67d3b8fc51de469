#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "Runtime/Core/Misc/Hash.h"
#include "Runtime/Core/Objects/ClassIDs.h"
#include "Runtime/Core/Objects/MessageHandler.h"
#include "Runtime/Scripting/ScriptAssetCache.h"
#include "Runtime/Scripting/ScriptingFacade.h"
#include "ScriptAPI/GameObject.h"
#include "tests/Runtime/Scripting/ScriptingTestSupport.h"

namespace {

using namespace scriptingtest;

// Builds the cache of a class and releases it with the test.
class Cache {
public:
    explicit Cache(const sr::Class* klass, Object* scriptObject = nullptr)
        : m_Cache(CreateScriptAssetCache(klass, scriptObject)) {}
    ~Cache() { m_Cache->Release(); }
    ScriptAssetCache* operator->() const { return m_Cache; }
    ScriptAssetCache* get() const { return m_Cache; }

private:
    ScriptAssetCache* m_Cache;
};

int MessageEntry(const char* name) {
    return kScriptMethodCount + GetMessageHandlerRegistry()->FindMessageIndex(name);
}

class MethodCache : public ::testing::Test {
protected:
    ScopedScriptManager manager;
};

TEST_F(MethodCache, AWellFormedScriptHas21NamedEntriesThenOnePerMessage) {
    Cache cache(WellFormedScript::StaticClass());
    EXPECT_EQ(cache->GetScriptType(), kScriptTypeScriptBehaviour);
    EXPECT_EQ(cache->GetMethodCount(), kScriptMethodCount + GetMessageHandlerRegistry()->GetMessageCount());
    EXPECT_EQ(cache->GetKey(), "BridgeTest:BridgeTest:WellFormedScript");
    EXPECT_EQ(cache->GetKeyHash(), MurmurHash2A(cache->GetKey().data(), cache->GetKey().size(), 0xD00DD00D));

    struct Row {
        int index;
        const char* name;  // null: the entry is empty
    };
    const Row rows[] = {
        {kScriptMethodUpdate, "Update"},
        {kScriptMethodAwake, "Awake"},
        {kScriptMethodStart, nullptr},  // a coroutine: only entry 10
        {kScriptMethodCoroutineStart, "Start"},
        {kScriptMethodLateUpdate, nullptr},
        {MessageEntry("OnTriggerEnter"), "OnTriggerEnter"},          // a Collider for a Collider message
        {MessageEntry("OnApplicationPause"), "OnApplicationPause"},  // bool for the boolean kind
        {MessageEntry("OnBecameVisible"), "OnBecameVisible"},
        {MessageEntry("OnParticleCollision"), "OnParticleCollision"},  // System.Object for anything
        {MessageEntry("OnTransformChanged"), nullptr},                 // never sent to scripts
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.index);
        ScriptingMethodPtr method = cache->GetMethod(row.index);
        if (!row.name) {
            EXPECT_EQ(method, nullptr);
        } else {
            ASSERT_NE(method, nullptr);
            EXPECT_STREQ(ScriptingMethodGetName(method), row.name);
        }
    }
    EXPECT_EQ(cache->GetMethod(-1), nullptr);
    EXPECT_EQ(cache->GetMethod(cache->GetMethodCount()), nullptr);
    EXPECT_NE(cache->GetMethodMap().count("Ping"), 0u);
}

TEST_F(MethodCache, BrokenSignaturesAreReportedOnceAndLeaveTheirEntriesEmpty) {
    Object* scriptObject = Object::CreateByClassID(kClassScriptBehaviour);
    LogRecorder log;
    Cache cache(BadSignatureScript::StaticClass(), scriptObject);
    const char* expected[] = {
        "Script error (BadSignatureScript): Update() can not take parameters.",
        "Script error (BadSignatureScript): Awake() can not be a coroutine.",
        "Script error (BadSignatureScript): OnRenderImage.\nThe function must have exactly 2 parameters.\nThe "
        "function will be ignored.",
        // Messages in the registry's order: the byte order of their names.
        "Script error: OnBecameVisible\nThe message may not have any parameters.\nThe message will be ignored.",
        "Script error: OnCollisionEnter\nThis message parameter has to be of type: Collision\nThe message will be "
        "ignored.",
        "Script error: OnTriggerExit\nThe message must have 0 or 1 parameters.\nThe message will be ignored.",
    };
    std::vector<std::string> messages;
    for (const LogEntry& entry : log.entries) {
        EXPECT_EQ(entry.mode, 2052);
        EXPECT_EQ(entry.file, "Runtime/Scripting/ScriptAssetCache");
        EXPECT_EQ(entry.instanceID, scriptObject->GetInstanceID());
        // No script is running: the full text is the message and a line feed.
        messages.push_back(entry.full.substr(0, entry.full.size() - 1));
    }
    ASSERT_EQ(messages.size(), std::size(expected));
    for (size_t i = 0; i < messages.size(); ++i) EXPECT_EQ(messages[i], expected[i]);

    for (int index : {int(kScriptMethodUpdate), int(kScriptMethodAwake), int(kScriptMethodRenderImage),
                      MessageEntry("OnCollisionEnter"), MessageEntry("OnTriggerExit"), MessageEntry("OnBecameVisible")})
        EXPECT_EQ(cache->GetMethod(index), nullptr) << index;
    // A coroutine Main is silently kept out of entry 5 and kept in entry 11.
    EXPECT_EQ(cache->GetMethod(kScriptMethodMain), nullptr);
    EXPECT_NE(cache->GetMethod(kScriptMethodCoroutineMain), nullptr);
    EXPECT_NE(cache->GetMethod(kScriptMethodOnEnable), nullptr);
    DestroySingleObject(scriptObject);
}

TEST_F(MethodCache, UnusableClassesGetTheirCodeAndNoEntries) {
    struct Row {
        const sr::Class* klass;
        int type;
        const char* message;
    };
    const Row rows[] = {
        {AbstractScript::StaticClass(), kScriptTypeAbstract,
         "The class named 'AbstractScript' is abstract. The script class can't be abstract!"},
        {GenericScriptClass(), kScriptTypeGeneric,
         "The class named 'GenericScript`1' is generic. Generic ScriptBehaviours are not supported!"},
        {UnrelatedClass::StaticClass(), kScriptTypeClassNotDerived,
         "The class named 'UnrelatedClass' is not derived from ScriptBehaviour or ScriptableObject!"},
        {nullptr, kScriptTypeMissing, "The referenced script on this Behaviour is missing!"},
    };
    for (const Row& row : rows) {
        Cache cache(row.klass);
        SCOPED_TRACE(row.type);
        EXPECT_EQ(cache->GetScriptType(), row.type);
        EXPECT_FALSE(IsValidScriptType(cache->GetScriptType()));
        EXPECT_EQ(cache->GetMethodCount(), 0);
        EXPECT_TRUE(cache->GetMethodMap().empty());
        EXPECT_EQ(std::string(GetScriptTypeErrorMessage(row.type, ScriptingClassGetName(row.klass)).c_str()),
                  row.message);
    }
    Cache missing(nullptr);
    EXPECT_EQ(missing->GetKey(), "ClassNotFound");
    Cache asset(DataAsset::StaticClass());
    EXPECT_EQ(asset->GetScriptType(), kScriptTypeScriptableObject);
    EXPECT_NE(asset->GetMethod(kScriptMethodOnEnable), nullptr);
    EXPECT_EQ(std::string(GetScriptTypeErrorMessage(kScriptTypeNotInitialized, "").c_str()),
              "The class named 'Unknown' is not yet initialized!");
    EXPECT_TRUE(GetScriptTypeErrorMessage(kScriptTypeValid, "X").empty());
}

TEST_F(MethodCache, OneCacheIsSharedPerClassAndLeavesTheRegistryWithItsLastHolder) {
    const size_t before = manager->GetScriptAssetCacheCount();
    ScriptAssetCache* first = CreateScriptAssetCache(WellFormedScript::StaticClass(), nullptr);
    ScriptAssetCache* second = CreateScriptAssetCache(WellFormedScript::StaticClass(), nullptr);
    EXPECT_EQ(first, second);
    EXPECT_EQ(first->GetRefCount(), 3);  // two holders and the registry
    EXPECT_EQ(manager->GetScriptAssetCacheCount(), before + 1);
    first->Release();
    EXPECT_EQ(manager->FindScriptAssetCache(second->GetKey()), second);
    second->Release();
    EXPECT_EQ(manager->FindScriptAssetCache("BridgeTest:BridgeTest:WellFormedScript"), nullptr);
    EXPECT_EQ(manager->GetScriptAssetCacheCount(), before);
}

uint32_t OneHashForAll(const std::string&) { return 7; }

TEST_F(MethodCache, TwoClassesWithTheSameKeyHashKeepTheirOwnCaches) {
    SetScriptClassKeyHashForTests(&OneHashForAll);
    Cache a(WellFormedScript::StaticClass());
    Cache b(DataAsset::StaticClass());
    SetScriptClassKeyHashForTests(nullptr);
    EXPECT_EQ(a->GetKeyHash(), b->GetKeyHash());
    EXPECT_NE(a.get(), b.get());
    EXPECT_EQ(a->GetClass(), WellFormedScript::StaticClass());
    EXPECT_EQ(b->GetClass(), DataAsset::StaticClass());
}

TEST_F(MethodCache, TheMainAndLoadingThreadsShareOneCache) {
    std::vector<ScriptAssetCache*> got(8, nullptr);
    {
        LogRecorder log;
        std::vector<std::thread> threads;
        for (size_t i = 0; i < got.size(); ++i)
            threads.emplace_back([&, i] {
                sr::ScriptScope scope;
                got[i] = CreateScriptAssetCache(BadSignatureScript::StaticClass(), nullptr);
            });
        for (std::thread& t : threads) t.join();
        // Built once: its six messages once.
        EXPECT_EQ(log.With("Script error").size(), 6u);
    }
    for (ScriptAssetCache* cache : got) EXPECT_EQ(cache, got[0]);
    EXPECT_EQ(got[0]->GetRefCount(), int(got.size()) + 1);
    for (ScriptAssetCache* cache : got) cache->Release();
    EXPECT_EQ(manager->FindScriptAssetCache(MakeScriptClassKey(BadSignatureScript::StaticClass())), nullptr);
}

TEST_F(MethodCache, CheckMethodParametersAcceptsTheExpectedClassesOrTheirBases) {
    const sr::Class* transform = OrvanEngine::Transform::StaticClass();
    const ScriptingClassPtr expected[] = {transform, transform};
    // OnTriggerEnter takes a Collider; Transform is no Collider.
    ScriptingMethodPtr collider =
        ScriptingClassFindMethodByName(WellFormedScript::StaticClass(), "OnTriggerEnter", 1);
    ScriptingMethodPtr object =
        ScriptingClassFindMethodByName(WellFormedScript::StaticClass(), "OnParticleCollision", 1);
    const ScriptingClassPtr one[] = {transform};
    LogRecorder log;
    EXPECT_TRUE(CheckMethodParameters(object, WellFormedScript::StaticClass(), one, 1, nullptr));
    EXPECT_FALSE(CheckMethodParameters(collider, WellFormedScript::StaticClass(), one, 1, nullptr));
    EXPECT_FALSE(CheckMethodParameters(collider, WellFormedScript::StaticClass(), expected, 2, nullptr));
    ASSERT_EQ(log.entries.size(), 2u);
    EXPECT_EQ(log.entries[0].full,
              "Script error(WellFormedScript): OnTriggerEnter.\nThe function parameters have to be of type: "
              "Transform.\nThe function will be ignored.\n");
    const ScriptingClassPtr component[] = {OrvanEngine::Collider::StaticClass()};
    EXPECT_TRUE(CheckMethodParameters(collider, WellFormedScript::StaticClass(), component, 1, nullptr));
}

}  // namespace
