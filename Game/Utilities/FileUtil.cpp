#include "Game/Utilities/FileUtil.h"

#include "Game/Utilities/UtilityWrappers.h"
#include "Platform/ScriptRuntime/Image.h"
#include "Platform/ScriptRuntime/Path.h"

namespace Game {

bool FileUtil::Exists(const StringRef& path) { return System::IO::File::Exists(path.get()); }

bool FileUtil::DirectoryExists(const StringRef& path) { return System::IO::Directory::Exists(path.get()); }

FileUtil::StringRef FileUtil::ReadAllText(const StringRef& path) { return System::IO::File::ReadAllText(path.get()); }

void FileUtil::WriteAllText(const StringRef& path, const StringRef& text) {
    System::IO::File::WriteAllText(path.get(), text.get());
}

sr::Ref<sr::Array<FileUtil::StringRef>> FileUtil::ReadAllLines(const StringRef& path) {
    return System::IO::File::ReadAllLines(path.get());
}

void FileUtil::WriteAllLines(const StringRef& path, const sr::Ref<sr::Array<StringRef>>& lines) {
    System::IO::File::WriteAllLines(path.get(), lines.get());
}

sr::Ref<System::IO::StreamReader> FileUtil::OpenText(const StringRef& path) {
    return System::IO::File::OpenText(path.get());
}

sr::Ref<sr::Array<sr::Ref<FileEntry>>> FileUtil::ListFiles(const StringRef& folder) {
    const auto paths = System::IO::Directory::GetFiles(folder.get(), sr::Str(kFileListPattern).get());
    auto entries = sr::Array<sr::Ref<FileEntry>>::New(paths->Length());
    for (int32_t i = 0; i < paths->Length(); ++i) {
        auto entry = sr::New<FileEntry>();
        entry->fullPath = (*paths)[i];
        entry->name = System::IO::Path::GetFileName((*paths)[i].get());
        (*entries)[i] = entry;
    }
    return entries;
}

}  // namespace Game
