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

void CloudPrefs::RemoveKey(const StringRef& key) {
    NativeCloud::RemoveKey(key);
    OrvanEngine::PlayerPrefs::DeleteKey(key);
}
void CloudPrefs::RemoveAllKeys() {
    NativeCloud::RemoveAllKeys();
    OrvanEngine::PlayerPrefs::DeleteAll();
}
void CloudPrefs::SetInt(const StringRef& key, int32_t value) {
    NativeCloud::SetInt(value, key);
    OrvanEngine::PlayerPrefs::SetInt(key, value);
}
void CloudPrefs::SetFloat(const StringRef& key, float value) {
    NativeCloud::SetDouble(key, static_cast<double>(value));
    OrvanEngine::PlayerPrefs::SetFloat(key, value);
}
void CloudPrefs::SetString(const StringRef& key, const StringRef& value) {
    NativeCloud::SetString(value, key);
    OrvanEngine::PlayerPrefs::SetString(key, value);
}
void CloudPrefs::SetBool(const StringRef& key, bool value) {
    NativeCloud::SetBool(value, key);
    OrvanEngine::PlayerPrefs::SetInt(key, value ? 1 : 0);
}
void CloudPrefs::SetDictionary(const StringRef& key, const sr::Ref<JsonObject>& dictionary) {
    const StringRef json = JsonText::Encode(dictionary);
    NativeCloud::SetDictionaryJson(json.get() ? json : sr::Str(""), key);
}
bool CloudPrefs::IsDocumentStoreAvailable() {
    if (documentStoreFlag < 0) documentStoreFlag = NativeCloud::IsDocumentStoreAvailable() ? 1 : 0;
    return documentStoreFlag == 1;
}

StringRef FileStore::PathOf(const StringRef& name) const { return System::IO::Path::Combine(Folder.get(), name.get()); }
bool FileStore::Exists(const StringRef& name) const { return File::Exists(PathOf(name).get()); }
bool FileStore::Delete(const StringRef& name) const {
    File::Delete(PathOf(name).get());
    return true;
}
bool FileStore::WriteAllBytes(const StringRef& name, const Bytes& bytes) {
    File::WriteAllBytes(PathOf(name).get(), bytes.get());
    return true;
}
bool FileStore::WriteAllText(const StringRef& name, const StringRef& text) {
    File::WriteAllText(PathOf(name).get(), text.get());
    return true;
}
FileStore::Bytes FileStore::ReadAllBytes(const StringRef& name) const {
    const StringRef path = PathOf(name);
    return File::Exists(path.get()) ? File::ReadAllBytes(path.get()) : nullptr;
}
StringRef FileStore::ReadAllText(const StringRef& name) const {
    const StringRef path = PathOf(name);
    return File::Exists(path.get()) ? File::ReadAllText(path.get()) : nullptr;
}
sr::Ref<sr::Array<StringRef>> FileStore::GetFiles() const { return System::IO::Directory::GetFiles(Folder.get()); }

namespace {

// The persistent data folder, where a new file waits for its hand-over.
sr::Ref<FileStore> LocalStore() {
    return sr::New<FileStore>(OrvanEngine::Application::get_persistentDataPath());
}

}  // namespace

bool CloudFileStore::WriteAllBytes(const StringRef& name, const Bytes& bytes) {
    if (Exists(name)) return FileStore::WriteAllBytes(name, bytes);
    LocalStore()->WriteAllBytes(name, bytes);
    return NativeCloud::AddFile(name);
}

bool CloudFileStore::WriteAllText(const StringRef& name, const StringRef& text) {
    if (Exists(name)) return FileStore::WriteAllText(name, text);
    LocalStore()->WriteAllText(name, text);
    return NativeCloud::AddFile(name);
}

sr::Ref<FileStore> DocumentStore::Current() {
    if (store.get() == nullptr)
        store = CloudPrefs::IsDocumentStoreAvailable()
                    ? sr::Ref<FileStore>(sr::New<CloudFileStore>(NativeCloud::GetDocumentsPath()))
                    : LocalStore();
    return store;
}

}  // namespace Game
