#pragma once
// Small components of the menu scene: the layout variant a menu screen
// takes, and the buttons that open fixed screens, answer the rating prompt
// and quit.
#include <cstdint>
#include <string_view>

#include "Game/Save/SaveDataSection.h"
#include "Platform/ScriptRuntime/EnumDeclaration.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

// Opens the menu screen of the name; none while the menus are not there.
sr::Ref<System::Object> OpenMenuScreen(std::string_view name);

SR_ENUM_CLASS(MenuLayoutKind, int32_t, "", Standard = 0, Alternative = 1);

// The menu layout variant from game setting 36 (0 until the settings come,
// and for a value beyond the variants), and whether ads are suppressed.
class MenuLayoutVariant : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(MenuLayoutVariant, OrvanEngine::ScriptBehaviour);

public:
    SR_NONSERIALIZED_FIELD(bool, adsSuppressed) = false;
    SR_NONSERIALIZED_FIELD(int32_t, variant) = 0;

    int32_t get_Variant() const { return variant; }
    bool get_AdsAllowed() const { return !adsSuppressed; }
    void LoadState(const sr::Ref<SaveDataSection>& section);

private:
    SR_METHOD(Start);
    SR_METHOD(OnDestroy);
    SR_METHOD(OnSettingsLoaded);
    SR_METHOD(OnSaveDataLoaded);
    void Start();
    void OnDestroy();
    void OnSettingsLoaded();
    void OnSaveDataLoaded(sr::Ref<SaveDataSection> root) { LoadState(root); }
};

// The buttons.

class OpenScreenButton : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(OpenScreenButton, OrvanEngine::ScriptBehaviour);

public:
    bool Open();

private:
    SR_METHOD(Open);
};

// One of two layouts by the menu layout variant (1 the alternative).
class LayoutVariantScreen : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(LayoutVariantScreen, OrvanEngine::ScriptBehaviour);

public:
    using ObjectArray = sr::Array<sr::Ref<OrvanEngine::GameObject>>;
    SR_FIELD(sr::Ref<MenuLayoutVariant>, variant);
    SR_FIELD(sr::Ref<ObjectArray>, variantAObjects);
    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, variantBObject);

    void ApplyVariant();
    // False, queuing nothing, while a menu screen is open.
    bool OpenIfIdle();

private:
    SR_METHOD(Start);
    SR_METHOD(OpenIfIdle);
    void Start() { ApplyVariant(); }
};

class QuitButtons : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(QuitButtons, OrvanEngine::ScriptBehaviour);

public:
    void OpenQuitScreen();
    void Quit();

private:
    SR_METHOD(OpenQuitScreen);
    SR_METHOD(Quit);
};

// The rating prompt's screen and answers. Awake, it offers its pop-up
// trigger the opening and, as the trigger's check, whether the player may
// still be asked.
class RatePromptButtons : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(RatePromptButtons, OrvanEngine::ScriptBehaviour);

public:
    bool OpenRatePrompt();
    void AnswerDecline();
    void AnswerLater();
    void AnswerRate();
    // False without the prompt's state, and once the player declined or rated.
    static bool RatePromptDue();

private:
    SR_METHOD(Awake);
    SR_METHOD(OnDestroy);
    SR_METHOD(OpenRatePrompt);
    SR_METHOD(AnswerDecline);
    SR_METHOD(AnswerLater);
    SR_METHOD(AnswerRate);
    void Awake();
    void OnDestroy();
};

class EmptyMarker : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(EmptyMarker, OrvanEngine::ScriptBehaviour);

private:
    SR_METHOD(Start);
    void Start() {}
};

}  // namespace Game
