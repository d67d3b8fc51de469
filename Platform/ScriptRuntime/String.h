#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/StringComparison.h"

namespace System {

// An immutable UTF-16 string: the header, the 32-bit length, then the units
// and a terminating zero.
class String final : public Object {
    SR_DETAIL_CORE_CLASS("System", String, Object, 0x0e);

public:
    static constexpr int kCharsOffset = sr::kObjectHeaderSize + 4;

    static sr::Ref<String> New(std::u16string_view text);
    static sr::Ref<String> FromUtf8(std::string_view utf8);
    static sr::Ref<String> Empty();
    static sr::Ref<String> Concat(const String* a, const String* b);

    int32_t Length() const noexcept { return m_Length; }
    const char16_t* Chars() const noexcept {
        return reinterpret_cast<const char16_t*>(reinterpret_cast<const char*>(this) + kCharsOffset);
    }
    std::u16string_view View() const noexcept { return {Chars(), static_cast<size_t>(m_Length)}; }
    // Bounds-checked: IndexOutOfRangeException.
    char16_t operator[](int32_t index) const;
    std::string ToUtf8() const;
    bool Equals(const String* other) const noexcept;

    // A string is its own text; equality and hash go by the characters.
    sr::Ref<String> ToString() const override;
    bool Equals(const Object* other) const override;
    int32_t GetHashCode() const override;

    int32_t get_Length() const { return m_Length; }
    char16_t get_Chars(int32_t index) const { return (*this)[index]; }
    SR_METHOD(get_Length);
    SR_METHOD(get_Chars);

    // The class library's operations (StringOperations.cpp). Indexes and
    // counts outside the string throw ArgumentOutOfRangeException, a null
    // string argument ArgumentNullException. The forms without a
    // StringComparison compare as the class library's do: IndexOf and
    // LastIndexOf of a string, StartsWith and EndsWith by the current
    // culture; the char forms, Contains, Replace and Split by the units.
    using StringRef = sr::Ref<String>;
    using StringArray = sr::Ref<sr::Array<sr::Ref<String>>>;
    using CharArray = sr::Ref<sr::Array<char16_t>>;
    using ObjectRef = sr::Ref<Object>;
    using ObjectArray = sr::Ref<sr::Array<sr::Ref<Object>>>;

    StringRef Substring(int32_t startIndex) const;
    StringRef Substring(int32_t startIndex, int32_t length) const;

    int32_t IndexOf(char16_t value) const;
    int32_t IndexOf(char16_t value, int32_t startIndex) const;
    int32_t IndexOf(char16_t value, int32_t startIndex, int32_t count) const;
    int32_t IndexOf(const StringRef& value) const;
    int32_t IndexOf(const StringRef& value, int32_t startIndex) const;
    int32_t IndexOf(const StringRef& value, int32_t startIndex, int32_t count) const;
    int32_t IndexOf(const StringRef& value, StringComparison comparisonType) const;
    int32_t IndexOf(const StringRef& value, int32_t startIndex, StringComparison comparisonType) const;
    int32_t IndexOf(const StringRef& value, int32_t startIndex, int32_t count, StringComparison comparisonType) const;
    // Searching backwards from startIndex (the last unit by default) over
    // count units.
    int32_t LastIndexOf(char16_t value) const;
    int32_t LastIndexOf(char16_t value, int32_t startIndex) const;
    int32_t LastIndexOf(char16_t value, int32_t startIndex, int32_t count) const;
    int32_t LastIndexOf(const StringRef& value) const;
    int32_t LastIndexOf(const StringRef& value, int32_t startIndex) const;
    int32_t LastIndexOf(const StringRef& value, int32_t startIndex, int32_t count) const;
    int32_t LastIndexOf(const StringRef& value, StringComparison comparisonType) const;
    int32_t LastIndexOf(const StringRef& value, int32_t startIndex, StringComparison comparisonType) const;
    int32_t LastIndexOf(const StringRef& value, int32_t startIndex, int32_t count,
                        StringComparison comparisonType) const;

    // A null or empty separator list splits at white space. With a count,
    // the last piece holds the rest of the string unsplit.
    StringArray Split(char16_t separator, StringSplitOptions options = StringSplitOptions::None) const;
    StringArray Split(const CharArray& separator) const;
    StringArray Split(const CharArray& separator, int32_t count) const;
    StringArray Split(const CharArray& separator, StringSplitOptions options) const;
    StringArray Split(const CharArray& separator, int32_t count, StringSplitOptions options) const;
    StringArray Split(const StringArray& separator, StringSplitOptions options) const;
    StringArray Split(const StringArray& separator, int32_t count, StringSplitOptions options) const;

