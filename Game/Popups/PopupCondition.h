#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>

#include "Game/Save/SaveDataSection.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/DateTime.h"
#include "Platform/ScriptRuntime/EnumDeclaration.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

class PopupTrigger;

SR_ENUM_CLASS(PopupConditionKind, int32_t, "", None = 0, OncePerDay = 1, Cooldown = 2, MaxShows = 4, RunCount = 8,
              DateWindow = 16, SignIn = 32, Switch = 64, ShowOnce = 128, Network = 256, AfterEvent = 512,
              Always = 1024);

// A condition of the trigger on its object: its kind, whether it lets the
// pop-up show now, what it does once the pop-up was shown, its settings in
// the trigger's configuration section and its state in the save data
// (keys ending with the trigger's id).
class PopupCondition : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(PopupCondition, OrvanEngine::ScriptBehaviour);

public:
    using StringRef = sr::Ref<System::String>;
    SR_FIELD(StringRef, configSection);
    SR_FIELD(StringRef, triggerId);
    SR_NONSERIALIZED_FIELD(sr::Ref<PopupTrigger>, trigger);

    virtual PopupConditionKind Kind() const { return PopupConditionKind::Always; }
    virtual bool IsSatisfied() { return true; }
    virtual void OnShown() {}
    // Whether the condition has a setting that does something.
    virtual bool ReadConfig() { return false; }
    virtual void SaveState() {}
    virtual void LoadState(const sr::Ref<SaveDataSection>&) {}
    void Remove();
    void ReloadConfig() { ReadConfig(); }
    // The save key of a name: the name and the trigger's id.
    StringRef SaveKey(std::string_view name) const;

    // Written in UTC, invariant: "yyyy-MM-ddTHH:mm:ssZ"; read back as UTC.
    static StringRef DateText(System::DateTime time);
    static bool TryReadDate(const StringRef& text, System::DateTime& time);
    // The last show under SaveKeys::LastShownSaveKey: written once loaded; a year ago
    // when absent, long ago when it is no date.
    static void SaveLastShown(const PopupCondition* condition, bool loaded, System::DateTime lastShown);
    static void LoadLastShown(const PopupCondition* condition, const sr::Ref<SaveDataSection>& root, bool& loaded,
                              System::DateTime& lastShown);
    // The template with its day, month, year, hour and minute tokens filled
    // from the time (no zone conversion).
    static StringRef FormatDateTime(System::DateTime time, const StringRef& format);
    // The settings, one "label: value" line each.
    using Setting = std::pair<std::string_view, std::string>;
    static StringRef Describe(std::initializer_list<Setting> settings);

protected:
    SR_METHOD(Awake);
    SR_METHOD(OnConfigLoaded);
    SR_METHOD(OnSaveRequested);
    SR_METHOD(OnSaveDataLoaded);
    void Awake();
    void OnConfigLoaded() { ReloadConfig(); }
    void OnSaveRequested() { SaveState(); }
    void OnSaveDataLoaded(sr::Ref<SaveDataSection> root) { LoadState(root); }
};

}  // namespace Game
