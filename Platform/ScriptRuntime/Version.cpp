#include "Platform/ScriptRuntime/Version.h"

#include <string>
#include <vector>

#include "Platform/ScriptRuntime/Exception.h"
#include "Platform/ScriptRuntime/Number.h"

namespace System {

namespace {

[[noreturn]] void NegativePart() {
    throw sr::Error<ArgumentOutOfRangeException>("Version's parameters must be greater than or equal to zero.");
}

}  // namespace

sr::Ref<Version> Version::New(int32_t major, int32_t minor, int32_t build, int32_t revision) {
    if (major < 0 || minor < 0 || build < -1 || revision < -1 || (build < 0 && revision >= 0)) NegativePart();
    sr::Ref<Version> v = sr::New<Version>();
    v->m_Major = major;
    v->m_Minor = minor;
    v->m_Build = build;
    v->m_Revision = revision;
    return v;
}

sr::Ref<Version> Version::Parse(const String* text) {
    if (!text) throw sr::Error<ArgumentNullException>("Value cannot be null.\nParameter name: input");
    std::u16string_view s = text->View();
    std::vector<std::u16string_view> parts;
    for (size_t start = 0;;) {
        size_t dot = s.find(u'.', start);
        parts.push_back(s.substr(start, dot == std::u16string_view::npos ? std::u16string_view::npos : dot - start));
        if (dot == std::u16string_view::npos) break;
        start = dot + 1;
    }
    if (parts.size() < 2 || parts.size() > 4)
        throw sr::Error<ArgumentException>("Version string portion was too short or too long.\nParameter name: input");
    int32_t numbers[4] = {0, 0, -1, -1};
    for (size_t i = 0; i < parts.size(); ++i) {
        numbers[i] = Int32::Parse(String::New(parts[i]).get(), NumberStyles::Integer,
                                  CultureInfo::get_InvariantCulture().get());
        if (numbers[i] < 0) NegativePart();
    }
    return New(numbers[0], numbers[1], numbers[2], numbers[3]);
}

bool Version::TryParse(const String* text, sr::Ref<Version>& result) {
    result = nullptr;
    try {
        result = Parse(text);
        return true;
    } catch (const sr::Error<Exception>&) {
        return false;
    }
}

int32_t Version::CompareTo(const Version* other) const {
    if (!other) return 1;
    const int32_t mine[4] = {m_Major, m_Minor, m_Build, m_Revision};
    const int32_t theirs[4] = {other->m_Major, other->m_Minor, other->m_Build, other->m_Revision};
    for (int i = 0; i < 4; ++i)
        if (mine[i] != theirs[i]) return mine[i] < theirs[i] ? -1 : 1;
    return 0;
}

bool Version::Equals(const Object* other) const {
    const Version* v = other && other->GetClass() == StaticClass() ? static_cast<const Version*>(other) : nullptr;
    return v && CompareTo(v) == 0;
}

int32_t Version::GetHashCode() const {
    return int32_t((uint32_t(m_Major & 0xF) << 28) | (uint32_t(m_Minor & 0xFF) << 20) | (uint32_t(m_Build & 0xFF) << 12) |
                   uint32_t(m_Revision & 0xFFF));
}

sr::Ref<String> Version::ToString() const {
    std::string text = std::to_string(m_Major) + "." + std::to_string(m_Minor);
    if (m_Build >= 0) text += "." + std::to_string(m_Build);
    if (m_Revision >= 0) text += "." + std::to_string(m_Revision);
    return String::FromUtf8(text);
}

}  // namespace System
