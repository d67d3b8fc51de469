#include "Platform/ScriptRuntime/XmlLibrary.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>
#include <libxml/xmlsave.h>
#include <libxml/xpath.h>

#include <mutex>

#include "Platform/ScriptRuntime/Utf.h"

namespace sr::xml {

namespace {

xmlNode* X(const Node* node) { return reinterpret_cast<xmlNode*>(const_cast<Node*>(node)); }
Node* N(xmlNode* node) { return reinterpret_cast<Node*>(node); }
const xmlChar* C(const std::string& s) { return reinterpret_cast<const xmlChar*>(s.c_str()); }

std::u16string Text(const xmlChar* text) {
    return text ? Utf8ToUtf16(reinterpret_cast<const char*>(text)) : std::u16string();
}

// The text libxml2 allocated, freed once read.
std::u16string Owned(xmlChar* text) {
    std::u16string out = Text(text);
    xmlFree(text);
    return out;
}

void InitOnce() {
    static std::once_flag once;
    std::call_once(once, [] { xmlInitParser(); });
}

// Everything that would let a document reach outside its own text is left
// off: no XML_PARSE_NOENT (external entities stay references), no
// XML_PARSE_DTDLOAD or DTDATTR, no XInclude; XML_PARSE_NONET refuses the
// network to anything that still asks.
constexpr int kSafeOptions = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;

bool IsBlank(const xmlChar* text) {
    for (; text && *text; ++text)
        if (*text != ' ' && *text != '\t' && *text != '\r' && *text != '\n') return false;
    return true;
}

bool IsBlankText(const xmlNode* node) { return node->type == XML_TEXT_NODE && IsBlank(node->content); }

void DropBlankText(xmlNode* node) {
    for (xmlNode* child = node->children; child;) {
        xmlNode* next = child->next;
        if (IsBlankText(child) && xmlNodeGetSpacePreserve(node) != 1) {
            xmlUnlinkNode(child);
            xmlFreeNode(child);
        } else if (child->type == XML_ELEMENT_NODE) {
            DropBlankText(child);
        }
        child = next;
    }
}

// The parse in progress on this thread keeps its first error here
// (libxml2 may go on and report more).
thread_local ParseError* t_FirstError = nullptr;

void KeepFirstError(void*, xmlError* error) {
    ParseError* first = t_FirstError;
    if (!first || !first->message.empty() || error->level < XML_ERR_ERROR) return;
    first->message = error->message ? error->message : "malformed XML";
    while (!first->message.empty() && (first->message.back() == '\n' || first->message.back() == ' '))
        first->message.pop_back();
    first->line = error->line;
    first->column = error->int2;
}

// The reason an XPath expression was refused, and where in it.
void KeepXPathError(void* data, xmlError* error) {
    auto* reason = static_cast<std::string*>(data);
    if (!reason->empty() || !error->message) return;
    *reason = error->message;
    while (!reason->empty() && reason->back() == '\n') reason->pop_back();
    *reason += " at offset " + std::to_string(error->int1);
}

std::u16string QualifiedName(const xmlChar* name, const xmlNs* ns) {
    std::u16string out;
    if (ns && ns->prefix) out = Text(ns->prefix) + u":";
    return out + Text(name);
}

}  // namespace

struct Document::Impl {
    xmlDoc* doc = nullptr;
    ~Impl() {
        if (doc) xmlFreeDoc(doc);
    }
};

Document::Document(std::unique_ptr<Impl> impl) : m_Impl(std::move(impl)) {}
Document::~Document() = default;

namespace {

std::unique_ptr<xmlDoc, void (*)(xmlDoc*)> ParseWith(std::string_view bytes, int options, ParseError& error) {
    InitOnce();
    std::unique_ptr<xmlDoc, void (*)(xmlDoc*)> none(nullptr, xmlFreeDoc);
    xmlParserCtxt* ctxt = xmlNewParserCtxt();
    if (!ctxt) {
        error.message = "out of memory";
        return none;
    }
    error = {};
    ctxt->sax->serror = KeepFirstError;
    ParseError* outer = t_FirstError;
    t_FirstError = &error;
    std::unique_ptr<xmlDoc, void (*)(xmlDoc*)> doc(
        xmlCtxtReadMemory(ctxt, bytes.data(), int(bytes.size()), nullptr, nullptr, options), xmlFreeDoc);
    t_FirstError = outer;
    const bool wellFormed = doc && ctxt->wellFormed && ctxt->nsWellFormed;
    xmlFreeParserCtxt(ctxt);
    if (wellFormed) return doc;
    if (error.message.empty()) error.message = "malformed XML";
    return none;
}

}  // namespace

std::unique_ptr<Document> Document::Adopt(void* parsed, bool preserveWhitespace) {
    auto* doc = static_cast<xmlDoc*>(parsed);
    if (!doc) return nullptr;
    if (!preserveWhitespace) DropBlankText(reinterpret_cast<xmlNode*>(doc));
    // Markup is written as UTF-8 text, not as character references.
    if (!doc->encoding) doc->encoding = xmlStrdup(reinterpret_cast<const xmlChar*>("UTF-8"));
    auto impl = std::make_unique<Impl>();
    impl->doc = doc;
    return std::unique_ptr<Document>(new Document(std::move(impl)));
}

std::unique_ptr<Document> Document::Parse(std::u16string_view text, bool preserveWhitespace, ParseError& error) {
    // The text is decoded already: an encoding the declaration names is not
    // applied again.
    std::string utf8 = Utf16ToUtf8(text);
    return Adopt(ParseWith(utf8, kSafeOptions | XML_PARSE_IGNORE_ENC, error).release(), preserveWhitespace);
}

std::unique_ptr<Document> Document::ParseBytes(std::string_view bytes, bool preserveWhitespace, ParseError& error) {
    return Adopt(ParseWith(bytes, kSafeOptions, error).release(), preserveWhitespace);
}

Node* Document::Root() const { return N(reinterpret_cast<xmlNode*>(m_Impl->doc)); }

bool Document::Select(Node* context, std::u16string_view xpath, std::vector<Node*>& nodes, std::string& error) const {
    nodes.clear();
    xmlXPathContext* ctxt = xmlXPathNewContext(m_Impl->doc);
    if (!ctxt) {
        error = "out of memory";
        return false;
    }
    ctxt->node = X(context);
    std::string expression = Utf16ToUtf8(xpath);
    // This thread's error handler, for the evaluation only.
    error.clear();
    xmlStructuredErrorFunc outerHandler = xmlStructuredError;
    void* outerContext = xmlStructuredErrorContext;
    xmlSetStructuredErrorFunc(&error, KeepXPathError);
    xmlXPathObject* result = xmlXPathEvalExpression(C(expression), ctxt);
    xmlSetStructuredErrorFunc(outerContext, outerHandler);
    bool ok = result && result->type == XPATH_NODESET;
    if (!result) {
        if (error.empty()) error = "invalid XPath expression";
    } else if (!ok) {
        error = "the expression does not select nodes";
    } else if (result->nodesetval) {
        for (int i = 0; i < result->nodesetval->nodeNr; ++i) {
            xmlNode* node = result->nodesetval->nodeTab[i];
            if (node && node->type != XML_NAMESPACE_DECL) nodes.push_back(N(node));
        }
    }
    if (result) xmlXPathFreeObject(result);
    xmlXPathFreeContext(ctxt);
    return ok;
}

std::u16string Document::Markup(Node* node) const {
    xmlNode* x = X(node);
    if (x->type == XML_DOCUMENT_NODE) {
        std::u16string out;
        for (xmlNode* child = x->children; child; child = child->next) out += Markup(N(child));
        return out;
    }
    xmlBuffer* buffer = xmlBufferCreate();
    xmlSaveCtxt* save = xmlSaveToBuffer(buffer, "UTF-8", XML_SAVE_NO_DECL | XML_SAVE_AS_XML);
    if (save) {
        xmlSaveTree(save, x);
        xmlSaveClose(save);
    }
    std::u16string out = Text(xmlBufferContent(buffer));
    xmlBufferFree(buffer);
    if (x->type == XML_ATTRIBUTE_NODE && !out.empty() && out[0] == u' ') out.erase(0, 1);
    return out;
}

NodeKind Kind(const Node* node) {
    const xmlNode* x = X(node);
    switch (x->type) {
    case XML_ELEMENT_NODE: return NodeKind::kElement;
    case XML_ATTRIBUTE_NODE: return NodeKind::kAttribute;
    case XML_TEXT_NODE:
        if (!IsBlank(x->content)) return NodeKind::kText;
        return x->parent && xmlNodeGetSpacePreserve(x->parent) == 1 ? NodeKind::kSignificantWhitespace
                                                                     : NodeKind::kWhitespace;
    case XML_CDATA_SECTION_NODE: return NodeKind::kCData;
    case XML_ENTITY_REF_NODE: return NodeKind::kEntityReference;
    case XML_PI_NODE: return NodeKind::kProcessingInstruction;
    case XML_COMMENT_NODE: return NodeKind::kComment;
    case XML_DOCUMENT_NODE: return NodeKind::kDocument;
    case XML_DTD_NODE: return NodeKind::kDocumentType;
    default: return NodeKind::kOther;
    }
}

std::u16string Name(const Node* node) {
    const xmlNode* x = X(node);
    switch (Kind(node)) {
    case NodeKind::kElement: return QualifiedName(x->name, x->ns);
    case NodeKind::kAttribute: return QualifiedName(x->name, reinterpret_cast<const xmlAttr*>(x)->ns);
    case NodeKind::kText: return u"#text";
    case NodeKind::kCData: return u"#cdata-section";
    case NodeKind::kComment: return u"#comment";
    case NodeKind::kDocument: return u"#document";
    case NodeKind::kWhitespace: return u"#whitespace";
    case NodeKind::kSignificantWhitespace: return u"#significant-whitespace";
    default: return Text(x->name);
    }
}

std::optional<std::u16string> Value(const Node* node) {
    switch (Kind(node)) {
    case NodeKind::kAttribute:
    case NodeKind::kText:
    case NodeKind::kCData:
    case NodeKind::kProcessingInstruction:
    case NodeKind::kComment:
    case NodeKind::kWhitespace:
    case NodeKind::kSignificantWhitespace: return Owned(xmlNodeGetContent(X(node)));
    default: return std::nullopt;
    }
}

std::u16string InnerText(const Node* node) {
    xmlNode* x = X(node);
    if (x->type == XML_DOCUMENT_NODE) x = xmlDocGetRootElement(reinterpret_cast<xmlDoc*>(x));
    return x ? Owned(xmlNodeGetContent(x)) : std::u16string();
}

std::vector<Node*> Children(const Node* node) {
    std::vector<Node*> children;
    const xmlNode* x = X(node);
    if (x->type != XML_ELEMENT_NODE && x->type != XML_DOCUMENT_NODE) return children;
    for (xmlNode* child = x->children; child; child = child->next) children.push_back(N(child));
    return children;
}

std::vector<Node*> Attributes(const Node* element) {
    std::vector<Node*> attributes;
    const xmlNode* x = X(element);
    if (x->type != XML_ELEMENT_NODE) return attributes;
    for (xmlAttr* a = x->properties; a; a = a->next) attributes.push_back(N(reinterpret_cast<xmlNode*>(a)));
    return attributes;
}

Node* FindAttribute(const Node* element, std::u16string_view name) {
    for (Node* a : Attributes(element))
        if (Name(a) == name) return a;
    return nullptr;
}

bool SetAttribute(Node* element, std::u16string_view name, std::u16string_view value) {
    std::string n = Utf16ToUtf8(name), v = Utf16ToUtf8(value);
    if (X(element)->type != XML_ELEMENT_NODE || xmlValidateQName(C(n), 0) != 0) return false;
    if (Node* existing = FindAttribute(element, name)) {
        xmlNode* attribute = X(existing);
        xmlFreeNodeList(attribute->children);
        attribute->children = attribute->last = nullptr;
        xmlNode* text = xmlNewDocText(attribute->doc, C(v));
        xmlAddChild(attribute, text);
        return true;
    }
    return xmlSetProp(X(element), C(n), C(v)) != nullptr;
}

}  // namespace sr::xml
