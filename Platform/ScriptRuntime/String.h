#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "Platform/ScriptRuntime/ClassBuilder.h"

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
