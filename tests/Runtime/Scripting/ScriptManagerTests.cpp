#include <gtest/gtest.h>

#include <string>

#include "Runtime/Core/Objects/ClassIDs.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Core/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Core/Serialize/MemoryCacheReader.h"
#include "Runtime/Core/Serialize/MemoryCacheWriter.h"
#include "Runtime/Scripting/CommonScriptingClasses.h"
#include "Runtime/Scripting/ScriptingFacade.h"
#include "ScriptAPI/Collider.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/ISerializationCallbackReceiver.h"
#include "ScriptAPI/LegacyParticles.h"
#include "ScriptAPI/Resolution.h"
#include "ScriptAPI/StackTraceUtility.h"
#include "ScriptAPI/WWW.h"
#include "tests/Runtime/Scripting/ScriptingTestSupport.h"

namespace {

using scriptingtest::LogRecorder;
using scriptingtest::ScopedScriptManager;

int CountEntries(CommonScriptingEntryKind a, CommonScriptingEntryKind b = CommonScriptingEntryKind(-1),
                 CommonScriptingEntryKind c = CommonScriptingEntryKind(-1),
                 CommonScriptingEntryKind d = CommonScriptingEntryKind(-1)) {
    size_t count = 0;
    const CommonScriptingEntry* entries = GetCommonScriptingEntries(count);
    int n = 0;
    for (size_t i = 0; i < count; ++i)
        if (entries[i].kind == a || entries[i].kind == b || entries[i].kind == c || entries[i].kind == d) ++n;
    return n;
}

TEST(ScriptManager, TheWellKnownTableHas106ClassesAnd26Methods) {
    EXPECT_EQ(CountEntries(kCommonClassLogged, kCommonClassOptional, kCommonAttributeClass, kCommonFloatArrayClass),
              106);
    EXPECT_EQ(CountEntries(kCommonMethodLogged, kCommonMethodOptional), 26);
}

TEST(ScriptManager, WithoutTheEngineAssemblyEveryEngineEntryIsReportedMissing) {
    LogRecorder log;
    ScriptRuntimeManager* manager = static_cast<ScriptRuntimeManager*>(Object::CreateByClassID(kClassScriptRuntimeManager));
    manager->SetAssemblyNames({});
    manager->OnAfterLoad(kAfterLoadFromFile);
    // The core library's 15 logged classes and 3 logged methods are found.
    EXPECT_EQ(log.With("Unable to find type [").size(), size_t(CountEntries(kCommonClassLogged) - 15));
    EXPECT_EQ(log.With("Unable to find method ").size(), size_t(CountEntries(kCommonMethodLogged) - 3));
    EXPECT_EQ(log.With("couldn't be found! This might lead to random crashes later on!").size(), 2u);
    EXPECT_EQ(log.With("Unable to find type [OrvanEngine.dll]OrvanEngine.ScriptBehaviour").size(), 1u);
    EXPECT_EQ(log.With("Unable to find type [OrvanEngine.dll]OrvanEngine.SocialPlatforms.GameCenter.GcScoreData").size(),
              1u);
    EXPECT_EQ(log.With("Unable to find method InvokeTextureRebuilt_Internal in [OrvanEngine.dll]OrvanEngine.Font").size(),
              1u);
    EXPECT_EQ(log.With("Script Class HideInInspector couldn't be found! This might lead to random crashes later on!")
                  .size(),
              1u);
    const CommonScriptingClasses& common = manager->GetCommonClasses();
    EXPECT_EQ(common.systemObject, System::Object::StaticClass());
    EXPECT_EQ(common.iEnumerator, System::Collections::IEnumerator::StaticClass());
    EXPECT_NE(common.iEnumeratorMoveNext, nullptr);
    EXPECT_NE(common.iDisposableDispose, nullptr);
    ASSERT_NE(common.floatSingleArray, nullptr);
    EXPECT_EQ(common.floatSingleArray->ElementClass(), sr::ClassOf<float>());
    EXPECT_EQ(common.scriptBehaviour, nullptr);
    DestroySingleObject(manager);
}

TEST(ScriptManager, WakingOpensTheImagesFillsTheTablesAndHooksTheLog) {
    ScopedScriptManager manager({"OrvanEngine.dll", "", "Missing.dll", "BridgeTest.dll"});
    EXPECT_EQ(GetScriptRuntimeManager(), manager.get());
    EXPECT_EQ(GetManagerByIndex(kManagerScriptRuntime), manager.get());
    ASSERT_EQ(manager->GetAssemblyCount(), 4);
    EXPECT_EQ(manager->GetAssemblyImage(0), sr::FindImage("OrvanEngine"));
    EXPECT_EQ(manager->GetAssemblyImage(1), nullptr);
    EXPECT_EQ(manager->GetAssemblyImage(2), nullptr);
    EXPECT_EQ(manager->GetAssemblyImage(3), sr::FindImage("BridgeTest"));
    EXPECT_EQ(manager->GetAssemblyImageIndex(sr::FindImage("BridgeTest")), 3);
    EXPECT_EQ(manager->GetAssemblyImageIndex(sr::GetCorlibImage()), -1);

    // The script catcher of unhandled exceptions is subscribed.
    EXPECT_TRUE(IsScriptCatcherRegistered());
    const CommonScriptingClasses& common = manager->GetCommonClasses();
    EXPECT_EQ(common.scriptBehaviour, OrvanEngine::ScriptBehaviour::StaticClass());
    EXPECT_EQ(common.engineObject, OrvanEngine::Object::StaticClass());
    EXPECT_EQ(common.collider, OrvanEngine::Collider::StaticClass());
    EXPECT_NE(common.extractStackTrace, nullptr);
    EXPECT_NE(common.extractStringFromExceptionInternal, nullptr);
    EXPECT_NE(common.postprocessStacktrace, nullptr);
    EXPECT_NE(common.setProjectFolder, nullptr);
    EXPECT_NE(common.serializeField, nullptr);
    EXPECT_NE(common.hideInInspector, nullptr);

    // Class IDs and script classes, both ways.
    EXPECT_EQ(manager->GetScriptingClassForClassID(kClassTransform), OrvanEngine::Transform::StaticClass());
    EXPECT_EQ(manager->GetScriptingClassForClassID(kClassPipeline), OrvanEngine::Component::StaticClass());
    EXPECT_EQ(manager->GetScriptingClassForClassID(kClassObject), OrvanEngine::Object::StaticClass());
    EXPECT_EQ(manager->GetScriptingClassForClassID(100000), nullptr);
    EXPECT_EQ(manager->ClassIDForScriptingClass(OrvanEngine::Transform::StaticClass()), kClassTransform);
    EXPECT_EQ(manager->ClassIDForScriptingClass(OrvanEngine::Component::StaticClass()), kClassComponent);
    EXPECT_EQ(manager->ClassIDForScriptingClass(scriptingtest::WellFormedScript::StaticClass()), -1);

    EXPECT_EQ(ClassIDForFindObjectsOfType(scriptingtest::WellFormedScript::StaticClass()), kClassScriptBehaviour);
    EXPECT_EQ(ClassIDForFindObjectsOfType(scriptingtest::DataAsset::StaticClass()), kClassScriptBehaviour);
    EXPECT_EQ(ClassIDForFindObjectsOfType(OrvanEngine::Collider::StaticClass()), kClassCollider);
    EXPECT_EQ(ClassIDForFindObjectsOfType(scriptingtest::UnrelatedClass::StaticClass()), -1);
}

// The engine's image holds every class and method the table logs as
// missing, the value types and the serialization callbacks among them.
TEST(ScriptManager, TheEngineImageLeavesNoLoggedEntryMissing) {
    LogRecorder log;
    ScopedScriptManager manager({"OrvanEngine.dll"});
    EXPECT_EQ(log.With("Unable to find type [").size(), 0u);
    EXPECT_EQ(log.With("Unable to find method ").size(), 0u);
    const CommonScriptingClasses& common = manager->GetCommonClasses();
    EXPECT_EQ(common.resolution, sr::ClassOf<OrvanEngine::Resolution>());
    EXPECT_EQ(common.particle, sr::ClassOf<OrvanEngine::Particle>());
    EXPECT_EQ(common.cacheIndex, sr::ClassOf<OrvanEngine::CacheIndex>());
    EXPECT_EQ(common.iSerializationCallbackReceiver, sr::ClassOf<OrvanEngine::ISerializationCallbackReceiver>());
    ASSERT_NE(common.beforeSerializeCallback, nullptr);
    ASSERT_NE(common.afterDeserializeCallback, nullptr);
    EXPECT_EQ(common.afterDeserializeCallback->name, "OnAfterDeserialize");
}

TEST(ScriptManager, TheCoreLibraryIsSearchedFirst) {
    ScopedScriptManager manager;
    EXPECT_EQ(manager->FindScriptingClass("", "System", "String"), System::String::StaticClass());
    EXPECT_EQ(ScriptingAnyAssemblyClass("", "BridgeTest", "Probe"), scriptingtest::Probe::StaticClass());
    EXPECT_EQ(manager->FindScriptingClass("", "BridgeTest", "Nothing"), nullptr);
    EXPECT_EQ(manager->FindScriptingClassInEngineNamespace("Transform", true), OrvanEngine::Transform::StaticClass());
    LogRecorder log;
    EXPECT_EQ(manager->FindScriptingClassInFirstImage("Probe", "BridgeTest", false), nullptr);  // second image
    EXPECT_EQ(log.With("Script Class Probe couldn't be found! This might lead to random crashes later on!").size(), 1u);
}

TEST(ScriptManager, TheAssemblyListTravelsThroughTheBinaryTransfers) {
    ScopedScriptManager source;
    source->SetAssemblyNames({EngineString("OrvanEngine.dll"), EngineString(""), EngineString("Game.dll")});
    source->GetScripts() = {12, 4};

    DynamicArray<uint8_t> bytes;
    {
        MemoryCacheWriter sink(bytes);
        BinaryWriteTransfer write;
        write.GetCachedWriter().InitWrite(sink);
        source->TransferWrite(write);
        write.GetCachedWriter().CompleteWriting();
    }
    ScriptRuntimeManager* copy = static_cast<ScriptRuntimeManager*>(Object::CreateByClassID(kClassScriptRuntimeManager));
    {
        MemoryCacheReader reader(bytes);
        BinaryReadTransfer read;
        read.GetCachedReader().InitRead(reader, 0, bytes.size());
        copy->TransferRead(read);
        read.GetCachedReader().End();
    }
    ASSERT_EQ(copy->GetAssemblyNames().size(), 3u);
    EXPECT_EQ(copy->GetAssemblyNames()[0], "OrvanEngine.dll");
    EXPECT_EQ(copy->GetAssemblyNames()[1], "");
    EXPECT_EQ(copy->GetAssemblyNames()[2], "Game.dll");
    EXPECT_EQ(copy->GetScripts(), (std::set<int>{4, 12}));
    DestroySingleObject(copy);
}

}  // namespace
