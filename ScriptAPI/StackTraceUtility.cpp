#include "ScriptAPI/StackTraceUtility.h"

#include <string>
#include <string_view>

#include "Platform/ScriptRuntime/OrdinalText.h"
#include "ScriptAPI/ScriptAPITexts.h"

namespace OrvanEngine {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

std::string Trim(std::string_view text) {
    size_t b = 0, e = text.size();
    while (b < e && IsBlank(text[b])) ++b;
    while (e > b && IsBlank(text[e - 1])) --e;
    return std::string(text.substr(b, e - b));
}

void RemoveAll(std::string& text, std::string_view part) {
    if (part.empty()) return;
    for (size_t at; (at = text.find(part)) != std::string::npos;) text.erase(at, part.size());
}

std::string ProjectFolder(const sr::Ref<System::String>& folder) { return sr::ToUtf8(folder.get()); }

// The calling thread's frames without the innermost one when it is the
// named method's own (the frame the engine's by-name call pushed).
std::vector<sr::FrameInfo> FramesBelow(const char* ownMethod) {
    std::vector<sr::FrameInfo> frames = sr::CaptureStack();
    if (!frames.empty() && frames[0].method && frames[0].method->klass == StackTraceUtility::StaticClass() &&
        frames[0].method->name == ownMethod)
        frames.erase(frames.begin());
    return frames;
}

// Namespace, type, method and parameter list of a frame; false when the
// frame has no method or no declaring type.
bool DescribeFrame(const sr::FrameInfo& frame, std::string& ns, std::string& type, std::string& method,
                   std::string& parameters) {
    parameters = Texts::kParametersOpen;
    if (frame.method) {
        const sr::Class* klass = frame.method->klass;
        if (!klass) return false;
        ns = klass->Namespace();
        type = klass->Name();
        method = frame.method->name;
        for (int i = 0; i < frame.method->ParamCount(); ++i) {
            if (i) parameters += Texts::kParameterSeparator;
            const sr::Type* p = frame.method->ParamType(i);
            parameters += p->GetClass() ? p->GetClass()->Name() : std::string();
            if (p->IsByRef()) parameters += '&';
        }
        parameters += Texts::kParametersClose;
        return true;
    }
    if (!frame.name) return false;
    // A named frame of script code: "Namespace.Type.Method", perhaps with
    // its parameter list.
    std::string_view name = frame.name;
    size_t paren = name.find('(');
    std::string_view qualified = name.substr(0, paren);
    size_t dot = qualified.rfind('.');
    if (dot == std::string_view::npos || dot == 0) return false;
    method = std::string(qualified.substr(dot + 1));
    std::string_view owner = qualified.substr(0, dot);
    size_t nsDot = owner.rfind('.');
    ns = nsDot == std::string_view::npos ? std::string() : std::string(owner.substr(0, nsDot));
    type = std::string(nsDot == std::string_view::npos ? owner : owner.substr(nsDot + 1));
    if (paren != std::string_view::npos) parameters = std::string(name.substr(paren));
    else parameters += Texts::kParametersClose;
    return true;
}

}  // namespace

void StackTraceUtility::SetProjectFolder(StringRef folder) { projectFolder = std::move(folder); }

StackTraceUtility::StringRef StackTraceUtility::ExtractStackTrace() {
    return FormatFrames(FramesBelow("ExtractStackTrace"));
}

StackTraceUtility::StringRef StackTraceUtility::FormatFrames(const std::vector<sr::FrameInfo>& frames) {
    std::string folder = ProjectFolder(projectFolder);
    std::string out;
    out.reserve(255);
    for (const sr::FrameInfo& frame : frames) {
        std::string ns, type, method, parameters;
        if (!DescribeFrame(frame, ns, type, method, parameters)) continue;
        if (!ns.empty()) out += ns + Texts::kNamespaceSeparator;
        out += type + Texts::kMemberSeparator + method + parameters;
        bool logClass = type == Texts::kLogClassName && ns == Texts::kLogClassNamespace;
        if (frame.file && !logClass) {
            std::string_view file = frame.file;
            if (sr::StartsWithOrdinal(file, folder)) file.remove_prefix(folder.size());
            out += Texts::kSourcePositionOpen;
            out += file;
            out += Texts::kMemberSeparator + std::to_string(frame.line) + Texts::kParametersClose;
        }
        out += Texts::kLineBreak;
    }
    return sr::Str(out);
}

