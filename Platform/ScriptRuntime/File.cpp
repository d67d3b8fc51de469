#include "Platform/ScriptRuntime/File.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <vector>

#include "Platform/ScriptRuntime/CollectionSupport.h"
#include "Platform/ScriptRuntime/Exception.h"
#include "Platform/ScriptRuntime/Path.h"
#include "Platform/ScriptRuntime/SystemExceptions.h"
#include "Platform/ScriptRuntime/Text.h"
#include "Platform/ScriptRuntime/Utf.h"

namespace System::IO {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The path as the file system takes it; ArgumentNullException for null,
// ArgumentException for an empty path or one holding a zero character.
bool IsLegal(const String* path) {
    return path && path->Length() > 0 && path->View().find(u'\0') == std::u16string_view::npos;
}

std::string NativePath(const String* path, const char* name = "path") {
    if (!path) sr::ThrowNullArgument(name);
    if (!IsLegal(path))
        throw sr::Error<ArgumentException>(std::string("The path is empty or not legal.\nParameter name: ") + name);
    return path->ToUtf8();
}

bool FolderOfExists(const std::string& path) {
    fs::path folder = fs::path(path).parent_path();
    std::error_code ignored;
    return folder.empty() || fs::is_directory(folder, ignored);
}

// The script exception for a failed call on path: a missing file is
// FileNotFoundException, a missing folder on its way DirectoryNotFound-
// Exception, anything else IOException with the system's reason.
[[noreturn]] void Fail(int error, const std::string& path, bool folder = false) {
    if (error == ENOENT || error == ENOTDIR) {
        if (!folder && FolderOfExists(path))
            throw sr::Error<FileNotFoundException>("Could not find file '" + path + "'.");
        throw sr::Error<DirectoryNotFoundException>("Could not find a part of the path '" + path + "'.");
    }
    throw sr::Error<IOException>(std::string(std::strerror(error)) + ": '" + path + "'.");
}

[[noreturn]] void Fail(const std::error_code& error, const std::string& path, bool folder = false) {
    Fail(error.category() == std::system_category() || error.category() == std::generic_category() ? error.value()
                                                                                                   : EIO,
         path, folder);
}

std::string ReadBytes(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) Fail(errno, path);
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
        ::close(fd);
        Fail(EISDIR, path);
    }
    std::string bytes;
    char buffer[1 << 14];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            int error = errno;
            ::close(fd);
            Fail(error, path);
        }
        bytes.append(buffer, size_t(n));
    }
    ::close(fd);
    return bytes;
}

std::u16string DecodeText(std::string_view bytes) {
    if (bytes.starts_with(kByteOrderMark)) bytes.remove_prefix(kByteOrderMark.size());
    return sr::Utf8ToUtf16(bytes);
}

bool WriteAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= size_t(n);
    }
    return true;
}

// Whether path is a regular file (not a link to one) holding exactly these
// bytes.
bool HoldsBytes(const std::string& path, std::string_view bytes) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || uint64_t(info.st_size) != bytes.size())
        return false;
    try {
        return ReadBytes(path) == bytes;
    } catch (const sr::ScriptError&) {
        return false;
    }
}

// Writes the bytes to a new file beside path, then renames it over path:
// the old file stays whole until the new one is complete. A replaced file
// keeps its permission bits. A file that already holds these bytes is left
// as it is: the game rewrites unchanged records (its lists, its caches) as a
// matter of course, and each rewrite costs a new file, a flush to the disk
// and a rename for the same contents.
void WriteReplacing(const std::string& path, std::string_view bytes) {
    static std::atomic<uint64_t> counter{0};
    fs::path target(path);
    if (target.filename().empty()) Fail(EISDIR, path);
    if (HoldsBytes(path, bytes)) return;
    int fd = -1;
    std::string temp;
    do {
        temp = (target.parent_path() / ("." + target.filename().string() + "." + std::to_string(::getpid()) + "." +
                                        std::to_string(counter++) + ".tmp"))
                   .string();
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    } while (fd < 0 && errno == EEXIST);
    if (fd < 0) Fail(errno, path, errno == ENOENT);
    struct stat existing {};
    if (::stat(path.c_str(), &existing) == 0 && S_ISREG(existing.st_mode)) ::fchmod(fd, existing.st_mode & 07777);
    bool written = WriteAll(fd, bytes.data(), bytes.size()) && ::fsync(fd) == 0;
    int error = errno;
    if (::close(fd) != 0 && written) written = false, error = errno;
    if (written && ::rename(temp.c_str(), path.c_str()) == 0) return;
    if (written) error = errno;
    ::unlink(temp.c_str());
    Fail(error, path);
}

