#include "Platform/ScriptRuntime/String.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "Platform/ScriptRuntime/Utf.h"

namespace System {

String* String::Allocate(int32_t length) {
    size_t bytes = std::max(sizeof(String), kCharsOffset + sizeof(char16_t) * (static_cast<size_t>(length) + 1));
    void* memory = ::operator new(bytes);
    String* string = new (memory) String(length);
    sr::detail::HeapAccess::Adopt(string, StaticClass());
    const_cast<char16_t*>(string->Chars())[length] = 0;
    return string;
}

sr::Ref<String> String::New(std::u16string_view text) {
    String* string = Allocate(static_cast<int32_t>(text.size()));
    if (!text.empty()) std::memcpy(const_cast<char16_t*>(string->Chars()), text.data(), text.size() * sizeof(char16_t));
    return sr::Ref<String>(string);
}

sr::Ref<String> String::FromUtf8(std::string_view utf8) { return New(sr::Utf8ToUtf16(utf8)); }

sr::Ref<String> String::Empty() {
    static String* empty = [] {
        String* s = Allocate(0);
        s->AddRef();  // shared for the run
        return s;
    }();
    return sr::Ref<String>(empty);
}

sr::Ref<String> String::Concat(const String* a, const String* b) {
    std::u16string_view x = a ? a->View() : std::u16string_view(), y = b ? b->View() : std::u16string_view();
    String* string = Allocate(static_cast<int32_t>(x.size() + y.size()));
    char16_t* out = const_cast<char16_t*>(string->Chars());
    if (!x.empty()) std::memcpy(out, x.data(), x.size() * sizeof(char16_t));
    if (!y.empty()) std::memcpy(out + x.size(), y.data(), y.size() * sizeof(char16_t));
    return sr::Ref<String>(string);
}

char16_t String::operator[](int32_t index) const {
    if (static_cast<uint32_t>(index) >= static_cast<uint32_t>(m_Length)) sr::detail::ThrowIndexOutOfRange(index, m_Length);
    return Chars()[index];
}

std::string String::ToUtf8() const { return sr::Utf16ToUtf8(View()); }

bool String::Equals(const String* other) const noexcept { return other && View() == other->View(); }

sr::Ref<String> String::ToString() const { return sr::Ref<String>(const_cast<String*>(this)); }

bool String::Equals(const Object* other) const {
    return other && other->GetClass() == StaticClass() && Equals(static_cast<const String*>(other));
}

int32_t String::GetHashCode() const {
    uint32_t h = 2166136261u;  // FNV-1a over the UTF-16 units
    for (char16_t c : View()) {
        h ^= static_cast<uint32_t>(c);
        h *= 16777619u;
    }
    return static_cast<int32_t>(h);
}

}  // namespace System

namespace sr {

bool operator==(const Ref<System::String>& a, const Ref<System::String>& b) noexcept {
    if (a.get() == b.get()) return true;
    if (!a.get() || !b.get()) return false;
    return a->View() == b->View();
}

bool operator==(const Ref<System::String>& a, std::string_view utf8) {
    if (!a.get()) return false;
    // ASCII text is its own UTF-16: compared in place, without converting.
    std::u16string_view units = a->View();
    bool ascii = true;
    for (char c : utf8) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    if (!ascii) return units == Utf8ToUtf16(utf8);
    if (units.size() != utf8.size()) return false;
    for (size_t i = 0; i < utf8.size(); ++i)
        if (units[i] != static_cast<char16_t>(utf8[i])) return false;
    return true;
}

Ref<System::String> operator+(const Ref<System::String>& a, const Ref<System::String>& b) {
    return System::String::Concat(a.get(), b.get());
}

std::string ToUtf8(const System::String* string) { return string ? string->ToUtf8() : std::string(); }

}  // namespace sr
