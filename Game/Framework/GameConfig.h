#pragma once
#include <cstdint>

#include "Game/Utilities/ConfigParser.h"
#include "Platform/ScriptRuntime/Coro.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/Coroutine.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

// What the configuration's loader asks of the game's flow: whether a flow
// manager lives, and its requested and current states (2 is a run). The
// flow manager answers; without one there is no run to wait for.
class GameFlowQuery : public System::Object {
    SR_CLASS(GameFlowQuery, System::Object);

public:
    virtual bool Exists() = 0;
    virtual int32_t RequestedState() = 0;
    virtual int32_t CurrentState() = 0;
};

// The downloaded configuration, read-only for the whole game: two texts in
// sections (URL-table entries 4, the primary, and 5, the fallback), asked by
// section and key with a default the caller passes first. A key of the
// primary text wins; the fallback text answers the keys the primary lacks.
// Names are matched without regard to letter case. Every load attempt ends
// with ConfigLoaded on the bus, failed ones too.
//
// Reload loads both texts again once no run is in progress; the texts in
// force answer until the load ends and replaces them (each with its new
// text, or with none when its download failed), so a reload asked for while
// a run starts leaves that run its configuration. A Reload while one runs
// stops it, and a load stopped so writes nothing and sends nothing.
class GameConfig : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(GameConfig, OrvanEngine::ScriptBehaviour);

public:
    using StringRef = sr::Ref<System::String>;
    using Sections = ConfigParser::Sections;
    using Entries = ConfigParser::Entries;

    static constexpr int32_t kPrimaryUrlEntry = 4;
    static constexpr int32_t kFallbackUrlEntry = 5;
    static constexpr int32_t kLoaded = 1;        // a load attempt has ended
    static constexpr int32_t kLoadDeferred = 2;  // the load waits for a run to end

    static bool get_IsLoaded() { return FallbackSections.get() != nullptr || PrimarySections.get() != nullptr; }
    static bool get_Flag() { return (LoadState & kLoaded) != 0; }
    static bool get_LoadDeferred() { return (LoadState & kLoadDeferred) != 0; }

    static Entries FindSection(const StringRef& section);
    static sr::Ref<ConfigEntry> FindEntry(const StringRef& section, const StringRef& key);
    // Version-suffixed keys count in the primary text only.
    static sr::Ref<ConfigEntry> FindVersionedEntry(const StringRef& section, const StringRef& key);

    // The default when the key is missing or its value is no number of the type.
    static int32_t GetInt(int32_t defaultValue, const StringRef& section, const StringRef& key);
    static float GetFloat(float defaultValue, const StringRef& section, const StringRef& key);
    // A present value is true exactly when it is a true word; the default
    // answers only for a missing key or value.
    static bool GetBool(bool defaultValue, const StringRef& section, const StringRef& key);
    static StringRef GetString(const StringRef& defaultValue, const StringRef& section, const StringRef& key);

    // Needs a live GameConfig (InvalidOperationException without one).
    static void Reload();

    SR_STATIC_FIELD(sr::Ref<GameConfig>, Instance);
    SR_STATIC_FIELD(Sections, FallbackSections);
    SR_STATIC_FIELD(Sections, PrimarySections);
    SR_STATIC_FIELD(int32_t, LoadState) = 0;
    SR_STATIC_FIELD(sr::Ref<GameFlowQuery>, Flow);  // null: no flow manager
    // The native services' switch: on, the plug-ins' start-up hook and the
    // ads' own set-up are left to the native side.
    SR_STATIC_FIELD(bool, NativeServicesOn) = false;
    // The running load: its host, its routine and its number (a stopped one
    // finds a newer number and leaves everything as it is).
    SR_STATIC_FIELD(sr::Ref<GameConfig>, loadHost);
    SR_STATIC_FIELD(sr::Ref<OrvanEngine::Coroutine>, loading);
    SR_STATIC_FIELD(int32_t, loadNumber) = 0;

protected:
    SR_METHOD(Awake);
    virtual void Awake() { Instance = sr::Ref<GameConfig>(this); }

private:
    sr::Coro LoadRoutine(int32_t number);
    static bool RunInProgress(bool requested);
    static Entries SectionIn(const Sections& table, const StringRef& section);
    static sr::Ref<ConfigEntry> EntryIn(const Sections& table, const StringRef& section, const StringRef& key);
};

}  // namespace Game
