#pragma once
#include <string>

#include "Platform/Host/Value.h"

// Property-list files (XML or binary) read into and written from Value.
namespace host {

enum class PropertyListFormat { Xml, Binary };

// Either format is accepted. False (with a reason) when the bytes are no
// property list.
bool ParsePropertyList(const void* bytes, size_t length, Value& out, std::string* error = nullptr);
bool ReadPropertyListFile(const std::string& path, Value& out, std::string* error = nullptr);

// Null values have no property-list form: null dictionary entries and array
// items are left out, a null root is written as an empty dictionary.
std::string SerializePropertyList(const Value& value, PropertyListFormat format = PropertyListFormat::Xml);

// Writes a temporary file beside the target, flushes it to the disk and
// renames it over the target, so a reader sees the old file or the new one,
// never a torn one.
bool WritePropertyListFileAtomically(const std::string& path, const Value& value,
                                     PropertyListFormat format = PropertyListFormat::Xml,
                                     std::string* error = nullptr);

// The same write for any bytes.
bool WriteFileAtomically(const std::string& path, const std::string& bytes, std::string* error = nullptr);

}  // namespace host