void StackTraceUtility::ExtractStringFromExceptionInternal(sr::Ref<System::Object> exceptionObject,
                                                           StringRef& message, StringRef& stackTrace) {
    if (!exceptionObject.get()) throw sr::Error<System::ArgumentException>(Texts::kNullExceptionArgument);
    if (!exceptionObject->GetClass()->IsSubclassOf(System::Exception::StaticClass()))
        throw sr::Error<System::ArgumentException>(Texts::kNotAnExceptionArgument);
    std::string text, name;
    for (System::Exception* e = static_cast<System::Exception*>(exceptionObject.get()); e;
         e = e->innerException.get()) {
        std::string stack = sr::ToUtf8(e->stackTrace.get());
        text = text.empty() ? stack : stack + Texts::kLineBreak + text;
        name = e->GetClass()->Name();
        std::string m = e->MessageUtf8();
        if (!Trim(m).empty()) name += Texts::kNameMessageSeparator + m;
        message = sr::Str(name);
        if (e->innerException.get()) text = Texts::kRethrowLabel + name + Texts::kLineBreak + text;
    }
    std::string built;
    built.reserve(text.size() * 2 + 512);
    built += text;
    built += Texts::kLineBreak;
    built += sr::ToUtf8(FormatFrames(FramesBelow("ExtractStringFromExceptionInternal")).get());
    stackTrace = sr::Str(built);
}

StackTraceUtility::StringRef StackTraceUtility::ExceptionText(sr::Ref<System::Object> exception) {
    StringRef message, stack;
    ExtractStringFromExceptionInternal(std::move(exception), message, stack);
    return sr::Str(sr::ToUtf8(message.get()) + Texts::kLineBreak + sr::ToUtf8(stack.get()));
}

bool StackTraceUtility::IsRuntimeTypeLine(sr::Ref<System::Object> line) {
    if (!line.get()) return false;
    std::string text = sr::ToUtf8(line->ToString().get());
    for (const char* prefix : Texts::kRuntimeTypePrefixes)
        if (sr::StartsWithOrdinal(text, prefix)) return true;
    return false;
}

StackTraceUtility::StringRef StackTraceUtility::PostprocessStacktrace(StringRef textObject, bool stripInternal) {
    if (!textObject.get()) return System::String::Empty();
    std::string text = textObject->ToUtf8();
    std::vector<std::string> lines;
    for (size_t start = 0;;) {
        size_t end = text.find('\n', start);
        lines.push_back(Trim(std::string_view(text).substr(start, end == std::string::npos ? end : end - start)));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    std::string folder = ProjectFolder(projectFolder);
    std::string out;
    out.reserve(text.size());
    auto isRuntimeLine = [](const std::string& line) {
        for (const char* prefix : Texts::kRuntimeTypePrefixes)
            if (sr::StartsWithOrdinal(line, prefix)) return true;
        return false;
    };
    for (size_t i = 0; i < lines.size(); ++i) {
        std::string line = lines[i];
        if (line.empty() || line[0] == '\n' || sr::StartsWithOrdinal(line, Texts::kNoisePrefix)) continue;
        if (stripInternal) {
            if (sr::StartsWithOrdinal(line, Texts::kStopPrefix)) break;
            if (i + 1 < lines.size() && isRuntimeLine(line)) {
                if (isRuntimeLine(lines[i + 1])) continue;
                size_t at = line.find(Texts::kSourcePositionMarker);
                if (at != std::string::npos) line.erase(at);
            }
        }
        bool wrapper = false;
        for (const char* marker : Texts::kWrapperMarkers) wrapper = wrapper || sr::ContainsOrdinal(line, marker);
        if (wrapper) continue;
        if (stripInternal && sr::StartsWithOrdinal(line, Texts::kBracketOpen) &&
            sr::EndsWithOrdinal(line, Texts::kBracketClose))
            continue;
        if (sr::StartsWithOrdinal(line, Texts::kLinePrefix)) line.erase(0, std::string_view(Texts::kLinePrefix).size());
        size_t offset = line.find(Texts::kOffsetMarker);
        if (offset != std::string::npos) {
            size_t close = line.find(Texts::kBracketClose, offset);
            if (close != std::string::npos) line.erase(offset, close + std::string_view(Texts::kBracketClose).size() - offset);
        }
        RemoveAll(line, Texts::kLocationText);
        RemoveAll(line, folder);
        for (char& c : line)
            if (c == '\\') c = '/';
        size_t file = line.rfind(Texts::kFileMarker);
        if (file != std::string::npos) {
            line.replace(file, std::string_view(Texts::kFileMarker).size(), Texts::kSourcePositionOpen);
            line += Texts::kParametersClose;
        }
        out += line;
        out += Texts::kLineBreak;
    }
    return sr::Str(out);
}

}  // namespace OrvanEngine
