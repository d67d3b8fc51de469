#pragma once
#include <cstdint>
#include <string>

#include "Game/Utilities/ConfigParser.h"
#include "Game/Framework/Json/JsonText.h"
#include "Game/Settings/GameSettingsServices.h"
#include "Game/Settings/SettingIds.h"
#include "Platform/ScriptRuntime/Coro.h"
#include "Platform/ScriptRuntime/HashSet.h"
#include "Platform/ScriptRuntime/EnumDeclaration.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

// The game's table of tunable numbers: a float per SettingId, read by name
// all over the game (Game/Settings/SettingIds.h declares each setting with
// its index and built-in value; most readers take -1 for "keep your own
// value", 0 for off and 1 for on). Each value is its built-in default unless the first
// downloaded override text (A) or else the second (B) holds it, under the
// member's name in lower case in the Names::SettingsSection section. A
// value is a float in the invariant culture; one that is not leaves the
// default (or text B's value) and is logged once per key.
//
// Refresh runs two downloads on the live instance, neither while a run is
// requested or played: the endpoint reply (request entry 3, a JSON object)
// may give server names for entries 8, 6 and 4 and the player's settings
// group; then the two override texts (entries 6 and 7). A server name is
// taken only when it is a plain host name on allowedServers; any other is
// logged and passed over. The flags tell the readers how far it got.
//
// The group number goes into the save data on SaveRequested and comes back
// through the load registry's OnSaveDataLoaded.
class GameSettings : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(GameSettings, OrvanEngine::ScriptBehaviour);

