#include "ScriptAPI/WWW.h"

#include <cctype>
#include <string>

#include "Platform/ScriptRuntime/Exception.h"
#include "Platform/ScriptRuntime/OrdinalText.h"
#include "ScriptAPI/AssetBundle.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/InternalCallCell.h"
#include "ScriptAPI/OrvanException.h"
#include "ScriptAPI/Texture.h"
#include "ScriptAPI/WWWForm.h"

namespace OrvanEngine {

namespace {

using System::String;
using System::Text::Encoding;
using StringArray = WWW::StringArray;

constinit InternalCallCell<void(WWW*, String*, sr::Array<uint8_t>*, sr::Array<sr::Ref<String>>*)> s_InitWWW{
    "OrvanEngine.WWW::InitWWW(System.String,System.Byte[],System.String[])"};
constinit InternalCallCell<void(WWW*, String*, sr::Array<uint8_t>*, sr::Array<sr::Ref<String>>*, String*, String*, String*,
                                WebTrust::LeafCheck)>
    s_InitWWWTrusted{"OrvanEngine.WWW::InitWWWTrusted(System.String,System.Byte[],System.String[],System.String,"
                     "System.String,System.String,System.IntPtr)"};
constinit InternalCallCell<void(WWW*, String*, int32_t, uint32_t)> s_CachedCtor{
    "OrvanEngine.WWW::.ctor(System.String,System.Int32,System.UInt32)"};
constinit InternalCallCell<void(WWW*, String*, int32_t, uint32_t, String*, String*, String*, WebTrust::LeafCheck)>
    s_CachedTrusted{"OrvanEngine.WWW::InitCachedTrusted(System.String,System.Int32,System.UInt32,System.String,"
                    "System.String,System.String,System.IntPtr)"};
constinit InternalCallCell<void(WWW*, bool)> s_DestroyWWW{"OrvanEngine.WWW::DestroyWWW(System.Boolean)"};
constinit InternalCallCell<sr::Array<uint8_t>*(WWW*)> s_GetBytes{"OrvanEngine.WWW::get_bytes()"};
constinit InternalCallCell<int32_t(WWW*)> s_GetSize{"OrvanEngine.WWW::get_size()"};
constinit InternalCallCell<String*(WWW*)> s_GetError{"OrvanEngine.WWW::get_error()"};
constinit InternalCallCell<bool(WWW*)> s_GetIsDone{"OrvanEngine.WWW::get_isDone()"};
constinit InternalCallCell<float(WWW*)> s_GetProgress{"OrvanEngine.WWW::get_progress()"};
constinit InternalCallCell<String*(WWW*)> s_GetUrl{"OrvanEngine.WWW::get_url()"};
constinit InternalCallCell<AssetBundle*(WWW*)> s_GetAssetBundle{"OrvanEngine.WWW::get_assetBundle()"};
constinit InternalCallCell<void(WWW*, int32_t)> s_SetThreadPriority{
    "OrvanEngine.WWW::set_threadPriority(OrvanEngine.ThreadPriority)"};
constinit InternalCallCell<String*(WWW*)> s_GetResponseHeadersString{"OrvanEngine.WWW::get_responseHeadersString()"};
constinit InternalCallCell<Texture2D*(WWW*, bool)> s_GetTexture{"OrvanEngine.WWW::GetTexture(System.Boolean)"};

constinit InternalCallCell<bool()> s_CleanCache{"OrvanEngine.Caching::CleanCache()"};
constinit InternalCallCell<bool(String*, int32_t)> s_IsVersionCached{
    "OrvanEngine.Caching::IsVersionCached(System.String,System.Int32)"};
constinit InternalCallCell<bool(String*, int32_t)> s_MarkAsUsed{
    "OrvanEngine.Caching::MarkAsUsed(System.String,System.Int32)"};
constinit InternalCallCell<bool()> s_GetReady{"OrvanEngine.Caching::get_ready()"};

constinit InternalCallCell<int32_t()> s_GetGeneration{"OrvanEngine.iPhone::get_generation()"};

[[noreturn]] void ThrowNotDone(const char* what) {
    throw sr::Error<OrvanException>(sr::New<OrvanException>(sr::Str(what)));
}

std::u16string UpperInvariant(std::u16string_view text) {
    std::u16string out(text);
    for (char16_t& c : out)
        if (c >= u'a' && c <= u'z') c = char16_t(c - u'a' + u'A');
    return out;
}

size_t FindIgnoringCase(std::u16string_view text, std::u16string_view needle) {
    const std::u16string upper = UpperInvariant(text);
    return upper.find(UpperInvariant(needle));
}

constexpr std::u16string_view kWhiteSpace = u" \t\r\n\f\v";

}  // namespace

sr::Ref<WWW> WWW::New(const StringRef& url) {
    sr::Ref<WWW> www = sr::New<WWW>();
    www->InitWWW(url, nullptr, nullptr);
    return www;
}

sr::Ref<WWW> WWW::New(const StringRef& url, const sr::Ref<WWWForm>& form) {
    if (!form) throw sr::Error<System::NullReferenceException>("Object reference not set to an instance of an object");
    const StringArray headers = FlattenHeaders(form->get_headers().get());
    const Bytes body = form->get_data();
    sr::Ref<WWW> www = sr::New<WWW>();
    www->InitWWW(url, body, headers);
    return www;
}

sr::Ref<WWW> WWW::New(const StringRef& url, const Bytes& postData, const HeaderTable& headers) {
    const StringArray flattened = FlattenHeaders(headers.get());
    sr::Ref<WWW> www = sr::New<WWW>();
    www->InitWWW(url, postData, flattened);
    return www;
}

sr::Ref<WWW> WWW::New(const StringRef& url, const Bytes& postData, const HeaderTable& headers,
                      const sr::Ref<WebTrust>& trust) {
    if (!trust) return New(url, postData, headers);
    const StringArray flattened = FlattenHeaders(headers.get());
    sr::Ref<WWW> www = sr::New<WWW>();
    s_InitWWWTrusted(www.get(), url.get(), postData.get(), flattened.get(), trust->caFile.get(), trust->ownRoot.get(),
                     trust->pinnedKeys.get(), trust->check);
    return www;
}

sr::Ref<WWW> WWW::LoadFromCacheOrDownload(const StringRef& url, int32_t version, uint32_t crc) {
    sr::Ref<WWW> www = sr::New<WWW>();
    s_CachedCtor(www.get(), url.get(), version, crc);
    return www;
}

sr::Ref<WWW> WWW::LoadFromCacheOrDownload(const StringRef& url, int32_t version, uint32_t crc,
                                          const sr::Ref<WebTrust>& trust) {
    if (!trust) return LoadFromCacheOrDownload(url, version, crc);
    sr::Ref<WWW> www = sr::New<WWW>();
    s_CachedTrusted(www.get(), url.get(), version, crc, trust->caFile.get(), trust->ownRoot.get(),
                    trust->pinnedKeys.get(), trust->check);
    return www;
}

void WWW::InitWWW(const StringRef& url, const Bytes& postData, const StringArray& headers) {
    s_InitWWW(this, url.get(), postData.get(), headers.get());
}

void WWW::Dispose() { s_DestroyWWW(this, true); }

WWW::~WWW() {
    if (!m_Ptr) return;
    // A finaliser lets no exception out.
    try {
        s_DestroyWWW(this, false);
    } catch (...) {
    }
}

StringArray WWW::FlattenHeaders(const System::Collections::IDictionary* headers) {
    if (!headers) return nullptr;
    const std::vector<System::Collections::Entry> entries = headers->Entries();
    StringArray out = sr::Array<StringRef>::New(int32_t(entries.size() * 2));
    for (size_t i = 0; i < entries.size(); ++i) {
        if (!entries[i].first || !entries[i].second)
            throw sr::Error<System::NullReferenceException>("Object reference not set to an instance of an object");
        (*out)[int32_t(2 * i)] = entries[i].first->ToString();
        (*out)[int32_t(2 * i + 1)] = entries[i].second->ToString();
    }
    return out;
}

StringArray WWW::FlattenHeaders(const System::Collections::Generic::StringDictionary* headers) {
    if (!headers) return nullptr;
    StringArray out = sr::Array<StringRef>::New(headers->get_Count() * 2);
    int32_t i = 0;
    for (const auto& [name, value] : headers->Pairs()) {
        (*out)[i++] = name;
        (*out)[i++] = value;
    }
    return out;
}

WWW::HeaderTable WWW::ParseResponseHeaders(const StringRef& text) {
    if (!text) throw sr::Error<System::ArgumentNullException>("Value cannot be null.\nParameter name: input");
    HeaderTable table = System::Collections::Generic::StringDictionary::New();
    std::u16string_view rest = text->View();
    bool first = true;
    while (!rest.empty()) {
        const size_t end = rest.find_first_of(u"\r\n");
        const std::u16string_view line = rest.substr(0, end);
        if (end == std::u16string_view::npos) rest = {};
        else rest.remove_prefix(end + (rest.substr(end, 2) == u"\r\n" ? 2 : 1));
        if (first) {
            first = false;
            if (line.starts_with(u"HTTP")) {
                table->set_Item(sr::Str("STATUS"), String::New(line));
                continue;
            }
        }
        const size_t separator = line.find(u": ");
        if (separator == std::u16string_view::npos) continue;
        table->set_Item(String::New(UpperInvariant(line.substr(0, separator))), String::New(line.substr(separator + 2)));
    }
    return table;
}

sr::Ref<String> WWW::PercentEncode(const StringRef& text) { return PercentEncode(text, Encoding::get_UTF8()); }

sr::Ref<String> WWW::PercentEncode(const StringRef& text, const EncodingRef& encoding) {
    if (!text) return nullptr;
    if (text->Length() == 0) return text;
    if (!encoding) return nullptr;
    return FormTextEscaper::EscapeUrl(text, encoding);
}

sr::Ref<String> WWW::PercentDecode(const StringRef& text) { return PercentDecode(text, Encoding::get_UTF8()); }

sr::Ref<String> WWW::PercentDecode(const StringRef& text, const EncodingRef& encoding) {
    if (!text) return nullptr;
    const std::u16string_view view = text->View();
    if (view.find(u'%') == std::u16string_view::npos && view.find(u'+') == std::u16string_view::npos) return text;
    return FormTextEscaper::UnescapeUrl(text, encoding);
}

WWW::HeaderTable WWW::get_responseHeaders() {
    if (!get_isDone()) ThrowNotDone("WWW is not finished downloading yet");
    return ParseResponseHeaders(get_responseHeadersString());
}

sr::Ref<String> WWW::get_text() {
    if (!get_isDone()) ThrowNotDone("WWW is not ready downloading yet");
    const Bytes bytes = get_bytes();
    if (!bytes) throw sr::Error<System::NullReferenceException>("Object reference not set to an instance of an object");
    return PickTextEncoding()->GetString(bytes.get(), 0, bytes->Length());
}

WWW::EncodingRef WWW::get_asciiEncoding() { return Encoding::get_ASCII(); }

WWW::EncodingRef WWW::PickTextEncoding() {
    const HeaderTable headers = get_responseHeaders();
    StringRef contentType;
    if (!headers->TryGetValue(sr::Str("CONTENT-TYPE").get(), contentType) || !contentType) return Encoding::get_UTF8();
    const std::u16string_view value = contentType->View();
    const size_t charset = FindIgnoringCase(value, u"charset");
    if (charset == std::u16string_view::npos) return Encoding::get_UTF8();
    const size_t equals = value.find(u'=', charset);
    if (equals == std::u16string_view::npos) return Encoding::get_UTF8();
    std::u16string_view name = sr::Trim(value.substr(equals + 1), kWhiteSpace);
    name = sr::Trim(name, u"'\"");
    name = sr::Trim(name, kWhiteSpace);
    if (const size_t semicolon = name.find(u';'); semicolon != std::u16string_view::npos) name = name.substr(0, semicolon);
    const StringRef charsetName = String::New(name);
    try {
        return Encoding::GetEncoding(charsetName.get());
    } catch (const sr::ScriptError&) {
        Debug::Log(sr::Str("Unsupported encoding: '") + charsetName + sr::Str("'"));
        return Encoding::get_UTF8();
    }
}

WWW::Bytes WWW::get_bytes() { return Bytes(s_GetBytes(this)); }
int32_t WWW::get_size() { return s_GetSize(this); }
sr::Ref<String> WWW::get_error() { return StringRef(s_GetError(this)); }
bool WWW::get_isDone() { return s_GetIsDone(this); }
float WWW::get_progress() { return s_GetProgress(this); }
sr::Ref<String> WWW::get_url() { return StringRef(s_GetUrl(this)); }
sr::Ref<AssetBundle> WWW::get_assetBundle() { return sr::Ref<AssetBundle>(s_GetAssetBundle(this)); }
void WWW::set_threadPriority(ThreadPriority priority) { s_SetThreadPriority(this, int32_t(priority)); }
sr::Ref<String> WWW::get_responseHeadersString() { return StringRef(s_GetResponseHeadersString(this)); }
sr::Ref<Texture2D> WWW::GetTexture(bool markNonReadable) {
    return sr::Ref<Texture2D>(s_GetTexture(this, markNonReadable));
}
sr::Ref<Texture2D> WWW::get_texture() { return GetTexture(false); }

bool Caching::CleanCache() { return s_CleanCache(); }
bool Caching::IsVersionCached(const sr::Ref<String>& url, int32_t version) { return s_IsVersionCached(url.get(), version); }
bool Caching::MarkAsUsed(const sr::Ref<String>& url, int32_t version) { return s_MarkAsUsed(url.get(), version); }
bool Caching::get_ready() { return s_GetReady(); }

int32_t iPhone::get_generation() { return s_GetGeneration(); }

}  // namespace OrvanEngine
