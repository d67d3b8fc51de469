#pragma once
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/String.h"

namespace System::IO {

// Path texts as this host writes them: "/" separates folders, and a path is
// rooted when it starts with "/". Nothing here touches the file system
// except GetFullPath, which reads the current folder. A null argument
// throws ArgumentNullException where a text is required.
class Path final : public Object {
    SR_CLASS_IN("System.IO", Path, Object);

public:
    static constexpr char16_t DirectorySeparatorChar = u'/';

    // The parts joined by one separator; a rooted part drops everything
    // before it, an empty part is skipped.
    static sr::Ref<String> Combine(const String* path1, const String* path2);
    static sr::Ref<String> Combine(const String* path1, const String* path2, const String* path3);
    static bool IsPathRooted(const String* path);
    // The text after the last separator ("" for "a/"); null for null.
    static sr::Ref<String> GetFileName(const String* path);
    static sr::Ref<String> GetFileNameWithoutExtension(const String* path);
    // From the last point of the file name on (".txt"); "" without one or
    // when the name ends with the point; null for null.
    static sr::Ref<String> GetExtension(const String* path);
    // The folder part without its trailing separators: "a/b" for "a/b/c",
    // "" for a bare name, "/" for "/a"; null for null, "" or the root.
    static sr::Ref<String> GetDirectoryName(const String* path);
    // Rooted at the current folder when relative; "." and ".." resolved by
    // the text alone (".." at the root stays there), repeated separators
    // folded, a trailing separator kept. ArgumentException for an empty or
    // blank path, IOException when the current folder cannot be read.
    static sr::Ref<String> GetFullPath(const String* path);
};

}  // namespace System::IO
