// Bodies of OrvanEngine.WWW and OrvanEngine.Caching over the native requests
// of the web core. The script object keeps its request in its field m_Ptr;
// the wrapper holds one reference.
#include <string>
#include <vector>

#include "Platform/ScriptRuntime/Array.h"
#include "Platform/ScriptRuntime/Class.h"
#include "Platform/ScriptRuntime/Object.h"
#include "Platform/ScriptRuntime/String.h"
#include "Platform/ScriptRuntime/Text.h"
#include "Runtime/Core/Objects/ClassIDs.h"
#include "Runtime/Core/Objects/Object.h"
#include "Runtime/Core/Web/WWW.h"
#include "Runtime/Core/Web/WebScriptBindings.h"
#include "Runtime/Graphics/ImageDecoding.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Scripting/InternalCallRegistration.h"
#include "Runtime/Scripting/SceneBindings/SceneBindings.h"
#include "Runtime/Scripting/ScriptStringArg.h"
#include "Runtime/Scripting/ScriptWWWRequest.h"
#include "Runtime/Scripting/ScriptingExceptions.h"
#include "Runtime/Scripting/ScriptingFacade.h"
#include "Runtime/Scripting/ScriptingObjectLink.h"

namespace {

WWW& Request(ScriptingObjectPtr self) {
    WWW* www = self ? ScriptWWWRequestSlot(self) : nullptr;
    if (!www) RaiseNullReferenceException("WWW class has already been disposed.");
    return *www;
}

ScriptingStringPtr ToScript(const char* text) { return text ? ScriptingStringNew(text) : nullptr; }

using LeafCheck = bool (*)(const char* host, const char* dnsName, bool chainVerified);

void InitWWWWith(ScriptingObjectPtr self, ScriptingStringPtr url, ScriptingArrayPtr postData, ScriptingArrayPtr headers,
                 host::TrustPolicyRef trust) {
    std::vector<std::string> pairs;
    if (auto* names = static_cast<sr::Array<sr::Ref<System::String>>*>(headers)) {
        // An odd last entry has no value and is left out.
        for (int32_t k = 0; 2 * k < names->Length() - 1; ++k) {
            pairs.push_back(sr::ToUtf8((*names)[2 * k].get()));
            pairs.push_back(sr::ToUtf8((*names)[2 * k + 1].get()));
        }
    }
    auto* body = static_cast<sr::Array<uint8_t>*>(postData);
    ScriptStringArg address(url);
    WWW* www = WWWInitWWW(address.c_str(), body ? body->Data() : nullptr, body ? body->Length() : -1, pairs,
                          std::move(trust));
    if (self) ScriptWWWRequestSlot(self) = www;
    else if (www) www->Release();
}

void WWW_InitWWW(ScriptingObjectPtr self, ScriptingStringPtr url, ScriptingArrayPtr postData, ScriptingArrayPtr headers) {
    InitWWWWith(self, url, postData, headers, nullptr);
}

host::TrustPolicyRef TrustOf(ScriptingStringPtr caFile, ScriptingStringPtr ownRoot, ScriptingStringPtr pinnedKeys,
                             LeafCheck check) {
    auto trust = std::make_shared<host::TrustPolicy>();
    trust->caFile = ScriptStringArg(caFile).c_str();
    trust->ownRoot = ScriptStringArg(ownRoot).c_str();
    trust->pinnedKeys = ScriptStringArg(pinnedKeys).c_str();
    if (check)
        trust->check = [check](const host::TrustPolicy::Leaf& leaf) {
            return check(leaf.host.c_str(), leaf.dnsNames.empty() ? nullptr : leaf.dnsNames.front().c_str(),
                         leaf.chainVerified);
        };
    return trust;
}

void WWW_InitWWWTrusted(ScriptingObjectPtr self, ScriptingStringPtr url, ScriptingArrayPtr postData,
                        ScriptingArrayPtr headers, ScriptingStringPtr caFile, ScriptingStringPtr ownRoot,
                        ScriptingStringPtr pinnedKeys, LeafCheck check) {
    InitWWWWith(self, url, postData, headers, TrustOf(caFile, ownRoot, pinnedKeys, check));
}

void WWW_CachedConstructor(ScriptingObjectPtr self, ScriptingStringPtr url, int version, uint32_t crc) {
    ScriptStringArg address(url);
    WWW* www = WWWCreateCached(address.c_str(), version, crc);
    if (self) ScriptWWWRequestSlot(self) = www;
    else if (www) www->Release();
}

void WWW_InitCachedTrusted(ScriptingObjectPtr self, ScriptingStringPtr url, int version, uint32_t crc,
                           ScriptingStringPtr caFile, ScriptingStringPtr ownRoot, ScriptingStringPtr pinnedKeys,
                           LeafCheck check) {
    ScriptStringArg address(url);
    WWW* www = WWWCreateCached(address.c_str(), version, crc, TrustOf(caFile, ownRoot, pinnedKeys, check));
    if (self) ScriptWWWRequestSlot(self) = www;
    else if (www) www->Release();
}

void WWW_DestroyWWW(ScriptingObjectPtr self, bool cancel) {
    if (!self) return;
    WWW* www = ScriptWWWRequestSlot(self);
    ScriptWWWRequestSlot(self) = nullptr;
    WWWDestroyWWW(www, cancel);
}

ScriptingArrayPtr WWW_get_bytes(ScriptingObjectPtr self) {
    WWW& www = Request(self);
    std::vector<uint8_t> bytes;
    switch (WWWGetBytes(&www, bytes)) {
    case kWWWDataCachedKind: return nullptr;
    case kWWWDataCrossDomainRefused: RaiseSecurityException("%s", kWWWCrossDomainError);
    default: return sr::NewByteArray(bytes.data(), bytes.size()).get();
    }
}

int WWW_get_size(ScriptingObjectPtr self) {
    WWW& www = Request(self);
    return www.CanReadData() ? int(www.GetSize()) : 0;
}

ScriptingStringPtr WWW_get_error(ScriptingObjectPtr self) { return ToScript(WWWGetError(&Request(self))); }
bool WWW_get_isDone(ScriptingObjectPtr self) { return WWWGetIsDone(&Request(self)); }
float WWW_get_progress(ScriptingObjectPtr self) { return Request(self).GetProgress(); }
ScriptingStringPtr WWW_get_url(ScriptingObjectPtr self) { return ToScript(Request(self).GetUrl()); }

ScriptingObjectPtr WWW_get_assetBundle(ScriptingObjectPtr self) {
    Object* bundle = WWWGetAssetBundle(&Request(self));
    return bundle ? GetOrCreateScriptingWrapper(bundle) : nullptr;
}

void WWW_set_threadPriority(ScriptingObjectPtr self, int priority) { WWWSetThreadPriority(&Request(self), priority); }

ScriptingStringPtr WWW_get_responseHeadersString(ScriptingObjectPtr self) {
    const EngineString headers = Request(self).GetResponseHeaders();
    return ScriptingStringNewLength(headers.c_str(), int(headers.size()));
}

ScriptingObjectPtr WWW_GetTexture(ScriptingObjectPtr self, bool markNonReadable) {
    WWW& www = Request(self);
    const WWWDataAccess access = WWWCheckDataAccess(&www, false);
    if (access == kWWWDataCachedKind) return nullptr;
    auto* texture = static_cast<Texture2D*>(Object::CreateByClassID(kClassTexture2D));
    if (!texture) return nullptr;
    texture->Reset();
    texture->OnAfterLoad(kAfterLoadCreatedFromCode);
    if (access == kWWWDataAvailable) {
        www.LockReceivedData();
        LoadImageIntoTexture(*texture, www.GetData(), www.GetSize(), false, markNonReadable);
        www.UnlockReceivedData();
    } else {
        LoadImageIntoTexture(*texture, nullptr, 0, false, markNonReadable);
    }
    return GetOrCreateScriptingWrapper(texture);
}

bool Caching_CleanCache() { return CachingCleanCache(); }
bool Caching_IsVersionCached(ScriptingStringPtr url, int version) {
    return CachingIsVersionCached(ScriptStringArg(url).c_str(), version);
}
bool Caching_MarkAsUsed(ScriptingStringPtr url, int version) {
    return CachingMarkAsUsed(ScriptStringArg(url).c_str(), version);
}
bool Caching_get_ready() { return CachingGetReady(); }

}  // namespace

