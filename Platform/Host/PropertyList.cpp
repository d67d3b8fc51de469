#include "Platform/Host/PropertyList.h"

#include <fcntl.h>
#include <plist/plist.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

namespace host {
namespace {

// Property-list dates count from 2001-01-01 00:00:00 UTC.
constexpr double kReferenceDateOffset = 978307200.0;

void SetError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

uint64_t ReadBigEndian(const uint8_t* p, size_t width) {
    uint64_t value = 0;
    for (size_t i = 0; i < width; ++i) value = (value << 8) | p[i];
    return value;
}

// libplist hands strings out as C strings and aborts the process on one whose
// length disagrees, so a list with a string holding a NUL character is refused
// before anything is read from it. In a binary list every string object of
// the object table is checked here (dictionary keys are among them); a
// damaged table is left for the parser to refuse.
bool BinaryStringHoldsNul(const uint8_t* bytes, size_t length) {
    constexpr size_t kTrailer = 32;
    if (length < 8 + kTrailer || std::memcmp(bytes, "bplist00", 8) != 0) return false;
    const size_t end = length - kTrailer;
    const uint8_t* trailer = bytes + end;
    const size_t offsetSize = trailer[6];
    const uint64_t count = ReadBigEndian(trailer + 8, 8);
    const uint64_t table = ReadBigEndian(trailer + 24, 8);
    if (offsetSize == 0 || offsetSize > 8 || table > end || count > (end - table) / offsetSize) return false;
    for (uint64_t i = 0; i < count; ++i) {
        const uint64_t at = ReadBigEndian(bytes + table + i * offsetSize, offsetSize);
        if (at >= end) continue;
        const unsigned kind = bytes[at] >> 4;
        if (kind != 5 && kind != 6) continue;  // ASCII and UTF-16 strings
        uint64_t units = bytes[at] & 0x0Fu;
        uint64_t first = at + 1;
        if (units == 0x0F) {  // the count follows as an integer object
            if (first >= end || (bytes[first] >> 4) != 1) continue;
            const size_t width = size_t(1) << (bytes[first] & 0x0Fu);
            if (width > 8 || first + 1 + width > end) continue;
            units = ReadBigEndian(bytes + first + 1, width);
            first += 1 + width;
        }
        const uint64_t unitSize = kind == 6 ? 2 : 1;
        if (units > (end - first) / unitSize) continue;
        for (uint64_t u = 0; u < units; ++u) {
            const uint8_t* unit = bytes + first + u * unitSize;
            if (unit[0] == 0 && (unitSize == 1 || unit[1] == 0)) return true;
        }
    }
    return false;
}

// False for a string holding a NUL character (an XML list can carry one in
// a value; the binary ones never get here).
bool FromNode(plist_t node, Value& out) {
    switch (plist_get_node_type(node)) {
        case PLIST_BOOLEAN: {
            uint8_t b = 0;
            plist_get_bool_val(node, &b);
            out = Value::Bool(b != 0);
            return true;
        }
        case PLIST_UINT: {
            // The node keeps 64 bits; negative integers come back two's complement.
            uint64_t u = 0;
            plist_get_uint_val(node, &u);
            out = Value::Int64(static_cast<int64_t>(u));
            return true;
        }
        case PLIST_REAL: {
            double d = 0;
            plist_get_real_val(node, &d);
            out = Value::Double(d);
            return true;
        }
        case PLIST_STRING: {
            uint64_t n = 0;
            const char* s = plist_get_string_ptr(node, &n);
            if (!s) {
                out = Value::String("");
                return true;
            }
            if (std::strlen(s) != n) return false;
            out = Value::String(std::string(s, size_t(n)));
            return true;
        }
        case PLIST_KEY: {
            char* s = nullptr;
            plist_get_key_val(node, &s);
            out = Value::String(s ? s : "");
            std::free(s);
            return true;
        }
        case PLIST_DATA: {
            char* bytes = nullptr;
            uint64_t length = 0;
            plist_get_data_val(node, &bytes, &length);
            Value::Data data(reinterpret_cast<uint8_t*>(bytes), reinterpret_cast<uint8_t*>(bytes) + length);
            std::free(bytes);
            out = Value::MakeData(std::move(data));
            return true;
        }
        case PLIST_DATE: {
            int32_t sec = 0, usec = 0;
            plist_get_date_val(node, &sec, &usec);
            out = Value::MakeDate(kReferenceDateOffset + sec + usec / 1e6);
            return true;
        }
        case PLIST_ARRAY: {
            Value::Array items;
            uint32_t n = plist_array_get_size(node);
            items.reserve(n);
            for (uint32_t i = 0; i < n; ++i) {
                Value item;
                if (!FromNode(plist_array_get_item(node, i), item)) return false;
                items.push_back(std::move(item));
            }
            out = Value::MakeArray(std::move(items));
            return true;
        }
        case PLIST_DICT: {
            Value dict = Value::MakeDictionary();
            plist_dict_iter it = nullptr;
            plist_dict_new_iter(node, &it);
            bool readable = true;
            while (readable) {
                char* key = nullptr;
                plist_t item = nullptr;
                plist_dict_next_item(node, it, &key, &item);
                if (item) {
                    Value value;
                    readable = FromNode(item, value);
                    if (readable) dict.set(key ? key : "", std::move(value));
                }
                std::free(key);
                if (!item) break;
            }
            std::free(it);
            if (!readable) return false;
            out = std::move(dict);
            return true;
        }
        case PLIST_UID: {
            uint64_t u = 0;
            plist_get_uid_val(node, &u);
            out = Value::UInt64(u);
            return true;
        }
        default:
            out = Value();
            return true;
    }
}

plist_t ToNode(const Value& v) {
    switch (v.type()) {
        case Value::Type::Null: return nullptr;
        case Value::Type::Bool: return plist_new_bool(v.boolValue() ? 1 : 0);
        case Value::Type::Number:
            if (v.isRealNumber()) return plist_new_real(v.doubleValue());
            if (v.numberTypeCode() == 'Q') return plist_new_uint(v.uint64Value());
            return plist_new_uint(static_cast<uint64_t>(v.int64Value()));
        case Value::Type::String: return plist_new_string(v.stringValue().c_str());
        case Value::Type::Data: {
            const Value::Data& d = v.dataValue();
            return plist_new_data(reinterpret_cast<const char*>(d.data()), d.size());
        }
        case Value::Type::Date: {
            // libplist keeps whole seconds in 32 bits: a date beyond them is
            // written at the nearest one it holds (not-a-number at the
            // reference date).
            double rel = v.dateValue() - kReferenceDateOffset;
            if (std::isnan(rel)) rel = 0;
            rel = std::clamp(rel, double(INT32_MIN), double(INT32_MAX));
            double sec = std::floor(rel);
            int32_t usec = static_cast<int32_t>(std::lround((rel - sec) * 1e6));
            if (usec >= 1000000) {
                sec += 1;
                usec -= 1000000;
            }
            return plist_new_date(static_cast<int32_t>(sec), usec);
        }
        case Value::Type::Array: {
            plist_t a = plist_new_array();
            for (const Value& item : v.arrayValue())
                if (plist_t n = ToNode(item)) plist_array_append_item(a, n);
            return a;
        }
        case Value::Type::Dictionary: {
            plist_t d = plist_new_dict();
            for (const auto& [key, item] : v.dictionaryValue())
                if (plist_t n = ToNode(item)) plist_dict_set_item(d, key.c_str(), n);
            return d;
        }
    }
    return nullptr;
}

// The binary form is written here rather than by libplist: its writer turns
// a string that is not well-formed UTF-8 (a sequence cut short at the end, a
// stray continuation byte, an overlong form) into UTF-16 units that lose
// bytes or that its own reader refuses. Well-formed text that is not ASCII
// goes out as UTF-16; any other string as its bytes in a byte string, which
// the reader hands back unchanged, so what is written reads back equal.
class BinaryWriter {
public:
    std::string write(const Value& root) {
        m_Objects = root.isNull() ? 1 : Count(root);
        m_RefSize = WidthOf(m_Objects - 1);
        m_Offsets.assign(m_Objects, 0);
        m_Out = "bplist00";
        const uint64_t top = root.isNull() ? add(Value::MakeDictionary()) : add(root);
        const uint64_t table = m_Out.size();
        const size_t offsetSize = WidthOf(table);
        for (uint64_t offset : m_Offsets) putBigEndian(offset, offsetSize);
        m_Out.append(6, '\0');
        m_Out += char(offsetSize);
        m_Out += char(m_RefSize);
        putBigEndian(m_Objects, 8);
        putBigEndian(top, 8);
        putBigEndian(table, 8);
        return std::move(m_Out);
    }

private:
    // Strings and keys end at a NUL character, as they do in the XML form.
    static std::string Text(const std::string& s) { return s.substr(0, s.find('\0')); }

