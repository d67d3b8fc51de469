#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "Runtime/Core/Objects/ClassIDs.h"
#include "Runtime/Core/Objects/Object.h"
#include "Runtime/Scripting/ScriptingFacade.h"
#include "Runtime/Scripting/ScriptingObjectLink.h"
#include "Runtime/Scripting/ScriptingThreadTable.h"
#include "ScriptAPI/Component.h"
#include "ScriptAPI/GameObject.h"
#include "tests/Runtime/Scripting/ScriptingTestSupport.h"

namespace {

using scriptingtest::ScopedScriptManager;

Object* NewObject(int classID) {
    Object* object = Object::CreateByClassID(classID);
    if (object) object->Reset();
    return object;
}

class ObjectLink : public ::testing::Test {
protected:
    ScopedScriptManager manager;
};

TEST_F(ObjectLink, WrappersComeFromTheClassOfTheIDOrItsNearestBaseButNeverForScriptComponents) {
    struct Row {
        int classID;
        const sr::Class* expected;
    };
    const Row rows[] = {
        {kClassTransform, OrvanEngine::Transform::StaticClass()},
        {kClassGameObject, OrvanEngine::GameObject::StaticClass()},
        // An engine component without a script class of its own.
        {kClassPipeline, OrvanEngine::Component::StaticClass()},
        {kClassScriptBehaviour, nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.classID);
        Object* object = NewObject(row.classID);
        ASSERT_NE(object, nullptr);
        ScriptingObjectPtr wrapper = GetOrCreateScriptingWrapper(object);
        if (!row.expected) {
            EXPECT_EQ(wrapper, nullptr);
            EXPECT_NE(manager->GetScriptingClassForClassID(row.classID), nullptr);  // it has a class all the same
        } else {
            ASSERT_NE(wrapper, nullptr);
            EXPECT_EQ(ScriptingObjectGetClass(wrapper), row.expected);
            EXPECT_EQ(ScriptingObjectGetInstanceID(wrapper), object->GetInstanceID());
            EXPECT_EQ(ScriptingObjectGetCachedPtr(wrapper), object);
            EXPECT_EQ(GetOrCreateScriptingWrapper(object), wrapper);
        }
        DestroySingleObject(object);
    }
    EXPECT_EQ(GetOrCreateScriptingWrapper(nullptr), nullptr);
}

TEST_F(ObjectLink, LinkingTwiceKeepsTheFirstWrapperAndLeavesTheSecondUnlinked) {
    Object* object = NewObject(kClassTransform);
    ScriptingObjectPtr first = InstantiateScriptingWrapperForClassID(kClassTransform);
    ScriptingObjectPtr second = InstantiateScriptingWrapperForClassID(kClassTransform);
    sr::Ref<System::Object> keepSecond(second);
    EXPECT_EQ(LinkScriptingWrapperToObject(first, object), first);
    EXPECT_EQ(LinkScriptingWrapperToObject(second, object), first);
    EXPECT_EQ(ScriptingObjectGetInstanceID(second), 0);
    EXPECT_EQ(ScriptingObjectGetCachedPtr(second), nullptr);
    EXPECT_EQ(object->GetCachedScriptWrapper(), first);
    DestroySingleObject(object);
}

TEST_F(ObjectLink, RacingThreadsEndWithOneWrapper) {
    Object* object = NewObject(kClassGameObject);
    std::vector<ScriptingObjectPtr> seen(4, nullptr);
    std::vector<std::thread> threads;
    for (int i = 0; i < 4; ++i)
        threads.emplace_back([&, i] {
            sr::ScriptScope scope;
            seen[size_t(i)] = GetOrCreateScriptingWrapper(object);
        });
    for (std::thread& t : threads) t.join();
    for (ScriptingObjectPtr w : seen) EXPECT_EQ(w, object->GetCachedScriptWrapper());
    DestroySingleObject(object);
}

// A level's objects are made on the loading thread: a new wrapper has no
// counted reference until it is linked, and the main thread's safe point
// must not free it meanwhile.
TEST_F(ObjectLink, ALoadingThreadsNewWrapperOutlivesTheMainThreadsSafePointUntilItIsLinked) {
    Object* object = NewObject(kClassGameObject);
    std::atomic<int> step{0};
    ScriptingObjectPtr made = nullptr;
    std::thread loader([&] {
        const LoadingThreadScriptScope scope;
        made = InstantiateScriptingWrapperForClassID(kClassGameObject);
        step = 1;
        while (step != 2) std::this_thread::yield();
        LinkScriptingWrapperToObject(made, object);
    });
    while (step != 1) std::this_thread::yield();
    EXPECT_EQ(sr::RunDeferredDestruction(), 0u);
    step = 2;
    loader.join();
    sr::RunDeferredDestruction();
    EXPECT_EQ(object->GetCachedScriptWrapper(), made);
    EXPECT_EQ(ScriptingObjectGetCachedPtr(made), object);
    DestroySingleObject(object);
}

TEST_F(ObjectLink, ADestroyedObjectLeavesItsWrapperWithItsIDButNoObject) {
    Object* object = NewObject(kClassTransform);
    const int id = object->GetInstanceID();
    sr::Ref<System::Object> wrapper(GetOrCreateScriptingWrapper(object));
    ASSERT_TRUE(wrapper.get());
    EXPECT_EQ(ScriptingObjectToNative(wrapper.get(), kClassTransform), object);
    EXPECT_TRUE(IsScriptingWrapperAlive(wrapper.get()));
    // A live wrapper asked for as another class resolves to nothing.
    EXPECT_EQ(ScriptingObjectToNative(wrapper.get(), kClassGameObject), nullptr);
    EXPECT_THROW(ScriptingObjectToNativeOrRaise(wrapper.get(), kClassBehaviour),
                 sr::Error<System::NullReferenceException>);

    DestroySingleObject(object);
    EXPECT_EQ(ScriptingObjectGetCachedPtr(wrapper.get()), nullptr);
    EXPECT_EQ(ScriptingObjectGetInstanceID(wrapper.get()), id);
    EXPECT_EQ(ScriptingObjectToNative(wrapper.get(), kClassTransform), nullptr);
    EXPECT_FALSE(IsScriptingWrapperAlive(wrapper.get()));
    // Script code sees it as null.
    sr::Ref<OrvanEngine::Transform> asScript(static_cast<OrvanEngine::Transform*>(wrapper.get()));
    EXPECT_TRUE(asScript == nullptr);
    try {
        ScriptingObjectToNativeOrRaise(wrapper.get(), kClassTransform);
        FAIL() << "no exception";
    } catch (const sr::Error<System::NullReferenceException>& e) {
        EXPECT_EQ(e.Exception()->MessageUtf8(), "");
    }
}

TEST_F(ObjectLink, AWrapperWithoutCachedPointerResolvesItsIDOnlyToAnObjectOfTheAskedClass) {
    Object* gameObject = NewObject(kClassGameObject);
    sr::Ref<System::Object> wrapper(ScriptingObjectNew(OrvanEngine::GameObject::StaticClass()));
    ScriptingObjectSetInstanceID(wrapper.get(), gameObject->GetInstanceID());
    EXPECT_EQ(ScriptingObjectToNative(wrapper.get(), kClassGameObject), gameObject);
    EXPECT_EQ(ScriptingObjectToNative(wrapper.get(), kClassTransform), nullptr);
    EXPECT_TRUE(IsScriptingWrapperAlive(wrapper.get()));

    // Null, unlinked and script-component wrappers are not alive.
    EXPECT_EQ(ScriptingObjectToNative(nullptr, kClassObject), nullptr);
    sr::Ref<System::Object> unlinked(ScriptingObjectNew(OrvanEngine::GameObject::StaticClass()));
    EXPECT_EQ(ScriptingObjectToNative(unlinked.get(), kClassObject), nullptr);
    EXPECT_FALSE(IsScriptingWrapperAlive(unlinked.get()));
    Object* behaviour = NewObject(kClassScriptBehaviour);
    ScriptingObjectSetInstanceID(unlinked.get(), behaviour->GetInstanceID());
    EXPECT_FALSE(IsScriptingWrapperAlive(unlinked.get()));
    EXPECT_THROW(ScriptingObjectToNativeOrRaise(nullptr, kClassObject), sr::Error<System::NullReferenceException>);
    DestroySingleObject(behaviour);
    DestroySingleObject(gameObject);
}

TEST(ScriptingStrings, ConvertToUtf8WithFourBytesOutsideTheBasicPlane) {
    struct Row {
        std::u16string text;
        std::string utf8;
    };
    const Row rows[] = {
        {u"", ""},
        {u"plain", "plain"},
        {u"\u00e9\u20ac", "\xc3\xa9\xe2\x82\xac"},
        {u"\U0001F600x\U0001F680", "\xf0\x9f\x98\x80x\xf0\x9f\x9a\x80"},
    };
    for (const Row& row : rows) {
        sr::Ref<System::String> s = System::String::New(row.text);
        EXPECT_EQ(std::string(ScriptingStringToUtf8(s.get()).c_str()), row.utf8);
    }
    EXPECT_TRUE(ScriptingStringToUtf8(nullptr).empty());
    sr::Ref<System::String> back(ScriptingStringNewLength("abcdef", 3));
    EXPECT_EQ(back->ToUtf8(), "abc");
}

TEST(ScriptingThreads, FourSlotsCountedAttachesAndAFifthThreadIsRefused) {
    std::atomic<int> phase{0};
    std::atomic<int> attached{0};
    std::vector<std::thread> holders;
    for (int i = 0; i < 4; ++i)
        holders.emplace_back([&] {
            ASSERT_NE(AttachScriptingThread(ScriptingGetDomain()), nullptr);
            ++attached;
            while (phase.load() == 0) std::this_thread::yield();
            EXPECT_TRUE(DetachScriptingThread());
            ++attached;
            while (phase.load() == 1) std::this_thread::yield();
        });
    while (attached.load() < 4) std::this_thread::yield();

    std::thread fifth([] {
        EXPECT_EQ(AttachScriptingThread(ScriptingGetDomain()), nullptr);
        EXPECT_FALSE(DetachScriptingThread());
    });
    fifth.join();

    phase = 1;  // every holder detaches fully
    while (attached.load() < 8) std::this_thread::yield();
    std::thread again([] {
        void* self = AttachScriptingThread(ScriptingGetDomain());
        ASSERT_NE(self, nullptr);
        EXPECT_EQ(AttachScriptingThread(ScriptingGetDomain()), self);
        EXPECT_EQ(GetScriptingThreadAttachCount(), 2);
        EXPECT_TRUE(DetachScriptingThread());
        EXPECT_TRUE(sr::IsThreadAttached());  // the second attach still holds
        EXPECT_TRUE(DetachScriptingThread());
        EXPECT_FALSE(sr::IsThreadAttached());
        EXPECT_FALSE(DetachScriptingThread());
    });
    again.join();
    phase = 2;
    for (std::thread& t : holders) t.join();
}

}  // namespace
