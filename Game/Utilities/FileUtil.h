#pragma once
#include <cstdint>
#include <string_view>

#include "Game/Utilities/UtilityWrappers.h"
#include "Platform/ScriptRuntime/Class.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/File.h"
#include "Platform/ScriptRuntime/Reflection.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "Platform/ScriptRuntime/Xml.h"

namespace Game {

// The game's one door to files; texts are UTF-8. A write goes to a new file
// beside the path, then replaces it: a failed write raises IOException and
// leaves the old file as it was.
class FileUtil : public System::Object {
    SR_CLASS(FileUtil, System::Object);

public:
    using StringRef = sr::Ref<System::String>;
    static bool Exists(const StringRef& path);
    static bool DirectoryExists(const StringRef& path);
    static StringRef ReadAllText(const StringRef& path);
    static void WriteAllText(const StringRef& path, const StringRef& text);
    static sr::Ref<sr::Array<StringRef>> ReadAllLines(const StringRef& path);
    static void WriteAllLines(const StringRef& path, const sr::Ref<sr::Array<StringRef>>& lines);
    // A reader of the file's lines (FileNotFoundException when absent).
    static sr::Ref<System::IO::StreamReader> OpenText(const StringRef& path);
    // The folder's files that match the listing pattern, in name order.
    static constexpr std::string_view kFileListPattern = "*";
    static sr::Ref<sr::Array<sr::Ref<FileEntry>>> ListFiles(const StringRef& folder);
};

}  // namespace Game
