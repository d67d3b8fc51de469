#pragma once
// What the daily screens and the small menu components ask of the menus,
// in the least form they need: the bundle reveal screen and the menu's
// progress flags. Each class keeps the name and the calls its owner will
// give it; the owner fills the body.
#include <cstdint>
#include <string_view>

#include "Game/Popups/PopupTriggers.h"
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

}  // namespace Game
