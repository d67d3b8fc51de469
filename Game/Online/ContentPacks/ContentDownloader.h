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

class ContentDownloader : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(ContentDownloader, OrvanEngine::ScriptBehaviour);

public:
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

protected:
    SR_METHOD(Awake);
    SR_METHOD(OnDestroy);
    void Awake();
    void OnDestroy();

private:
    SR_METHOD(OnConfigLoaded);
    void OnConfigLoaded() { ReadRemoteList(); }
    StringRef EffectiveBase() const;
};

}  // namespace Game
