// Script operation objects and the calls that hand them out (unused-asset
// unload, asynchronous bundle loads, bundle-making requests, level loads),
// the device facts of SystemInfo and the script runtime's answers to the
// unused-asset pass, with the bridge and the engine started.
#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Dictionary.h"
#include "Platform/ScriptRuntime/Exception.h"
#include "tests/Runtime/Scripting/ThrownText.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "Platform/ScriptRuntime/Image.h"
#include "Runtime/AssetBundles/AssetBundle.h"
#include "Runtime/AssetBundles/AssetBundleLoading.h"
#include "Runtime/AssetBundles/AsyncLoadOperations.h"
#include "Runtime/Core/Objects/ClassIDs.h"
#include "Runtime/Core/Objects/DestroyRules.h"
#include "Runtime/Core/Objects/Object.h"
#include "Runtime/Core/Web/PreloadManager.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Player/BuildSettings.h"
#include "Runtime/Resources/GarbageCollectSharedAssets.h"
#include "Runtime/Resources/Scripting/DeviceFacts.h"
#include "Runtime/Scripting/Components/ScriptAsset.h"
#include "Runtime/Scripting/ScriptRuntimeManager.h"
#include "Runtime/Scripting/ScriptingObjectLink.h"
#include "ScriptAPI/Application.h"
#include "ScriptAPI/AssetBundle.h"
#include "ScriptAPI/Resources.h"
#include "ScriptAPI/SystemInfo.h"
#include "ScriptAPI/Texture.h"
#include "tests/Runtime/Core/Logging/LogCapture.h"

namespace {

using EngineOperation = ::AsyncOperation;
using ScriptOperation = OrvanEngine::AsyncOperation;

using scriptingtest::Thrown;

// A script class whose static field is the only holder of an asset.
class AssetHolder : public System::Object {
    SR_CLASS_IN("AsyncScriptOperationsTests", AssetHolder, System::Object);

public:
    SR_STATIC_FIELD(sr::Ref<OrvanEngine::Object>, held);
};

// A script class whose static dictionary is the only holder of its assets.
class TextureTableHolder : public System::Object {
    SR_CLASS_IN("AsyncScriptOperationsTests", TextureTableHolder, System::Object);

public:
    using Table = System::Collections::Generic::Dictionary<int32_t, sr::Ref<OrvanEngine::Texture2D>>;
    SR_STATIC_FIELD(sr::Ref<Table>, table);
};

void RegisterHolderImage() {
    static const bool once = [] {
        sr::Image* image = sr::CreateImage("AsyncScriptOperationsTests");
        image->Add<AssetHolder>();
        image->Add<TextureTableHolder>();
        return true;
    }();
    (void)once;
}

// Runs queued operations to their end and lets the manager drop its references.
void FinishPreloading() {
    GetPreloadManager().WaitForAllAsyncOperationsToComplete();
    GetPreloadManager().UpdatePreloading(false);
}

bool Loaded(int instanceID) { return Object::FindLoadedObject(instanceID) != nullptr; }

int SilenceOperationLogs(int, const char*, va_list) { return 0; }

// The script manager woken over the engine's assembly, as a level would wake
// it; it finds the well-known classes and maps class IDs to wrapper classes.
class WithScriptManager : public ::testing::Test {
protected:
    WithScriptManager() {
        const LogOutputCallback previous = GetLogOutputCallback();
        SetLogOutputCallback(&SilenceOperationLogs);
        m_Manager = static_cast<ScriptRuntimeManager*>(Object::CreateByClassID(kClassScriptRuntimeManager));
        m_Manager->Reset();
        ScriptRuntimeManager::StringList names;
        names.emplace_back("OrvanEngine.dll");
        m_Manager->SetAssemblyNames(std::move(names));
        m_Manager->OnAfterLoad(kAfterLoadFromFile);
        SetLogOutputCallback(previous);
    }
    ~WithScriptManager() override { DestroySingleObject(m_Manager); }

private:
    ScriptRuntimeManager* m_Manager = nullptr;
};

using AsyncScriptOperations = WithScriptManager;
using ScriptingAdapters = WithScriptManager;

}  // namespace

