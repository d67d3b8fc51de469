#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "Platform/ScriptRuntime/Array.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/String.h"

namespace System::Text {

// A text encoding: UTF-8, ASCII (bytes above 127 and characters that do
// not fit read and write as "?"), or any character set iconv knows.
class Encoding final : public Object {
    SR_CLASS_IN("System.Text", Encoding, Object);

public:
    static sr::Ref<Encoding> get_UTF8();
    static sr::Ref<Encoding> get_ASCII();
    // By name, ignoring case; ArgumentException when iconv does not know it.
    static sr::Ref<Encoding> GetEncoding(const String* name);

    // The lower-case name the web uses ("utf-8", "us-ascii", ...).
    sr::Ref<String> get_WebName() const;
    // The name for mail and HTTP headers; the web name here.
    sr::Ref<String> get_HeaderName() const { return get_WebName(); }
    int32_t get_CodePage() const { return m_CodePage; }

    sr::Ref<sr::Array<uint8_t>> GetBytes(const String* text) const;
    sr::Ref<String> GetString(const sr::Array<uint8_t>* bytes) const;
    sr::Ref<String> GetString(const sr::Array<uint8_t>* bytes, int32_t index, int32_t count) const;

    // The same as byte vectors (C++ callers).
    std::vector<uint8_t> Encode(std::u16string_view text) const;
    std::u16string Decode(const uint8_t* bytes, size_t count) const;

private:
    enum class Kind { kUtf8, kAscii, kIconv };
    static sr::Ref<Encoding> Make(Kind kind, std::string webName, int32_t codePage);

    Kind m_Kind = Kind::kUtf8;
    std::string m_WebName;
    int32_t m_CodePage = 0;
};

}  // namespace System::Text

namespace System::IO {

// A growable in-memory byte stream.
class MemoryStream final : public Object {
    SR_CLASS_IN("System.IO", MemoryStream, Object);

public:
    static sr::Ref<MemoryStream> New(int32_t capacity = 0);
    void Write(const sr::Array<uint8_t>* buffer, int32_t offset, int32_t count);
    void WriteByte(uint8_t value) { m_Bytes.push_back(value); }
    void Write(const uint8_t* bytes, size_t count) { m_Bytes.insert(m_Bytes.end(), bytes, bytes + count); }
    int64_t get_Length() const { return int64_t(m_Bytes.size()); }
    // A new array of the bytes written.
    sr::Ref<sr::Array<uint8_t>> ToArray() const;
    const std::vector<uint8_t>& Bytes() const { return m_Bytes; }

private:
    std::vector<uint8_t> m_Bytes;
};

}  // namespace System::IO

namespace sr {
// A new byte array holding the bytes.
Ref<Array<uint8_t>> NewByteArray(const uint8_t* bytes, size_t count);
}  // namespace sr
