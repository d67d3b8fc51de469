#pragma once
// Small components of the menu scene that open a screen at a moment: once
// in the player's life, once enough runs were played, once per remote
// switch, when the remote configuration stops the game, when a new version
// is out; the layout variant a menu screen takes; and the buttons that open
// fixed screens, answer the rating prompt and quit.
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

// Opens its screen once in the player's life, when the configuration has
// come or the game flushes its state, while switched on.
class FirstTimeScreen : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(FirstTimeScreen, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(bool, showEnabled) = false;
    SR_STATIC_FIELD(bool, shown) = false;

    static bool get_Shown() { return shown; }
    static void set_Shown(bool value) { shown = value; }
    static bool Open();
    void CheckShow();
    static sr::Ref<System::Object> GetConfigEntry();
    static void LoadState(const sr::Ref<SaveDataSection>& section);

private:
    SR_METHOD(Start);
    SR_METHOD(OnDestroy);
    SR_METHOD(OnConfigLoaded);
    SR_METHOD(OnBeforeStateFlush);
    SR_METHOD(OnSaveRequested);
    SR_METHOD(OnSaveDataLoaded);
    void Start();
    void OnDestroy();
    void OnConfigLoaded() { CheckShow(); }
    void OnBeforeStateFlush() { CheckShow(); }
    void OnSaveRequested();
    void OnSaveDataLoaded(sr::Ref<SaveDataSection> root) { LoadState(root); }
};

// Opens its screen once, after game setting 26's number of runs (never
// while the setting is negative).
class RunCountScreen : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(RunCountScreen, OrvanEngine::ScriptBehaviour);

public:
    SR_STATIC_FIELD(bool, shown) = false;

    static bool get_Shown() { return shown; }
    static void set_Shown(bool value) { shown = value; }
    static void Open();
    static void TryOpen();
    static void SaveShown();
    static void LoadShown(const sr::Ref<SaveDataSection>& section);

private:
    SR_METHOD(Start);
    SR_METHOD(OnDestroy);
    SR_METHOD(OnSaveRequested);
    SR_METHOD(OnSaveDataLoaded);
    void Start();
    void OnDestroy();
    void OnSaveRequested() { SaveShown(); }
    void OnSaveDataLoaded(sr::Ref<SaveDataSection> root) { LoadShown(root); }
};

// Opens a named screen when a configuration switch is on, once per run of
// the game, and again after a start only when the switch was off at the
// last save.
class ConfigGatedScreen : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(ConfigGatedScreen, OrvanEngine::ScriptBehaviour);

public:
    using StringRef = sr::Ref<System::String>;
    SR_FIELD(StringRef, screenName);
    SR_FIELD(StringRef, configSection);
    SR_FIELD(StringRef, configKey);
    SR_FIELD(StringRef, saveKey);
    SR_NONSERIALIZED_FIELD(bool, shown) = false;
    SR_NONSERIALIZED_FIELD(bool, switchValue) = false;

    void LoadState(const sr::Ref<SaveDataSection>& section);

private:
    SR_METHOD(Start);
    SR_METHOD(OnDestroy);
    SR_METHOD(OnBeforeStateFlush);
    SR_METHOD(OnSaveRequested);
    SR_METHOD(OnSaveDataLoaded);
    void Start();
    void OnDestroy();
    void OnBeforeStateFlush();
    void OnSaveRequested();
    void OnSaveDataLoaded(sr::Ref<SaveDataSection> root) { LoadState(root); }
};

// Opens its screen when the remote configuration switches the game off;
// the screen's button quits.
class RemoteStopScreen : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(RemoteStopScreen, OrvanEngine::ScriptBehaviour);

public:
    using StringRef = sr::Ref<System::String>;
    SR_FIELD(StringRef, configSection);
    SR_FIELD(StringRef, configKey);
    SR_NONSERIALIZED_FIELD(bool, switchValue) = false;

    static void Open();
    void Quit();

private:
    SR_METHOD(Awake);
    SR_METHOD(Start);
    SR_METHOD(OnDestroy);
    SR_METHOD(OnBeforeStateFlush);
    SR_METHOD(Quit);
    void Awake();
    void Start();
    void OnDestroy();
    void OnBeforeStateFlush();
};

// Whether the notice of a new version is due: once per version (by major
// and minor number, or also by patch), never on two old device
// generations, only while enabled; the record of it is saved.
class UpdateNoticeGate : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(UpdateNoticeGate, OrvanEngine::ScriptBehaviour);

public:
    using StringRef = sr::Ref<System::String>;
    using FlagArray = sr::Array<bool>;

    SR_NONSERIALIZED_FIELD(sr::Ref<FlagArray>, recordFlags);
    SR_NONSERIALIZED_FIELD(StringRef, record);
    SR_NONSERIALIZED_FIELD(bool, noRecord) = false;
    SR_FIELD(bool, alwaysDue) = false;
    SR_FIELD(bool, gateEnabled) = true;
    SR_FIELD(bool, comparePatch) = false;

    // The record once the notice is due: the flag and this version.
    static StringRef CurrentRecord();
    void LoadState(const sr::Ref<SaveDataSection>& section);
    bool ShouldShow();
    bool OpenNotice();

private:
    SR_METHOD(Awake);
    SR_METHOD(Start);
    SR_METHOD(OnDestroy);
    SR_METHOD(OnSaveRequested);
    SR_METHOD(OnSaveDataLoaded);
    SR_METHOD(ShouldShow);
    SR_METHOD(OpenNotice);
    void Awake() { recordFlags = FlagArray::New(2); }
    void Start();
    void OnDestroy();
    void OnSaveRequested();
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

class RatePromptButtons : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(RatePromptButtons, OrvanEngine::ScriptBehaviour);

public:
    bool OpenRatePrompt();
    void AnswerDecline();
    void AnswerLater();
    void AnswerRate();

private:
    SR_METHOD(OpenRatePrompt);
    SR_METHOD(AnswerDecline);
    SR_METHOD(AnswerLater);
    SR_METHOD(AnswerRate);
};

class EmptyMarker : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(EmptyMarker, OrvanEngine::ScriptBehaviour);

private:
    SR_METHOD(Start);
    void Start() {}
};

}  // namespace Game
