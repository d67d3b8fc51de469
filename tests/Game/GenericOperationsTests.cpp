// The generic operations: the restart's clean-up of the root objects, typed
// loads from the registered bundles and the cloud copy's typed writes.
#include <algorithm>
#include <string>
#include <vector>

#include "Game/Online/Cloud/CloudSaveSync.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/GameRestarter.h"
#include "Game/Online/Downloads/DistributionSettings.h"
#include "Game/Online/Downloads/LoadedBundleRegistry.h"
#include "Game/Framework/PersistentRoot.h"
#include "Runtime/AssetBundles/AssetBundle.h"
#include "Runtime/Core/Objects/ClassIDs.h"
#include "Runtime/Core/Objects/ComponentRequirements.h"
#include "Runtime/Core/Objects/DestroyRules.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Scripting/ScriptingObjectLink.h"
#include "ScriptAPI/Transform.h"
#include "tests/Game/FrameTestSupport.h"
#include "tests/Game/HandlerCheck.h"
#include "tests/Game/TestClasses.h"

namespace gametest {
namespace {

using OrvanEngine::GameObject;

std::vector<std::string>& ShutDown() {
    static std::vector<std::string> names;
    return names;
}

// Notes the shutdown message with its object's name.
class ShutdownRecorder : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(ShutdownRecorder, OrvanEngine::ScriptBehaviour);

