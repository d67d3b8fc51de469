#pragma once
#include <cstdint>

#include <string_view>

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
    // A reader of the file's lines (FileNotFoundException when absent).
    static sr::Ref<System::IO::StreamReader> OpenText(const StringRef& path);
    // The folder's files that match the listing pattern, in name order.
    static constexpr std::string_view kFileListPattern = "*";
    static sr::Ref<sr::Array<sr::Ref<FileEntry>>> ListFiles(const StringRef& folder);
};

// A class of the scripts as the game's code inspects it: its methods and
// fields by name, and the game's own classes by their full name.
class ReflectedType : public System::Object {
    SR_CLASS(ReflectedType, System::Object);

public:
    using StringRef = sr::Ref<System::String>;
    static sr::Ref<ReflectedType> New(const sr::Class* type);
    // The class of that full name in the game's own image, or null.
    static sr::Ref<ReflectedType> FindType(const StringRef& name);

    const sr::Class* type = nullptr;

    // Null when the binding flags admit no method of the name.
    const sr::Method* GetMethod(const StringRef& name, uint32_t bindingFlags) const;
    const sr::Field* GetField(const StringRef& name) const;
    // The instance fields with kInstance, the static ones with kStatic, of
    // the access the flags name, the class's own first, then its bases'.
    std::vector<const sr::Field*> GetFields(uint32_t bindingFlags) const;
    // Whether a value of other's class can be held as this class.
    bool IsAssignableFrom(const sr::Ref<ReflectedType>& other) const;
    StringRef get_Name() const;
    StringRef get_FullName() const;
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
    sr::Ref<XmlNodeListWrapper> get_ChildNodes() const;
    sr::Ref<XmlAttributesWrapper> get_Attributes() const;
    // An element's attribute (empty when absent); null for other nodes.
    StringRef GetAttribute(const StringRef& name) const;
    // Elements only: other nodes are left as they are.
    void SetAttribute(const StringRef& name, const StringRef& value) const;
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
