#pragma once
#include <cstdint>

#include "Platform/ScriptRuntime/Array.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/List.h"
#include "Platform/ScriptRuntime/Text.h"

namespace OrvanEngine {

// The body and headers of a form post: URL-encoded while it holds only text
// fields, multipart once a binary part was added. The multipart boundary is
// drawn from the script random generator when the form is made.
class WWWForm final : public System::Object {
    SR_CLASS_IN("OrvanEngine", WWWForm, System::Object);

public:
    using StringRef = sr::Ref<System::String>;
    using Bytes = sr::Ref<sr::Array<uint8_t>>;
    using EncodingRef = sr::Ref<System::Text::Encoding>;

    static sr::Ref<WWWForm> New();

    void AddField(const StringRef& fieldName, const StringRef& value);
    void AddField(const StringRef& fieldName, const StringRef& value, const EncodingRef& encoding);
    void AddField(const StringRef& fieldName, int32_t value);
    // A null contents array raises the null-reference exception after the
    // form turned multipart.
    void AddBinaryData(const StringRef& fieldName, const Bytes& contents);
    void AddBinaryData(const StringRef& fieldName, const Bytes& contents, const StringRef& fileName,
                       const StringRef& mimeType);

    // A new table with the one Content-Type entry.
    sr::Ref<System::Collections::Hashtable> get_headers();
    // A new array with the whole body.
    Bytes get_data();

    const sr::Array<uint8_t>* Boundary() const { return boundary.get(); }

private:
    using ByteList = System::Collections::Generic::List<Bytes>;
    using StringList = System::Collections::Generic::List<StringRef>;

    SR_PRIVATE_FIELD(sr::Ref<ByteList>, fieldValues);
    SR_PRIVATE_FIELD(sr::Ref<StringList>, fieldNames);
    SR_PRIVATE_FIELD(sr::Ref<StringList>, fileNames);
    SR_PRIVATE_FIELD(sr::Ref<StringList>, types);
    SR_PRIVATE_FIELD(Bytes, boundary);
    SR_PRIVATE_FIELD(bool, containsFiles) = false;
};

// The byte-level escaping of forms and URLs.
class FormTextEscaper final : public System::Object {
    SR_CLASS_IN("OrvanEngine", FormTextEscaper, System::Object);

public:
    using StringRef = sr::Ref<System::String>;
    using Bytes = sr::Ref<sr::Array<uint8_t>>;
    using EncodingRef = sr::Ref<System::Text::Encoding>;

    static Bytes EscapeUrl(const Bytes& input);
    static StringRef EscapeUrl(const StringRef& text, const EncodingRef& encoding);
    // RFC 2047 Q escaping: "_" for a blank, "=" and upper-case hex digits.
    static StringRef EscapeQ(const StringRef& text, const EncodingRef& encoding);
    static StringRef UnescapeUrl(const StringRef& text, const EncodingRef& encoding);
    static Bytes EscapeBytes(const Bytes& input, uint8_t escapeByte, uint8_t spaceByte, const Bytes& escapeSet,
                             const Bytes& digits);
    static Bytes UnescapeBytes(const Bytes& input, uint8_t escapeByte, uint8_t spaceByte);
    // 63 ("?") when either byte is not a hexadecimal digit.
    static uint8_t HexPairToByte(const Bytes& bytes, int32_t offset);
    static Bytes ByteToHexPair(uint8_t value, const Bytes& digits);
    static bool ContainsByte(const Bytes& bytes, uint8_t value);
    static bool IsPrintableAscii(const StringRef& text, const EncodingRef& encoding);
    static bool IsPrintableAscii(const Bytes& bytes);
};

}  // namespace OrvanEngine
