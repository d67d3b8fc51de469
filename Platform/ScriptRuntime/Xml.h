#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/EnumDeclaration.h"
#include "Platform/ScriptRuntime/Exception.h"
#include "Platform/ScriptRuntime/String.h"

namespace sr::xml {
struct Node;
class Document;
}  // namespace sr::xml

namespace System::IO {
class TextReader;
}

namespace System::Xml {

SR_ENUM_CLASS(XmlNodeType, int32_t, "System.Xml", None = 0, Element = 1, Attribute = 2, Text = 3, CDATA = 4,
              EntityReference = 5, Entity = 6, ProcessingInstruction = 7, Comment = 8, Document = 9,
              DocumentType = 10, DocumentFragment = 11, Notation = 12, Whitespace = 13, SignificantWhitespace = 14,
              EndElement = 15, EndEntity = 16, XmlDeclaration = 17);

// Text that is not well-formed XML; the message ends with the line and
// position of the fault, which are also kept as numbers (from 1).
class XmlException final : public SystemException {
    SR_CLASS_IN("System.Xml", XmlException, SystemException);

public:
    int32_t get_LineNumber() const { return lineNumber; }
    int32_t get_LinePosition() const { return linePosition; }
    static sr::Ref<XmlException> Make(const std::string& reason, int32_t line, int32_t position);

private:
    SR_PRIVATE_FIELD(int32_t, lineNumber) = 0;
    SR_PRIVATE_FIELD(int32_t, linePosition) = 0;
};

namespace XPath {
// An XPath expression that is malformed or selects no nodes.
class XPathException final : public SystemException {
    SR_CLASS_IN("System.Xml.XPath", XPathException, SystemException);
};
}  // namespace XPath

class XmlNodeList;
class XmlAttributeCollection;
class XmlDocument;
namespace detail {
struct XmlTree;
}

// A node of a document. The same node always comes back as the same
// object while something holds it. A node read from a document stays
// readable after the document loads another text.
class XmlNode : public Object {
    SR_CLASS_IN("System.Xml", XmlNode, Object);

public:
    ~XmlNode() override;

    XmlNodeType get_NodeType() const;
    // The qualified name; "#text", "#comment" and the like for nodes
    // without one.
    sr::Ref<String> get_Name() const;
    // An attribute's value, or the text of a text, comment or instruction
    // node; null for elements and documents.
    sr::Ref<String> get_Value() const;
    // The text of the node and all under it, without markup or comments.
    sr::Ref<String> get_InnerText() const;
    sr::Ref<String> get_OuterXml() const;
    // The child nodes at the time of asking, in order.
    sr::Ref<XmlNodeList> get_ChildNodes() const;
    // An element's attributes; null for other nodes.
    sr::Ref<XmlAttributeCollection> get_Attributes() const;

    // By XPath from this node ("//entry", "table/entry", "entry[@key='a']",
    // "@code"): the first selected node or null, all selected nodes (an
    // empty list when none). XPathException for a malformed expression.
    sr::Ref<XmlNode> SelectSingleNode(const String* xpath) const;
    sr::Ref<XmlNodeList> SelectNodes(const String* xpath) const;

    // The object of a node of tree.
    static sr::Ref<XmlNode> Wrap(const std::shared_ptr<detail::XmlTree>& tree, sr::xml::Node* node);

protected:
    void Attach(const std::shared_ptr<detail::XmlTree>& tree, sr::xml::Node* node);
    void Detach();
    sr::xml::Node* Handle() const { return m_Node; }
    const std::shared_ptr<detail::XmlTree>& Tree() const { return m_Tree; }

private:
    std::shared_ptr<detail::XmlTree> m_Tree;
    sr::xml::Node* m_Node = nullptr;
};

class XmlElement final : public XmlNode {
    SR_CLASS_IN("System.Xml", XmlElement, XmlNode);

public:
    // The value, or "" when there is no such attribute.
    sr::Ref<String> GetAttribute(const String* name) const;
    bool HasAttribute(const String* name) const;
    // XmlException for a name that is not an XML name.
    void SetAttribute(const String* name, const String* value);
};

class XmlAttribute final : public XmlNode {
    SR_CLASS_IN("System.Xml", XmlAttribute, XmlNode);
};

// A document. An empty one has no element until a text is loaded; a text
// that is not well-formed throws XmlException and leaves the document as
// it was. Whether white space between elements is kept is chosen before
// loading (it is dropped by default). A document never reaches beyond its
// own text: external entities and DTDs are not loaded.
class XmlDocument final : public XmlNode {
    SR_CLASS_IN("System.Xml", XmlDocument, XmlNode);

public:
    static sr::Ref<XmlDocument> New();

    void LoadXml(const String* xml);
    // A file (its encoding from its byte-order mark or declaration), with
    // File's errors; or the rest of a reader's text.
    void Load(const String* path);
    void Load(IO::TextReader* reader);

    // The root element, null before anything is loaded.
    sr::Ref<XmlElement> get_DocumentElement() const;
    bool get_PreserveWhitespace() const { return m_PreserveWhitespace; }
    void set_PreserveWhitespace(bool value) { m_PreserveWhitespace = value; }

private:
    void Replace(std::unique_ptr<sr::xml::Document> parsed);
    bool m_PreserveWhitespace = false;
};

// Nodes in order; Item outside the list is null.
class XmlNodeList final : public Object {
    SR_CLASS_IN("System.Xml", XmlNodeList, Object);

public:
    int32_t get_Count() const { return int32_t(m_Nodes.size()); }
    sr::Ref<XmlNode> Item(int32_t index) const;
    sr::Ref<XmlNode> operator[](int32_t index) const { return Item(index); }
    auto begin() const { return m_Nodes.begin(); }
    auto end() const { return m_Nodes.end(); }

    static sr::Ref<XmlNodeList> Make(std::vector<sr::Ref<XmlNode>> nodes);
    void VisitReferences(sr::RefVisitor& visitor) const override;

private:
    std::vector<sr::Ref<XmlNode>> m_Nodes;
};

// An element's attributes, by position or by name (null when missing).
class XmlAttributeCollection final : public Object {
    SR_CLASS_IN("System.Xml", XmlAttributeCollection, Object);

public:
    int32_t get_Count() const { return int32_t(m_Attributes.size()); }
    sr::Ref<XmlAttribute> get_ItemOf(int32_t index) const;
    sr::Ref<XmlAttribute> get_ItemOf(const String* name) const;
    sr::Ref<XmlAttribute> operator[](int32_t index) const { return get_ItemOf(index); }
    auto begin() const { return m_Attributes.begin(); }
    auto end() const { return m_Attributes.end(); }

    void VisitReferences(sr::RefVisitor& visitor) const override;

private:
    friend class XmlNode;
    std::vector<sr::Ref<XmlAttribute>> m_Attributes;
};

}  // namespace System::Xml
