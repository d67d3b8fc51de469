#include "Platform/ScriptRuntime/Path.h"

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "Platform/ScriptRuntime/CollectionSupport.h"
#include "Platform/ScriptRuntime/Exception.h"
#include "Platform/ScriptRuntime/SystemExceptions.h"
#include "Platform/ScriptRuntime/Utf.h"

namespace System::IO {

namespace {

constexpr char16_t kSep = Path::DirectorySeparatorChar;

std::u16string_view Required(const String* text, const char* name) {
    if (!text) sr::ThrowNullArgument(name);
    return text->View();
}

// The index just past the last separator (0 when there is none).
size_t NameStart(std::u16string_view path) {
    size_t slash = path.rfind(kSep);
    return slash == std::u16string_view::npos ? 0 : slash + 1;
}

// The index of the extension's point in the file name, or npos.
size_t ExtensionPoint(std::u16string_view path) {
    size_t point = path.rfind(u'.');
    if (point == std::u16string_view::npos || point < NameStart(path) || point + 1 == path.size())
        return std::u16string_view::npos;
    return point;
}

void Append(std::u16string& out, std::u16string_view part) {
    if (part.empty()) return;
    if (part[0] == kSep) out.clear();
    else if (!out.empty() && out.back() != kSep) out += kSep;
    out += part;
}

}  // namespace

sr::Ref<String> Path::Combine(const String* path1, const String* path2) {
    std::u16string out(Required(path1, "path1"));
    Append(out, Required(path2, "path2"));
    return String::New(out);
}

sr::Ref<String> Path::Combine(const String* path1, const String* path2, const String* path3) {
    std::u16string out(Required(path1, "path1"));
    Append(out, Required(path2, "path2"));
    Append(out, Required(path3, "path3"));
    return String::New(out);
}

bool Path::IsPathRooted(const String* path) { return path && path->Length() > 0 && path->View()[0] == kSep; }

sr::Ref<String> Path::GetFileName(const String* path) {
    if (!path) return nullptr;
    return String::New(path->View().substr(NameStart(path->View())));
}

sr::Ref<String> Path::GetFileNameWithoutExtension(const String* path) {
    if (!path) return nullptr;
    std::u16string_view view = path->View();
    size_t point = view.rfind(u'.');
    size_t start = NameStart(view);
    if (point == std::u16string_view::npos || point < start) point = view.size();
    return String::New(view.substr(start, point - start));
}

sr::Ref<String> Path::GetExtension(const String* path) {
    if (!path) return nullptr;
    size_t point = ExtensionPoint(path->View());
    return point == std::u16string_view::npos ? String::Empty() : String::New(path->View().substr(point));
}

sr::Ref<String> Path::GetDirectoryName(const String* path) {
    if (!path || path->Length() == 0) return nullptr;
    std::u16string_view view = path->View();
    size_t slash = view.rfind(kSep);
    if (slash == std::u16string_view::npos) return String::Empty();
    size_t end = slash;
    while (end > 0 && view[end - 1] == kSep) --end;
    if (end == 0) return view.size() > 1 && view.find_first_not_of(kSep) != std::u16string_view::npos
                             ? String::New(u"/")
                             : nullptr;
    return String::New(view.substr(0, end));
}

sr::Ref<String> Path::GetFullPath(const String* path) {
    std::u16string_view view = Required(path, "path");
    if (view.find_first_not_of(u" \t\r\n") == std::u16string_view::npos)
        throw sr::Error<ArgumentException>("The path is empty.\nParameter name: path");
    std::u16string whole;
    if (view[0] != kSep) {
        std::error_code error;
        std::filesystem::path folder = std::filesystem::current_path(error);
        if (error) throw sr::Error<IOException>("The current folder cannot be read: " + error.message() + ".");
        whole = sr::Utf8ToUtf16(folder.string()) + u"/";
    }
    whole += view;
    std::vector<std::u16string_view> parts;
    std::u16string_view rest = whole;
    while (!rest.empty()) {
        size_t slash = rest.find(kSep);
        std::u16string_view part = rest.substr(0, slash);
        rest = slash == std::u16string_view::npos ? std::u16string_view() : rest.substr(slash + 1);
        if (part.empty() || part == u".") continue;
        if (part == u"..") {
            if (!parts.empty()) parts.pop_back();
            continue;
        }
        parts.push_back(part);
    }
    std::u16string out;
    for (std::u16string_view part : parts) out += kSep, out += part;
    if (out.empty() || whole.back() == kSep) out += kSep;
    return String::New(out);
}

}  // namespace System::IO
