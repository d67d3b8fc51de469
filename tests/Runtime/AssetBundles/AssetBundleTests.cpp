#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/AssetBundles/AssetBundle.h"
#include "Runtime/AssetBundles/AssetBundleLoading.h"
#include "Runtime/AssetBundles/AsyncLoadOperations.h"
#include "Runtime/Core/Logging/LogCapture.h"
#include "Runtime/Core/Objects/ClassIDs.h"
#include "Runtime/Core/Web/FileStream.h"
#include "Runtime/Core/Web/WebStream.h"
#include "Runtime/Resources/GarbageCollectSharedAssets.h"
#include "Runtime/Serialize/PathNamePersistentManager.h"
#include "Runtime/Serialize/SerializeTestSupport.h"
#include "Tools/BundlePacker/BundlePacker.h"

using SerializeTest::Bytes;
using SerializeTest::Material;
using SerializeTest::ScratchWriter;

namespace {

constexpr const char* kURL = "http://127.0.0.1/hero.orvan3d";

struct BundleLayout {
    std::string fileName = "CAB-hero";
    std::vector<AssetBundleScriptInfo> scripts;
    int32_t preloadIndex = 0;
    int32_t preloadSize = 2;
    bool secondFileBroken = false;
    std::string secondName = "CAB-hero.resS";
};

// A bundle file: the bundle at local ID 1 offering "hero" (a material
// needing "armor" first) and "twin" twice; then any second file.
std::vector<bundlepacker::BundleFile> MakeBundleFiles(const BundleLayout& layout) {
    ScratchWriter writer;
    Material* hero = writer.NewMaterial("hero", 1);
    Material* armor = writer.NewMaterial("armor", 2);
    Material* twinA = writer.NewMaterial("twinA", 3);
    Material* twinB = writer.NewMaterial("twinB", 4);
    auto* bundle = static_cast<AssetBundle*>(Object::CreateByClassID(kClassAssetBundle));
    bundle->m_PreloadTable = {PPtr<Object>(armor), PPtr<Object>(hero)};
    bundle->AddEntry("hero", AssetInfo{layout.preloadIndex, layout.preloadSize, PPtr<Object>(hero)});
    bundle->AddEntry("twin", AssetInfo{0, 0, PPtr<Object>(twinA)});
    bundle->AddEntry("twin", AssetInfo{0, 0, PPtr<Object>(twinB)});
    bundle->m_ScriptCompatibility = layout.scripts;
    const Bytes file = writer.Write(layout.fileName.c_str(), {{bundle, 1}, {hero, 2}, {armor, 3}, {twinA, 4}, {twinB, 5}});
    DestroySingleObject(bundle);
    std::vector<bundlepacker::BundleFile> files{{layout.fileName, file}};
    if (layout.secondFileBroken) files.push_back({layout.secondName, Bytes(64, 0xAB)});
    return files;
}

// The packed stream fed through the engine's reader in 4,000-byte chunks.
WebStream* Download(const std::vector<bundlepacker::BundleFile>& files, bool compressed, uint32_t crc) {
    bundlepacker::PackOptions options;
    options.compressed = compressed;
    const bundlepacker::PackResult packed = bundlepacker::Pack(files, options);
    EXPECT_TRUE(packed.ok) << packed.error;
    WebStream* stream = ORVAN_NEW(WebStream, kMemFile, "", 0, crc);
    stream->Retain();
    for (size_t at = 0; at < packed.bytes.size(); at += 4000) {
        const size_t n = std::min<size_t>(4000, packed.bytes.size() - at);
        stream->FeedData(packed.bytes.data() + at, n, at + n == packed.bytes.size());
    }
    stream->WaitAndUpdate();
    return stream;
}

class FakeScripts final : public AssetBundleScripting {
public:
    bool GetScriptSerializationHash(const char*, const char*, const char* className, uint32_t& hash) override {
        if (std::string(className) != "Hero") return false;
        hash = 0x11111111;
        return true;
    }
};

bool Registered(const char* name) { return GetPathNamePersistentManager()->IsStreamLoaded(name); }

}  // namespace