    StringRef Replace(char16_t oldChar, char16_t newChar) const;
    // A null newValue removes oldValue; an empty oldValue is an ArgumentException.
    StringRef Replace(const StringRef& oldValue, const StringRef& newValue) const;

    // Without characters (or with a null or empty array): white space.
    StringRef Trim() const;
    StringRef Trim(char16_t trimChar) const;
    StringRef Trim(const CharArray& trimChars) const;
    StringRef TrimStart() const;
    StringRef TrimStart(char16_t trimChar) const;
    StringRef TrimStart(const CharArray& trimChars) const;
    StringRef TrimEnd() const;
    StringRef TrimEnd(char16_t trimChar) const;
    StringRef TrimEnd(const CharArray& trimChars) const;

    bool StartsWith(const StringRef& value) const;
    bool StartsWith(const StringRef& value, StringComparison comparisonType) const;
    bool EndsWith(const StringRef& value) const;
    bool EndsWith(const StringRef& value, StringComparison comparisonType) const;
    bool Contains(const StringRef& value) const;
    bool Contains(const StringRef& value, StringComparison comparisonType) const;

    StringRef PadLeft(int32_t totalWidth, char16_t paddingChar = u' ') const;
    StringRef PadRight(int32_t totalWidth, char16_t paddingChar = u' ') const;
    StringRef Insert(int32_t startIndex, const StringRef& value) const;
    StringRef Remove(int32_t startIndex) const;
    StringRef Remove(int32_t startIndex, int32_t count) const;
    CharArray ToCharArray() const;
    CharArray ToCharArray(int32_t startIndex, int32_t length) const;

    // Null elements and a null separator count as empty.
    static StringRef Join(const StringRef& separator, const StringArray& value);
    static StringRef Join(const StringRef& separator, const StringArray& value, int32_t startIndex, int32_t count);
    // The texts (ToString) of the objects, null as empty.
    static StringRef Concat(const ObjectRef& arg0);
    static StringRef Concat(const ObjectRef& arg0, const ObjectRef& arg1);
    static StringRef Concat(const ObjectRef& arg0, const ObjectRef& arg1, const ObjectRef& arg2);
    static StringRef Concat(const ObjectRef& arg0, const ObjectRef& arg1, const ObjectRef& arg2,
                            const ObjectRef& arg3);
    static StringRef Concat(const StringArray& values);
    static StringRef Concat(const ObjectArray& args);
    // Composite formatting (sr::FormatComposite).
    static StringRef Format(const StringRef& format, const ObjectRef& arg0);
    static StringRef Format(const StringRef& format, const ObjectRef& arg0, const ObjectRef& arg1);
    static StringRef Format(const StringRef& format, const ObjectRef& arg0, const ObjectRef& arg1,
                            const ObjectRef& arg2);
    static StringRef Format(const StringRef& format, const ObjectArray& args);

    // By the UTF-16 units; null sorts before every string.
    static int32_t CompareOrdinal(const StringRef& strA, const StringRef& strB);
    static int32_t CompareOrdinal(const StringRef& strA, int32_t indexA, const StringRef& strB, int32_t indexB,
                                  int32_t length);
    static int32_t Compare(const StringRef& strA, const StringRef& strB, StringComparison comparisonType);
    static bool Equals(const StringRef& a, const StringRef& b, StringComparison comparisonType);
    static bool IsNullOrEmpty(const StringRef& value) noexcept { return !value.get() || value.get()->m_Length == 0; }

    SR_METHOD_OVERLOAD(Substring, StringRef(int32_t, int32_t) const);
    SR_METHOD_OVERLOAD(Replace, StringRef(const StringRef&, const StringRef&) const);
    SR_METHOD_OVERLOAD(Contains, bool(const StringRef&) const);
    SR_METHOD_OVERLOAD(StartsWith, bool(const StringRef&) const);
    SR_METHOD_OVERLOAD(EndsWith, bool(const StringRef&) const);
    SR_METHOD_OVERLOAD(Trim, StringRef() const);
    SR_STATIC_METHOD(IsNullOrEmpty);

private:
    explicit String(int32_t length) noexcept : m_Length(length) {}
    static String* Allocate(int32_t length);

    int32_t m_Length;
};

}  // namespace System

namespace sr {

// Script strings compare by value.
bool operator==(const Ref<System::String>& a, const Ref<System::String>& b) noexcept;
bool operator==(const Ref<System::String>& a, std::string_view utf8);
Ref<System::String> operator+(const Ref<System::String>& a, const Ref<System::String>& b);

// A new string from UTF-8; text need not be NUL-terminated.
inline Ref<System::String> Str(std::string_view utf8) { return System::String::FromUtf8(utf8); }
// UTF-8 of a string; null gives the empty text.
std::string ToUtf8(const System::String* string);

}  // namespace sr
