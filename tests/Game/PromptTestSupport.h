#pragma once
// The first run's and the start-up prompts' tests: a log of what the bus
// sends, remote game settings by text, and save sections made from keys
// and values or from what the savers write.
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Game/Framework/ConfigParser.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/Names.h"
#include "Game/Framework/SaveData.h"
#include "Game/Framework/SaveDataSection.h"
#include "Game/Utilities/GameSettings.h"
#include "Platform/ScriptRuntime/Box.h"
#include "tests/Game/FrameTestSupport.h"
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
        Game::EventBus::Send(Game::Names::SaveRequested);
        auto entries = Game::SaveDataEntryList::New();
        for (const auto& entry : Game::SaveData::Entries()) entries->Add(entry);
        return sr::New<Game::SaveDataSection>(entries);
    }

    sr::Ref<Game::GameSettings> settings;
};

}  // namespace gametest