TEST(AssetBundleRoundTrip, StoredAndCompressedStreamsGiveTheBundle) {
    for (bool compressed : {false, true}) {
        const std::vector<bundlepacker::BundleFile> files = MakeBundleFiles({});
        WebStream* stream = Download(files, compressed, bundlepacker::FilesCrc32(files));
        ASSERT_FALSE(stream->IsFailed()) << stream->GetError();
        LogCapture log;
        AssetBundle* bundle = ExtractAssetBundle(stream, kURL, true);
        ASSERT_NE(bundle, nullptr) << compressed;
        EXPECT_EQ(ExtractAssetBundle(stream, kURL, true), bundle);  // the same object again

        const int materialClass = Material::kClassID;
        Object* hero = LoadNamedObjectFromAssetBundle(*bundle, "HeRo", materialClass);
        ASSERT_NE(hero, nullptr);
        EXPECT_STREQ(hero->GetName(), "hero");
        // Its preload list was loaded first.
        const int armorID = bundle->m_PreloadTable[0].GetInstanceID();
        EXPECT_NE(Object::FindLoadedObject(armorID), nullptr);

        Object* twin = LoadNamedObjectFromAssetBundle(*bundle, "twin", materialClass);
        ASSERT_NE(twin, nullptr);
        EXPECT_STREQ(twin->GetName(), "twinA");
        std::vector<Object*> all;
        LoadAllObjectsFromAssetBundle(*bundle, materialClass, all);
        EXPECT_EQ(all.size(), 3u);
        EXPECT_EQ(LoadNamedObjectFromAssetBundle(*bundle, "hero", kClassGameObject), nullptr);
        EXPECT_TRUE(log.Messages().empty());

        UnloadAssetBundle(bundle, true);
        EXPECT_FALSE(Registered("CAB-hero"));
        stream->Release();
    }
}

TEST(AssetBundleRoundTrip, WrongCrcFailsTheDownload) {
    const std::vector<bundlepacker::BundleFile> files = MakeBundleFiles({});
    const uint32_t crc = bundlepacker::FilesCrc32(files);
    WebStream* stream = Download(files, true, crc ^ 1u);
    EXPECT_TRUE(stream->IsFailed());
    char expected[160];
    std::snprintf(expected, sizeof expected,
                  "CRC Mismatch. Provided %x, calculated %x from downloaded data. Will not load AssetBundle", crc ^ 1u,
                  crc);
    EXPECT_EQ(stream->GetError(), expected);
    stream->Release();
}

TEST(AssetBundleRefusals, ScriptHashMismatchWarnsThenFailsAndUnloads) {
    FakeScripts scripts;
    SetAssetBundleScripting(&scripts);
    BundleLayout layout;
    layout.scripts = {{"Hero", "Game", "Assembly-CSharp.dll", 0x22222222}, {"Missing", "", "Assembly-CSharp.dll", 1}};
    const std::vector<bundlepacker::BundleFile> files = MakeBundleFiles(layout);
    WebStream* stream = Download(files, false, 0);
    LogCapture log;
    EXPECT_EQ(ExtractAssetBundle(stream, kURL, true), nullptr);
    SetAssetBundleScripting(nullptr);
    EXPECT_EQ(log.Messages(),
              (std::vector<std::string>{
                  "AssetBundle loading failed because the Game.Hero script serialization hash does not match. "
                  "Supported: 11111111, loading: 22222222\n",
                  std::string("The asset bundle '") + kURL +
                      "' could not be loaded because it references scripts that are not compatible with the currently "
                      "loaded ones. Rebuild the AssetBundle to fix this error."}));
    EXPECT_EQ(log.Entries()[0].mode & kLogWarning, kLogWarning);
    EXPECT_FALSE(Registered("CAB-hero"));
    stream->Release();
}

// An unload of unused assets forced while an asset of a bundle loads leaves
// the asset and its preload list (a bundle keeps only itself alive); once the
// load is finished they are the pass's again.
TEST(AssetBundleLoading, AnUnloadDuringAnAssetsLoadLeavesWhatTheLoadBringsIn) {
    const std::vector<bundlepacker::BundleFile> files = MakeBundleFiles({});
    WebStream* stream = Download(files, false, bundlepacker::FilesCrc32(files));
    ASSERT_FALSE(stream->IsFailed()) << stream->GetError();
    AssetBundle* bundle = ExtractAssetBundle(stream, kURL, true);
    ASSERT_NE(bundle, nullptr);
    const int heroID = bundle->m_PreloadTable[1].GetInstanceID(), armorID = bundle->m_PreloadTable[0].GetInstanceID();

    // The load is queued and has not run yet; what it loads is in memory
    // (as the loading thread leaves it) when the pass runs.
    PreloadManagerOperation* op = LoadAssetBundleAssetAsync(*bundle, "hero");
    ASSERT_FALSE(op->IsDone());
    ASSERT_NE(LoadNamedObjectFromAssetBundle(*bundle, "hero", Material::kClassID), nullptr);
    CollectUnusedAssets(false);
    EXPECT_NE(Object::FindLoadedObject(heroID), nullptr);
    EXPECT_NE(Object::FindLoadedObject(armorID), nullptr);

    GetPreloadManager().WaitForAllAsyncOperationsToComplete();
    GetPreloadManager().UpdatePreloading(false);
    EXPECT_TRUE(op->IsDone());
    op->Release();
    // Finished, the load holds nothing: the pass frees both (and closes the
    // bundle's file, so a freed asset could not even be read again).
    CollectUnusedAssets(false);
    EXPECT_EQ(Object::FindLoadedObject(heroID), nullptr);
    EXPECT_EQ(Object::FindLoadedObject(armorID), nullptr);
    UnloadAssetBundle(bundle, true);
    stream->Release();
}

