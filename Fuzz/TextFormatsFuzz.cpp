// The readers of small text and property-list files: the player's input
// script, the data builder's sources and property lists (whose writer's
// output, in either format, must read again and keep its text).
#include <cstdlib>
#include <string>

#include "Fuzz/FuzzTargets.h"
#include "Platform/Host/InputScript.h"
#include "Platform/Host/PropertyList.h"
#include "Tools/DataBuilder/BuildError.h"
#include "Tools/DataBuilder/TextValue.h"

int FuzzInputScript(const uint8_t* data, size_t size) {
    host::InputScript script;
    std::string error;
    // Only that any text reads safely matters, not whether it is a valid script.
    (void)host::ParseInputScript(std::string(reinterpret_cast<const char*>(data), size), script, &error, "fuzz.input");
    return 0;
}

int FuzzDataText(const uint8_t* data, size_t size) {
    try {
        ParseTextDocument(std::string(reinterpret_cast<const char*>(data), size), "fuzz.json");
    } catch (const BuildError&) {
        // A refusal names the place; anything else escaping is a fault.
    }
    return 0;
}

namespace {

// What a written list must give back: the shape, every key, string and data
// block (nulls have no written form; numbers come back 64 bits wide and
// dates at the precision of the format, so those are not compared).
bool KeepsText(const host::Value& before, const host::Value& after) {
    using Type = host::Value::Type;
    if (before.type() != after.type()) return false;
    switch (before.type()) {
        case Type::String: return before.stringValue() == after.stringValue();
        case Type::Data: return before.dataValue() == after.dataValue();
        case Type::Array: {
            const host::Value::Array& items = after.arrayValue();
            size_t next = 0;
            for (const host::Value& item : before.arrayValue()) {
                if (item.isNull()) continue;
                if (next == items.size() || !KeepsText(item, items[next++])) return false;
            }
            return next == items.size();
        }
        case Type::Dictionary: {
            size_t kept = 0;
            for (const auto& [key, item] : before.dictionaryValue()) {
                if (item.isNull()) continue;
                const host::Value* again = after.find(key);
                if (!again || !KeepsText(item, *again)) return false;
                ++kept;
            }
            return kept == after.dictionaryValue().size();
        }
        default: return true;
    }
}

}  // namespace

int FuzzPropertyList(const uint8_t* data, size_t size) {
    host::Value value;
    if (!host::ParsePropertyList(data, size, value)) return 0;
    for (host::PropertyListFormat format : {host::PropertyListFormat::Xml, host::PropertyListFormat::Binary}) {
        const std::string written = host::SerializePropertyList(value, format);
        host::Value again;
        if (!host::ParsePropertyList(written.data(), written.size(), again)) std::abort();
        // A null root is written as an empty dictionary.
        if (!KeepsText(value.isNull() ? host::Value::MakeDictionary() : value, again)) std::abort();
    }
    return 0;
}
