// What the player asks of the bridge (Runtime/Player/Services/ScriptingServices.h)
// and the script manager woken from a main data file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

#include <unistd.h>

#include "Runtime/Core/Objects/ClassIDs.h"
#include "Runtime/Core/Objects/ComponentRequirements.h"
#include "Runtime/Core/Objects/DestroyRules.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Objects/PersistentManager.h"
#include "Runtime/Core/Objects/ScriptBehaviour.h"
#include "Runtime/Core/Objects/ScriptingHooks.h"
#include "Runtime/Core/Serialize/InstanceIDConversion.h"
#include "Runtime/Player/Services/ScriptingServices.h"
#include "Runtime/Scripting/ScriptingBridgeHooks.h"
#include "Runtime/Scripting/ScriptingFacade.h"
#include "Runtime/Scripting/ScriptingObjectLink.h"
#include "Runtime/Scripting/ScriptingRuntimeStartup.h"
#include "Runtime/Serialize/PathNamePersistentManager.h"
#include "Runtime/Serialize/SerializedFileWriter.h"
#include "ScriptAPI/LayerMask.h"
#include "tests/Runtime/Scripting/ScriptingTestSupport.h"

namespace shutdowntest {

// Two of these naming each other, one also held by a static: counts alone
// never free them.
class Link : public System::Object {
    SR_CLASS_IN("ShutdownTest", Link, System::Object);

public:
    static inline int alive = 0;
    Link() { ++alive; }
    ~Link() override { --alive; }
    SR_FIELD(sr::Ref<Link>, other);
    SR_STATIC_FIELD(sr::Ref<Link>, held);
};

}  // namespace shutdowntest

namespace loadcycles {

// A behaviour that keeps a delegate to its own method, as one that
// subscribes itself to an event does, and a list only it holds: counts
// alone never free it once its component is gone.
class Subscriber : public OrvanEngine::ScriptBehaviour {
    SR_CLASS_IN("LoadCycleTest", Subscriber, OrvanEngine::ScriptBehaviour);

public:
    using Handler = sr::Delegate<void()>;
    static inline int alive = 0;
    Subscriber() { ++alive; }
    ~Subscriber() override { --alive; }
    void Heard() { ++heard; }
    SR_METHOD(Heard);

    SR_NONSERIALIZED_FIELD(sr::Ref<Handler>, handler);
    SR_NONSERIALIZED_FIELD(sr::Ref<System::Collections::Generic::List<sr::Ref<System::Object>>>, kept);
    SR_NONSERIALIZED_FIELD(int32_t, heard) = 0;
};

}  // namespace loadcycles

// Two script classes of one full name, StaticCallTest.Target, each entered
// into an image of its own: the one found first takes a static call.
namespace staticcall {
std::string& Reached() {
    static std::string reached;
    return reached;
}
namespace early {
class Target : public System::Object {
    SR_CLASS_IN("StaticCallTest", Target, System::Object);

public:
    static void Hit() { Reached() = "StaticCallEarly"; }
    SR_STATIC_METHOD(Hit);
};
}  // namespace early
namespace late {
class Target : public System::Object {
    SR_CLASS_IN("StaticCallTest", Target, System::Object);

public:
    static void Hit() { Reached() = "StaticCallLate"; }
    SR_STATIC_METHOD(Hit);
};
}  // namespace late
}  // namespace staticcall