// The pass frees an asset nothing holds, but leaves it in its file: the
// next load reads it back under the same instance ID, its dependency too
// (a game that starts again asks its resources for them once more).
TEST(AssetBundleLoading, AnAssetTheUnusedPassFreedIsReadBackByTheNextLoad) {
    const std::vector<bundlepacker::BundleFile> files = MakeBundleFiles({});
    WebStream* stream = Download(files, false, bundlepacker::FilesCrc32(files));
    ASSERT_FALSE(stream->IsFailed()) << stream->GetError();
    AssetBundle* bundle = ExtractAssetBundle(stream, kURL, true);
    ASSERT_NE(bundle, nullptr);
    const int heroID = bundle->m_PreloadTable[1].GetInstanceID(), armorID = bundle->m_PreloadTable[0].GetInstanceID();
    ASSERT_NE(LoadNamedObjectFromAssetBundle(*bundle, "hero", Material::kClassID), nullptr);
    CollectUnusedAssets(false);
    ASSERT_EQ(Object::FindLoadedObject(heroID), nullptr);

    Object* again = LoadNamedObjectFromAssetBundle(*bundle, "hero", Material::kClassID);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetInstanceID(), heroID);
    EXPECT_EQ(again->GetName(), std::string("hero"));
    EXPECT_NE(PPtr<Object>::Resolve(armorID), nullptr);
    UnloadAssetBundle(bundle, true);
    EXPECT_EQ(Object::FindLoadedObject(heroID), nullptr);
    stream->Release();
}

TEST(AssetBundleRefusals, HostileInput) {
    struct Case {
        const char* what;
        BundleLayout layout;
        bool extracted;
        std::string message;
    };
    BundleLayout badNames;
    badNames.fileName = "level0";
    BundleLayout builtin;
    builtin.secondFileBroken = true;
    builtin.secondName = "library/orvan default resources";
    BundleLayout brokenSecond;
    brokenSecond.secondFileBroken = true;
    BundleLayout badRange;
    badRange.preloadIndex = 1;
    badRange.preloadSize = 0x7FFFFFFF;  // index + size passes 32 bits
    const std::string invalid = "The orvan3d file is not a valid asset bundle.";
    Case cases[] = {
        {"names fail the validity test", badNames, false, invalid},
        {"a contained name takes a built-in path", builtin, false, invalid},
        {"second file fails to open", brokenSecond, false,
         std::string("The asset bundle '") + kURL +
             "' can't be loaded because it was not built with the right version or build target."},
        {"preload range outside the table", badRange, true,
         std::string("AssetBundle '") + kURL + "' has an invalid preload range for 'hero'."},
    };
    for (const Case& c : cases) {
        const std::vector<bundlepacker::BundleFile> files = MakeBundleFiles(c.layout);
        WebStream* stream = Download(files, false, 0);
        ASSERT_FALSE(stream->IsFailed()) << c.what;
        LogCapture log;
        AssetBundle* bundle = ExtractAssetBundle(stream, kURL, true);
        EXPECT_EQ(bundle != nullptr, c.extracted) << c.what;
        if (bundle) {
            // The asset still resolves; nothing of the bad range is preloaded.
            Object* hero = LoadNamedObjectFromAssetBundle(*bundle, "hero", Material::kClassID);
            EXPECT_NE(hero, nullptr) << c.what;
            PreloadManagerOperation* op = LoadAssetBundleAssetAsync(*bundle, "hero");
            EXPECT_TRUE(op->IsDone()) << c.what;
            op->Release();
            UnloadAssetBundle(bundle, true);
        }
        ASSERT_FALSE(log.Messages().empty()) << c.what;
        EXPECT_EQ(log.Messages()[0], c.message) << c.what;
        EXPECT_FALSE(Registered(c.layout.fileName.c_str())) << c.what;
        EXPECT_FALSE(Registered(c.layout.secondName.c_str())) << c.what;
        stream->Release();
    }
}

TEST(AssetBundleRefusals, PackageWithoutBundleObjectFailsTheRuntimeCheck) {
    // A material file under a CAB name, without a bundle object.
    std::vector<bundlepacker::BundleFile> files;
    {
        ScratchWriter writer;
        Material* lone = writer.NewMaterial("lone", 9);
        files = {{"CAB-lone", writer.Write("CAB-lone", {{lone, 2}})}};
    }
    WebStream* stream = Download(files, false, 0);
    LogCapture log;
    EXPECT_EQ(ExtractAssetBundle(stream, kURL, true), nullptr);
    ASSERT_EQ(log.Messages().size(), 1u);
    EXPECT_EQ(log.Messages()[0], std::string("The asset bundle '") + kURL +
                                     "' could not be loaded because it is not compatible with this newer version of "
                                     "the Orvan runtime. Rebuild the AssetBundle to fix this error.");
    EXPECT_FALSE(Registered("CAB-lone"));
    stream->Release();
}
