#include "Game/Online/Cloud/NativeCloud.h"

#include "Game/Online/Cloud/CloudSave.h"
#include "Game/Online/NativeText.h"
#include "Platform/ScriptRuntime/File.h"
#include "Platform/ScriptRuntime/Path.h"
#include "Plugins/Include/NativeEntryPoints.h"
#include "ScriptAPI/Application.h"
#include "ScriptAPI/PlayerPrefs.h"

namespace Game {

using StringRef = sr::Ref<System::String>;
using System::IO::File;

bool NativeCloud::OnPhone() {
    return (platform >= 0 ? platform : OrvanEngine::Application::get_platform()) == kPhonePlatform;
}

bool NativeCloud::Synchronize() { return OnPhone() && iCloudSynchronize() != 0; }

bool NativeCloud::HasKey(const StringRef& key) { return OnPhone() && iCloudHasKey(NativeText(key).get()) != 0; }

sr::Ref<NativeCloud::TextList> NativeCloud::GetAllKeys() {
    auto keys = sr::New<TextList>();
    if (!OnPhone()) return keys;
    const sr::Ref<JsonArray> list = ListFromJson(NativeText::Take(iCloudGetAllKeysJson()));
    if (list.get() == nullptr) return nullptr;
    for (int32_t i = 0; i < list->get_Count(); ++i) {
        const sr::Ref<System::Object> item = (*list)[i];
        if (item.get() == nullptr || item->GetClass() != sr::ClassOf<System::String>()) return nullptr;
        keys->Add(sr::Ref<System::String>(static_cast<System::String*>(item.get())));
    }
    return keys;
}

void NativeCloud::RemoveKey(const StringRef& key) {
    if (OnPhone()) iCloudRemoveKey(NativeText(key).get());
}

void NativeCloud::RemoveAllKeys() {
    if (OnPhone()) iCloudRemoveAllKeys();
}

void NativeCloud::SetInt(int32_t value, const StringRef& key) {
    if (OnPhone()) iCloudSetInt(value, NativeText(key).get());
}

int32_t NativeCloud::GetInt(const StringRef& key) { return OnPhone() ? iCloudGetInt(NativeText(key).get()) : 0; }

void NativeCloud::SetDouble(const StringRef& key, double value) {
    if (OnPhone()) iCloudSetDouble(NativeText(key).get(), value);
}

float NativeCloud::GetDouble(const StringRef& key) { return OnPhone() ? iCloudGetDouble(NativeText(key).get()) : 0.0f; }

void NativeCloud::SetString(const StringRef& value, const StringRef& key) {
    if (OnPhone()) iCloudSetString(NativeText(value).get(), NativeText(key).get());
}

StringRef NativeCloud::GetString(const StringRef& key) {
    return OnPhone() ? NativeText::Take(iCloudGetString(NativeText(key).get())) : sr::Str("");
}

void NativeCloud::SetBool(bool value, const StringRef& key) {
    if (OnPhone()) iCloudSetBool(value ? 1 : 0, NativeText(key).get());
}

bool NativeCloud::GetBool(const StringRef& key) { return OnPhone() && iCloudGetBool(NativeText(key).get()) != 0; }

void NativeCloud::SetDictionaryJson(const StringRef& json, const StringRef& key) {
    if (OnPhone()) iCloudSetDictionaryJson(NativeText(json).get(), NativeText(key).get());
}

sr::Ref<JsonObject> NativeCloud::GetDictionary(const StringRef& key) {
    if (!OnPhone()) return sr::New<JsonObject>();
    return DictionaryFromJson(NativeText::Take(iCloudGetDictionaryJson(NativeText(key).get())));
}

StringRef NativeCloud::GetUbiquityIdentityToken() {
    return OnPhone() ? NativeText::Take(iCloudGetUbiquityIdentityToken()) : sr::Str("");
}

bool NativeCloud::IsDocumentStoreAvailable() { return OnPhone() && iCloudIsDocumentStoreAvailable() != 0; }

StringRef NativeCloud::GetDocumentsPath() { return OnPhone() ? NativeText::Take(iCloudGetDocumentsPath()) : sr::Str(""); }

bool NativeCloud::IsFileInCloud(const StringRef& name) {
    return OnPhone() && iCloudIsFileInCloud(NativeText(name).get()) != 0;
}

bool NativeCloud::IsFileDownloaded(const StringRef& name) {
    return OnPhone() && iCloudIsFileDownloaded(NativeText(name).get()) != 0;
}

bool NativeCloud::AddFile(const StringRef& name) { return OnPhone() && iCloudAddFile(NativeText(name).get()) != 0; }

void NativeCloud::EvictFile(const StringRef& name) {
    if (OnPhone()) iCloudEvictFile(NativeText(name).get());
}

}  // namespace Game
