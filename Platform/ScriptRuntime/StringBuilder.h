#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/String.h"

namespace System::Text {

// A mutable UTF-16 text. Append of a value writes the text its box's
// ToString gives; the operations return the builder itself. Indexes outside
// the text throw ArgumentOutOfRangeException (IndexOutOfRangeException for
// reading a character).
class StringBuilder final : public Object {
    SR_CLASS_IN("System.Text", StringBuilder, Object);

public:
    using BuilderRef = sr::Ref<StringBuilder>;
    using StringRef = sr::Ref<String>;
    using ObjectRef = sr::Ref<Object>;

    static BuilderRef New();
    static BuilderRef New(int32_t capacity);
    static BuilderRef New(const StringRef& value);

    // A null string or object appends nothing.
    BuilderRef Append(const StringRef& value);
    BuilderRef Append(const StringRef& value, int32_t startIndex, int32_t count);
    BuilderRef Append(const ObjectRef& value);
    BuilderRef Append(const String::CharArray& value);
    BuilderRef Append(char16_t value);
    BuilderRef Append(char16_t value, int32_t repeatCount);
    BuilderRef Append(bool value);
    BuilderRef Append(int8_t value);
    BuilderRef Append(uint8_t value);
    BuilderRef Append(int16_t value);
    BuilderRef Append(uint16_t value);
    BuilderRef Append(int32_t value);
    BuilderRef Append(uint32_t value);
    BuilderRef Append(int64_t value);
    BuilderRef Append(uint64_t value);
    BuilderRef Append(float value);
    BuilderRef Append(double value);
    // The line ends with "\n".
    BuilderRef AppendLine();
    BuilderRef AppendLine(const StringRef& value);
    // Composite formatting (sr::FormatComposite).
    BuilderRef AppendFormat(const StringRef& format, const ObjectRef& arg0);
    BuilderRef AppendFormat(const StringRef& format, const ObjectRef& arg0, const ObjectRef& arg1);
    BuilderRef AppendFormat(const StringRef& format, const ObjectRef& arg0, const ObjectRef& arg1,
                            const ObjectRef& arg2);
    BuilderRef AppendFormat(const StringRef& format, const String::ObjectArray& args);

    BuilderRef Insert(int32_t index, const StringRef& value);
    BuilderRef Insert(int32_t index, char16_t value);
    BuilderRef Insert(int32_t index, const ObjectRef& value);
    BuilderRef Remove(int32_t startIndex, int32_t length);
    // Over the whole text, or over count units from startIndex.
    BuilderRef Replace(char16_t oldChar, char16_t newChar);
    BuilderRef Replace(char16_t oldChar, char16_t newChar, int32_t startIndex, int32_t count);
    BuilderRef Replace(const StringRef& oldValue, const StringRef& newValue);
    BuilderRef Replace(const StringRef& oldValue, const StringRef& newValue, int32_t startIndex, int32_t count);
    BuilderRef Clear();

    int32_t get_Length() const noexcept { return static_cast<int32_t>(m_Chars.size()); }
    // Shorter cuts the text; longer pads it with zero characters.
    void set_Length(int32_t value);
    char16_t get_Chars(int32_t index) const;
    void set_Chars(int32_t index, char16_t value);

    StringRef ToString() const override;
    StringRef ToString(int32_t startIndex, int32_t length) const;
    std::u16string_view View() const noexcept { return m_Chars; }

    SR_METHOD(get_Length);
    SR_METHOD(set_Length);
    SR_METHOD(get_Chars);
    SR_METHOD(set_Chars);
    SR_METHOD(Clear);
    SR_METHOD_OVERLOAD(Append, BuilderRef(const StringRef&));
    SR_METHOD_OVERLOAD(AppendLine, BuilderRef(const StringRef&));

private:
    BuilderRef This() { return BuilderRef(this); }
    BuilderRef AppendText(std::u16string_view text);
    BuilderRef AppendText(const StringRef& text) { return AppendText(text ? text->View() : std::u16string_view()); }

    std::u16string m_Chars;
};

}  // namespace System::Text