bool IsFile(const std::string& path) {
    std::error_code ignored;
    return fs::is_regular_file(path, ignored);
}

bool IsPresent(const std::string& path) {
    std::error_code ignored;
    return fs::exists(fs::symlink_status(path, ignored));
}

// The next line of text from position, without its line end; false at the end.
bool NextLine(std::u16string_view text, size_t& position, std::u16string_view& line) {
    if (position >= text.size()) return false;
    size_t end = text.find_first_of(u"\r\n", position);
    if (end == std::u16string_view::npos) end = text.size();
    line = text.substr(position, end - position);
    position = end;
    if (position < text.size() && text[position++] == u'\r' && position < text.size() && text[position] == u'\n')
        ++position;
    return true;
}

sr::Ref<sr::Array<sr::Ref<String>>> StringArray(const std::vector<sr::Ref<String>>& items) {
    auto array = sr::Array<sr::Ref<String>>::New(int32_t(items.size()));
    std::copy(items.begin(), items.end(), array->begin());
    return array;
}

// "*" any run of characters, "?" any one.
bool Matches(std::u16string_view name, std::u16string_view pattern) {
    size_t n = 0, p = 0, starAt = std::u16string_view::npos, resume = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == u'?' || pattern[p] == name[n])) {
            ++n, ++p;
        } else if (p < pattern.size() && pattern[p] == u'*') {
            starAt = p++;
            resume = n;
        } else if (starAt != std::u16string_view::npos) {
            p = starAt + 1;
            n = ++resume;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == u'*') ++p;
    return p == pattern.size();
}

}  // namespace

void TextReader::CheckOpen() const {
    if (m_Closed) throw sr::Error<ObjectDisposedException>("Cannot read from a closed TextReader.");
}

sr::Ref<String> TextReader::ReadLine() {
    CheckOpen();
    std::u16string_view line;
    return NextLine(m_Text, m_Position, line) ? String::New(line) : nullptr;
}

sr::Ref<String> TextReader::ReadToEnd() {
    CheckOpen();
    size_t from = std::min(m_Position, m_Text.size());
    m_Position = m_Text.size();
    return String::New(std::u16string_view(m_Text).substr(from));
}

int32_t TextReader::Peek() const {
    CheckOpen();
    return m_Position < m_Text.size() ? int32_t(m_Text[m_Position]) : -1;
}

int32_t TextReader::Read() {
    int32_t c = Peek();
    if (c >= 0) ++m_Position;
    return c;
}

void TextReader::Dispose() {
    m_Closed = true;
    m_Text.clear();
    m_Text.shrink_to_fit();
}

sr::Ref<StreamReader> StreamReader::New(const String* path) {
    std::u16string text = DecodeText(ReadBytes(NativePath(path)));
    sr::Ref<StreamReader> reader = sr::New<StreamReader>();
    reader->SetText(std::move(text));
    return reader;
}

bool File::Exists(const String* path) { return IsLegal(path) && IsFile(path->ToUtf8()); }

sr::Ref<String> File::ReadAllText(const String* path) { return String::New(DecodeText(ReadBytes(NativePath(path)))); }

int64_t File::GetLength(const String* path) {
    std::string native = NativePath(path);
    struct stat info {};
    if (::stat(native.c_str(), &info) != 0) Fail(errno, native);
    if (S_ISDIR(info.st_mode)) Fail(EISDIR, native);
    return int64_t(info.st_size);
}

File::Lines File::ReadAllLines(const String* path) {
    std::u16string text = DecodeText(ReadBytes(NativePath(path)));
    std::vector<sr::Ref<String>> lines;
    std::u16string_view line;
    for (size_t position = 0; NextLine(text, position, line);) lines.push_back(String::New(line));
    return StringArray(lines);
}

