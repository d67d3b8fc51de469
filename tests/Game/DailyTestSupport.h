#pragma once
// The daily features over frames: the device's UTC time fixed by the test,
// the game clock set on server or device time, the daily challenges and
// the login calendar made and loaded, saved sections read back.
#include <initializer_list>
#include <string>
#include <utility>

#include "Game/Save/SaveData.h"
#include "Game/Save/SaveDataSection.h"
#include "Game/Daily/DailyChallenges.h"
#include "Game/Daily/GameClock.h"
#include "Game/Daily/GameClockState.h"
#include "Platform/ScriptRuntime/Clock.h"
#include "Platform/ScriptRuntime/DateTime.h"
#include "tests/Game/StoreTestSupport.h"

namespace gametest {

class DailyTest : public StoreTest {
protected:
    using DateTime = System::DateTime;

    void SetUp() override {
        StoreTest::SetUp();
        SetDeviceTime(DateTime(2026, 1, 1, 12, 0, 0));
    }
    void TearDown() override {
        StoreTest::TearDown();
        sr::SetUtcNowSource(nullptr);
    }

    // The device's UTC time from now on.
    static void SetDeviceTime(DateTime time) {
        deviceTicks = time.ticks;
        sr::SetUtcNowSource(&DeviceTicks);
    }
    // The clock's time, on the server's answer (ready) or the device's, as a
    // finished fetch leaves it.
    static void ClockAt(DateTime time, bool ready) {
        Game::GameClock::storedTime = time;
        Game::GameClock::started = true;
        Game::GameClock::hasFetched = true;
        Game::GameClockState::set_IsReady(ready);
    }
    static DateTime At(int day, int hour, int minute = 0, int second = 0) {
        return DateTime(2026, 1, day, hour, minute, second);
    }
    // A section of these saved entries.
    static sr::Ref<Game::SaveDataSection> Saved(std::initializer_list<std::pair<const char*, const char*>> entries) {
        auto list = Game::SaveDataEntryList::New();
        for (const auto& [key, value] : entries) list->Add(sr::New<Game::SaveDataEntry>(sr::Str(key), sr::Str(value)));
        return sr::New<Game::SaveDataSection>(list);
    }
    // What the save data holds under the key now, "" when nothing.
    static std::string SavedText(std::string_view key) {
        const sr::Ref<System::String> text = Game::SaveData::get_Root()->GetString(sr::Str(key));
        return text.get() != nullptr ? text->ToUtf8() : "";
    }
    // The daily challenges, loaded from the section (an empty one when none).
    sr::Ref<Game::DailyChallenges> MakeChallenges(const sr::Ref<Game::SaveDataSection>& saved = nullptr) {
        const auto challenges = Add<Game::DailyChallenges>(Make("DailyChallenges"));
        challenges->Load(saved != nullptr ? saved : Saved({}));
        return challenges;
    }
    static void SetFlags(const sr::Ref<Game::DailyChallenges>& challenges, std::initializer_list<bool> live) {
        int32_t i = 0;
        for (bool done : live) (*challenges->completed)[i++] = done;
    }
    static std::string Flags(const sr::Ref<sr::Array<bool>>& flags) {
        std::string text;
        for (bool done : *flags) text += done ? '1' : '0';
        return text;
    }

private:
    static inline int64_t deviceTicks = 0;
    static int64_t DeviceTicks() { return deviceTicks; }
};

}  // namespace gametest