namespace {

using scriptingtest::LogRecorder;
using scriptingtest::Probe;
using scriptingtest::ScopedScriptManager;
using scriptingtest::TextReceiver;

TEST(PlayerServices, StaticCallsByNameReachTheScriptAndUnknownOnesAreDropped) {
    ScopedScriptManager manager;
    Probe::LastArguments().clear();
    ScriptStaticCall call("BridgeTest", "Probe", "Remember");
    call.AddInt(4);
    call.AddInt(-9);
    call.Invoke();
    EXPECT_EQ(Probe::LastArguments(), "4,-9");

    LogRecorder log;
    ScriptStaticCall("BridgeTest", "Nobody", "Remember").Invoke();
    ScriptStaticCall("BridgeTest", "Probe", "Nothing").Invoke();
    EXPECT_TRUE(log.entries.empty());
}

// A static call's method is kept from one call to the next; each step
// changes what the lookup reads (the manager's images, or the classes of an
// image it searches) and the call must reach what a fresh lookup finds.
TEST(PlayerServices, KeptStaticCallMethodsFollowEveryChangeOfTheSearchedImages) {
    sr::Image* early = sr::CreateImage("StaticCallEarly");
    sr::Image* late = sr::CreateImage("StaticCallLate");
    if (!late->ClassFromName("StaticCallTest", "Target")) late->Add<staticcall::late::Target>();
    const std::vector<std::string> both = {"OrvanEngine.dll", "StaticCallEarly.dll", "StaticCallLate.dll"};
    struct Step {
        const char* change;
        std::vector<std::string> assemblies;
        bool enterEarlyClass;
    };
    const Step steps[] = {
        {"the first call", both, false},
        {"the same images again", both, false},
        {"the class entered into the image searched first", both, true},
        {"another manager without the first image", {"OrvanEngine.dll", "StaticCallLate.dll"}, false},
        {"another manager with neither image", {"OrvanEngine.dll"}, false},
        {"both images again", both, false},
    };
    std::vector<std::string> reached;
    for (const Step& step : steps) {
        ScopedScriptManager manager(step.assemblies);
        if (step.enterEarlyClass && !early->ClassFromName("StaticCallTest", "Target"))
            early->Add<staticcall::early::Target>();
        for (int call = 0; call < 2; ++call) {
            staticcall::Reached().clear();
            ScriptStaticCall("StaticCallTest", "Target", "Hit").Invoke();
            ScriptingMethodPtr fresh =
                manager->FindMethodByClassName("OrvanEngine.dll", "StaticCallTest", "Target", "Hit");
            const std::string expected =
                fresh ? ScriptingClassGetImage(ScriptingMethodGetClass(fresh))->Name() : std::string();
            EXPECT_EQ(staticcall::Reached(), expected) << step.change << ", call " << call;
        }
        reached.push_back(staticcall::Reached());
    }
    // The table reached every answer a lookup can give.
    EXPECT_EQ(reached, (std::vector<std::string>{"StaticCallLate", "StaticCallLate", "StaticCallEarly",
                                                 "StaticCallLate", "", "StaticCallEarly"}));
}

// An active game object with one script component whose instance is a
// TextReceiver.
class TextMessages : public ::testing::Test {
protected:
    void SetUp() override {
        gameObject = CreateGameObjectWithComponents("Receiver", {"Transform"});
        ASSERT_NE(gameObject, nullptr);
        EngineString error;
        behaviour = static_cast<ScriptBehaviour*>(
            CreateAndAddComponent(*gameObject, kClassScriptBehaviour, nullptr, &error));
        ASSERT_NE(behaviour, nullptr) << error.c_str();
        receiver = sr::Ref<TextReceiver>(static_cast<TextReceiver*>(ScriptingObjectNew(TextReceiver::StaticClass())));
        ASSERT_EQ(LinkScriptingWrapperToObject(receiver.get(), behaviour), receiver.get());
    }
    void TearDown() override {
        if (gameObject) DestroyObjectWithChecks(gameObject, true);
    }

