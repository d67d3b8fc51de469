#pragma once
#include <cstdint>

#include <string_view>

#include "Game/Utilities/XmlNodeWrapper.h"
#include "Platform/ScriptRuntime/Class.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/File.h"
#include "Platform/ScriptRuntime/Reflection.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "Platform/ScriptRuntime/Xml.h"

namespace Game {

// One file of a folder listing: its name and its full path.
class FileEntry : public System::Object {
    SR_CLASS(FileEntry, System::Object);

public:
    SR_NONSERIALIZED_FIELD(sr::Ref<System::String>, name);
    SR_NONSERIALIZED_FIELD(sr::Ref<System::String>, fullPath);
};

// Two fixed texts of the game: the name of its scripts' image and of the
// assembly that holds it.
class ConstantTexts : public System::Object {
    SR_CLASS(ConstantTexts, System::Object);

public:
    static constexpr std::string_view ConstantTextA = "Game";
    static constexpr std::string_view ConstantTextB = "Game.dll";
    static sr::Ref<System::String> get_TextA() { return sr::Str(ConstantTextA); }
    static sr::Ref<System::String> get_TextB() { return sr::Str(ConstantTextB); }
};

class XmlNodeListWrapper;

// One attribute of an element.
class XmlAttributeWrapper : public System::Object {
    SR_CLASS(XmlAttributeWrapper, System::Object);

public:
    SR_NONSERIALIZED_FIELD(sr::Ref<System::Xml::XmlAttribute>, attribute);
    sr::Ref<System::String> get_Name() const { return attribute->get_Name(); }
    sr::Ref<System::String> get_Value() const { return attribute->get_Value(); }
};

// The attributes of a node, by name.
class XmlAttributesWrapper : public System::Object {
    SR_CLASS(XmlAttributesWrapper, System::Object);

public:
    SR_NONSERIALIZED_FIELD(sr::Ref<System::Xml::XmlAttributeCollection>, attributes);
    // Null when the node has no attribute of the name.
    sr::Ref<XmlAttributeWrapper> get_Item(const sr::Ref<System::String>& name) const;
    int32_t get_Count() const { return attributes != nullptr ? attributes->get_Count() : 0; }
};

// Nodes in document order.
class XmlNodeListWrapper : public System::Object {
    SR_CLASS(XmlNodeListWrapper, System::Object);

public:
    using NodeList = System::Collections::Generic::List<sr::Ref<XmlNodeWrapper>>;
    SR_NONSERIALIZED_FIELD(sr::Ref<NodeList>, nodes);
    SR_NONSERIALIZED_FIELD(int32_t, count) = 0;

    static sr::Ref<XmlNodeListWrapper> Wrap(const sr::Ref<System::Xml::XmlNodeList>& list);
    int32_t get_Count() const { return count; }
    sr::Ref<XmlNodeWrapper> get_Item(int32_t index) const { return (*nodes)[index]; }
    auto begin() const { return nodes->begin(); }
    auto end() const { return nodes->end(); }
};

// An XML document and its queries. SelectByAttribute builds the path from
// its arguments as they are: callers pass the game's own names only.
class XmlDocumentWrapper : public System::Object {
    SR_CLASS(XmlDocumentWrapper, System::Object);

public:
    using StringRef = sr::Ref<System::String>;
    SR_NONSERIALIZED_FIELD(sr::Ref<System::Xml::XmlDocument>, document);
    SR_NONSERIALIZED_FIELD(StringRef, documentName);

    void Load(const StringRef& text);
    // The rest of the reader's text.
    void LoadFrom(const sr::Ref<System::IO::TextReader>& reader);
    sr::Ref<XmlNodeWrapper> SelectSingleNode(const StringRef& xpath) const {
        return XmlNodeWrapper::Wrap(document->SelectSingleNode(xpath.get()));
    }
    sr::Ref<XmlNodeListWrapper> SelectNodes(const StringRef& xpath) const {
        return XmlNodeListWrapper::Wrap(document->SelectNodes(xpath.get()));
    }
    sr::Ref<XmlNodeListWrapper> SelectByTag(const StringRef& tag) const;
    sr::Ref<XmlNodeWrapper> SelectByAttribute(const StringRef& tag, const StringRef& attribute, const StringRef& value) const;
};

}  // namespace Game
