#include "Game/Online/Cloud/FileStore.h"

#include "Game/Online/Cloud/CloudPrefs.h"
#include "Game/Online/Cloud/CloudSave.h"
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

}  // namespace Game