    ScopedScriptManager manager;
    Orvan::GameObject* gameObject = nullptr;
    ScriptBehaviour* behaviour = nullptr;
    sr::Ref<TextReceiver> receiver;
};

TEST_F(TextMessages, TheTextReachesEveryComponentWithTheMethodOfAnActiveGameObject) {
    EXPECT_TRUE(GetScriptingServices().SendScriptMessage(*gameObject, "OnPluginText", "h\xc3\xa9llo world", 6));
    ASSERT_TRUE(receiver->received.get());
    EXPECT_EQ(receiver->received->ToUtf8(), "h\xc3\xa9llo");

    EXPECT_FALSE(GetScriptingServices().SendScriptMessage(*gameObject, "OnSomethingElse", "x", 1));
    gameObject->Deactivate();
    receiver->received = nullptr;
    EXPECT_FALSE(GetScriptingServices().SendScriptMessage(*gameObject, "OnPluginText", "x", 1));
    EXPECT_FALSE(receiver->received.get());
}

TEST(PlayerServices, OnlyScriptExceptionsThatEscapedTheLoopAreTakenAndReportedTerminating) {
    ScopedScriptManager manager;
    EXPECT_FALSE(GetScriptingServices().ReportEscapedScriptException(nullptr));
    EXPECT_FALSE(GetScriptingServices().ReportEscapedScriptException(
        std::make_exception_ptr(std::runtime_error("not a script exception"))));

    int terminating = 0;
    auto counter = sr::UnhandledExceptionHandler::FromCallable(
        [&](sr::Ref<System::Object>, sr::Ref<System::UnhandledExceptionEventArgs> args) {
            if (args->get_IsTerminating()) ++terminating;
        });
    sr::GetDomain()->AddUnhandledExceptionHandler(counter);
    bool taken = false;
    std::vector<scriptingtest::LogEntry> entries;
    // Off the main thread, where the catcher lets the process live; it
    // prints the one exception entry through the script Debug log.
    std::thread worker([&] {
        sr::ScriptScope scope;
        LogRecorder log;
        taken = GetScriptingServices().ReportEscapedScriptException(
            std::make_exception_ptr(sr::Error<System::InvalidOperationException>("escaped")));
        entries = log.entries;
    });
    worker.join();
    sr::GetDomain()->RemoveUnhandledExceptionHandler(counter);
    EXPECT_TRUE(taken);
    EXPECT_EQ(terminating, 1);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_NE(entries[0].message.find("InvalidOperationException: escaped"), std::string::npos)
        << entries[0].message;
}

TEST(PlayerServices, TheSafePointFreesScriptObjectsNobodyHoldsAndKeepsWrappersOfLiveObjects) {
    ScopedScriptManager manager;
    Object* transform = Object::CreateByClassID(kClassTransform);
    transform->Reset();
    ScriptingObjectPtr wrapper = GetOrCreateScriptingWrapper(transform);  // held by the object's handle
    ASSERT_NE(wrapper, nullptr);
    ScriptingObjectNew(Probe::StaticClass());  // uncounted: waits for the safe point
    ASSERT_GT(sr::PendingDestructionCount(), 0u);
    const size_t live = sr::LiveObjectCount();
    GetScriptingServices().RunScriptSafePoint();
    EXPECT_EQ(sr::PendingDestructionCount(), 0u);
    EXPECT_LT(sr::LiveObjectCount(), live);
    EXPECT_EQ(ScriptingObjectGetCachedPtr(wrapper), transform);
    EXPECT_EQ(GetOrCreateScriptingWrapper(transform), wrapper);
    DestroySingleObject(transform);
}

// A level load's collection, or a full one a script asked for: the script
// instance of a destroyed behaviour that holds itself goes, with what only
// it holds; a live behaviour with the same cycle stays whole, linked to its
// component, its delegate reaching it.
TEST(PlayerServices, TheLoadCollectionFreesADestroyedBehavioursCycleAndKeepsLiveOnes) {
    ScopedScriptManager manager;
    using loadcycles::Subscriber;
    static sr::Image* image = [] {
        sr::Image* i = sr::CreateImage("LoadCycleTest");
        i->Add<Subscriber>();
        return i;
    }();
    ASSERT_NE(image, nullptr);
    auto attach = [](const char* name, ScriptBehaviour*& behaviour) -> Orvan::GameObject* {
        Orvan::GameObject* gameObject = CreateGameObjectWithComponents(name, {"Transform"});
        EngineString error;
        behaviour = static_cast<ScriptBehaviour*>(CreateAndAddComponent(*gameObject, kClassScriptBehaviour, nullptr, &error));
        sr::Ref<Subscriber> script(static_cast<Subscriber*>(ScriptingObjectNew(Subscriber::StaticClass())));
        EXPECT_EQ(LinkScriptingWrapperToObject(script.get(), behaviour), script.get());
        script->handler = Subscriber::Handler::FromMethod(script, &Subscriber::Heard);
        script->kept = sr::New<System::Collections::Generic::List<sr::Ref<System::Object>>>();
        script->kept->Add(sr::New<Subscriber>());  // no component: held by the list alone
        return gameObject;
    };
    Subscriber::alive = 0;
    ScriptBehaviour *doomedBehaviour = nullptr, *liveBehaviour = nullptr;
    Orvan::GameObject* doomed = attach("Doomed", doomedBehaviour);
    Orvan::GameObject* live = attach("Live", liveBehaviour);
    GetScriptingServices().RunScriptSafePoint();
    ASSERT_EQ(Subscriber::alive, 4);
    auto* liveScript = static_cast<Subscriber*>(GetOrCreateScriptingWrapper(liveBehaviour));

    DestroyObjectWithChecks(doomed, false);
    GetScriptingServices().RunScriptSafePoint();
    EXPECT_EQ(Subscriber::alive, 4);  // the frame's safe point does not see cycles
    // Unless a script asked for a full collection: the next safe point
    // carries it out, once for the requests of one frame.
    const int collections = GetScriptingServices().GetFullCollections();
    GetScriptingServices().RequestFullCollection();
    GetScriptingServices().RequestFullCollection();
    EXPECT_EQ(Subscriber::alive, 4);
    GetScriptingServices().RunScriptSafePoint();
    EXPECT_EQ(Subscriber::alive, 2);
    EXPECT_EQ(GetScriptingServices().GetFullCollections(), collections + 1);
    GetScriptingServices().RunScriptSafePoint();
    EXPECT_EQ(GetScriptingServices().GetFullCollections(), collections + 1);
    EXPECT_EQ(GetOrCreateScriptingWrapper(liveBehaviour), liveScript);
    ASSERT_TRUE(liveScript->handler.get());
    liveScript->handler->Invoke();
    EXPECT_EQ(liveScript->heard, 1);
    ASSERT_TRUE(liveScript->kept.get());
    EXPECT_EQ(liveScript->kept->get_Count(), 1);

    DestroyObjectWithChecks(live, false);
    GetScriptingServices().CollectScriptCycles();
    EXPECT_EQ(Subscriber::alive, 0);
}

TEST(PlayerServices, ShuttingDownCollectsAndGivesTheHooksBackAndAStartInstallsThemAgain) {
    ASSERT_EQ(&GetScriptingHooks(), &GetScriptingBridgeHooks());
    ScriptingObjectNew(Probe::StaticClass());
    using shutdowntest::Link;
    static sr::Image* image = [] {
        sr::Image* i = sr::CreateImage("ShutdownTest");
        i->Add<Link>();
        return i;
    }();
    ASSERT_NE(image, nullptr);
    for (bool held : {false, true}) {
        sr::Ref<Link> a = sr::New<Link>(), b = sr::New<Link>();
        a->other = b;
        b->other = a;
        if (held) Link::held = a;
    }
    ASSERT_EQ(Link::alive, 4);
    GetScriptingServices().ShutdownScriptRuntime();
    EXPECT_EQ(Link::alive, 0);  // both cycles, the static's too
    EXPECT_FALSE(IsScriptingRuntimeStarted());
    EXPECT_NE(&GetScriptingHooks(), &GetScriptingBridgeHooks());
    EXPECT_EQ(sr::PendingDestructionCount(), 0u);
    GetScriptingServices().ShutdownScriptRuntime();  // a second time changes nothing

    const char* arguments[] = {""};
    ASSERT_TRUE(GetScriptingServices().StartScriptRuntime("Managed", "Managed", 1, arguments));
    EXPECT_TRUE(IsScriptingRuntimeStarted());
    EXPECT_EQ(&GetScriptingHooks(), &GetScriptingBridgeHooks());
    EXPECT_EQ(sr::GetDomain()->Name(), "VANTRIX Root Domain");
}

// A scratch folder, removed with its contents.
class ScratchFolder {
public:
    ScratchFolder() {
        const char* base = std::getenv("ORVAN_TEST_TMP");
        const std::string root = base && *base ? base : "/tmp";
        std::filesystem::create_directories(root);
        std::string pattern = root + "/scripting-XXXXXX";
        m_Path = mkdtemp(pattern.data()) ? pattern : root + "/scripting";
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(m_Path, ignored);
    }
    std::string File(const char* name) const { return m_Path + "/" + name; }

private:
    std::string m_Path;
};

// The persistent manager and ID conversion installed now, put back at the end.
class InstalledPersistentManager {
public:
    InstalledPersistentManager() : m_Manager(&GetPersistentManager()), m_Conversion(&GetInstanceIDConversion()) {}
    ~InstalledPersistentManager() {
        SetPersistentManager(m_Manager);
        SetInstanceIDConversion(m_Conversion);
    }

private:
    PersistentManager* m_Manager;
    InstanceIDConversion* m_Conversion;
};

TEST(ScriptManagerFromData, ReadingTheMainDataFileWakesTheScriptManagerWithItsAssemblies) {
    ScratchFolder folder;
    const std::string path = folder.File("mainData");
    InstalledPersistentManager restore;
    {
        auto writer = std::make_unique<PathNamePersistentManager>(2);
        auto* source = static_cast<ScriptRuntimeManager*>(Object::CreateByClassID(kClassScriptRuntimeManager));
        source->Reset();
        source->SetAssemblyNames({EngineString("OrvanEngine.dll"), EngineString("BridgeTest.dll")});
        const SerializedFileObject objects[] = {{source, 1}};
        ASSERT_TRUE(SerializedFileWriter::WriteToFile(*writer, path.c_str(), objects, path.c_str()));
        DestroySingleObject(source);
    }
    ASSERT_EQ(GetScriptRuntimeManager(), nullptr);

    auto reader = std::make_unique<PathNamePersistentManager>(2);
    Object* loaded = nullptr;
    {
        LogRecorder quiet;
        loaded = reader->LoadObject(reader->PathAndLocalIDToInstanceID(path.c_str(), 1));
    }
    ASSERT_NE(loaded, nullptr);
    ScriptRuntimeManager* manager = GetScriptRuntimeManager();
    ASSERT_EQ(manager, loaded);
    ASSERT_EQ(manager->GetAssemblyCount(), 2);
    EXPECT_EQ(manager->GetAssemblyImage(1), sr::FindImage("BridgeTest"));
    EXPECT_EQ(manager->GetCommonClasses().scriptBehaviour, OrvanEngine::ScriptBehaviour::StaticClass());
    // Script fields of this type serialize as one bit field.
    EXPECT_EQ(manager->GetCommonClasses().layerMask, OrvanEngine::LayerMask::StaticClass());
    EXPECT_EQ(manager->GetScriptingClassForClassID(kClassTransform), OrvanEngine::Transform::StaticClass());
    DestroySingleObject(manager);
}

}  // namespace