File::Bytes File::ReadAllBytes(const String* path) {
    std::string bytes = ReadBytes(NativePath(path));
    return sr::NewByteArray(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

void File::WriteAllText(const String* path, const String* contents) {
    std::string native = NativePath(path);
    WriteReplacing(native, contents ? contents->ToUtf8() : std::string());
}

void File::WriteAllLines(const String* path, const sr::Array<sr::Ref<String>>* contents) {
    std::string native = NativePath(path);
    if (!contents) sr::ThrowNullArgument("contents");
    std::string text;
    for (const sr::Ref<String>& line : *contents) text += sr::ToUtf8(line.get()) + "\n";
    WriteReplacing(native, text);
}

void File::WriteAllBytes(const String* path, const sr::Array<uint8_t>* bytes) {
    std::string native = NativePath(path);
    WriteReplacing(native, bytes ? std::string_view(reinterpret_cast<const char*>(bytes->Data()), size_t(bytes->Length()))
                                 : std::string_view());
}

void File::Delete(const String* path) {
    std::string native = NativePath(path);
    struct stat info {};
    if (::lstat(native.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) Fail(EISDIR, native);
    if (::unlink(native.c_str()) == 0) return;
    if (errno == ENOENT && FolderOfExists(native)) return;
    Fail(errno, native, true);
}

void File::Copy(const String* source, const String* destination, bool overwrite) {
    std::string from = NativePath(source, "sourceFileName");
    std::string to = NativePath(destination, "destFileName");
    std::string bytes = ReadBytes(from);
    if (!overwrite && IsPresent(to)) Fail(EEXIST, to);
    WriteReplacing(to, bytes);
}

void File::Move(const String* source, const String* destination) {
    std::string from = NativePath(source, "sourceFileName");
    std::string to = NativePath(destination, "destFileName");
    if (!IsFile(from)) Fail(ENOENT, from);
    if (IsPresent(to)) Fail(EEXIST, to);
    if (::rename(from.c_str(), to.c_str()) == 0) return;
    if (errno != EXDEV) Fail(errno, to, errno == ENOENT);
    WriteReplacing(to, ReadBytes(from));
    if (::unlink(from.c_str()) != 0) Fail(errno, from);
}

sr::Ref<StreamReader> File::OpenText(const String* path) { return StreamReader::New(path); }

bool Directory::Exists(const String* path) {
    std::error_code ignored;
    return IsLegal(path) && fs::is_directory(path->ToUtf8(), ignored);
}

void Directory::CreateDirectory(const String* path) {
    std::string native = NativePath(path);
    std::error_code error;
    fs::create_directories(native, error);
    if (error) Fail(error, native, true);
    if (!fs::is_directory(native, error)) Fail(EEXIST, native);
}

sr::Ref<sr::Array<sr::Ref<String>>> Directory::GetFiles(const String* path) {
    sr::Ref<String> all = String::New(u"*");
    return GetFiles(path, all.get());
}

sr::Ref<sr::Array<sr::Ref<String>>> Directory::GetFiles(const String* path, const String* searchPattern) {
    std::string native = NativePath(path);
    if (!searchPattern)
        sr::ThrowNullArgument("searchPattern");
    std::error_code error;
    std::vector<std::u16string> names;
    for (fs::directory_iterator it(native, error), end; !error && it != end; it.increment(error)) {
        std::error_code ignored;
        if (!it->is_regular_file(ignored)) continue;
        std::u16string name = sr::Utf8ToUtf16(it->path().filename().string());
        if (Matches(name, searchPattern->View())) names.push_back(std::move(name));
    }
    if (error) Fail(error, native, true);
    std::sort(names.begin(), names.end());
    std::vector<sr::Ref<String>> files;
    for (const std::u16string& name : names) files.push_back(Path::Combine(path, String::New(name).get()));
    return StringArray(files);
}

void Directory::Delete(const String* path, bool recursive) {
    std::string native = NativePath(path);
    std::error_code error;
    fs::file_status status = fs::symlink_status(native, error);
    if (!fs::exists(status)) Fail(ENOENT, native, true);
    if (!fs::is_directory(status)) throw sr::Error<IOException>("Not a directory: '" + native + "'.");
    if (recursive) fs::remove_all(native, error);
    else fs::remove(native, error);
    if (error) Fail(error, native, true);
}

}  // namespace System::IO
