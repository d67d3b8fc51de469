#include "ScriptAPI/WWWForm.h"

#include <string_view>

#include "Platform/ScriptRuntime/Exception.h"
#include "ScriptAPI/Random.h"

namespace OrvanEngine {

namespace {

using System::Text::Encoding;
using Bytes = FormTextEscaper::Bytes;

Bytes AsciiBytes(std::string_view text) {
    return sr::NewByteArray(reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

void Write(System::IO::MemoryStream& out, std::string_view ascii) {
    out.Write(reinterpret_cast<const uint8_t*>(ascii.data()), ascii.size());
}
void Write(System::IO::MemoryStream& out, const Bytes& bytes) {
    if (!bytes) throw sr::Error<System::NullReferenceException>("Object reference not set to an instance of an object");
    out.Write(bytes.get(), 0, bytes->Length());
}

const System::String& Deref(const sr::Ref<System::String>& text) {
    if (!text) throw sr::Error<System::NullReferenceException>("Object reference not set to an instance of an object");
    return *text;
}

// The escaper's tables, made once.
struct EscaperTables {
    Bytes upperHexDigits = AsciiBytes("0123456789ABCDEF");
    Bytes otherHexDigits = AsciiBytes("0123456789abcdef");
    uint8_t urlEscapeByte = '%';
    uint8_t urlSpaceByte = '+';
    Bytes urlEscapeSet = AsciiBytes(" !\"#$%&'()*+,/:;<=>?@[\\]^`{|}~");
    uint8_t qEscapeByte = '=';
    uint8_t qSpaceByte = '_';
    Bytes qEscapeSet = AsciiBytes("?,!:;()<>@[]\\\"=_.'`^{|}~#$%&*+/");
};

const EscaperTables& Tables() {
    static const auto* tables = new EscaperTables();
    return *tables;
}

constexpr uint8_t kPngSignature[8] = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A};

bool IsPng(const Bytes& contents) {
    if (contents->Length() < 9) return false;
    for (int i = 0; i < 8; ++i)
        if (contents->Data()[i] != kPngSignature[i]) return false;
    return true;
}

// A header parameter's text: unchanged when printable ASCII without a blank
// or the encoded-word opener, else an RFC 2047 Q word (a blank would end the
// word for strict parsers).
sr::Ref<System::String> HeaderName(const sr::Ref<System::String>& name) {
    const sr::Ref<Encoding> utf8 = Encoding::get_UTF8();
    const std::u16string_view view = Deref(name).View();
    if (FormTextEscaper::IsPrintableAscii(name, utf8) && view.find(u' ') == std::u16string_view::npos &&
        view.find(u"=?") == std::u16string_view::npos)
        return name;
    return sr::Str("=?") + utf8->get_HeaderName() + sr::Str("?Q?") + FormTextEscaper::EscapeQ(name, utf8) +
           sr::Str("?=");
}

}  // namespace

sr::Ref<WWWForm> WWWForm::New() {
    sr::Ref<WWWForm> form = sr::New<WWWForm>();
    form->fieldValues = ByteList::New();
    form->fieldNames = StringList::New();
    form->fileNames = StringList::New();
    form->types = StringList::New();
    form->boundary = sr::Array<uint8_t>::New(40);
    for (int i = 0; i < 40; ++i) {
        int32_t r = Random::Range(int32_t(48), int32_t(110));
        if (r >= 58) r += 7;
        if (r >= 91) r += 6;
        form->boundary->Data()[i] = uint8_t(r);
    }
    return form;
}

void WWWForm::AddField(const StringRef& fieldName, const StringRef& value) {
    AddField(fieldName, value, Encoding::get_UTF8());
}

void WWWForm::AddField(const StringRef& fieldName, const StringRef& value, const EncodingRef& encoding) {
    if (!encoding) throw sr::Error<System::NullReferenceException>("Object reference not set to an instance of an object");
    fieldNames->Add(fieldName);
    fileNames->Add(nullptr);
    fieldValues->Add(encoding->GetBytes(value.get()));
    types->Add(sr::Str("text/plain; charset=\"") + encoding->get_WebName() + sr::Str("\""));
}

void WWWForm::AddField(const StringRef& fieldName, int32_t value) {
    AddField(fieldName, sr::Str(std::to_string(value)));
}

void WWWForm::AddBinaryData(const StringRef& fieldName, const Bytes& contents) {
    AddBinaryData(fieldName, contents, nullptr, nullptr);
}

void WWWForm::AddBinaryData(const StringRef& fieldName, const Bytes& contents, const StringRef& fileName,
                            const StringRef& mimeType) {
    containsFiles = true;
    if (!contents) throw sr::Error<System::NullReferenceException>("Object reference not set to an instance of an object");
    const bool png = IsPng(contents);
    StringRef file = fileName;
    if (!file) file = fieldName + sr::Str(png ? ".png" : ".dat");
    StringRef type = mimeType ? mimeType : sr::Str(png ? "image/png" : "application/octet-stream");
    fieldNames->Add(fieldName);
    fileNames->Add(file);
    fieldValues->Add(contents);
    types->Add(type);
}

sr::Ref<System::Collections::Hashtable> WWWForm::get_headers() {
    sr::Ref<System::Collections::Hashtable> headers = System::Collections::Hashtable::New();
    if (containsFiles)
        headers->Add(sr::Str("Content-Type"), sr::Str("multipart/form-data; boundary=\"") +
                                                  Encoding::get_UTF8()->GetString(boundary.get()) + sr::Str("\""));
    else
        headers->Add(sr::Str("Content-Type"), sr::Str("application/x-www-form-urlencoded"));
    return headers;
}

WWWForm::Bytes WWWForm::get_data() {
    sr::Ref<System::IO::MemoryStream> out = System::IO::MemoryStream::New(1024);
    const sr::Ref<Encoding> utf8 = Encoding::get_UTF8();
    if (containsFiles) {
        for (int32_t i = 0; i < fieldNames->Count(); ++i) {
            Write(*out, "\r\n--");
            Write(*out, boundary);
            Write(*out, "\r\n");
            Write(*out, "Content-Type: ");
            Write(*out, utf8->GetBytes((*types)[i].get()));
            Write(*out, "\r\n");
            Write(*out, "Content-disposition: form-data; name=\"");
            Write(*out, utf8->GetBytes(HeaderName((*fieldNames)[i]).get()));
            Write(*out, "\"");
            if (const StringRef& file = (*fileNames)[i]) {
                Write(*out, "; filename=\"");
                Write(*out, utf8->GetBytes(HeaderName(file).get()));
                Write(*out, "\"");
            }
            Write(*out, "\r\n\r\n");
            Write(*out, (*fieldValues)[i]);
        }
        Write(*out, "\r\n--");
        Write(*out, boundary);
        Write(*out, "--\r\n");
    } else {
        for (int32_t i = 0; i < fieldNames->Count(); ++i) {
            const Bytes name = FormTextEscaper::EscapeUrl(utf8->GetBytes(&Deref((*fieldNames)[i])));
            const Bytes value = FormTextEscaper::EscapeUrl((*fieldValues)[i]);
            if (i > 0) Write(*out, "&");
            Write(*out, name);
            Write(*out, "=");
            Write(*out, value);
        }
    }
    return out->ToArray();
}

Bytes FormTextEscaper::EscapeUrl(const Bytes& input) {
    const EscaperTables& t = Tables();
    return EscapeBytes(input, t.urlEscapeByte, t.urlSpaceByte, t.urlEscapeSet, t.otherHexDigits);
}

sr::Ref<System::String> FormTextEscaper::EscapeUrl(const StringRef& text, const EncodingRef& encoding) {
    return Encoding::get_ASCII()->GetString(EscapeUrl(encoding->GetBytes(text.get())).get());
}

sr::Ref<System::String> FormTextEscaper::EscapeQ(const StringRef& text, const EncodingRef& encoding) {
    const EscaperTables& t = Tables();
    return Encoding::get_ASCII()->GetString(
        EscapeBytes(encoding->GetBytes(text.get()), t.qEscapeByte, t.qSpaceByte, t.qEscapeSet, t.upperHexDigits).get());
}

sr::Ref<System::String> FormTextEscaper::UnescapeUrl(const StringRef& text, const EncodingRef& encoding) {
    const EscaperTables& t = Tables();
    return encoding->GetString(UnescapeBytes(Encoding::get_ASCII()->GetBytes(text.get()), t.urlEscapeByte, t.urlSpaceByte).get());
}

Bytes FormTextEscaper::EscapeBytes(const Bytes& input, uint8_t escapeByte, uint8_t spaceByte, const Bytes& escapeSet,
                                   const Bytes& digits) {
    if (!input) throw sr::Error<System::NullReferenceException>("Object reference not set to an instance of an object");
    sr::Ref<System::IO::MemoryStream> out = System::IO::MemoryStream::New(input->Length() * 2);
    for (uint8_t b : *input) {
        if (b == 32) {
            out->WriteByte(spaceByte);
        } else if (b < 32 || b > 126 || ContainsByte(escapeSet, b)) {
            out->WriteByte(escapeByte);
            Write(*out, ByteToHexPair(b, digits));
        } else {
            out->WriteByte(b);
        }
    }
    return out->ToArray();
}

Bytes FormTextEscaper::UnescapeBytes(const Bytes& input, uint8_t escapeByte, uint8_t spaceByte) {
    if (!input) throw sr::Error<System::NullReferenceException>("Object reference not set to an instance of an object");
    sr::Ref<System::IO::MemoryStream> out = System::IO::MemoryStream::New(input->Length());
    const int32_t length = input->Length();
    for (int32_t i = 0; i < length; ++i) {
        const uint8_t b = input->Data()[i];
        if (b == spaceByte) {
            out->WriteByte(32);
        } else if (b == escapeByte && i + 2 < length) {
            out->WriteByte(HexPairToByte(input, i + 1));
            i += 2;
        } else {
            out->WriteByte(b);
        }
    }
    return out->ToArray();
}

uint8_t FormTextEscaper::HexPairToByte(const Bytes& bytes, int32_t offset) {
    int value = 0;
    for (int32_t i = offset; i < offset + 2; ++i) {
        const uint8_t c = bytes->Data()[i];
        int digit;
        if (c >= '0' && c <= '9') digit = c - '0';
        else if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
        else if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
        else return 63;
        value = value * 16 + digit;
    }
    return uint8_t(value);
}

Bytes FormTextEscaper::ByteToHexPair(uint8_t value, const Bytes& digits) {
    Bytes pair = sr::Array<uint8_t>::New(2);
    pair->Data()[0] = digits->Data()[value >> 4];
    pair->Data()[1] = digits->Data()[value & 15];
    return pair;
}

bool FormTextEscaper::ContainsByte(const Bytes& bytes, uint8_t value) {
    for (uint8_t b : *bytes)
        if (b == value) return true;
    return false;
}

bool FormTextEscaper::IsPrintableAscii(const StringRef& text, const EncodingRef& encoding) {
    return IsPrintableAscii(encoding->GetBytes(text.get()));
}

bool FormTextEscaper::IsPrintableAscii(const Bytes& bytes) {
    for (uint8_t b : *bytes)
        if (b < 32 || b > 126) return false;
    return true;
}

}  // namespace OrvanEngine
