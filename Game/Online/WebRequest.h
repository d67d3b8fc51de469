#pragma once
#include <cstdint>
#include <string>

#include "Platform/ScriptRuntime/Array.h"
#include "Platform/ScriptRuntime/EnumDeclaration.h"
#include "Platform/ScriptRuntime/Random.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/Coroutine.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/ScriptBehaviour.h"
#include "ScriptAPI/WWW.h"

namespace Game {

// Runs the requests' routines; a component without data of its own.
class RequestHost : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(RequestHost, OrvanEngine::ScriptBehaviour);
};

// A remote text: one entry of the game's URL table, or a given address,
// downloaded by a routine on the shared request host once the save data is
// loaded and no run is requested or in progress. Entries 2 and 3 of an https
// address carry the device id (and entry 3 the player's progress) in their
// query, only while the age gate lets the game report. A routine yields
// get_Coroutine() until get_IsDone(), then reads get_Error() (null on
// success; an answer of status 400 or above fails with its status line) and
// get_Text().
//
// With keepCopy, a good download is kept in a checked cache file in the
// persistent folder and a failed one falls back to that copy; the cache
// error wins when the copy is missing or spoilt. A table entry's copy is
// kept under the entry's name, an address's under the address without its
// query, so each has one file whatever the cache-busting parameter was.
//
// Where the deployment names the game's own server (gameServerAddress), the
// entries it serves (the remote settings and their two overrides, the
// store's two override documents, the game configuration's two texts) are
// read from it. A checked request
// hands its text to the caller's check before anything uses or keeps it: a
// refused answer is logged with the text's name and the reason, and the
// kept copy, then the game's own copy, is read (each checked the same way);
// get_Source() tells which one the text came from.
class WebRequest : public System::Object {
    SR_CLASS(WebRequest, System::Object);

public:
    using StringRef = sr::Ref<System::String>;
    // A text's check: empty when it may be used, else why it is refused.
    using Check = std::string (*)(const StringRef& text);

    SR_ENUM_CLASS_NESTED(RemoteTextId, int32_t, "", Entry0 = 0, Entry1 = 1, Entry2 = 2, Entry3 = 3, Entry4 = 4,
                         Entry5 = 5, Entry6 = 6, Entry7 = 7, Entry8 = 8, Entry9 = 9);

    WebRequest() = default;
    // Makes the request of the table's entry and starts its routine.
    static sr::Ref<WebRequest> Start(int32_t id, bool keepCopy);
    // The same for an address as given.
    static sr::Ref<WebRequest> StartAddress(const StringRef& address, bool keepCopy);
    // The same, its copy kept under the whole address, query and all: each
    // address its own copy.
    static sr::Ref<WebRequest> StartWholeAddress(const StringRef& address, bool keepCopy) {
        return Begin(address, address, keepCopy);
    }
    // The entry's request with its text checked before use (and before it is
    // kept); the copy is kept as with keepCopy.
    static sr::Ref<WebRequest> StartChecked(int32_t id, Check check);
    // Reads only the cached copy kept under the key, as given.
    static sr::Ref<WebRequest> ReadCache(const StringRef& key);

    // What a routine yields to wait for the end.
    sr::Ref<System::Object> get_Coroutine() const { return coroutine; }
    bool get_IsDone() const { return done; }
    StringRef get_Error() const { return error; }
    // Whether it ended with an error text (an empty one is none).
    bool get_Failed() const { return error.get() != nullptr && error->Length() > 0; }
    StringRef get_Text() const { return text; }
    StringRef get_Url() const { return url; }
    // Where a checked request's text came from (one of the Source names of
    // Names.h), null while none was taken; why an answer was refused.
    StringRef get_Source() const { return source; }
    StringRef get_Refusal() const { return refusal; }
    void set_Text(const StringRef& value) { text = value; }
    void set_Error(const StringRef& value) { error = value; }
    void set_Url(const StringRef& value) { url = value; }
    // Keeps the text in the cache file of the request's key when it is good.
    void SaveCopyIfGood();

