// The readers of small text and property-list files: the player's input
// script, the data builder's sources and property lists (whose writer's
// output, in either format, must read again).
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

int FuzzPropertyList(const uint8_t* data, size_t size) {
    host::Value value;
    if (!host::ParsePropertyList(data, size, value)) return 0;
    for (host::PropertyListFormat format : {host::PropertyListFormat::Xml, host::PropertyListFormat::Binary}) {
        const std::string written = host::SerializePropertyList(value, format);
        host::Value again;
        if (!host::ParsePropertyList(written.data(), written.size(), again)) std::abort();
    }
    return 0;
}
