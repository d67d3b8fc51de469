#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The runtime's one door to libxml2: a parsed document and its nodes as
// opaque handles. Only XmlLibrary.cpp includes libxml2's headers. Texts go
// in and out as UTF-16, positions of errors are 1-based lines and
// columns.
//
// Documents come from outside, so the parser never reaches beyond the
// text it is given: no network, no external DTD, no external entity (a
// reference to one stays a reference and reads as nothing), no XInclude.
namespace sr::xml {

struct Node;  // a node of a Document; never defined, only pointed at

enum class NodeKind {
    kOther,
    kElement,
    kAttribute,
    kText,
    kCData,
    kEntityReference,
    kProcessingInstruction,
    kComment,
    kDocument,
    kDocumentType,
    kWhitespace,             // white space only, kept because it was asked for
    kSignificantWhitespace,  // white space only, under xml:space="preserve"
};

struct ParseError {
    std::string message;
    int line = 0;
    int column = 0;
};

class Document {
public:
    ~Document();
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    // Null and the first error for text that is not well-formed. Without
    // preserveWhitespace, text nodes of white space only are dropped unless
    // xml:space="preserve" keeps them. Parse takes the text as decoded;
    // ParseBytes finds the encoding from a byte-order mark or the XML
    // declaration.
    static std::unique_ptr<Document> Parse(std::u16string_view text, bool preserveWhitespace, ParseError& error);
    static std::unique_ptr<Document> ParseBytes(std::string_view bytes, bool preserveWhitespace, ParseError& error);

    Node* Root() const;  // the document node
    // The nodes an XPath expression selects from context, in document
    // order; false and a reason for a malformed expression or one whose
    // value is not a node set.
    bool Select(Node* context, std::u16string_view xpath, std::vector<Node*>& nodes, std::string& error) const;
    // The markup of the node (an attribute as name="value").
    std::u16string Markup(Node* node) const;

private:
    struct Impl;
    explicit Document(std::unique_ptr<Impl> impl);
    // Takes a well-formed parse (libxml2's document, or null).
    static std::unique_ptr<Document> Adopt(void* parsed, bool preserveWhitespace);
    std::unique_ptr<Impl> m_Impl;
};

NodeKind Kind(const Node* node);
// The qualified name, or "#text", "#comment", "#cdata-section",
// "#document", "#whitespace", "#significant-whitespace".
std::u16string Name(const Node* node);
// An attribute's value or a text's, comment's or instruction's content;
// nothing for the other kinds.
std::optional<std::u16string> Value(const Node* node);
// The text of the node and every node under it, markup and comments left out.
std::u16string InnerText(const Node* node);
std::vector<Node*> Children(const Node* node);
std::vector<Node*> Attributes(const Node* element);
// The element's attribute of that qualified name, or null.
Node* FindAttribute(const Node* element, std::u16string_view name);
// Adds or replaces the element's attribute; the value is plain text. False
// (and no change) for a name that is not a qualified XML name.
bool SetAttribute(Node* element, std::u16string_view name, std::u16string_view value);

}  // namespace sr::xml