void RegisterWWWBindings() {
    AddInternalCall("OrvanEngine.WWW::InitWWW", &WWW_InitWWW);
    AddInternalCall("OrvanEngine.WWW::InitWWWTrusted", &WWW_InitWWWTrusted);
    AddInternalCall("OrvanEngine.WWW::.ctor", &WWW_CachedConstructor);
    AddInternalCall("OrvanEngine.WWW::InitCachedTrusted", &WWW_InitCachedTrusted);
    AddInternalCall("OrvanEngine.WWW::DestroyWWW", &WWW_DestroyWWW);
    AddInternalCall("OrvanEngine.WWW::get_bytes", &WWW_get_bytes);
    AddInternalCall("OrvanEngine.WWW::get_size", &WWW_get_size);
    AddInternalCall("OrvanEngine.WWW::get_error", &WWW_get_error);
    AddInternalCall("OrvanEngine.WWW::get_isDone", &WWW_get_isDone);
    AddInternalCall("OrvanEngine.WWW::get_progress", &WWW_get_progress);
    AddInternalCall("OrvanEngine.WWW::get_url", &WWW_get_url);
    AddInternalCall("OrvanEngine.WWW::get_assetBundle", &WWW_get_assetBundle);
    AddInternalCall("OrvanEngine.WWW::set_threadPriority", &WWW_set_threadPriority);
    AddInternalCall("OrvanEngine.WWW::get_responseHeadersString", &WWW_get_responseHeadersString);
    AddInternalCall("OrvanEngine.WWW::GetTexture", &WWW_GetTexture);
    AddInternalCall("OrvanEngine.Caching::CleanCache", &Caching_CleanCache);
    AddInternalCall("OrvanEngine.Caching::IsVersionCached", &Caching_IsVersionCached);
    AddInternalCall("OrvanEngine.Caching::MarkAsUsed", &Caching_MarkAsUsed);
    AddInternalCall("OrvanEngine.Caching::get_ready", &Caching_get_ready);
}
