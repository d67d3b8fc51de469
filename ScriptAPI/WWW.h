#pragma once
#include <cstdint>

#include "Platform/ScriptRuntime/Array.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/IDisposable.h"
#include "Platform/ScriptRuntime/Text.h"
#include "ScriptAPI/Application.h"

namespace OrvanEngine {

class AssetBundle;
class Texture2D;
class WWWForm;

// How a request's server is trusted beyond the engine's own verification
// of its chain and name, which is never switched off: the CA file the chain
// must reach (the platform's store when empty) or one root of the
// request's own (a PEM text), the public keys its leaf must carry
// ("sha256//<base64>" joined by ";"), and an added check of the leaf. The
// check runs on the thread that performs the request, with the request's
// host, the leaf's first DNS name (null without one) and whether the chain
// verified; it may refuse what the engine accepted, never the reverse.
// Such a request takes https only.
class WebTrust final : public System::Object {
    SR_CLASS_IN("OrvanEngine", WebTrust, System::Object);

public:
    using LeafCheck = bool (*)(const char* host, const char* dnsName, bool chainVerified);

    SR_FIELD(sr::Ref<System::String>, caFile);
    SR_FIELD(sr::Ref<System::String>, ownRoot);
    SR_FIELD(sr::Ref<System::String>, pinnedKeys);
    LeafCheck check = nullptr;
};

// One download from a URL, or a post of a form or raw bytes. The engine
// runs the transfer; script code polls isDone and then reads the bytes,
// the text (decoded by the response's charset), a texture or a bundle.
class WWW final : public System::Object, public System::IDisposable {
    SR_CLASS_IN("OrvanEngine", WWW, System::Object);
    SR_IMPLEMENTS(System::IDisposable);

public:
    using StringRef = sr::Ref<System::String>;
    using Bytes = sr::Ref<sr::Array<uint8_t>>;
    using StringArray = sr::Ref<sr::Array<StringRef>>;
    using HeaderTable = sr::Ref<System::Collections::Generic::StringDictionary>;
    using EncodingRef = sr::Ref<System::Text::Encoding>;

    // A GET of the URL.
    static sr::Ref<WWW> New(const StringRef& url);
    // A POST of the form's body with its headers; a null form raises the
    // null-reference exception before anything starts.
    static sr::Ref<WWW> New(const StringRef& url, const sr::Ref<WWWForm>& form);
    // A POST of the bytes (a GET when null) with the extra headers (or none).
    static sr::Ref<WWW> New(const StringRef& url, const Bytes& postData, const HeaderTable& headers);
    // As above, its server trusted as the policy says.
    static sr::Ref<WWW> New(const StringRef& url, const Bytes& postData, const HeaderTable& headers,
                            const sr::Ref<WebTrust>& trust);
    // A download through the cache; its bytes and texture are refused.
    static sr::Ref<WWW> LoadFromCacheOrDownload(const StringRef& url, int32_t version, uint32_t crc = 0);
    // As above, a download it needs trusting its server as the policy says.
    static sr::Ref<WWW> LoadFromCacheOrDownload(const StringRef& url, int32_t version, uint32_t crc,
                                                const sr::Ref<WebTrust>& trust);

    // Cancels the download and releases it; later calls raise the disposed error.
    void Dispose() override;
    // Releases without cancelling.
    ~WWW() override;

    // Names and values alternately; null for a null table. Keys and values of
    // the object table go through their ToString.
    static StringArray FlattenHeaders(const System::Collections::IDictionary* headers);
    static StringArray FlattenHeaders(const System::Collections::Generic::StringDictionary* headers);
    // Upper-cased names to the rest of their line; the status line under
    // "STATUS"; a later line of one name replaces the earlier value.
    // ArgumentNullException for null.
    static HeaderTable ParseResponseHeaders(const StringRef& text);

    static StringRef PercentEncode(const StringRef& text);
    static StringRef PercentEncode(const StringRef& text, const EncodingRef& encoding);
    // A text without "%" and "+" comes back as the same object.
    static StringRef PercentDecode(const StringRef& text);
    static StringRef PercentDecode(const StringRef& text, const EncodingRef& encoding);

    // Both refuse an unfinished download with OrvanException.
    HeaderTable get_responseHeaders();
    StringRef get_text();
    static EncodingRef get_asciiEncoding();
    // The response's charset, UTF-8 when absent or unknown (logged then).
    EncodingRef PickTextEncoding();

    Bytes get_bytes();
    int32_t get_size();
    StringRef get_error();
    bool get_isDone();
    float get_progress();
    StringRef get_url();
    sr::Ref<AssetBundle> get_assetBundle();
    void set_threadPriority(ThreadPriority priority);
    StringRef get_responseHeadersString();
    sr::Ref<Texture2D> GetTexture(bool markNonReadable);
    sr::Ref<Texture2D> get_texture();

    void* GetNativePointer() const noexcept { return m_Ptr; }

    SR_METHOD(Dispose);
    SR_METHOD(get_text);
    SR_METHOD(get_bytes);
    SR_METHOD(get_isDone);
    SR_METHOD(get_error);

private:
    void InitWWW(const StringRef& url, const Bytes& postData, const StringArray& headers);

    SR_PRIVATE_FIELD(void*, m_Ptr) = nullptr;
};

// What a download cache is: its name, the bytes its entries hold and when
// it expires (seconds since 1970).
struct CacheIndex {
    SR_STRUCT_IN("OrvanEngine", CacheIndex);

public:
    SR_FIELD(sr::Ref<System::String>, name);
    SR_FIELD(int32_t, bytesUsed) = 0;
    SR_FIELD(int32_t, expires) = 0;
};

// The download cache of asset bundles.
class Caching final : public System::Object {
    SR_CLASS_IN("OrvanEngine", Caching, System::Object);

public:
    static bool CleanCache();
    static bool IsVersionCached(const sr::Ref<System::String>& url, int32_t version);
    static bool MarkAsUsed(const sr::Ref<System::String>& url, int32_t version);
    static bool get_ready();
};

// The device's facts scripts read.
class iPhone final : public System::Object {
    SR_CLASS_IN("OrvanEngine", iPhone, System::Object);

public:
    // The device generation code.
    static int32_t get_generation();
};

}  // namespace OrvanEngine