TEST_F(AsyncScriptOperations, UnloadUnusedAssetsIsDoneAfterItsMainThreadStepAndReleasedOnceWhenCollected) {
    EngineOperation* native = nullptr;
    {
        sr::Ref<ScriptOperation> operation = OrvanEngine::Resources::UnloadUnusedAssets();
        ASSERT_NE(operation.get(), nullptr);
        native = static_cast<EngineOperation*>(operation->GetNativeOperation());
        ASSERT_NE(native, nullptr);
        native->Retain();  // observes the script's reference from here
        // Done only once the pass has run on the main thread.
        EXPECT_FALSE(operation->get_isDone());
        LogCapture log;
        FinishPreloading();
        EXPECT_TRUE(operation->get_isDone());
        EXPECT_NE(log.Output().find("Unloading "), std::string::npos);
        EXPECT_EQ(native->GetReferenceCount(), 2);  // the script's and ours; the manager's is gone
    }
    sr::GCCollect();
    sr::GCCollect();
    EXPECT_EQ(native->GetReferenceCount(), 1);
    native->Release();
}

TEST_F(AsyncScriptOperations, AWrapperWithoutOperationRaisesAndCollectsQuietly) {
    {
        sr::Ref<ScriptOperation> empty = sr::New<ScriptOperation>();
        EXPECT_EQ(Thrown([&] { empty->get_isDone(); }), "System.NullReferenceException: GetRef");
    }
    sr::GCCollect();  // the finaliser has nothing to release and raises nothing
    sr::Ref<OrvanEngine::AssetBundleCreateRequest> request = sr::New<OrvanEngine::AssetBundleCreateRequest>();
    EXPECT_EQ(Thrown([&] { request->get_assetBundle(); }), "System.NullReferenceException: GetRef");
    EXPECT_EQ(Thrown([&] { request->DisableCompatibilityChecks(); }), "System.NullReferenceException: GetRef");
}

TEST_F(AsyncScriptOperations, LevelsOutsideTheBuildGiveNullAfterTheError) {
    struct Case {
        const char16_t* name;
        int index;
        bool additive;
        const char* message;
    };
    const Case cases[] = {
        {nullptr, 99, false, "Level '' (99) couldn't be loaded because it has not been added to the build settings."},
        {u"NoSuchLevel", -1, true,
         "Level 'NoSuchLevel' (-1) couldn't be loaded because it has not been added to the build settings."},
    };
    for (const Case& c : cases) {
        LogCapture log;
        const sr::Ref<System::String> name = c.name ? System::String::New(c.name) : nullptr;
        sr::Ref<ScriptOperation> operation =
            c.additive ? OrvanEngine::Application::LoadLevelAdditiveAsync(name)
                       : OrvanEngine::Application::LoadLevelAsync(name, c.index, false, false);
        EXPECT_EQ(operation.get(), nullptr) << c.message;
        std::string all;
        for (const std::string& m : log.Messages()) all += m;
        EXPECT_NE(all.find(c.message), std::string::npos) << all;
        EXPECT_NE(all.find("\nTo add a level to the build settings list it in the build settings."),
                  std::string::npos);
    }
    EXPECT_EQ(GetPreloadManager().GetQueuedCount(), 0);
}

namespace {

// Stands in for the asset-loading layer's level operation: records what it
// was asked and hands out an operation that is never queued.
struct QueuedLevel {
    std::string levelPath, assetsPath;
    int index = -2, loadType = -1;
    bool mustComplete = false;
    EngineOperation* operation = nullptr;
};
QueuedLevel s_Queued;

PreloadManagerOperation* RecordLevelOperation(const char* levelPath, const char* assetsPath, int index, int loadType,
                                              bool mustComplete) {
    s_Queued = {levelPath, assetsPath, index, loadType, mustComplete, nullptr};
    auto* operation = new PreloadManagerOperation();
    s_Queued.operation = operation;
    return operation;
}

}  // namespace

