#pragma once
// The first run's and the start-up prompts' tests: a log of what the bus
// sends, remote game settings by text, and save sections made from keys
// and values or from what the savers write.
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Game/Utilities/ConfigParser.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/Names.h"
#include "Game/Save/SaveData.h"
#include "Game/Save/SaveDataSection.h"
#include "Game/Panels/AnimatedPanel.h"
#include "Game/Menus/MenuScreenManager.h"
#include "Game/Utilities/UnscaledTime.h"
#include "Game/Settings/GameSettings.h"
#include "Platform/ScriptRuntime/Box.h"
#include "ScriptAPI/Transform.h"
#include "tests/Game/FrameTestSupport.h"
#include "tests/Game/RunSummaryStub.h"
#include "tests/Game/TestClasses.h"

namespace gametest {

// Notes each event it hears, in order; the tutorial's end with its argument.
class PromptEventLog : public System::Object {
    SR_CLASS(PromptEventLog, System::Object);

public:
    static std::vector<std::string>& Events() {
        static std::vector<std::string> events;
        return events;
    }
    static void Listen(std::initializer_list<std::string_view> names) {
        Events().clear();
        const sr::Ref<System::Object> log = sr::New<PromptEventLog>();
        for (std::string_view name : names) Game::EventBus::AddListener(name, log);
    }
    static int Count(const std::string& name) {
        int n = 0;
        for (const std::string& e : Events()) n += e == name;
        return n;
    }
    SR_METHOD(OnAnyEvent);
    SR_METHOD(OnTutorialCompleted);
    void OnAnyEvent(sr::Ref<System::String> name) { Events().push_back(name->ToUtf8()); }
    void OnTutorialCompleted(bool notPlayedThrough) {
        Events().push_back(notPlayedThrough ? "TutorialCompleted(true)" : "TutorialCompleted(false)");
    }
};

class PromptTest : TestClassesOf<PromptEventLog>, public GameFrameTest {
protected:
    void TearDown() override {
        Game::EventBus::ResetTables();
        GameFrameTest::TearDown();
    }
    // The remote game settings answer the lines of their override text
    // ("setting23=4"), and count as loaded.
    sr::Ref<Game::GameSettings> Settings(const std::string& lines) {
        if (settings == nullptr) settings = Add<Game::GameSettings>(Make("Settings"));
        settings->overrideA = Game::ConfigParser::Parse(sr::Str("section=Settings\n" + lines));
        Game::GameSettings::set_StaticFlag(true);
        return settings;
    }
    // A section holding exactly these keys and values.
    static sr::Ref<Game::SaveDataSection> Section(std::initializer_list<std::pair<std::string_view, std::string_view>> entries) {
        auto list = Game::SaveDataEntryList::New();
        for (const auto& [key, value] : entries)
            list->Add(sr::New<Game::SaveDataEntry>(sr::Str(key), sr::Str(value)));
        return sr::New<Game::SaveDataSection>(list);
    }
    // What the savers write when the store is about to save, as a section.
    static sr::Ref<Game::SaveDataSection> Saved() {
        Game::EventBus::Send<Game::Events::SaveRequested>();
        auto entries = Game::SaveDataEntryList::New();
        for (const auto& entry : Game::SaveData::Entries()) entries->Add(entry);
        return sr::New<Game::SaveDataSection>(entries);
    }

    // The menus' real-time clock and screen manager, for screens to open.
    void MakeMenus() {
        RunSummaryStub::Install();
        Add<Game::UnscaledTime>(Make("Clock"));
        menus = Make("Menus");
        manager = Add<Game::MenuScreenManager>(menus);
    }
    // A screen of the name under the manager: an animated panel and its
    // content (returned), inactive as scenes keep it, shown with the panel.
    sr::Ref<OrvanEngine::GameObject> Screen(std::string_view name) {
        auto object = Make(std::string(name).c_str());
        object->get_transform()->SetParent(menus->get_transform(), false);
        auto content = Make("Content");
        content->get_transform()->SetParent(object->get_transform(), false);
        content->SetActive(false);
        auto panel = Add<Game::AnimatedPanel>(object);
        panel->panelObject = content;
        panel->extraObjects = Game::AnimatedPanel::GameObjectArray::New(1);
        (*panel->extraObjects)[0] = content;
        return content;
    }

    sr::Ref<Game::GameSettings> settings;
    sr::Ref<OrvanEngine::GameObject> menus;
    sr::Ref<Game::MenuScreenManager> manager;
};

}  // namespace gametest