public:
    using StringRef = sr::Ref<System::String>;
    using Sections = ConfigParser::Sections;
    using KeySet = System::Collections::Generic::HashSet<StringRef>;

    // The override keys are the members' names in lower case: "Setting" and
    // the index, so that they never follow a setting's name in SettingIds.h.
    SR_ENUM_CLASS_NESTED(SettingId, int32_t, "",
                         Setting00 = 0, Setting01 = 1, Setting02 = 2, Setting03 = 3, Setting04 = 4, Setting05 = 5,
                         Setting06 = 6, Setting07 = 7, Setting08 = 8, Setting09 = 9, Setting10 = 10, Setting11 = 11,
                         Setting12 = 12, Setting13 = 13, Setting14 = 14, Setting15 = 15, Setting16 = 16, Setting17 = 17,
                         Setting18 = 18, Setting19 = 19, Setting20 = 20, Setting21 = 21, Setting22 = 22, Setting23 = 23,
                         Setting24 = 24, Setting25 = 25, Setting26 = 26, Setting27 = 27, Setting28 = 28, Setting29 = 29,
                         Setting30 = 30, Setting31 = 31, Setting32 = 32, Setting33 = 33, Setting34 = 34, Setting35 = 35,
                         Setting36 = 36, Setting37 = 37, Setting38 = 38, Setting39 = 39, Setting40 = 40, Setting41 = 41,
                         Setting42 = 42, Setting43 = 43, Setting44 = 44);

    // The host names an endpoint reply may put into the request table.
    SR_FIELD(sr::Ref<sr::Array<StringRef>>, allowedServers);
    SR_NONSERIALIZED_FIELD(int32_t, Flags) = -1;  // the settings group number; -1 until known
    SR_NONSERIALIZED_FIELD(Sections, overrideA);
    SR_NONSERIALIZED_FIELD(Sections, overrideB);
    SR_NONSERIALIZED_FIELD(sr::Ref<sr::Array<float>>, defaults);  // made at first read

    // The last instance that woke.
    SR_STATIC_FIELD(sr::Ref<GameSettings>, Instance);
    // Null reads as Names::SettingsStatusUnset.
    SR_STATIC_FIELD(StringRef, endpointText0);  // the server of entry 6
    SR_STATIC_FIELD(StringRef, endpointText1);  // the server of entry 4
    SR_STATIC_FIELD(StringRef, endpointText2);  // the server of entry 8
    SR_STATIC_FIELD(StringRef, groupText);
    SR_STATIC_FIELD(bool, settingsReady) = false;     // the override download has ended
    SR_STATIC_FIELD(bool, downloadDeferred) = false;  // a download waits for a run to end
    SR_STATIC_FIELD(bool, endpointsDone) = false;     // the endpoint download has ended
    // The keys whose unparsable value was logged, since the texts came.
    SR_STATIC_FIELD(sr::Ref<KeySet>, warnedKeys);

    // The four fixed texts the tournament's rotating label shows.
    static StringRef get_Text1() { return sr::Str("PLAY TOURNAMENTS"); }
    static StringRef get_Text2() { return sr::Str("WIN PRIZES"); }
    static StringRef get_Text3() { return sr::Str("CHALLENGE FRIENDS"); }
    static StringRef get_Text4() { return sr::Str("NEW EVERY WEEK"); }

    // Both need a live instance (NullReferenceException) and an index of
    // the table (IndexOutOfRangeException).
    static float GetFloat(int32_t index);
    // Truncated toward zero, and held within the integer's range.
    static int32_t GetInt(int32_t index);
    static float GetFloat(Setting setting) { return GetFloat(static_cast<int32_t>(setting)); }
    static int32_t GetInt(Setting setting) { return GetInt(static_cast<int32_t>(setting)); }
    static int32_t get_Flags() { return Live().Flags; }
    static bool get_StaticFlag() { return settingsReady; }
    static void set_StaticFlag(bool value) { settingsReady = value; }
    static bool get_DownloadDeferred() { return downloadDeferred; }
    static void set_DownloadDeferred(bool value) { downloadDeferred = value; }
    static bool get_EndpointsDone() { return endpointsDone; }
    static void set_EndpointsDone(bool value) { endpointsDone = value; }
    static StringRef get_EndpointText0() { return StatusText(endpointText0); }
    static StringRef get_EndpointText1() { return StatusText(endpointText1); }
    static StringRef get_EndpointText2() { return StatusText(endpointText2); }
    static StringRef get_GroupText() { return StatusText(groupText); }

    // Clears the ready flag, rebuilds the defaults and starts both downloads
    // on the live instance (InvalidOperationException without one); the
    // downloads of an earlier refresh stop.
    static void Refresh();
    void BuildDefaults();
    // The value of the setting in one parsed text: false, the value left as
    // it was, when the text lacks the section, the key or a float value.
    static bool TryGetOverride(const Sections& text, int32_t index, float& value);
    void LoadFrom(const sr::Ref<SaveDataSection>& section);
    // The endpoint reply's changes, in order; a failing key raises and ends
    // them (what came before stays).
    void ApplyEndpointReply(const StringRef& reply);
    // The checks a downloaded text passes before it is used: empty when it
    // may be, else why not. An endpoint reply is a JSON object whose status
    // (and group, when it has one) is a number and whose server values are
    // texts; an override text reads as sections and has the settings one.
    static std::string EndpointReplyProblem(const StringRef& reply);
    static std::string OverrideTextProblem(const StringRef& text);

protected:
    SR_METHOD(Awake);
    SR_METHOD(OnDestroy);
    virtual void Awake();
    void OnDestroy();

private:
    SR_METHOD(OnSaveRequested);
    SR_METHOD(OnSaveDataLoaded);
    SR_METHOD(FetchEndpointsRoutine);
    SR_METHOD(FetchOverridesRoutine);
    void OnSaveRequested();
    void OnSaveDataLoaded(sr::Ref<SaveDataSection> root) { LoadFrom(root); }
    sr::Coro FetchEndpointsRoutine();
    sr::Coro FetchOverridesRoutine();

    static GameSettings& Live();
    static StringRef StatusText(const StringRef& text);
    bool AllowedServer(const StringRef& server) const;
    void ApplyServer(const sr::Ref<JsonObject>& reply, std::string_view key, int32_t entry, StringRef& status);
    void SetGroup(int32_t group, std::string_view suffix);
};

}  // namespace Game
