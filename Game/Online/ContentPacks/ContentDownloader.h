#pragma once
// Brings the packs in: finds descriptors in the shipped packs' folder and
// at the addresses the configuration lists (their accepted ones kept in
// the save data, with their cached copies, for launches without a list),
// turns them into records and merges them into the manager's packs (new
// ones added, newer versions replacing older, a changed status taken
// over), and loads a pack's bundle (through the engine's bundle cache,
// shipped copy or server, with one fallback) and its text. The address
// parts a descriptor or the configuration gives must be single names: a
// part holding a path, a scheme or a host is refused.
#include <cstdint>
#include <map>
#include <string>

#include "Game/Online/ContentPacks/PlayerRecord.h"
#include "Game/Framework/Names.h"
#include "Game/Online/WebRequest.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/Coro.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

// A descriptor's text and the request that fetched it (null for a local
// file or a cached copy).
class DownloadedDescriptor : public System::Object {
    SR_CLASS(DownloadedDescriptor, System::Object);

public:
    DownloadedDescriptor() = default;
    DownloadedDescriptor(sr::Ref<System::String> text, sr::Ref<WebRequest> request)
        : text(std::move(text)), request(std::move(request)) {}
    SR_NONSERIALIZED_FIELD(sr::Ref<System::String>, text);
    SR_NONSERIALIZED_FIELD(sr::Ref<WebRequest>, request);
};

// With the game server named by the deployment, its "packs/" folder is the
// packs' server and its list ("packs/list.txt") names the descriptors to
// fetch: one line a file, "<path> <size> <checksum> [version]" (the path
// below the folder, the size in bytes, the CRC-32 in eight hex digits, and
// for a descriptor its bundle version, for a bundle its cache version). A
// downloaded descriptor or text is used only when it matches its line, a
// bundle is asked for with the listed checksum; a file off the list or one
// that does not match is refused with its path named, and the game goes on
// without it.
class ContentDownloader : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(ContentDownloader, OrvanEngine::ScriptBehaviour);

public:
    struct ListedFile {
        int64_t size = 0;
        uint32_t checksum = 0;
        int32_t version = -1;  // -1: none given
    };
    using PackList = std::map<std::string, ListedFile>;

    using StringRef = sr::Ref<System::String>;
    using PackRef = sr::Ref<PlayerRecord>;
    using TextList = System::Collections::Generic::List<StringRef>;

    // The server's base: an https address (or a file address); empty, the
    // shipped folder serves as the server.
    SR_FIELD(StringRef, BaseUrl);
    SR_NONSERIALIZED_FIELD(StringRef, LocalFolder);
    SR_NONSERIALIZED_FIELD(StringRef, RemoteFolder);
    SR_FIELD(StringRef, RemoteSubFolder);
    SR_FIELD(StringRef, ConfigSection);
    SR_FIELD(StringRef, ConfigKeyPrefix);
    SR_NONSERIALIZED_FIELD(sr::Ref<TextList>, RemoteUrls);

    void Construct() override;

    // The configuration's descriptor addresses, BaseUrl joined with each.
    void ReadRemoteList();
    sr::Coro ScanDescriptors();
    sr::Coro LoadPackBundle(PackRef pack);
    sr::Coro LoadPackText(PackRef pack);
    sr::Coro LoadBundle(StringRef url, StringRef fallback, PackRef pack, bool isRetry);
    sr::Coro DownloadText(StringRef url, StringRef fallback, PackRef pack, bool isRetry);
    // Waits while a run is asked for or going on.
    sr::Coro WaitWhileRunning();
    // Merges one descriptor's record into the manager's packs.
    void Merge(const PackRef& pack);

    static int32_t GetSavedUrlCount();
    static void SetSavedUrlCount(int32_t count);
    static void AddSavedUrl(const StringRef& url);
    static sr::Ref<TextList> GetSavedUrls();
    static void ClearSavedUrls();
    static int32_t FindKnownIndex(const PackRef& pack);
    static StringRef get_PlatformTag() { return sr::Str(Names::PackPlatformTag); }
    static StringRef get_BundleSuffix() { return sr::Str(Names::BundleNameSuffix); }
    // a and b joined by one "/" (the "/"s at a's end and b's start dropped);
    // a null part is an error.
    static StringRef CombinePath(const StringRef& a, const StringRef& b);
    static StringRef FileUrlPrefix(const StringRef& path);
    static StringRef BuildBundleUrl(const StringRef& folder, const StringRef& subFolder, const StringRef& name,
                                    const StringRef& suffix);
    static StringRef BuildTextUrl(const StringRef& folder, const StringRef& subFolder, const StringRef& name);
    // A single name: not empty, and without "/", "\", "..", ":", "@" or NUL.
    static bool IsSafePart(const StringRef& text);
    // https, or a file address.
    static bool IsAllowedBase(const StringRef& base);

    // The server's list read into files by path; false and why for a line
    // of any other form, a path with an empty, "." or ".." part or a
    // backslash, or a path listed twice ('#' lines and blank ones skipped).
    static bool ParsePackList(const std::string& text, PackList& list, std::string& reason);
    // The CRC-32 (the zip form) of bytes.
    static uint32_t Checksum(const uint8_t* data, size_t size);
    // Why a text downloaded from the path may not be used: not listed, or
    // its UTF-8 size or checksum differs from the list's; empty when it may.
    static std::string CheckListed(const PackList& list, const std::string& path, const StringRef& text);
    // The list's version of a descriptor differs from its bundle version.
    static std::string CheckVersion(const PackList& list, const std::string& path, int32_t bundleVersion);
    // Reads the game server's list and adds its descriptors to RemoteUrls.
    sr::Coro ReadServerList();
    // The path below the server's packs folder of an address of it (query
    // left out), empty for any other address or without a server.
    std::string ServerPath(const StringRef& url) const;
    // The game server's packs folder ("<base>packs/"), empty without one.
    std::string ServerPacks() const { return serverPacks; }
    const PackList& Listed() const { return listed; }

protected:
    SR_METHOD(Awake);
    SR_METHOD(OnDestroy);
    void Awake();
    void OnDestroy();

private:
    SR_METHOD(OnConfigLoaded);
    void OnConfigLoaded() { ReadRemoteList(); }
    StringRef EffectiveBase() const;
    // Logs and lists a file of the server's taken or refused.
    static void NoteServerFile(const std::string& path, const std::string& refusal);

    std::string serverPacks;
    PackList listed;
};

}  // namespace Game
