#include "tests/Game/GameTestSupport.h"

#include <chrono>
#include <map>
#include <thread>

#include "Game/Framework/GameStatics.h"
#include "Game/GameImage.h"
#include "Game/Texts/LocalizedStringTable.h"
#include "Game/Texts/StringTableAsset.h"
#include "Game/Tutorial/TrackTutorial.h"
#include "Kits/Panelkit/PanelkitImage.h"
#include "Kits/Pool/PoolKitImage.h"
#include "Runtime/Animation/Scripting/AnimationScriptBindings.h"
#include "Runtime/Core/Objects/ComponentRequirements.h"
#include "Runtime/Core/Objects/DestroyRules.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Web/PreloadManager.h"
#include "Runtime/Graphics/Scripting/GraphicsScriptingModule.h"
#include "Runtime/IMGUI/IMGUIModule.h"
#include "Runtime/IMGUI/Scripting/GUIElementsScripting.h"
#include "Runtime/Particles/Scripting/ParticlesScriptingModule.h"
#include "Runtime/Physics/Scripting/PhysicsScriptingModule.h"
#include "Runtime/Scripting/GameCenter/GameCenterBridge.h"
#include "Runtime/Scripting/ScriptingObjectLink.h"
#include "Runtime/Text/Scripting/TextScriptingModule.h"
#include "Runtime/Scripting/ScriptingRuntimeStartup.h"
#include "tests/Game/CameraTestSupport.h"
#include "tests/Game/KitCheckTestClasses.h"
#include "tests/Game/PortingGameExample.h"
#include "tests/Game/RunSummaryStub.h"
#include "Platform/ScriptRuntime/InternalCall.h"
#include "Platform/Host/Device.h"
#include "Plugins/Analytics/AnalyticsRelay.h"
#include "Plugins/Include/NativeEntryPoints.h"
#include "tests/Runtime/Scripting/EngineScriptEnvironment.h"

namespace gametest {

namespace {

// Every test case starts from the game's declared statics and a device set
// to the default region format.
// The analytics layer's gate is open in every test case (the player shuts
// it until the age gate's answer), with nothing pending in the relay.
class ResetGameStaticsListener final : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        ResetAnalyticsRelayForTesting();
        analyticsSetBlocked(0);
    }
    void OnTestEnd(const ::testing::TestInfo&) override {
        Game::ResetGameStatics();
        host::Device::current().setLocaleIdentifier(kDefaultLocale);
    }
    static constexpr const char* kDefaultLocale = "en_US";
};

// The graphics module's internal calls: the GIF decoder makes textures; the
// legacy GUI elements: the tweens colour them; the legacy animation and the
// curves: the HUD's prompts and tally play animations, the track's motion
// reads curves; the particle systems and the physics: the hero's effects,
// colliders and body; Game Center: the social hub's achievements switch its
// banner on and report through it.
void RegisterGameTestModules(ModuleRegistry& registry) {
    registry.Register(&RegisterGraphicsScriptingModule);
    registry.Register(&RegisterIMGUIModule);
    registry.Register(&RegisterGUIElementsScripting);
    registry.Register(&RegisterAnimationScriptingModule);
    registry.Register(&RegisterParticlesScriptingModule);
    registry.Register(&RegisterPhysicsScriptingModule);
    registry.Register(&RegisterGameCenterModule);
    registry.Register(&RegisterTextScriptingModule);  // the track's signs set their texts
}

// The device's generation as the host would report it (the player's
// device services are not part of this binary).
int32_t DeviceGeneration() { return deviceGeneration; }
int32_t RemoteNotificationCount() { return remoteNotificationCount; }
void ClearRemoteNotifications() { remoteNotificationCount = 0; }

// A local notification's native side: its fields, kept by the object.
std::map<System::Object*, ScheduledNotification>& NotificationFields() {
    static std::map<System::Object*, ScheduledNotification> fields;
    return fields;
}
void NotificationInit(System::Object* self) { NotificationFields()[self]; }
void NotificationDestroy(System::Object* self) { NotificationFields().erase(self); }
void NotificationSetFireDate(System::Object* self, double seconds) { NotificationFields()[self].fireSeconds = seconds; }
void NotificationSetRepeat(System::Object* self, int32_t repeat) { NotificationFields()[self].repeat = repeat; }
void NotificationSetAction(System::Object* self, System::String* text) {
    NotificationFields()[self].action = text != nullptr ? text->ToUtf8() : "";
}
void ScheduleNotification(System::Object* notification) {
    scheduledNotifications.push_back(NotificationFields()[notification]);
}
void CancelAllNotifications() { scheduledNotifications.clear(); }
void RegisterLocalNotifications(int32_t types) { localRegistrations.push_back(types); }
System::String* NoRegistrationError() { return nullptr; }