TEST_F(AsyncScriptOperations, ALevelOfTheBuildIsQueuedWithItsFilesAndTheScriptsFlags) {
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("orvan-async-level-" + std::to_string(::getpid()));
    std::ofstream(file) << "level";
    BuildSettings& settings = GetBuildSettings();
    const BuildSettings::StringList savedLevels = settings.levels, savedFiles = settings.levelFileNames;
    settings.levels = {"Main", "Second"};
    settings.levelFileNames = {"", file.string().c_str()};
    const LoadLevelOperationFunction savedFunction = GetLoadLevelOperationFunction();
    SetLoadLevelOperationFunction(&RecordLevelOperation);

    struct Case {
        const char16_t* name;
        int index;
        bool additive, mustComplete;
        int loadType;
    };
    const Case cases[] = {{u"second", -1, false, true, 0}, {nullptr, 1, true, false, 1}};
    for (const Case& c : cases) {
        EngineOperation* native = nullptr;
        {
            const sr::Ref<System::String> name = c.name ? System::String::New(c.name) : nullptr;
            sr::Ref<ScriptOperation> operation =
                OrvanEngine::Application::LoadLevelAsync(name, c.index, c.additive, c.mustComplete);
            ASSERT_NE(operation.get(), nullptr);
            native = static_cast<EngineOperation*>(operation->GetNativeOperation());
            EXPECT_EQ(native, s_Queued.operation);
            EXPECT_EQ(s_Queued.levelPath, file.string());
            EXPECT_EQ(s_Queued.assetsPath, "sharedassets1.assets");
            EXPECT_EQ(s_Queued.index, 1);
            EXPECT_EQ(s_Queued.loadType, c.loadType);
            EXPECT_EQ(s_Queued.mustComplete, c.mustComplete);
            native->Retain();
        }
        sr::GCCollect();
        EXPECT_EQ(native->GetReferenceCount(), 1);  // the script's reference went with the wrapper
        native->Release();
    }

    SetLoadLevelOperationFunction(savedFunction);
    settings.levels = savedLevels;
    settings.levelFileNames = savedFiles;
    std::filesystem::remove(file);
}

TEST_F(AsyncScriptOperations, BundleRequestsHoldTheirOperationBundleNameAndType) {
    Object* native = Object::CreateByClassID(kClassAssetBundle);
    ASSERT_NE(native, nullptr);
    auto* bundle = static_cast<OrvanEngine::AssetBundle*>(GetOrCreateScriptingWrapper(native));
    ASSERT_NE(bundle, nullptr);
    ASSERT_EQ(bundle->GetClass(), OrvanEngine::AssetBundle::StaticClass());

    // A name the bundle lacks: a request whose operation is done at once.
    sr::Ref<OrvanEngine::AssetBundleRequest> request =
        bundle->LoadAsync(System::String::New(u"Missing"), sr::GetSystemType<OrvanEngine::Object>());
    ASSERT_NE(request.get(), nullptr);
    ASSERT_EQ(request->GetClass(), OrvanEngine::AssetBundleRequest::StaticClass());
    EXPECT_TRUE(request->get_isDone());
    auto* operation = static_cast<EngineOperation*>(request->GetNativeOperation());
    EXPECT_FLOAT_EQ(operation->GetProgress(), 1.0f);
    EXPECT_EQ(request->get_asset().get(), nullptr);  // looked up in the stored bundle: nothing there

    // The bundle-making request answers for its operation's bundle and flag.
    auto* making = new AssetBundleLoadOperation();
    sr::Ref<OrvanEngine::AssetBundleCreateRequest> create = sr::New<OrvanEngine::AssetBundleCreateRequest>();
    create->SetNativeOperation(static_cast<EngineOperation*>(making));
    making->Retain();
    EXPECT_EQ(create->get_assetBundle().get(), nullptr);  // none yet
    making->SetAssetBundle(static_cast<::AssetBundle*>(native));
    EXPECT_EQ(create->get_assetBundle().get(), bundle);
    EXPECT_TRUE(making->GetCompatibilityChecks());
    create->DisableCompatibilityChecks();
    EXPECT_FALSE(making->GetCompatibilityChecks());
    DestroySingleObject(native);
    EXPECT_EQ(create->get_assetBundle().get(), nullptr);  // gone with its object
    create = nullptr;
    sr::GCCollect();
    EXPECT_EQ(making->GetReferenceCount(), 1);
    making->Release();
}

