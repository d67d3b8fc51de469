#include "Platform/ScriptRuntime/Xml.h"

#include <string_view>
#include <unordered_map>
#include <utility>

#include "Platform/ScriptRuntime/CollectionSupport.h"
#include "Platform/ScriptRuntime/File.h"
#include "Platform/ScriptRuntime/XmlLibrary.h"

namespace System::Xml {

namespace detail {

// One parsed text and the objects of its nodes that are alive.
struct XmlTree {
    std::unique_ptr<sr::xml::Document> document;
    std::unordered_map<const sr::xml::Node*, XmlNode*> objects;
};

}  // namespace detail

namespace {

const String* Required(const String* value, const char* name) {
    if (!value) sr::ThrowNullArgument(name);
    return value;
}

XmlNodeType TypeOf(sr::xml::NodeKind kind) {
    using K = sr::xml::NodeKind;
    switch (kind) {
    case K::kElement: return XmlNodeType::Element;
    case K::kAttribute: return XmlNodeType::Attribute;
    case K::kText: return XmlNodeType::Text;
    case K::kCData: return XmlNodeType::CDATA;
    case K::kEntityReference: return XmlNodeType::EntityReference;
    case K::kProcessingInstruction: return XmlNodeType::ProcessingInstruction;
    case K::kComment: return XmlNodeType::Comment;
    case K::kDocument: return XmlNodeType::Document;
    case K::kDocumentType: return XmlNodeType::DocumentType;
    case K::kWhitespace: return XmlNodeType::Whitespace;
    case K::kSignificantWhitespace: return XmlNodeType::SignificantWhitespace;
    default: return XmlNodeType::None;
    }
}

sr::Ref<XmlNodeList> ListOf(const std::shared_ptr<detail::XmlTree>& tree, const std::vector<sr::xml::Node*>& nodes) {
    std::vector<sr::Ref<XmlNode>> objects;
    objects.reserve(nodes.size());
    for (sr::xml::Node* node : nodes) objects.push_back(XmlNode::Wrap(tree, node));
    return XmlNodeList::Make(std::move(objects));
}

template<class T>
sr::Ref<T> As(const sr::Ref<XmlNode>& node) {
    return sr::Ref<T>(static_cast<T*>(node.get()));
}

}  // namespace

sr::Ref<XmlException> XmlException::Make(const std::string& reason, int32_t line, int32_t position) {
    sr::Ref<XmlException> exception = sr::New<XmlException>();
    std::string text = reason;
    if (line > 0) text += ". Line " + std::to_string(line) + ", position " + std::to_string(position) + ".";
    exception->message = String::FromUtf8(text);
    exception->lineNumber = line;
    exception->linePosition = position;
    return exception;
}

// ---- nodes

XmlNode::~XmlNode() { Detach(); }

void XmlNode::Attach(const std::shared_ptr<detail::XmlTree>& tree, sr::xml::Node* node) {
    m_Tree = tree;
    m_Node = node;
    if (tree && node) tree->objects[node] = this;
}

void XmlNode::Detach() {
    if (m_Tree && m_Node) {
        auto it = m_Tree->objects.find(m_Node);
        if (it != m_Tree->objects.end() && it->second == this) m_Tree->objects.erase(it);
    }
    m_Tree.reset();
    m_Node = nullptr;
}

sr::Ref<XmlNode> XmlNode::Wrap(const std::shared_ptr<detail::XmlTree>& tree, sr::xml::Node* node) {
    if (!tree || !node) return nullptr;
    auto it = tree->objects.find(node);
    if (it != tree->objects.end()) return sr::Ref<XmlNode>(it->second);
    sr::Ref<XmlNode> object;
    switch (sr::xml::Kind(node)) {
    case sr::xml::NodeKind::kElement: object = sr::New<XmlElement>(); break;
    case sr::xml::NodeKind::kAttribute: object = sr::New<XmlAttribute>(); break;
    default: object = sr::New<XmlNode>(); break;
    }
    object->Attach(tree, node);
    return object;
}

XmlNodeType XmlNode::get_NodeType() const {
    return m_Node ? TypeOf(sr::xml::Kind(m_Node)) : XmlNodeType::Document;
}

sr::Ref<String> XmlNode::get_Name() const {
    return m_Node ? String::New(sr::xml::Name(m_Node)) : String::New(u"#document");
}

sr::Ref<String> XmlNode::get_Value() const {
    if (!m_Node) return nullptr;
    std::optional<std::u16string> value = sr::xml::Value(m_Node);
    return value ? String::New(*value) : nullptr;
}

sr::Ref<String> XmlNode::get_InnerText() const {
    return m_Node ? String::New(sr::xml::InnerText(m_Node)) : String::Empty();
}

sr::Ref<String> XmlNode::get_OuterXml() const {
    return m_Node ? String::New(m_Tree->document->Markup(m_Node)) : String::Empty();
}

sr::Ref<XmlNodeList> XmlNode::get_ChildNodes() const {
    return m_Node ? ListOf(m_Tree, sr::xml::Children(m_Node)) : XmlNodeList::Make({});
}

sr::Ref<XmlAttributeCollection> XmlNode::get_Attributes() const {
    if (!m_Node || sr::xml::Kind(m_Node) != sr::xml::NodeKind::kElement) return nullptr;
    sr::Ref<XmlAttributeCollection> attributes = sr::New<XmlAttributeCollection>();
    for (sr::xml::Node* a : sr::xml::Attributes(m_Node)) attributes->m_Attributes.push_back(As<XmlAttribute>(Wrap(m_Tree, a)));
    return attributes;
}

sr::Ref<XmlNodeList> XmlNode::SelectNodes(const String* xpath) const {
    Required(xpath, "xpath");
    if (!m_Node) return XmlNodeList::Make({});
    std::vector<sr::xml::Node*> nodes;
    std::string error;
    if (!m_Tree->document->Select(m_Node, xpath->View(), nodes, error))
        throw sr::Error<XPath::XPathException>(error + ": '" + xpath->ToUtf8() + "'");
    return ListOf(m_Tree, nodes);
}

sr::Ref<XmlNode> XmlNode::SelectSingleNode(const String* xpath) const {
    sr::Ref<XmlNodeList> nodes = SelectNodes(xpath);
    return nodes->Item(0);
}

// ---- elements

sr::Ref<String> XmlElement::GetAttribute(const String* name) const {
    sr::xml::Node* attribute = sr::xml::FindAttribute(Handle(), Required(name, "name")->View());
    return attribute ? String::New(sr::xml::Value(attribute).value_or(u"")) : String::Empty();
}

bool XmlElement::HasAttribute(const String* name) const {
    return sr::xml::FindAttribute(Handle(), Required(name, "name")->View()) != nullptr;
}

void XmlElement::SetAttribute(const String* name, const String* value) {
    std::u16string_view text = value ? value->View() : std::u16string_view();
    if (!sr::xml::SetAttribute(Handle(), Required(name, "name")->View(), text))
        throw sr::Error<XmlException>(XmlException::Make("Invalid attribute name '" + name->ToUtf8() + "'", 0, 0));
}

// ---- documents

sr::Ref<XmlDocument> XmlDocument::New() { return sr::New<XmlDocument>(); }

void XmlDocument::Replace(std::unique_ptr<sr::xml::Document> parsed) {
    Detach();
    auto tree = std::make_shared<detail::XmlTree>();
    tree->document = std::move(parsed);
    Attach(tree, tree->document->Root());
}

namespace {

[[noreturn]] void ThrowParseError(const sr::xml::ParseError& error) {
    throw sr::Error<XmlException>(XmlException::Make(error.message, error.line, error.column));
}

}  // namespace

void XmlDocument::LoadXml(const String* xml) {
    sr::xml::ParseError error;
    std::unique_ptr<sr::xml::Document> parsed =
        sr::xml::Document::Parse(Required(xml, "xml")->View(), m_PreserveWhitespace, error);
    if (!parsed) ThrowParseError(error);
    Replace(std::move(parsed));
}

void XmlDocument::Load(const String* path) {
    sr::Ref<sr::Array<uint8_t>> bytes = IO::File::ReadAllBytes(path);
    sr::xml::ParseError error;
    std::unique_ptr<sr::xml::Document> parsed = sr::xml::Document::ParseBytes(
        std::string_view(reinterpret_cast<const char*>(bytes->Data()), size_t(bytes->Length())), m_PreserveWhitespace,
        error);
    if (!parsed) ThrowParseError(error);
    Replace(std::move(parsed));
}

void XmlDocument::Load(IO::TextReader* reader) {
    if (!reader) sr::ThrowNullArgument("txtReader");
    LoadXml(reader->ReadToEnd().get());
}

sr::Ref<XmlElement> XmlDocument::get_DocumentElement() const {
    if (!Handle()) return nullptr;
    for (sr::xml::Node* child : sr::xml::Children(Handle()))
        if (sr::xml::Kind(child) == sr::xml::NodeKind::kElement) return As<XmlElement>(Wrap(Tree(), child));
    return nullptr;
}

// ---- lists

sr::Ref<XmlNodeList> XmlNodeList::Make(std::vector<sr::Ref<XmlNode>> nodes) {
    sr::Ref<XmlNodeList> list = sr::New<XmlNodeList>();
    list->m_Nodes = std::move(nodes);
    return list;
}

sr::Ref<XmlNode> XmlNodeList::Item(int32_t index) const {
    return index >= 0 && index < get_Count() ? m_Nodes[size_t(index)] : nullptr;
}

void XmlNodeList::VisitReferences(sr::RefVisitor& visitor) const {
    Object::VisitReferences(visitor);
    for (const sr::Ref<XmlNode>& node : m_Nodes) visitor.Visit(node.get());
}

sr::Ref<XmlAttribute> XmlAttributeCollection::get_ItemOf(int32_t index) const {
    return index >= 0 && index < get_Count() ? m_Attributes[size_t(index)] : nullptr;
}

sr::Ref<XmlAttribute> XmlAttributeCollection::get_ItemOf(const String* name) const {
    Required(name, "name");
    for (const sr::Ref<XmlAttribute>& a : m_Attributes)
        if (a->get_Name()->View() == name->View()) return a;
    return nullptr;
}

void XmlAttributeCollection::VisitReferences(sr::RefVisitor& visitor) const {
    Object::VisitReferences(visitor);
    for (const sr::Ref<XmlAttribute>& a : m_Attributes) visitor.Visit(a.get());
}

}  // namespace System::Xml
