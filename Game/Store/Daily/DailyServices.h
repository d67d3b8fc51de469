#pragma once
// What the daily screens and the small menu components ask of the menus
// and the analytics, each in the least form they need: the bundle reveal
// screen, the menu's progress flags and the daily
// screens' analytics reports. Each class keeps the name and the calls its
// owner will give it; the owner fills the body.
#include <cstdint>
#include <string_view>

#include "Game/Menus/PopupTriggers.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

// The menus' progress flags: A, and B, which a menu screen sets as it
// starts. Absent until the menus place it.
class MenuProgressFlags : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(MenuProgressFlags, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(bool, flagA) = false;
    SR_FIELD(bool, flagB) = false;
    SR_STATIC_FIELD(sr::Ref<MenuProgressFlags>, instance);
    static sr::Ref<MenuProgressFlags> get_Instance() { return instance; }
    bool get_FlagA() const { return flagA; }
    bool get_FlagB() const { return flagB; }

private:
    SR_METHOD(Awake);
    void Awake() { instance = sr::Ref<MenuProgressFlags>(this); }
};

// The daily screens' analytics reports, each one relay event: the
// challenge screen's view (its day index and the player's progress) and a
// named progress event with its value.
class DailyAnalytics : public System::Object {
    SR_CLASS(DailyAnalytics, System::Object);

public:
    static void LogDailyChallengeView(int32_t dayIndex);
    static void LogProgress(std::string_view eventName, const sr::Ref<System::String>& value);
};

}  // namespace Game
