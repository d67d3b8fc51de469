#include "Platform/ScriptRuntime/Text.h"

#include <iconv.h>

#include <algorithm>
#include <cctype>
#include <cerrno>

#include "Platform/ScriptRuntime/Exception.h"
#include "Platform/ScriptRuntime/Utf.h"

namespace System::Text {

namespace {

std::string Lower(std::string text) {
    for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

bool IsUtf8Name(const std::string& name) { return name == "utf-8" || name == "utf8"; }
bool IsAsciiName(const std::string& name) {
    return name == "us-ascii" || name == "ascii" || name == "ansi_x3.4-1968" || name == "iso646-us";
}

// One conversion through iconv; untranslatable input ends the output there.
std::string Convert(const std::string& to, const std::string& from, const char* input, size_t size) {
    iconv_t cd = iconv_open(to.c_str(), from.c_str());
    if (cd == iconv_t(-1)) return {};
    std::string out(size * 4 + 16, '\0');
    char* in = const_cast<char*>(input);
    size_t inLeft = size;
    char* outPtr = out.data();
    size_t outLeft = out.size();
    while (inLeft > 0) {
        if (iconv(cd, &in, &inLeft, &outPtr, &outLeft) != size_t(-1)) break;
        if (errno == E2BIG) {
            const size_t used = size_t(outPtr - out.data());
            out.resize(out.size() * 2);
            outPtr = out.data() + used;
            outLeft = out.size() - used;
        } else {
            // An invalid or untranslatable unit: skip one input byte.
            ++in;
            --inLeft;
        }
    }
    out.resize(size_t(outPtr - out.data()));
    iconv_close(cd);
    return out;
}

}  // namespace

sr::Ref<Encoding> Encoding::Make(Kind kind, std::string webName, int32_t codePage) {
    sr::Ref<Encoding> encoding = sr::New<Encoding>();
    encoding->m_Kind = kind;
    encoding->m_WebName = std::move(webName);
    encoding->m_CodePage = codePage;
    return encoding;
}

sr::Ref<Encoding> Encoding::get_UTF8() {
    // Kept for the run: every caller shares the one object.
    static auto* utf8 = new sr::Ref<Encoding>(Make(Kind::kUtf8, "utf-8", 65001));
    return *utf8;
}

sr::Ref<Encoding> Encoding::get_ASCII() {
    static auto* ascii = new sr::Ref<Encoding>(Make(Kind::kAscii, "us-ascii", 20127));
    return *ascii;
}

sr::Ref<Encoding> Encoding::GetEncoding(const String* name) {
    if (!name) throw sr::Error<ArgumentNullException>("Value cannot be null.\nParameter name: name");
    const std::string lower = Lower(name->ToUtf8());
    if (IsUtf8Name(lower)) return get_UTF8();
    if (IsAsciiName(lower)) return get_ASCII();
    iconv_t cd = lower.empty() ? iconv_t(-1) : iconv_open("UTF-8", lower.c_str());
    if (cd == iconv_t(-1))
        throw sr::Error<ArgumentException>("Encoding name '" + name->ToUtf8() + "' not supported\nParameter name: name");
    iconv_close(cd);
    return Make(Kind::kIconv, lower, 0);
}

sr::Ref<String> Encoding::get_WebName() const { return String::FromUtf8(m_WebName); }

std::vector<uint8_t> Encoding::Encode(std::u16string_view text) const {
    switch (m_Kind) {
    case Kind::kUtf8: {
        const std::string utf8 = sr::Utf16ToUtf8(text);
        return std::vector<uint8_t>(utf8.begin(), utf8.end());
    }
    case Kind::kAscii: {
        std::vector<uint8_t> out;
        out.reserve(text.size());
        for (size_t i = 0; i < text.size(); ++i) {
            const char16_t c = text[i];
            // A surrogate pair is one character: one "?".
            if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000) ++i;
            out.push_back(c < 0x80 ? uint8_t(c) : uint8_t('?'));
        }
        return out;
    }
    case Kind::kIconv: {
        const std::string utf8 = sr::Utf16ToUtf8(text);
        const std::string coded = Convert(m_WebName, "UTF-8", utf8.data(), utf8.size());
        return std::vector<uint8_t>(coded.begin(), coded.end());
    }
    }
    return {};
}

std::u16string Encoding::Decode(const uint8_t* bytes, size_t count) const {
    switch (m_Kind) {
    case Kind::kUtf8: return sr::Utf8ToUtf16(std::string_view(reinterpret_cast<const char*>(bytes), count));
    case Kind::kAscii: {
        std::u16string out(count, u'?');
        for (size_t i = 0; i < count; ++i)
            if (bytes[i] < 0x80) out[i] = char16_t(bytes[i]);
        return out;
    }
    case Kind::kIconv: {
        const std::string utf8 = Convert("UTF-8", m_WebName, reinterpret_cast<const char*>(bytes), count);
        return sr::Utf8ToUtf16(utf8);
    }
    }
    return {};
}

sr::Ref<sr::Array<uint8_t>> Encoding::GetBytes(const String* text) const {
    if (!text) throw sr::Error<ArgumentNullException>("Value cannot be null.\nParameter name: s");
    const std::vector<uint8_t> bytes = Encode(text->View());
    return sr::NewByteArray(bytes.data(), bytes.size());
}

sr::Ref<String> Encoding::GetString(const sr::Array<uint8_t>* bytes) const {
    if (!bytes) throw sr::Error<ArgumentNullException>("Value cannot be null.\nParameter name: bytes");
    return GetString(bytes, 0, bytes->Length());
}

sr::Ref<String> Encoding::GetString(const sr::Array<uint8_t>* bytes, int32_t index, int32_t count) const {
    if (!bytes) throw sr::Error<ArgumentNullException>("Value cannot be null.\nParameter name: bytes");
    if (index < 0 || count < 0 || index > bytes->Length() - count)
        throw sr::Error<ArgumentOutOfRangeException>("Index and count must refer to a location within the buffer.");
    return String::New(Decode(bytes->Data() + index, size_t(count)));
}

}  // namespace System::Text

namespace System::IO {

sr::Ref<MemoryStream> MemoryStream::New(int32_t capacity) {
    sr::Ref<MemoryStream> stream = sr::New<MemoryStream>();
    if (capacity > 0) stream->m_Bytes.reserve(size_t(capacity));
    return stream;
}

void MemoryStream::Write(const sr::Array<uint8_t>* buffer, int32_t offset, int32_t count) {
    if (!buffer) throw sr::Error<ArgumentNullException>("Value cannot be null.\nParameter name: buffer");
    if (offset < 0 || count < 0 || offset > buffer->Length() - count)
        throw sr::Error<ArgumentException>("Offset and count do not describe a range of the buffer.");
    Write(buffer->Data() + offset, size_t(count));
}

sr::Ref<sr::Array<uint8_t>> MemoryStream::ToArray() const { return sr::NewByteArray(m_Bytes.data(), m_Bytes.size()); }

}  // namespace System::IO

namespace sr {

Ref<Array<uint8_t>> NewByteArray(const uint8_t* bytes, size_t count) {
    Ref<Array<uint8_t>> array = Array<uint8_t>::New(int32_t(count));
    if (count) std::copy(bytes, bytes + count, array->Data());
    return array;
}

}  // namespace sr