TEST(SystemInfoCalls, DeviceFactsAndRenderTextureFormats) {
    const DeviceFacts saved = GetDeviceFacts();
    SetDeviceFacts(DeviceFacts{});
    EXPECT_EQ(OrvanEngine::SystemInfo::get_processorType()->ToUtf8(), "UNKNOWN");
    EXPECT_EQ(OrvanEngine::SystemInfo::get_deviceUniqueIdentifier().get(), nullptr);
    EXPECT_EQ(OrvanEngine::SystemInfo::get_systemMemorySize(), 0);

    DeviceFacts facts;
    facts.deviceUniqueIdentifier = [] { return "5d41402abc4b2a76b9719d911017c592"; };
    facts.deviceModel = [] { return "iPhone7,2"; };
    facts.operatingSystem = [] { return std::string("iPhone OS 8.1"); };
    facts.physicalMemoryMB = [] { return 1024; };
    SetDeviceFacts(facts);
    EXPECT_EQ(OrvanEngine::SystemInfo::get_deviceUniqueIdentifier()->ToUtf8(), "5d41402abc4b2a76b9719d911017c592");
    EXPECT_EQ(OrvanEngine::SystemInfo::get_deviceModel()->ToUtf8(), "iPhone7,2");
    EXPECT_EQ(OrvanEngine::SystemInfo::get_operatingSystem()->ToUtf8(), "iPhone OS 8.1");
    EXPECT_EQ(OrvanEngine::SystemInfo::get_systemMemorySize(), 1024);
    SetDeviceFacts(saved);

    const char* invalid = "System.ArgumentException: Failed SupportsRenderTextureFormat; format is not a valid "
                          "RenderTextureFormat";
    for (int format : {-1, 21})
        EXPECT_EQ(Thrown([&] {
                      OrvanEngine::SystemInfo::SupportsRenderTextureFormat(OrvanEngine::RenderTextureFormat(format));
                  }),
                  invalid)
            << format;
    GraphicsCaps& caps = GetGraphicsCaps();
    const bool savedSupport = caps.supportsRenderTextures;
    caps.supportsRenderTextures = true;
    caps.supportsRenderTextureFormat[20] = false;
    EXPECT_FALSE(OrvanEngine::SystemInfo::SupportsRenderTextureFormat(OrvanEngine::RenderTextureFormat(20)));
    caps.supportsRenderTextureFormat[20] = true;
    EXPECT_TRUE(OrvanEngine::SystemInfo::SupportsRenderTextureFormat(OrvanEngine::RenderTextureFormat(20)));
    caps.supportsRenderTextures = false;  // a device without render textures supports no format
    EXPECT_FALSE(OrvanEngine::SystemInfo::SupportsRenderTextureFormat(OrvanEngine::RenderTextureFormat(20)));
    EXPECT_FALSE(OrvanEngine::SystemInfo::get_supportsRenderTextures());
    caps.supportsRenderTextures = savedSupport;
}

