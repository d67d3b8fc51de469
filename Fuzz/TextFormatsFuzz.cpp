// The readers of small text and property-list files: the player's input
// script, the data builder's sources, property lists (whose writer's
// output, in either format, must read again and keep its text) and the
// script runtime's XML documents (whose markup must read again).
#include <cstdlib>
#include <string>
#include <string_view>

#include "Fuzz/FuzzEngine.h"
#include "Fuzz/FuzzTargets.h"
#include "Platform/Host/InputScript.h"
#include "Platform/Host/PropertyList.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "Platform/ScriptRuntime/Xml.h"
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

int FuzzXmlDocument(const uint8_t* data, size_t size) {
    EnsureFuzzEngine();
    using System::Xml::XmlDocument;
    using System::Xml::XmlNode;
    {
        sr::Ref<XmlDocument> doc = XmlDocument::New();
        bool loaded = true;
        try {
            doc->LoadXml(sr::Str(std::string_view(reinterpret_cast<const char*>(data), size)).get());
        } catch (const sr::Error<System::Xml::XmlException>&) {
            loaded = false;  // a refusal: the document stays empty
        }
        for (const char* path : {"//*", "//@*", "//text()", "//comment()", "*/*[@key='a']"}) {
            for (const sr::Ref<XmlNode>& node : *doc->SelectNodes(sr::Str(path).get())) {
                (void)node->get_Name();
                (void)node->get_Value();
                (void)node->get_InnerText();
                if (sr::Ref<System::Xml::XmlAttributeCollection> attributes = node->get_Attributes())
                    (void)attributes->get_Count();
            }
        }
        if (loaded) {
            sr::Ref<XmlDocument> again = XmlDocument::New();
            try {
                again->LoadXml(doc->get_OuterXml().get());
            } catch (const sr::Error<System::Xml::XmlException>&) {
                std::abort();
            }
        }
    }
    sr::RunDeferredDestruction();
    return 0;
}
