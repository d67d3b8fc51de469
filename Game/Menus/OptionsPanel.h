#pragma once
#include "Game/Framework/EventBus.h"
#include "Game/Save/SaveDataSection.h"
#include "Game/Menus/MenuButtonSet.h"
#include "Kits/Panelkit/Controls/UIToggle.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace Game {

// The options and pause panel: the music, sound-effect and game-option
// toggles (their starting state from the save data: a saved volume of 0
// shows its toggle off, a missing one on) and a row of buttons that reach
// the menu actions, two screens, the online feature and the social views.
// Every button acts once per opening of the panel. Each opening also shows
// the toggles as the audio switches stand (the panel may be placed more
// than once, and may wake after the save data was handed out).
class OptionsPanel : public OneShotButton {
    SR_CLASS(OptionsPanel, OneShotButton);

public:
    static constexpr std::string_view ScreenA = "Settings";
    static constexpr std::string_view ScreenB = "Help";
    static constexpr std::string_view OnlineMessage = "OnOnlineRequest";

    SR_FIELD(sr::Ref<Panelkit::UIToggle>, musicToggle);
    SR_FIELD(sr::Ref<Panelkit::UIToggle>, soundToggle);
    SR_FIELD(sr::Ref<Panelkit::UIToggle>, optionToggle);
    SR_FIELD(GameObjectRef, navigationTargetA);
    SR_FIELD(GameObjectRef, navigationTargetB);
    SR_FIELD(GameObjectRef, navigationTargetC);

    SR_METHOD(OnSaveDataLoaded);
    void OnSaveDataLoaded(sr::Ref<SaveDataSection> root);

    // The toggle's value, when the object carries one.
    static bool ToggleValue(const sr::Ref<System::Object>& toggleObject, bool& value);

    // The toggles, with the toggle's object.
    SR_METHOD(MusicToggled);
    SR_METHOD(SoundToggled);
    SR_METHOD(OptionToggled);
    void MusicToggled(sr::Ref<System::Object> toggleObject);
    void SoundToggled(sr::Ref<System::Object> toggleObject);
    void OptionToggled(sr::Ref<System::Object> toggleObject);

    SR_METHOD(Navigate);
    SR_METHOD(NavigateA);
    SR_METHOD(NavigateB);
    SR_METHOD(NavigateC);
    SR_METHOD(OpenScreenA);
    SR_METHOD(OpenScreenB);
    SR_METHOD(OpenOnline);
    SR_METHOD(OpenSocial);
    SR_METHOD(OpenAchievements);
    SR_METHOD(OpenAchievementsAlt);
    void Navigate() { NavigateWith(get_gameObject()); }
    void NavigateA() { NavigateWith(navigationTargetA); }
    void NavigateB() { NavigateWith(navigationTargetB); }
    void NavigateC() { NavigateWith(navigationTargetC); }
    void OpenScreenA() { OpenScreen(ScreenA); }
    void OpenScreenB() { OpenScreen(ScreenB); }
    void OpenOnline();
    void OpenSocial() { SendOnce<Events::SocialViewRequested>(); }
    // The platform's achievements are asked for; over the home the game's
    // own list opens as well.
    void OpenAchievements();
    void OpenAchievementsAlt() { SendOnce<Events::AchievementsRequested>(); }

protected:
    SR_METHOD(OnEnable);
    void OnEnable() override;

private:
    SR_METHOD(Awake);
    void Awake();
    void NavigateWith(const GameObjectRef& target) {
        if (TakeClick()) SendFrontEnd(target);
    }
    void OpenScreen(std::string_view name);
    template<EventId E>
    void SendOnce() {
        if (TakeClick()) EventBus::Send<E>();
    }
    static bool StartsOn(const sr::Ref<SaveDataSection>& root, std::string_view key);
};

}  // namespace Game