TEST_F(ScriptingAdapters, AnAssetHeldOnlyByAScriptStaticSurvivesUntilReleased) {
    RegisterHolderImage();
    Object* texture = Object::CreateByClassID(kClassTexture2D);
    ASSERT_NE(texture, nullptr);
    const int id = texture->GetInstanceID();
    AssetHolder::held = sr::Ref<OrvanEngine::Object>(
        static_cast<OrvanEngine::Object*>(GetOrCreateScriptingWrapper(texture)));
    ASSERT_NE(AssetHolder::held.get(), nullptr);

    LogCapture log;
    CollectUnusedAssets(true);
    EXPECT_TRUE(Loaded(id));
    CollectUnusedAssets(false);  // without following managed references nothing holds it
    EXPECT_FALSE(Loaded(id));

    Object* second = Object::CreateByClassID(kClassTexture2D);
    const int secondID = second->GetInstanceID();
    AssetHolder::held = sr::Ref<OrvanEngine::Object>(
        static_cast<OrvanEngine::Object*>(GetOrCreateScriptingWrapper(second)));
    CollectUnusedAssets(true);
    EXPECT_TRUE(Loaded(secondID));
    AssetHolder::held = nullptr;
    CollectUnusedAssets(true);
    EXPECT_FALSE(Loaded(secondID));
}

TEST_F(ScriptingAdapters, AnAssetHeldOnlyByAScriptDictionarySurvivesUntilRemoved) {
    RegisterHolderImage();
    Object* kept = Object::CreateByClassID(kClassTexture2D);
    Object* dropped = Object::CreateByClassID(kClassTexture2D);
    const int keptID = kept->GetInstanceID(), droppedID = dropped->GetInstanceID();
    auto wrapper = [](Object* texture) {
        return sr::Ref<OrvanEngine::Texture2D>(static_cast<OrvanEngine::Texture2D*>(GetOrCreateScriptingWrapper(texture)));
    };
    TextureTableHolder::table = TextureTableHolder::Table::New();
    TextureTableHolder::table->Add(1, wrapper(kept));
    TextureTableHolder::table->Add(2, wrapper(dropped));
    TextureTableHolder::table->Remove(2);  // its slot is free: nothing there holds it

    LogCapture log;
    CollectUnusedAssets(true);
    EXPECT_TRUE(Loaded(keptID));
    EXPECT_FALSE(Loaded(droppedID));
    TextureTableHolder::table->Remove(1);
    CollectUnusedAssets(true);
    EXPECT_FALSE(Loaded(keptID));
    TextureTableHolder::table = nullptr;
}

TEST_F(ScriptingAdapters, BundlesAreCheckedAgainstTheRunningGamesScriptHashes) {
    RegisterHolderImage();
    ScriptAsset* script = CreateScriptAssetFromScriptingClass(AssetHolder::StaticClass());
    ASSERT_NE(script, nullptr);
    const uint32_t supported = script->GetPropertiesHash();
    auto* bundle = static_cast<::AssetBundle*>(Object::CreateByClassID(kClassAssetBundle));
    AssetBundleScriptInfo known;
    known.className = script->GetScriptClassName();
    known.nameSpace = script->GetNamespace();
    known.assemblyName = script->GetAssemblyName();
    known.hash = supported;
    AssetBundleScriptInfo missing = known;
    missing.className = "NotInThisGame";  // a class the game lacks is no mismatch
    missing.hash = supported ^ 1;
    bundle->m_ScriptCompatibility = {known, missing};

    EngineString error;
    {
        LogCapture log;
        EXPECT_TRUE(TestAssetBundleCompatibility(*bundle, "bundle.orvan3d", error));
        EXPECT_TRUE(log.Messages().empty());
    }

    bundle->m_ScriptCompatibility[0].hash = supported + 1;
    LogCapture log;
    EXPECT_FALSE(TestAssetBundleCompatibility(*bundle, "bundle.orvan3d", error));
    char warning[200];
    std::snprintf(warning, sizeof warning,
                  "AssetBundle loading failed because the AsyncScriptOperationsTests.AssetHolder script serialization "
                  "hash does not match. Supported: %08x, loading: %08x\n",
                  supported, supported + 1);
    const std::vector<std::string> messages = log.Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].rfind(warning, 0), 0u) << messages[0];
    EXPECT_EQ(error, "The asset bundle 'bundle.orvan3d' could not be loaded because it references scripts that are "
                     "not compatible with the currently loaded ones. Rebuild the AssetBundle to fix this error.");
    DestroySingleObject(bundle);
    DestroySingleObject(script);
}