    // Null items are left out; a repeated key (after the cut at a NUL) keeps
    // its first place and its last value.
    static std::vector<std::pair<std::string, const Value*>> Entries(const Value& dict) {
        std::vector<std::pair<std::string, const Value*>> entries;
        for (const auto& [key, item] : dict.dictionaryValue()) {
            if (item.isNull()) continue;
            std::string text = Text(key);
            bool replaced = false;
            for (auto& entry : entries)
                if (entry.first == text) {
                    entry.second = &item;
                    replaced = true;
                }
            if (!replaced) entries.emplace_back(std::move(text), &item);
        }
        return entries;
    }

    static uint64_t Count(const Value& v) {
        uint64_t n = 1;
        if (v.isArray()) {
            for (const Value& item : v.arrayValue())
                if (!item.isNull()) n += Count(item);
        } else if (v.isDictionary()) {
            for (const auto& entry : Entries(v)) n += 1 + Count(*entry.second);
        }
        return n;
    }

    static size_t WidthOf(uint64_t largest) {
        if (largest <= 0xFF) return 1;
        if (largest <= 0xFFFF) return 2;
        if (largest <= 0xFFFFFFFFu) return 4;
        return 8;
    }

    // The UTF-16 units of well-formed UTF-8; false for anything else.
    static bool ToUtf16(const std::string& s, std::vector<uint16_t>& units) {
        const auto* p = reinterpret_cast<const uint8_t*>(s.data());
        const size_t n = s.size();
        for (size_t i = 0; i < n;) {
            const uint8_t lead = p[i];
            size_t extra = 0;
            uint32_t code = 0, least = 0;
            if (lead < 0x80) {
                code = lead;
            } else if ((lead & 0xE0) == 0xC0) {
                extra = 1, code = lead & 0x1F, least = 0x80;
            } else if ((lead & 0xF0) == 0xE0) {
                extra = 2, code = lead & 0x0F, least = 0x800;
            } else if ((lead & 0xF8) == 0xF0) {
                extra = 3, code = lead & 0x07, least = 0x10000;
            } else {
                return false;
            }
            if (extra > n - i - 1) return false;
            for (size_t k = 1; k <= extra; ++k) {
                if ((p[i + k] & 0xC0) != 0x80) return false;
                code = (code << 6) | (p[i + k] & 0x3F);
            }
            if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
            if (code >= 0x10000) {
                code -= 0x10000;
                units.push_back(uint16_t(0xD800 | (code >> 10)));
                units.push_back(uint16_t(0xDC00 | (code & 0x3FF)));
            } else {
                units.push_back(uint16_t(code));
            }
            i += 1 + extra;
        }
        return true;
    }

