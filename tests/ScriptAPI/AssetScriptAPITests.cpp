#include <gtest/gtest.h>

#include "Platform/ScriptRuntime/Exception.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "Platform/ScriptRuntime/InternalCall.h"
#include "ScriptAPI/AssetBundle.h"
#include "ScriptAPI/Coroutine.h"
#include "ScriptAPI/Resources.h"

using namespace OrvanEngine;

namespace {

// What the fake loads saw, and what they answer: the asset only for the
// type OrvanEngine.Object.
System::Type* s_SeenType = nullptr;
int s_Loads = 0;
sr::Ref<Object> s_Asset;

Object* AnswerFor(System::Type* type) {
    s_SeenType = type;
    ++s_Loads;
    return type == sr::GetSystemType<Object>().get() ? s_Asset.get() : nullptr;
}
Object* FakeResourcesLoad(System::String*, System::Type* type) { return AnswerFor(type); }
Object* FakeBundleLoad(AssetBundle*, System::String*, System::Type* type) { return AnswerFor(type); }

int s_Releases = 0;
void FakeReleaseCoroutine(Coroutine* coroutine) {
    ++s_Releases;
    // The engine takes its record back and forgets it.
    *reinterpret_cast<void**>(reinterpret_cast<char*>(coroutine) + sr::kObjectHeaderSize) = nullptr;
}

class AssetScriptAPI : public ::testing::Test {
protected:
    void SetUp() override {
        sr::AddInternalCall("OrvanEngine.Resources::Load(System.String,System.Type)", &FakeResourcesLoad);
        sr::AddInternalCall("OrvanEngine.AssetBundle::Load(System.String,System.Type)", &FakeBundleLoad);
        sr::AddInternalCall("OrvanEngine.Coroutine::ReleaseCoroutine()", &FakeReleaseCoroutine);
        s_Asset = sr::New<Object>();
        s_SeenType = nullptr;
        s_Loads = 0;
        s_Releases = 0;
    }
    void TearDown() override {
        s_Asset = nullptr;
        sr::GCCollect();
    }
};

}  // namespace

TEST_F(AssetScriptAPI, OneArgumentLoadsAskForTheObjectType) {
    const sr::Ref<System::String> path = System::String::New(u"Levels/Intro");
    const sr::Ref<System::Type> objectType = sr::GetSystemType<Object>();

    EXPECT_EQ(Resources::Load(path).get(), Resources::Load(path, objectType).get());
    EXPECT_EQ(Resources::Load(path).get(), s_Asset.get());
    EXPECT_EQ(s_SeenType, objectType.get());

    sr::Ref<AssetBundle> bundle = sr::New<AssetBundle>();
    s_SeenType = nullptr;
    EXPECT_EQ(bundle->Load(path).get(), bundle->Load(path, objectType).get());
    EXPECT_EQ(bundle->Load(path).get(), s_Asset.get());
    EXPECT_EQ(s_SeenType, objectType.get());
    // Another type reaches the engine unchanged.
    EXPECT_EQ(Resources::Load(path, sr::GetSystemType<AssetBundle>()).get(), nullptr);
    EXPECT_EQ(s_SeenType, sr::GetSystemType<AssetBundle>().get());
}

TEST_F(AssetScriptAPI, ABundleRequestWithoutItsBundleRaisesBeforeAnyLoad) {
    sr::Ref<AssetBundleRequest> request = sr::New<AssetBundleRequest>();
    EXPECT_THROW(request->get_asset(), sr::Error<System::NullReferenceException>);
    EXPECT_EQ(s_Loads, 0);
}

TEST_F(AssetScriptAPI, ACollectedCoroutineHandleReleasesItsNativeCoroutineOnce) {
    static int record = 0;
    {
        sr::Ref<Coroutine> handle = sr::New<Coroutine>();
        *reinterpret_cast<void**>(reinterpret_cast<char*>(handle.get()) + sr::kObjectHeaderSize) = &record;
    }
    sr::GCCollect();
    sr::GCCollect();
    EXPECT_EQ(s_Releases, 1);

    // A handle the engine never gave a coroutine has nothing to release.
    { sr::Ref<Coroutine> empty = sr::New<Coroutine>(); }
    sr::GCCollect();
    EXPECT_EQ(s_Releases, 1);
}
