#pragma once
// The game's flow over frames: a flow object with its manager, the
// configuration and the settings (whose downloads fail at once), the panel registry with
// three panels, the load-order kinds registered, a two-page transition, and
// a recorder of the flow's events with the state in force at each.
#include <string>
#include <vector>

#include "Game/Framework/EventBus.h"
#include "Game/Framework/FlowServices.h"
#include "Game/Framework/GameConfig.h"
#include "Game/Framework/GameFlowManager.h"
#include "Game/Framework/Names.h"
#include "Game/Save/SaveData.h"
#include "Game/Online/AgeGate/FeatureRestrictions.h"
#include "Game/Settings/GameSettings.h"
#include "Game/Online/WebRequest.h"
#include "ScriptAPI/Time.h"
#include "tests/Game/FrameTestSupport.h"
#include "tests/Game/PageTestSupport.h"
#include "tests/Game/RunSummaryStub.h"
#include "tests/Game/TestClasses.h"
#include "tests/Game/VideoAdSupport.h"
#include "tests/Runtime/Scripting/SceneBindings/ApplicationTestPlatform.h"

namespace gametest {

struct FlowLog {
    std::vector<std::string> events;  // "Name" or "Name(state)"
    std::vector<int> currentAt;       // the current state when each arrived
};

inline FlowLog& Flow() {
    static FlowLog log;
    return log;
}

class FlowRecorder : public System::Object {
    SR_CLASS(FlowRecorder, System::Object);

    static void Note(std::string text) {
        Flow().events.push_back(std::move(text));
        Flow().currentAt.push_back(static_cast<int>(Game::GameFlowManager::get_CurrentState()));
    }
    static std::string With(const char* name, Game::GameFlowState state) {
        return std::string(name) + "(" + std::to_string(static_cast<int>(state)) + ")";
    }
    SR_METHOD(OnAnyEvent);
    SR_METHOD(OnGameFlowStateChanged);
    SR_METHOD(OnGameFlowStateAnnounced);
    SR_METHOD(OnGameFlowStateSettled);
    SR_METHOD(OnSaveRequested);
    void OnAnyEvent(sr::Ref<System::String> name) { Note(name->ToUtf8()); }
    void OnGameFlowStateChanged(Game::GameFlowState s) { Note(With("GameFlowStateChanged", s)); }
    void OnGameFlowStateAnnounced(Game::GameFlowState s) { Note(With("GameFlowStateAnnounced", s)); }
    void OnGameFlowStateSettled(Game::GameFlowState s) { Note(With("GameFlowStateSettled", s)); }
    void OnSaveRequested() { Note("SaveRequested"); }
};

// Counts the store's immediate saves: each sends SaveRequested once, just
// before it writes.
class CountingSaveFile : public System::Object {
    SR_CLASS(CountingSaveFile, System::Object);

public:
    int writes = 0;

private:
    SR_METHOD(OnSaveRequested);
    void OnSaveRequested() { ++writes; }
};

class PanelStub : public System::Object {
    SR_CLASS(PanelStub, System::Object);
};

class GameFlowTest : TestClassesOf<FlowRecorder, CountingSaveFile, PanelStub>, public GameFrameTest {
protected:
    using State = Game::GameFlowState;
    using Manager = Game::GameFlowManager;