    void putBigEndian(uint64_t value, size_t width) {
        for (size_t i = width; i-- > 0;) m_Out += char((value >> (8 * i)) & 0xFF);
    }

    void putInteger(uint64_t bits, bool isUnsigned) {
        if (isUnsigned && bits > uint64_t(INT64_MAX)) {  // 128 bits, the high half zero
            m_Out += char(0x14);
            putBigEndian(0, 8);
            putBigEndian(bits, 8);
            return;
        }
        // Negative numbers take all 64 bits; others the fewest bytes that hold them.
        const size_t width = WidthOf(bits);
        m_Out += char(0x10 | (width == 1 ? 0 : width == 2 ? 1 : width == 4 ? 2 : 3));
        putBigEndian(bits, width);
    }

    void putMarker(uint8_t kind, uint64_t count) {
        if (count < 15) {
            m_Out += char((kind << 4) | count);
            return;
        }
        m_Out += char((kind << 4) | 0x0F);
        putInteger(count, true);
    }

    void putDouble(uint8_t marker, double d) {
        uint64_t bits = 0;
        std::memcpy(&bits, &d, sizeof bits);
        m_Out += char(marker);
        putBigEndian(bits, 8);
    }

    void putString(const std::string& s) {
        std::vector<uint16_t> units;
        const bool ascii = std::all_of(s.begin(), s.end(), [](char c) { return uint8_t(c) < 0x80; });
        if (!ascii && ToUtf16(s, units)) {
            putMarker(6, units.size());
            for (uint16_t unit : units) putBigEndian(unit, 2);
        } else {
            putMarker(5, s.size());
            m_Out += s;
        }
    }

