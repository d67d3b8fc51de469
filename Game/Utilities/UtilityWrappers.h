#pragma once
#include <cstdint>

#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "Platform/ScriptRuntime/Xml.h"

namespace Game {

// The game's one door to files; texts are UTF-8. A write goes to a new file
// beside the path, then replaces it: a failed write raises IOException and
// leaves the old file as it was.
class FileUtil : public System::Object {
    SR_CLASS(FileUtil, System::Object);

public:
    using StringRef = sr::Ref<System::String>;
    static bool Exists(const StringRef& path);
    static bool DirectoryExists(const StringRef& path);
    static StringRef ReadAllText(const StringRef& path);
    static void WriteAllText(const StringRef& path, const StringRef& text);
    static sr::Ref<sr::Array<StringRef>> ReadAllLines(const StringRef& path);
    static void WriteAllLines(const StringRef& path, const sr::Ref<sr::Array<StringRef>>& lines);
};

class XmlNodeListWrapper;

// One node of an XML document.
class XmlNodeWrapper : public System::Object {
    SR_CLASS(XmlNodeWrapper, System::Object);

public:
    using StringRef = sr::Ref<System::String>;
    SR_NONSERIALIZED_FIELD(sr::Ref<System::Xml::XmlNode>, node);

    static sr::Ref<XmlNodeWrapper> Wrap(const sr::Ref<System::Xml::XmlNode>& node);
    StringRef get_Name() const { return node->get_Name(); }
    StringRef get_InnerText() const { return node->get_InnerText(); }
    StringRef get_Value() const { return node->get_Value(); }
    sr::Ref<XmlNodeWrapper> SelectSingleNode(const StringRef& xpath) const { return Wrap(node->SelectSingleNode(xpath.get())); }
    sr::Ref<XmlNodeListWrapper> SelectNodes(const StringRef& xpath) const;
    // An element's attribute (empty when absent); null for other nodes.
    StringRef GetAttribute(const StringRef& name) const;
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
