#include "Platform/ScriptRuntime/StringBuilder.h"

#include "Platform/ScriptRuntime/Box.h"
#include "Platform/ScriptRuntime/Exception.h"
#include "Platform/ScriptRuntime/Format.h"

namespace System::Text {

namespace {

[[noreturn]] void OutOfRange(const char* parameter, const char* text) {
    throw sr::Error<ArgumentOutOfRangeException>(std::string(text) + "\nParameter name: " + parameter);
}

// startIndex and count as a part of a text of that length.
void CheckPart(int32_t startIndex, int32_t count, size_t length) {
    int64_t size = static_cast<int64_t>(length);
    if (startIndex < 0 || startIndex > size)
        OutOfRange("startIndex", "StartIndex cannot be less than zero or past the end.");
    if (count < 0 || startIndex > size - count)
        OutOfRange("count", "Index and count must refer to a location within the buffer.");
}

void ReplaceIn(std::u16string& text, std::u16string_view from, std::u16string_view to, size_t start, size_t count) {
    std::u16string out;
    out.reserve(text.size());
    out.append(text, 0, start);
    size_t end = start + count, at = start;
    while (at < end) {
        if (from.size() <= end - at && std::u16string_view(text).substr(at, from.size()) == from) {
            out.append(to);
            at += from.size();
        } else {
            out += text[at++];
        }
    }
    out.append(text, end, std::u16string::npos);
    text.swap(out);
}

}  // namespace

StringBuilder::BuilderRef StringBuilder::New() { return sr::New<StringBuilder>(); }

StringBuilder::BuilderRef StringBuilder::New(int32_t capacity) {
    if (capacity < 0) OutOfRange("capacity", "Capacity must be greater than zero.");
    BuilderRef builder = sr::New<StringBuilder>();
    builder->m_Chars.reserve(static_cast<size_t>(capacity));
    return builder;
}

StringBuilder::BuilderRef StringBuilder::New(const StringRef& value) {
    BuilderRef builder = sr::New<StringBuilder>();
    builder->AppendText(value);
    return builder;
}

StringBuilder::BuilderRef StringBuilder::AppendText(std::u16string_view text) {
    m_Chars.append(text);
    return This();
}

StringBuilder::BuilderRef StringBuilder::Append(const StringRef& value) { return AppendText(value); }

StringBuilder::BuilderRef StringBuilder::Append(const StringRef& value, int32_t startIndex, int32_t count) {
    if (!value.get()) {
        if (startIndex == 0 && count == 0) return This();
        throw sr::Error<ArgumentNullException>("Value cannot be null.\nParameter name: value");
    }
    CheckPart(startIndex, count, static_cast<size_t>(value->Length()));
    return AppendText(value->View().substr(static_cast<size_t>(startIndex), static_cast<size_t>(count)));
}

StringBuilder::BuilderRef StringBuilder::Append(const ObjectRef& value) {
    if (!value.get()) return This();
    return AppendText(value->ToString());
}

StringBuilder::BuilderRef StringBuilder::Append(const String::CharArray& value) {
    if (!value.get() || value->Length() == 0) return This();
    return AppendText(std::u16string_view(&(*value)[0], static_cast<size_t>(value->Length())));
}

StringBuilder::BuilderRef StringBuilder::Append(char16_t value) {
    m_Chars += value;
    return This();
}

StringBuilder::BuilderRef StringBuilder::Append(char16_t value, int32_t repeatCount) {
    if (repeatCount < 0) OutOfRange("repeatCount", "Count cannot be less than zero.");
    m_Chars.append(static_cast<size_t>(repeatCount), value);
    return This();
}

StringBuilder::BuilderRef StringBuilder::Append(bool value) { return AppendText(sr::detail::TextOfBool(value)); }
StringBuilder::BuilderRef StringBuilder::Append(int8_t value) { return AppendText(sr::detail::TextOfInteger(value)); }
StringBuilder::BuilderRef StringBuilder::Append(uint8_t value) { return AppendText(sr::detail::TextOfUnsigned(value)); }
StringBuilder::BuilderRef StringBuilder::Append(int16_t value) { return AppendText(sr::detail::TextOfInteger(value)); }
StringBuilder::BuilderRef StringBuilder::Append(uint16_t value) {
    return AppendText(sr::detail::TextOfUnsigned(value));
}
StringBuilder::BuilderRef StringBuilder::Append(int32_t value) { return AppendText(sr::detail::TextOfInteger(value)); }
StringBuilder::BuilderRef StringBuilder::Append(uint32_t value) {
    return AppendText(sr::detail::TextOfUnsigned(value));
}
StringBuilder::BuilderRef StringBuilder::Append(int64_t value) { return AppendText(sr::detail::TextOfInteger(value)); }
StringBuilder::BuilderRef StringBuilder::Append(uint64_t value) {
    return AppendText(sr::detail::TextOfUnsigned(value));
}
StringBuilder::BuilderRef StringBuilder::Append(float value) { return AppendText(sr::detail::TextOfReal(value, true)); }
StringBuilder::BuilderRef StringBuilder::Append(double value) {
    return AppendText(sr::detail::TextOfReal(value, false));
}

StringBuilder::BuilderRef StringBuilder::AppendLine() { return Append(u'\n'); }

StringBuilder::BuilderRef StringBuilder::AppendLine(const StringRef& value) {
    AppendText(value);
    return Append(u'\n');
}

StringBuilder::BuilderRef StringBuilder::AppendFormat(const StringRef& format, const ObjectRef& arg0) {
    return AppendText(String::Format(format, arg0));
}
StringBuilder::BuilderRef StringBuilder::AppendFormat(const StringRef& format, const ObjectRef& arg0,
                                                      const ObjectRef& arg1) {
    return AppendText(String::Format(format, arg0, arg1));
}
StringBuilder::BuilderRef StringBuilder::AppendFormat(const StringRef& format, const ObjectRef& arg0,
                                                      const ObjectRef& arg1, const ObjectRef& arg2) {
    return AppendText(String::Format(format, arg0, arg1, arg2));
}
StringBuilder::BuilderRef StringBuilder::AppendFormat(const StringRef& format, const String::ObjectArray& args) {
    return AppendText(String::Format(format, args));
}

StringBuilder::BuilderRef StringBuilder::Insert(int32_t index, const StringRef& value) {
    if (index < 0 || index > get_Length()) OutOfRange("index", "Index was out of range.");
    if (value.get()) m_Chars.insert(static_cast<size_t>(index), value->View());
    return This();
}

StringBuilder::BuilderRef StringBuilder::Insert(int32_t index, char16_t value) {
    return Insert(index, String::New(std::u16string_view(&value, 1)));
}

StringBuilder::BuilderRef StringBuilder::Insert(int32_t index, const ObjectRef& value) {
    if (index < 0 || index > get_Length()) OutOfRange("index", "Index was out of range.");
    return Insert(index, value.get() ? value->ToString() : StringRef());
}

StringBuilder::BuilderRef StringBuilder::Remove(int32_t startIndex, int32_t length) {
    if (startIndex < 0) OutOfRange("startIndex", "StartIndex cannot be less than zero.");
    if (length < 0) OutOfRange("length", "Length cannot be less than zero.");
    if (length > get_Length() - startIndex) OutOfRange("length", "Index was out of range.");
    m_Chars.erase(static_cast<size_t>(startIndex), static_cast<size_t>(length));
    return This();
}

StringBuilder::BuilderRef StringBuilder::Replace(char16_t oldChar, char16_t newChar) {
    return Replace(oldChar, newChar, 0, get_Length());
}

StringBuilder::BuilderRef StringBuilder::Replace(char16_t oldChar, char16_t newChar, int32_t startIndex,
                                                 int32_t count) {
    CheckPart(startIndex, count, m_Chars.size());
    for (int32_t i = startIndex; i < startIndex + count; ++i)
        if (m_Chars[static_cast<size_t>(i)] == oldChar) m_Chars[static_cast<size_t>(i)] = newChar;
    return This();
}

StringBuilder::BuilderRef StringBuilder::Replace(const StringRef& oldValue, const StringRef& newValue) {
    return Replace(oldValue, newValue, 0, get_Length());
}

StringBuilder::BuilderRef StringBuilder::Replace(const StringRef& oldValue, const StringRef& newValue,
                                                 int32_t startIndex, int32_t count) {
    CheckPart(startIndex, count, m_Chars.size());
    if (!oldValue.get()) throw sr::Error<ArgumentNullException>("Value cannot be null.\nParameter name: oldValue");
    if (oldValue->Length() == 0)
        throw sr::Error<ArgumentException>("The old value cannot be zero length.\nParameter name: oldValue");
    ReplaceIn(m_Chars, oldValue->View(), newValue.get() ? newValue->View() : std::u16string_view(),
              static_cast<size_t>(startIndex), static_cast<size_t>(count));
    return This();
}

StringBuilder::BuilderRef StringBuilder::Clear() {
    m_Chars.clear();
    return This();
}

void StringBuilder::set_Length(int32_t value) {
    if (value < 0) OutOfRange("value", "Length cannot be less than zero.");
    m_Chars.resize(static_cast<size_t>(value), u'\0');
}

char16_t StringBuilder::get_Chars(int32_t index) const {
    if (index < 0 || index >= get_Length()) sr::detail::ThrowIndexOutOfRange(index, get_Length());
    return m_Chars[static_cast<size_t>(index)];
}

void StringBuilder::set_Chars(int32_t index, char16_t value) {
    if (index < 0 || index >= get_Length()) OutOfRange("index", "Index was out of range.");
    m_Chars[static_cast<size_t>(index)] = value;
}

StringBuilder::StringRef StringBuilder::ToString() const { return String::New(m_Chars); }

StringBuilder::StringRef StringBuilder::ToString(int32_t startIndex, int32_t length) const {
    CheckPart(startIndex, length, m_Chars.size());
    return String::New(
        std::u16string_view(m_Chars).substr(static_cast<size_t>(startIndex), static_cast<size_t>(length)));
}

}  // namespace System::Text
