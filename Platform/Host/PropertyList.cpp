#include "Platform/Host/PropertyList.h"

#include <fcntl.h>
#include <plist/plist.h>
#include <unistd.h>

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

Value FromNode(plist_t node) {
    switch (plist_get_node_type(node)) {
        case PLIST_BOOLEAN: {
            uint8_t b = 0;
            plist_get_bool_val(node, &b);
            return Value::Bool(b != 0);
        }
        case PLIST_UINT: {
            // The node keeps 64 bits; negative integers come back two's complement.
            uint64_t u = 0;
            plist_get_uint_val(node, &u);
            return Value::Int64(static_cast<int64_t>(u));
        }
        case PLIST_REAL: {
            double d = 0;
            plist_get_real_val(node, &d);
            return Value::Double(d);
        }
        case PLIST_STRING:
        case PLIST_KEY: {
            char* s = nullptr;
            if (plist_get_node_type(node) == PLIST_STRING)
                plist_get_string_val(node, &s);
            else
                plist_get_key_val(node, &s);
            Value v = Value::String(s ? s : "");
            std::free(s);
            return v;
        }
        case PLIST_DATA: {
            char* bytes = nullptr;
            uint64_t length = 0;
            plist_get_data_val(node, &bytes, &length);
            Value::Data data(reinterpret_cast<uint8_t*>(bytes), reinterpret_cast<uint8_t*>(bytes) + length);
            std::free(bytes);
            return Value::MakeData(std::move(data));
        }
        case PLIST_DATE: {
            int32_t sec = 0, usec = 0;
            plist_get_date_val(node, &sec, &usec);
            return Value::MakeDate(kReferenceDateOffset + sec + usec / 1e6);
        }
        case PLIST_ARRAY: {
            Value::Array items;
            uint32_t n = plist_array_get_size(node);
            items.reserve(n);
            for (uint32_t i = 0; i < n; ++i) items.push_back(FromNode(plist_array_get_item(node, i)));
            return Value::MakeArray(std::move(items));
        }
        case PLIST_DICT: {
            Value dict = Value::MakeDictionary();
            plist_dict_iter it = nullptr;
            plist_dict_new_iter(node, &it);
            for (;;) {
                char* key = nullptr;
                plist_t item = nullptr;
                plist_dict_next_item(node, it, &key, &item);
                if (!item) {
                    std::free(key);
                    break;
                }
                dict.set(key ? key : "", FromNode(item));
                std::free(key);
            }
            std::free(it);
            return dict;
        }
        case PLIST_UID: {
            uint64_t u = 0;
            plist_get_uid_val(node, &u);
            return Value::UInt64(u);
        }
        default: return Value();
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
            double rel = v.dateValue() - kReferenceDateOffset;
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

}  // namespace

bool ParsePropertyList(const void* bytes, size_t length, Value& out, std::string* error) {
    if (length == 0 || length > 0xFFFFFFFFu) {
        SetError(error, length == 0 ? "empty property list" : "property list too large");
        return false;
    }
    plist_t root = nullptr;
    plist_from_memory(static_cast<const char*>(bytes), static_cast<uint32_t>(length), &root);
    if (!root) {
        SetError(error, "not a property list");
        return false;
    }
    out = FromNode(root);
    plist_free(root);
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
    plist_t root = ToNode(value);
    if (!root) root = plist_new_dict();
    char* bytes = nullptr;
    uint32_t length = 0;
    std::string out;
    if (format == PropertyListFormat::Xml) {
        plist_to_xml(root, &bytes, &length);
        if (bytes) out.assign(bytes, length);
        plist_to_xml_free(bytes);
    } else {
        plist_to_bin(root, &bytes, &length);
        if (bytes) out.assign(bytes, length);
        plist_to_bin_free(bytes);
    }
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