    SR_METHOD(OnGameShutdown);
    void OnGameShutdown() { ShutDown().push_back(get_gameObject()->get_name()->ToUtf8()); }
    SR_METHOD(OnPing);
    void OnPing() {}
};

class RootCleanup : TestClassesOf<ShutdownRecorder>, public GameFrameTest {
protected:
    void SetUp() override {
        GameFrameTest::SetUp();
        ShutDown().clear();
    }
    sr::Ref<GameObject> Child(const char* name, const sr::Ref<GameObject>& parent) {
        sr::Ref<GameObject> child = Make(name);
        child->get_transform()->set_parent(parent->get_transform());
        return child;
    }
};

TEST_F(RootCleanup, TheFirstPersistentRootIsKeptAndTheOtherRootsAreShutDownAndDestroyed) {
    sr::Ref<GameObject> one = Make("one");
    Add<Game::PersistentRoot>(one);
    Add<ShutdownRecorder>(Child("oneChild", one));
    Add<ShutdownRecorder>(one);
    sr::Ref<GameObject> two = Make("two");
    Add<Game::PersistentRoot>(two);
    Add<ShutdownRecorder>(Child("twoChild", two));
    Add<ShutdownRecorder>(two);
    sr::Ref<GameObject> plain = Make("plain");
    Add<ShutdownRecorder>(Child("plainChild", plain));  // the message is broadcast to the children
    // The caller's own root carries one too, and is neither kept nor destroyed.
    sr::Ref<GameObject> caller = Make("caller");
    sr::Ref<ShutdownRecorder> self = Add<ShutdownRecorder>(caller);
    Add<Game::PersistentRoot>(caller);
    Game::EventBus::AddListener("Ping", self);
    // Of the two, the one the engine lists first is kept.
    sr::Ref<GameObject> first, second;
    for (const sr::Ref<GameObject>& go : *OrvanEngine::Object::FindObjectsOfType<GameObject>())
        if (go == one || go == two) {
            (first.get() ? second : first) = go;
        }
    ASSERT_NE(second.get(), nullptr);

    sr::Ref<Game::PersistentRoot> kept = Game::GameRestarter::DestroyRootObjectsExcept<Game::PersistentRoot>(self);
    EXPECT_EQ(kept.get(), first->GetComponent<Game::PersistentRoot>().get());
    std::sort(ShutDown().begin(), ShutDown().end());
    const std::string gone = second->get_name()->ToUtf8();
    std::vector<std::string> expected{"plainChild", gone, gone + "Child"};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(ShutDown(), expected);
    // Every registration is gone, the survivors' too.
    EXPECT_EQ(Game::EventBus::GetListeners(sr::Str("Ping"), false).get(), nullptr);
    EXPECT_FALSE(Game::EventBus::IsSending("Ping"));

    Frame();  // destroyed at the end of the frame
    EXPECT_TRUE(second == nullptr);
    EXPECT_TRUE(plain == nullptr);
    EXPECT_FALSE(first == nullptr);
    EXPECT_FALSE(caller == nullptr);
    EXPECT_FALSE(self == nullptr);
    EXPECT_TRUE(MethodsFoundByName(ShutdownRecorder::StaticClass(), {MessageReceiver("OnGameShutdown")}));
}

TEST_F(RootCleanup, WithoutAPersistentRootNothingIsKeptAndANullCallerFails) {
    sr::Ref<GameObject> caller = Make("caller");
    sr::Ref<ShutdownRecorder> self = Add<ShutdownRecorder>(caller);
    sr::Ref<GameObject> other = Make("other");
    EXPECT_THROW(Game::GameRestarter::DestroyRootObjectsExcept<Game::PersistentRoot>(nullptr),
                 sr::Error<System::NullReferenceException>);
    Frame();
    EXPECT_FALSE(other == nullptr);  // the failure came before anything was destroyed
    EXPECT_EQ(Game::GameRestarter::DestroyRootObjectsExcept<Game::PersistentRoot>(self).get(), nullptr);
    Frame();
    EXPECT_TRUE(other == nullptr);
    EXPECT_FALSE(caller == nullptr);
}

class BundleLoads : public GameTest {
protected:
    void SetUp() override {
        bundle = static_cast<::AssetBundle*>(Object::CreateByClassID(kClassAssetBundle));
        for (const char* name : {"c", "d"}) {
            Orvan::GameObject* asset = CreateGameObjectWithComponents(name, {"Transform"});
            made.push_back(asset->GetInstanceID());
            AssetInfo info;
            info.asset = asset;
            bundle->AddEntry(name, info);
        }
        wrapper = sr::Ref<OrvanEngine::AssetBundle>(
            static_cast<OrvanEngine::AssetBundle*>(GetOrCreateScriptingWrapper(bundle)));
    }
    void TearDown() override {
        wrapper = nullptr;
        DestroySingleObject(bundle);
        GameTest::TearDown();
    }
    ::AssetBundle* bundle = nullptr;
    sr::Ref<OrvanEngine::AssetBundle> wrapper;
};

TEST_F(BundleLoads, AnAssetIsLoadedByItsBareFileNameFromTheBundleOfThatName) {
    using Registry = Game::LoadedBundleRegistry;
    EXPECT_EQ(Registry::Load<GameObject>(sr::Str("Pack"), sr::Str("a/b/c.png")).get(), nullptr);  // not registered
    EXPECT_EQ(Registry::LoadAll<GameObject>(sr::Str("Pack")).get(), nullptr);
    Registry::Register(sr::Str("Pack"), wrapper);
    sr::Ref<GameObject> c = Registry::Load<GameObject>(sr::Str("pack"), sr::Str("a/b/c.png"));
    ASSERT_NE(c.get(), nullptr);
    EXPECT_EQ(c->get_name()->ToUtf8(), "c");
    EXPECT_EQ(Registry::Load<GameObject>(sr::Str("PACK"), sr::Str("d")).get()->get_name()->ToUtf8(), "d");
    EXPECT_EQ(Registry::Load<GameObject>(sr::Str("Pack"), sr::Str("a/b/e.png")).get(), nullptr);
    // Another type: the asset's component of that type, or null.
    sr::Ref<OrvanEngine::Transform> transform =
        Registry::Load<OrvanEngine::Transform>(sr::Str("Pack"), sr::Str("c.prefab"));
    ASSERT_NE(transform.get(), nullptr);
    EXPECT_EQ(transform->get_gameObject().get(), c.get());
    EXPECT_EQ(Registry::Load<OrvanEngine::AssetBundle>(sr::Str("Pack"), sr::Str("c")).get(), nullptr);
    sr::Ref<sr::Array<sr::Ref<GameObject>>> all = Registry::LoadForward<GameObject>(sr::Str("Pack"));
    ASSERT_NE(all.get(), nullptr);
    EXPECT_EQ(all->Length(), 2);
}

TEST_F(BundleLoads, AnAsynchronousLoadFillsTheLastLoadedSlotWithTheAssetOfTheBareName) {
    using Registry = Game::LoadedBundleRegistry;
    const sr::Ref<OrvanEngine::Object> before = wrapper;
    Registry::SetLastLoaded(before);
    // Not registered: over at the first step, the slot as it was.
    sr::Coro missing = Registry::LoadAssetAsync<GameObject>(sr::Str("Pack"), sr::Str("folder/c.prefab"));
    EXPECT_FALSE(missing.MoveNext());
    EXPECT_EQ(Registry::lastLoaded.get(), before.get());

    Registry::Register(sr::Str("Pack"), wrapper);
    sr::Coro load = Registry::LoadAssetAsync<GameObject>(sr::Str("pack"), sr::Str("folder/c.prefab"));
    int32_t steps = 0;
    while (load.MoveNext()) ASSERT_LT(++steps, 100);
    ASSERT_NE(Registry::lastLoaded.get(), nullptr);
    EXPECT_EQ(Registry::lastLoaded->get_name()->ToUtf8(), "c");
    // A name the bundle lacks leaves null in the slot.
    sr::Coro absent = Registry::LoadAssetAsync<GameObject>(sr::Str("Pack"), sr::Str("folder/e.prefab"));
    while (absent.MoveNext()) ASSERT_LT(++steps, 200);
    EXPECT_EQ(Registry::lastLoaded.get(), nullptr);
}

// A bundle's descriptor is the object of the descriptor's name carrying a
// BundleDescriptor: its content is the answer; an object of that name
// without one, a bundle without it and an unregistered bundle give null.
TEST_F(BundleLoads, TheDescriptorsContentComesFromTheObjectOfItsNameInTheBundle) {
    using Registry = Game::LoadedBundleRegistry;
    EXPECT_EQ(Registry::GetDescriptor(sr::Str("Pack")).get(), nullptr);
    Registry::Register(sr::Str("Pack"), wrapper);
    EXPECT_EQ(Registry::GetDescriptor(sr::Str("Pack")).get(), nullptr) << "no descriptor in the bundle";

    const sr::Ref<GameObject> plain = Make(std::string(Registry::DescriptorName).c_str());
    AssetInfo info;
    info.asset = ScriptingObjectToNative(plain.get(), kClassGameObject);
    bundle->AddEntry("bundledescriptor", info);  // a bundle's names are lower-cased
    EXPECT_EQ(Registry::GetDescriptor(sr::Str("Pack")).get(), nullptr) << "an object of the name that is no descriptor";

    ::AssetBundle* described = static_cast<::AssetBundle*>(Object::CreateByClassID(kClassAssetBundle));
    const sr::Ref<GameObject> holder = Make(std::string(Registry::DescriptorName).c_str());
    const auto descriptor = Add<Game::BundleDescriptor>(holder);
    const sr::Ref<GameObject> content = Make("Content");
    descriptor->content = content;
    info.asset = ScriptingObjectToNative(holder.get(), kClassGameObject);
    described->AddEntry("bundledescriptor", info);
    Registry::Register(sr::Str("Described"), sr::Ref<OrvanEngine::AssetBundle>(static_cast<OrvanEngine::AssetBundle*>(
                                                  GetOrCreateScriptingWrapper(described))));
    EXPECT_EQ(Registry::GetDescriptor(sr::Str("described")).get(), content.get());
    Registry::bundles = nullptr;
    DestroySingleObject(described);
}

// Enabled, the settings asset copies its values into the statics; an unset
// list becomes one empty text. Before, the texts are empty and the lists
// their defaults.
TEST_F(GameTest, TheDistributionSettingsAreCopiedIntoTheStaticsWhenEnabled) {
    using Settings = Game::DistributionSettings;
    EXPECT_EQ(Settings::get_StoreName()->ToUtf8(), "");
    EXPECT_EQ(Settings::get_Platforms()->Length(), 3);
    EXPECT_EQ(Settings::get_Markets()->Length(), 2);
    const sr::Ref<Settings> settings = OrvanEngine::ScriptableObject::CreateInstance<Settings>();
    ASSERT_NE(settings.get(), nullptr);
    // Made, it was enabled: its own lists' one empty entry each.
    ASSERT_EQ(Settings::get_Platforms()->Length(), 1);
    EXPECT_EQ((*Settings::get_Platforms())[0]->ToUtf8(), "");
    settings->storeName = sr::Str("Orvan Store");
    settings->channel = sr::Str("beta");
    settings->platforms = sr::Array<sr::Ref<Game::DistributionEntry>>::New(2);
    for (int32_t i = 0; i < 2; ++i) {
        (*settings->platforms)[i] = sr::New<Game::DistributionEntry>();
        (*settings->platforms)[i]->text = sr::Str(i == 0 ? "ios" : "android");
    }
    settings->markets = nullptr;
    settings->buildNumber = 4200000000LL;
    settings->OnEnable();
    EXPECT_EQ(Settings::get_StoreName()->ToUtf8(), "Orvan Store");
    EXPECT_EQ(Settings::get_Channel()->ToUtf8(), "beta");
    EXPECT_EQ(Settings::get_SupportAddress()->ToUtf8(), "");
    ASSERT_EQ(Settings::get_Platforms()->Length(), 2);
    EXPECT_EQ((*Settings::get_Platforms())[1]->ToUtf8(), "android");
    ASSERT_EQ(Settings::get_Markets()->Length(), 1);
    EXPECT_EQ((*Settings::get_Markets())[0]->ToUtf8(), "");
    EXPECT_EQ(Settings::BuildNumber, 4200000000LL);
}

SR_ENUM_CLASS(SyncKey, int32_t, "", Coins = 0, Gems = 1, Name = 2);


TEST(CloudSaveSyncWrites, AChangedTextMarksTheLocalCopyChangedAndTheSameTextDoesNot) {
    using Game::CloudSaveSync;
    using Game::CloudSyncState;
    CloudSaveSync::Set(sr::Str("Coins"), int64_t{-12});
    EXPECT_EQ(CloudSaveSync::GetValue(sr::Str("Coins"), true)->ToUtf8(), "-12");
    EXPECT_EQ(CloudSaveSync::state, CloudSyncState::LocalChanged);
    CloudSaveSync::state = CloudSyncState::Idle;
    CloudSaveSync::Set(sr::Str("Coins"), sr::Str("-12"));  // the same text
    EXPECT_EQ(CloudSaveSync::state, CloudSyncState::Idle);
    EXPECT_THROW(CloudSaveSync::Set(sr::Str("Name"), sr::Ref<System::String>()),
                 sr::Error<System::NullReferenceException>);
    EXPECT_EQ(CloudSaveSync::GetValue(sr::Str("Name"), true).get(), nullptr);

    // Indexed by an enumeration: its member name is the key, its value the index.
    auto counts = sr::Array<int64_t>::New(2);
    (*counts)[1] = 40;
    CloudSaveSync::SetIndexed(SyncKey::Gems, counts);
    EXPECT_EQ(CloudSaveSync::GetValue(sr::Str("Gems"), true)->ToUtf8(), "40");
    EXPECT_EQ(CloudSaveSync::state, CloudSyncState::LocalChanged);
    EXPECT_THROW(CloudSaveSync::SetIndexed(SyncKey::Name, counts), sr::Error<System::IndexOutOfRangeException>);
}

}  // namespace
}  // namespace gametest
