#include "Game/Online/Cloud/CloudSave.h"
#include "Game/Online/Cloud/FileStore.h"
#include "Game/Online/Cloud/CloudPrefs.h"
#include "Game/Online/Cloud/NativeCloud.h"

#include "Game/Online/NativeText.h"
#include "Platform/ScriptRuntime/File.h"
#include "Platform/ScriptRuntime/Path.h"
#include "Plugins/Include/NativeEntryPoints.h"
#include "ScriptAPI/Application.h"
#include "ScriptAPI/PlayerPrefs.h"

namespace Game {

using StringRef = sr::Ref<System::String>;
using System::IO::File;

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
