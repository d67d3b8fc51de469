#pragma once
#include <cstdint>
#include <string>

#include "Platform/ScriptRuntime/Array.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/IDisposable.h"
#include "Platform/ScriptRuntime/String.h"

namespace System::IO {

// A reader of lines over a text read whole when the reader is made.
class TextReader : public Object, public IDisposable {
    SR_CLASS_IN("System.IO", TextReader, Object);
    SR_IMPLEMENTS(IDisposable);

public:
    // The next line without its end ("\n", "\r\n" or "\r"); null at the end.
    sr::Ref<String> ReadLine();
    // The rest of the text; "" at the end.
    sr::Ref<String> ReadToEnd();
    // The next character without taking it, -1 at the end.
    int32_t Peek() const;
    int32_t Read();
    // After either, reading throws ObjectDisposedException.
    void Close() { Dispose(); }
    void Dispose() override;

protected:
    void SetText(std::u16string text) { m_Text = std::move(text); }

private:
    void CheckOpen() const;

    std::u16string m_Text;
    size_t m_Position = 0;
    bool m_Closed = false;
};

// A text reader over a file's UTF-8 text; a byte-order mark at its start is
// skipped.
class StreamReader final : public TextReader {
    SR_CLASS_IN("System.IO", StreamReader, TextReader);

public:
    // FileNotFoundException when there is no such file.
    static sr::Ref<StreamReader> New(const String* path);
    bool get_EndOfStream() const { return Peek() < 0; }
};

// Files by path. Texts are UTF-8: a byte-order mark at the start of a file
// read is skipped, none is written. Every write replaces the file in one
// step (a new file in the same folder, then a rename over the old one), so
// a reader never sees half a file. A file that is not there throws
// FileNotFoundException, every other failure IOException, both naming the
// path; a null path throws ArgumentNullException, an empty one
// ArgumentException.
class File final : public Object {
    SR_CLASS_IN("System.IO", File, Object);

public:
    using Bytes = sr::Ref<sr::Array<uint8_t>>;
    using Lines = sr::Ref<sr::Array<sr::Ref<String>>>;

    // False for a folder, a null or an empty path.
    static bool Exists(const String* path);
    static sr::Ref<String> ReadAllText(const String* path);
    // The file's size in bytes (FileInfo.Length), so a reader can refuse an
    // oversized file before reading it; a folder throws IOException.
    static int64_t GetLength(const String* path);
    // Split at "\n", "\r\n" and "\r"; a final line end adds no empty line.
    static Lines ReadAllLines(const String* path);
    static Bytes ReadAllBytes(const String* path);
    // A null text or array writes an empty file.
    static void WriteAllText(const String* path, const String* contents);
    // Each line followed by "\n".
    static void WriteAllLines(const String* path, const sr::Array<sr::Ref<String>>* contents);
    static void WriteAllBytes(const String* path, const sr::Array<uint8_t>* bytes);
    // Nothing happens when there is no such file.
    static void Delete(const String* path);
    // IOException when destination is there and overwrite is false.
    static void Copy(const String* source, const String* destination, bool overwrite = false);
    // IOException when destination is there.
    static void Move(const String* source, const String* destination);
    static sr::Ref<StreamReader> OpenText(const String* path);
};

// Folders by path, with File's rules for errors; a folder that is not
// there throws DirectoryNotFoundException (an IOException).
class Directory final : public Object {
    SR_CLASS_IN("System.IO", Directory, Object);

public:
    static bool Exists(const String* path);
    // With every missing parent; nothing happens when it is there.
    static void CreateDirectory(const String* path);
    // The files (not folders) of the folder whose names match the pattern
    // ("*" any run of characters, "?" one, case counts), in ordinal order of
    // their names, each as the folder path combined with its name.
    static sr::Ref<sr::Array<sr::Ref<String>>> GetFiles(const String* path);
    static sr::Ref<sr::Array<sr::Ref<String>>> GetFiles(const String* path, const String* searchPattern);
    // IOException for a folder that is not empty unless recursive.
    static void Delete(const String* path, bool recursive = false);
};

}  // namespace System::IO