[[maybe_unused]] ::testing::Environment* const s_Environment = scriptingtest::AddEngineScriptEnvironment(
    {.module = &RegisterGameTestModules, .bridgeTestImage = false, .beforeScriptRuntime = [] {
         AddScriptImageRegistration(&Panelkit::RegisterImage_Panelkit);
         AddScriptImageRegistration(&PoolKit::RegisterImage_PoolKit);
         AddScriptImageRegistration(&Game::RegisterImage_Game);
         AddScriptImageRegistration(&RegisterImage_GameTest);
         sr::AddInternalCall("OrvanEngine.iPhone::get_generation()", &DeviceGeneration);
         sr::AddInternalCall("OrvanEngine.NotificationServices::get_remoteNotificationCount()", &RemoteNotificationCount);
         sr::AddInternalCall("OrvanEngine.NotificationServices::ClearRemoteNotifications()", &ClearRemoteNotifications);
         sr::AddInternalCall("OrvanEngine.LocalNotification::InitWrapper()", &NotificationInit);
         sr::AddInternalCall("OrvanEngine.LocalNotification::Destroy()", &NotificationDestroy);
         sr::AddInternalCall("OrvanEngine.LocalNotification::SetFireDate(System.Double)", &NotificationSetFireDate);
         sr::AddInternalCall("OrvanEngine.LocalNotification::set_repeatInterval(OrvanEngine.CalendarUnit)",
                             &NotificationSetRepeat);
         sr::AddInternalCall("OrvanEngine.LocalNotification::set_alertAction(System.String)", &NotificationSetAction);
         sr::AddInternalCall("OrvanEngine.NotificationServices::ScheduleLocalNotification(OrvanEngine.LocalNotification)",
                             &ScheduleNotification);
         sr::AddInternalCall("OrvanEngine.NotificationServices::CancelAllLocalNotifications()", &CancelAllNotifications);
         sr::AddInternalCall(
             "OrvanEngine.NotificationServices::RegisterForLocalNotificationTypes(OrvanEngine.LocalNotificationType)",
             &RegisterLocalNotifications);
         sr::AddInternalCall("OrvanEngine.NotificationServices::get_registrationError()", &NoRegistrationError);
         // The run summary's calls are answered from the start, so a test
         // whose game code reports to it passes whichever tests ran before.
         RunSummaryStub::Install();
     },
     .afterEngine = [] { scriptingtest::EnsureGlobalManager(kManagerPhysics, kClassPhysicsManager); }});

// Torn down before the engine (environments end in the reverse order): the
// asynchronous loads a test left queued, such as a cached download's cache
// load, finish while the engine still runs; the engine's exit would
// otherwise finish them after the persistent manager has gone.
class PreloadDrainEnvironment final : public ::testing::Environment {
    void TearDown() override {
        for (int i = 0; i < 400 && GetPreloadManager().IsLoadingOrQueued(); ++i) {
            GetPreloadManager().Pump();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
};
[[maybe_unused]] ::testing::Environment* const s_PreloadDrain =
    ::testing::AddGlobalTestEnvironment(new PreloadDrainEnvironment);

[[maybe_unused]] const bool s_ResetListener = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new ResetGameStaticsListener);
    return true;
}();

}  // namespace

sr::Image* RegisterImage_GameTest() {
    static sr::Image* image = [] {
        sr::Image* i = sr::CreateImage("GameTest");
        Game::AddGameClass<ManagerA>(i);
        Game::AddGameClass<ManagerB>(i);
        Game::AddGameClass<Impostor>(i);
        Game::AddGameClass<Listener>(i);
        i->Add<ManagerKind>();
        Game::AddGameClass<Game::CoinBank>(i);
        Game::AddGameClass<TestShot>(i);
        i->Add<kitchecks::CallbackReceiverBase>();
        i->Add<kitchecks::CallbackReceiver>();
        i->Add<kitchecks::CallbackHolderBase>();
        i->Add<kitchecks::CallbackHolder>();
        return i;
    }();
    return image;
}

void GameTest::TearDown() {
    for (auto it = made.rbegin(); it != made.rend(); ++it)
        if (Object* object = Object::FindLoadedObject(*it))
            DestroyObjectWithChecks(static_cast<Orvan::GameObject*>(object), true);
}

sr::Ref<OrvanEngine::GameObject> GameTest::Make(const char* name) {
    Orvan::GameObject* native = CreateGameObjectWithComponents(name, {"Transform"});
    made.push_back(native->GetInstanceID());
    return sr::Ref<OrvanEngine::GameObject>(static_cast<OrvanEngine::GameObject*>(GetOrCreateScriptingWrapper(native)));
}

void GameTest::UseTexts(std::initializer_list<std::pair<std::string_view, std::string_view>> texts) {
    UseTexts(std::vector<std::pair<std::string_view, std::string_view>>(texts));
}

void GameTest::UseTexts(const std::vector<std::pair<std::string_view, std::string_view>>& texts) {
    const auto tables = Make("Tables");
    tables->SetActive(false);
    const auto table = Add<Game::LocalizedStringTable>(tables);
    const auto asset = Add<Game::StringTableAsset>(Make("Texts"));
    asset->keys = sr::Array<sr::Ref<System::String>>::New(int32_t(texts.size()));
    asset->texts = sr::Array<sr::Ref<System::String>>::New(int32_t(texts.size()));
    int32_t i = 0;
    for (const auto& [key, text] : texts) {
        (*asset->keys)[i] = sr::Str(key);
        (*asset->texts)[i++] = sr::Str(text);
    }
    asset->Build(false);
    table->tables = Game::LocalizedStringTable::TableList::New();
    table->tables->Add(asset);
    Game::Localization::set_StringTable(table);
}

sr::Ref<Game::TrackTutorial> GameTest::SetTutorialInPlay(bool inPlay) {
    sr::Ref<Game::TrackTutorial> tutorial = Game::TrackTutorial::get_Instance();
    if (tutorial == nullptr) tutorial = Make("Tutorial")->AddComponent<Game::TrackTutorial>();
    tutorial->enabled = true;
    tutorial->completed = !inPlay;
    tutorial->tutorialSkipped = false;
    tutorial->Reset(true);
    return tutorial;
}

}  // namespace gametest