    void SetUp() override {
        GameFrameTest::SetUp();
        RunSummaryStub::Install();
        Flow() = {};
        savePlatform.documents = saveFolder.path;
        saveFile = sr::New<CountingSaveFile>();
        Game::EventBus::Listen<Game::Events::SaveRequested>(saveFile);
        Game::WebRequest::SetUrl(Game::GameConfig::kPrimaryUrlEntry, sr::Str("file:///nonexistent/flow-primary.txt"));
        Game::WebRequest::SetUrl(Game::GameConfig::kFallbackUrlEntry, sr::Str("file:///nonexistent/flow-second.txt"));
        for (int32_t entry : {Game::WebRequest::kSettingsEndpointEntry, Game::WebRequest::kSettingsOverrideEntryA,
                              Game::WebRequest::kSettingsOverrideEntryB})
            Game::WebRequest::SetUrl(entry, sr::Str("file:///nonexistent/flow-settings.txt"));
        auto recorder = sr::New<FlowRecorder>();
        for (std::string_view name :
             {Game::EventName(Game::Events::GameFlowStateChanged), Game::EventName(Game::Events::GameFlowStateSettled), Game::EventName(Game::Events::GameFlowStateAnnounced),
              Game::EventName(Game::Events::ContentReady), Game::EventName(Game::Events::LevelReady), Game::EventName(Game::Events::RunStarted), Game::EventName(Game::Events::RunStarting),
              Game::EventName(Game::Events::RunEnded), Game::EventName(Game::Events::GamePaused), Game::EventName(Game::Events::PausedWhileBackgrounded),
              Game::EventName(Game::Events::TransitionPageBegun), Game::EventName(Game::Events::TransitionPageShown), Game::EventName(Game::Events::TransitionLeaving),
              Game::EventName(Game::Events::TransitionFinished), Game::EventName(Game::Events::TransitionReleased), Game::EventName(Game::Events::SaveRequested)})
            Game::EventBus::AddListener(name, recorder);
    }
    void TearDown() override {
        Game::EventBus::ResetTables();
        OrvanEngine::Time::set_timeScale(1.f);
        GameFrameTest::TearDown();
    }
    // The flow object, the registry and (unless told otherwise) every kind
    // and the transition; the start-up routine has ended when it returns.
    void Start(bool allKinds = true, bool withTransition = true) {
        if (allKinds) RegisterKinds(7);
        flowObject = Make("GameFlow");
        Add<Game::GameConfig>(flowObject);
        settings = Add<Game::GameSettings>(flowObject);
        Game::GameSettings::settingsReady = true;  // as the boot's first download leaves it
        manager = Add<Manager>(flowObject);
        auto prices = sr::Array<int32_t>::New(2);
        (*prices)[0] = 100;
        (*prices)[1] = 200;
        manager->revivePrices = prices;
        navigator = Add<Game::PanelNavigator>(Make("Menu"));
        navigator->GameOverKey = sr::Str("GameOver");
        navigator->ReviveKey = sr::Str("Revive");
        navigator->PauseKey = sr::Str("Pause");
        Game::PanelNavigator::Register(sr::Str("GameOver"), gameOver, sr::Str("SecondGameOver"));
        Game::PanelNavigator::Register(sr::Str("SecondGameOver"), secondGameOver);
        Game::PanelNavigator::Register(sr::Str("Revive"), revive);
        Game::PanelNavigator::Register(sr::Str("Pause"), pause);
        Game::PanelNavigator::Register(sr::Str(Game::Names::SpecialPanelKey), special);
        if (withTransition) AddTransition();
        Frames(3);
    }
    static void RegisterKinds(int count) {
        for (int kind = 1; kind <= count; ++kind) Game::InteractionBlocker::Register(static_cast<Game::BlockerKind>(kind));
    }
    void AddTransition() {
        transition = AddPageSequence(Make("LoadingTransition"), 2, 0.1f, 0.1f, [this](const char* name) { return Make(name); });
    }
    bool Recorded(const std::string& name) const {
        for (const std::string& e : Flow().events)
            if (e == name) return true;
        return false;
    }
    int Count(const std::string& name) const {
        int n = 0;
        for (const std::string& e : Flow().events) n += e == name;
        return n;
    }
    bool TransitionEnds() {
        return FramesUntil([this] { return Recorded("TransitionFinished"); }, 200);
    }
    // The revive's paid option by setting 20, its video option by setting 15,
    // the rewarded video on and its placement ready (after Start).
    void AllowPaidRevive(bool on) { Setting(Game::Setting::RowZeroItemRetired, on ? 1.f : 0.f); }
    void AllowVideoRevive(bool on) {
        if (on && Game::FeatureRestrictions::instance == nullptr)
            Add<Game::FeatureRestrictions>(Make("Restrictions"))->restrictionsEnabled = false;
        Setting(Game::Setting::VideoReviveOn, on ? 1.f : 0.f);
        // An active video provider answers for the rewarded video.
        if (on && Game::VideoAdProvider::get_Instance() == nullptr) StartVideoProvider(Make("Videos"), true);
        if (const auto provider = Game::VideoAdProvider::get_Instance(); provider != nullptr) {
            provider->initialised = provider->videoReady = on;
            provider->videoAd = on ? sr::Str("ad-test") : nullptr;
        }
    }
    void Setting(Game::Setting setting, float value) { Setting(static_cast<int32_t>(setting), value); }
    void Setting(int32_t index, float value) {
        if (settings->defaults.get() == nullptr) settings->BuildDefaults();
        (*settings->defaults)[index] = value;
    }
    // The time scale the scene's time-scale control applies at its next step.
    static float TimeScale() { return Game::TimeScaleControl::get_Product(); }
    void Send(std::string_view name) { Game::EventBus::Send(name); }

    sr::Ref<OrvanEngine::GameObject> flowObject;
    sr::Ref<Manager> manager;
    sr::Ref<Game::GameSettings> settings;
    sr::Ref<Game::PanelNavigator> navigator;
    sr::Ref<Game::PageSequence> transition;
    sr::Ref<CountingSaveFile> saveFile;
    // The save file goes to a folder of the test's own.
    apptest::TempFolder saveFolder;
    apptest::TestPlatform savePlatform{saveFolder.path + "/defaults.plist"};
    sr::Ref<System::Object> gameOver = sr::New<PanelStub>(), secondGameOver = sr::New<PanelStub>(),
                            revive = sr::New<PanelStub>(), pause = sr::New<PanelStub>(),
                            special = sr::New<PanelStub>();
};

}  // namespace gametest