    // The URL table; an entry is null until set.
    static void SetUrl(int32_t id, const StringRef& address);
    static StringRef GetUrl(int32_t id);
    // Entries 4, 6 and 8: the entry's server token in its URL becomes the
    // value (the token is gone after that). Other entries stay as they are;
    // one outside the table raises IndexOutOfRangeException.
    static void SetUrlParameter(int32_t id, const StringRef& value);
    // The table's entry with a cache-busting parameter (and, for entries 2
    // and 3, the reporting parameters when they may go).
    static StringRef BuildUrl(int32_t id);
    // The game server's base address the deployment names, ending in "/";
    // empty when it names none or one that is neither https nor this
    // machine's loopback.
    static std::string GameServerBase();
    // A GET of the address; one to an https game server trusts the root
    // the deployment names for it (its chain and name verified as ever),
    // or the system's roots when it names none.
    static sr::Ref<OrvanEngine::WWW> NewDownload(const StringRef& address);
    // A download through the engine's bundle cache, the game server trusted
    // as its plain downloads are (GameServerTrust).
    static sr::Ref<OrvanEngine::WWW> NewCachedDownload(const StringRef& address, int32_t version, uint32_t checksum = 0);
    // The trust of an https game server's requests; null for any other.
    static sr::Ref<OrvanEngine::WebTrust> GameServerTrust(const StringRef& address);
    // Whether the entry's address is the game server's (set when the table
    // was made; a SetUrl of the entry clears it).
    static bool IsServedByGameServer(int32_t id);
    // The game's own copy of an entry (its raw file), null for an entry
    // without one.
    static StringRef OwnCopyUrl(int32_t id);
    // The name the log gives an entry's text ("the remote settings").
    static std::string EntryName(int32_t id);
    // Whether the reporting parameters may go to an address.
    static bool MayReportTo(const StringRef& address);

    // The cache file of a key, and of a table entry (its name as the key).
    static StringRef CachePath(const StringRef& key);
    static StringRef CachePathFor(int32_t id);
    // A cache file's text: the UTF-8 bytes as pairs of upper-case hex
    // digits. Decode gives null for a text outside that form.
    static StringRef Encode(const StringRef& plain);
    static StringRef Decode(const StringRef& coded);
    // The checksum a cache file carries for a text under a key.
    static uint32_t CacheChecksum(const StringRef& plain, const StringRef& key);

    static constexpr int32_t kUrlTableSize = 10;
    static constexpr int32_t kDeviceEntry = 2;
    static constexpr int32_t kSettingsEndpointEntry = 3;
    static constexpr int32_t kSettingsOverrideEntryA = 6;
    static constexpr int32_t kSettingsOverrideEntryB = 7;
    static constexpr float kTimeoutSeconds = 5.f;
    static constexpr int32_t kCacheBusterRange = 1234;
    static constexpr int32_t kRunningState = 2;

    SR_NONSERIALIZED_FIELD(StringRef, text);
    SR_NONSERIALIZED_FIELD(StringRef, error);
    SR_NONSERIALIZED_FIELD(sr::Ref<OrvanEngine::Coroutine>, coroutine);
    SR_NONSERIALIZED_FIELD(StringRef, url);
    SR_NONSERIALIZED_FIELD(StringRef, cacheKey);  // where the copy is kept
    SR_NONSERIALIZED_FIELD(bool, keepCopy) = false;
    SR_NONSERIALIZED_FIELD(bool, done) = false;
    SR_NONSERIALIZED_FIELD(sr::Ref<OrvanEngine::WWW>, download);
    SR_NONSERIALIZED_FIELD(StringRef, source);
    SR_NONSERIALIZED_FIELD(StringRef, refusal);
    SR_NONSERIALIZED_FIELD(int32_t, entry) = -1;  // the table entry, -1 for an address
    Check check = nullptr;

    SR_STATIC_FIELD(sr::Ref<sr::Array<StringRef>>, urlTable);  // made at first use
    SR_STATIC_FIELD(sr::Ref<OrvanEngine::GameObject>, hostObject);
    SR_STATIC_FIELD(sr::Ref<RequestHost>, host);
    SR_STATIC_FIELD(int32_t, servedEntries) = 0;  // bit n: entry n is the game server's
    // The cache busters' own numbers (made at first use). A request starts
    // when the answer before it is in, at a frame the network decides: a
    // draw from the game's generator there would move every later draw of
    // the game (the map's rewards, the blinking menus' timers) with it.
    SR_STATIC_FIELD(sr::Ref<System::Random>, busterRandom);

private:
    static sr::Array<StringRef>& Table();
    static sr::Ref<RequestHost> EnsureHost();
    static bool RunInProgress(bool requested);
    static StringRef ProgressParameters();
    static sr::Ref<WebRequest> Begin(const StringRef& address, const StringRef& key, bool keepCopy);
    sr::Coro DownloadRoutine(StringRef address);
    // A checked request's text refused: logged, the text dropped.
    void Refuse(const std::string& reason, const StringRef& from);
    // Runs the check on the text in hand (a kept copy's or the own copy's).
    bool Passes(const StringRef& from);
    sr::Coro CacheRoutine(StringRef key);
    void ReadCopy(const StringRef& key);
};

}  // namespace Game