    // Children go first, so a container knows their numbers when it is written.
    uint64_t add(const Value& v) {
        const uint64_t index = m_Next++;
        std::vector<uint64_t> refs;
        if (v.isArray()) {
            for (const Value& item : v.arrayValue())
                if (!item.isNull()) refs.push_back(add(item));
        } else if (v.isDictionary()) {
            const auto entries = Entries(v);
            std::vector<uint64_t> values;
            for (const auto& [key, item] : entries) {
                refs.push_back(addString(key));
                values.push_back(add(*item));
            }
            refs.insert(refs.end(), values.begin(), values.end());
        }
        m_Offsets[index] = m_Out.size();
        switch (v.type()) {
            case Value::Type::Null: break;
            case Value::Type::Bool: m_Out += char(v.boolValue() ? 0x09 : 0x08); break;
            case Value::Type::Number:
                if (v.isRealNumber())
                    putDouble(0x23, v.doubleValue());
                else if (v.numberTypeCode() == 'Q')
                    putInteger(v.uint64Value(), true);
                else
                    putInteger(static_cast<uint64_t>(v.int64Value()), false);
                break;
            case Value::Type::String: putString(Text(v.stringValue())); break;
            case Value::Type::Data:
                putMarker(4, v.dataValue().size());
                m_Out.append(reinterpret_cast<const char*>(v.dataValue().data()), v.dataValue().size());
                break;
            case Value::Type::Date: putDouble(0x33, v.dateValue() - kReferenceDateOffset); break;
            case Value::Type::Array: putMarker(0xA, refs.size()); break;
            case Value::Type::Dictionary: putMarker(0xD, refs.size() / 2); break;
        }
        for (uint64_t ref : refs) putBigEndian(ref, m_RefSize);
        return index;
    }

    uint64_t addString(const std::string& s) {
        const uint64_t index = m_Next++;
        m_Offsets[index] = m_Out.size();
        putString(s);
        return index;
    }

    std::string m_Out;
    std::vector<uint64_t> m_Offsets;
    uint64_t m_Objects = 0, m_Next = 0;
    size_t m_RefSize = 1;
};

}  // namespace

bool ParsePropertyList(const void* bytes, size_t length, Value& out, std::string* error) {
    if (length == 0 || length > 0xFFFFFFFFu) {
        SetError(error, length == 0 ? "empty property list" : "property list too large");
        return false;
    }
    if (BinaryStringHoldsNul(static_cast<const uint8_t*>(bytes), length)) {
        SetError(error, "a string holds a NUL character");
        return false;
    }
    plist_t root = nullptr;
    plist_from_memory(static_cast<const char*>(bytes), static_cast<uint32_t>(length), &root);
    if (!root) {
        SetError(error, "not a property list");
        return false;
    }
    Value value;
    const bool readable = FromNode(root, value);
    plist_free(root);
    if (!readable) {
        SetError(error, "a string holds a NUL character");
        return false;
    }
    out = std::move(value);
    return true;
}

bool ReadPropertyListFile(const std::string& path, Value& out, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        SetError(error, "cannot open " + path);
        return false;
    }
    std::stringstream buf;
    buf << in.rdbuf();
    std::string bytes = buf.str();
    std::string why;
    if (!ParsePropertyList(bytes.data(), bytes.size(), out, &why)) {
        SetError(error, path + ": " + why);
        return false;
    }
    return true;
}

std::string SerializePropertyList(const Value& value, PropertyListFormat format) {
    if (format == PropertyListFormat::Binary) return BinaryWriter().write(value);
    plist_t root = ToNode(value);
    if (!root) root = plist_new_dict();
    char* bytes = nullptr;
    uint32_t length = 0;
    std::string out;
    plist_to_xml(root, &bytes, &length);
    if (bytes) out.assign(bytes, length);
    plist_to_xml_free(bytes);
    plist_free(root);
    return out;
}

bool WriteFileAtomically(const std::string& path, const std::string& bytes, std::string* error) {
    std::string temp = path + ".tmp." + std::to_string(getpid());
    int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        SetError(error, "cannot create " + temp + ": " + std::strerror(errno));
        return false;
    }
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            SetError(error, "cannot write " + temp + ": " + std::strerror(errno));
            close(fd);
            unlink(temp.c_str());
            return false;
        }
        done += static_cast<size_t>(n);
    }
    bool flushed = fsync(fd) == 0;
    int flushErrno = errno;
    bool closed = close(fd) == 0;
    if (!flushed || !closed) {
        SetError(error, "cannot flush " + temp + ": " + std::strerror(flushed ? errno : flushErrno));
        unlink(temp.c_str());
        return false;
    }
    if (rename(temp.c_str(), path.c_str()) != 0) {
        SetError(error, "cannot rename " + temp + " to " + path + ": " + std::strerror(errno));
        unlink(temp.c_str());
        return false;
    }
    return true;
}

bool WritePropertyListFileAtomically(const std::string& path, const Value& value, PropertyListFormat format,
                                     std::string* error) {
    return WriteFileAtomically(path, SerializePropertyList(value, format), error);
}

}  // namespace host
