#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Platform/ScriptRuntime/File.h"
#include "Platform/ScriptRuntime/SystemExceptions.h"
#include "Platform/ScriptRuntime/Xml.h"
#include "TestSupport.h"

// Named, so its helpers and using-directives stay out of the other files of
// a unity batch.
namespace srtest_xml {

namespace fs = std::filesystem;
using namespace System::Xml;

std::string U(const sr::Ref<System::String>& s) { return s ? sr::ToUtf8(s.get()) : "<null>"; }

sr::Ref<XmlDocument> Parse(const std::string& text, bool preserveWhitespace = false) {
    sr::Ref<XmlDocument> doc = XmlDocument::New();
    doc->set_PreserveWhitespace(preserveWhitespace);
    doc->LoadXml(sr::Str(text).get());
    return doc;
}

// A string table as the game's data writes one.
const char* const kTable = R"(<?xml version="1.0" encoding="utf-8"?>
<table count="3">
  <!-- menu texts -->
  <PLAY key="PLAY"><langs><lang code="en">Play</lang><lang code="de">Spielen</lang></langs></PLAY>
  <QUIT key=" Quit&#10;"><langs><lang code="en">Quit &amp; leave</lang><lang code="DE">Beenden</lang></langs></QUIT>
  <EMPTY key="EMPTY"><langs/></EMPTY>
</table>)";

std::vector<std::string> Names(const sr::Ref<XmlNodeList>& nodes) {
    std::vector<std::string> names;
    for (const sr::Ref<XmlNode>& node : *nodes) names.push_back(U(node->get_Name()) + "=" + U(node->get_InnerText()));
    return names;
}

TEST(Xml, SelectsByTheXPathFormsTheDataUses) {
    sr::Ref<XmlDocument> doc = Parse(kTable);
    struct Case {
        const char* xpath;
        std::vector<std::string> found;
    };
    const Case cases[] = {
        {"//lang", {"lang=Play", "lang=Spielen", "lang=Quit & leave", "lang=Beenden"}},
        {"table/PLAY", {"PLAY=PlaySpielen"}},
        {"table/*[@key='EMPTY']", {"EMPTY="}},
        {"//lang[@code='de']", {"lang=Spielen"}},  // codes compare exactly
        {"//QUIT/langs/lang[@code='en']", {"lang=Quit & leave"}},
        {"table/@count", {"count=3"}},
        {"//nothing", {}},
        {"//lang[@code='fr']", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Names(doc->SelectNodes(sr::Str(c.xpath).get())), c.found) << c.xpath;
        sr::Ref<XmlNode> first = doc->SelectSingleNode(sr::Str(c.xpath).get());
        EXPECT_EQ(first.get() != nullptr, !c.found.empty()) << c.xpath;
    }
    // From a node: relative paths start there, "//" at the document.
    sr::Ref<XmlNode> quit = doc->SelectSingleNode(sr::Str("//QUIT").get());
    EXPECT_EQ(Names(quit->SelectNodes(sr::Str("langs/lang").get())).size(), 2u);
    EXPECT_EQ(Names(quit->SelectNodes(sr::Str("//langs").get())).size(), 3u);
    EXPECT_EQ(U(quit->SelectSingleNode(sr::Str("@key").get())->get_Value()), " Quit\n");
    // The same node is the same object.
    EXPECT_EQ(quit.get(), doc->SelectSingleNode(sr::Str("table/QUIT").get()).get());

    for (const char* bad : {"//", "table[", "count(//lang)", "@"})
        EXPECT_THROW(doc->SelectNodes(sr::Str(bad).get()), sr::Error<XPath::XPathException>) << bad;
}

TEST(Xml, NodesElementsAndAttributes) {
    sr::Ref<XmlDocument> doc = Parse(kTable);
    sr::Ref<XmlElement> root = doc->get_DocumentElement();
    ASSERT_TRUE(root);
    EXPECT_EQ(U(root->get_Name()), "table");
    EXPECT_EQ(root->get_NodeType(), XmlNodeType::Element);
    EXPECT_EQ(root->get_Value().get(), nullptr);
    EXPECT_EQ(U(root->GetAttribute(sr::Str("count").get())), "3");
    EXPECT_EQ(U(root->GetAttribute(sr::Str("missing").get())), "");
    EXPECT_FALSE(root->HasAttribute(sr::Str("missing").get()));

    // White space between elements is dropped; the comment stays.
    sr::Ref<XmlNodeList> children = root->get_ChildNodes();
    ASSERT_EQ(children->get_Count(), 4);
    EXPECT_EQ((*children)[0]->get_NodeType(), XmlNodeType::Comment);
    EXPECT_EQ(U((*children)[0]->get_Name()), "#comment");
    EXPECT_EQ(U((*children)[0]->get_Value()), " menu texts ");
    EXPECT_EQ((*children)[9].get(), nullptr);
    EXPECT_EQ((*children)[0]->get_Attributes().get(), nullptr);

    sr::Ref<XmlAttributeCollection> attributes = (*children)[1]->get_Attributes();
    ASSERT_EQ(attributes->get_Count(), 1);
    EXPECT_EQ(U(attributes->get_ItemOf(sr::Str("key").get())->get_Value()), "PLAY");
    EXPECT_EQ(attributes->get_ItemOf(sr::Str("nope").get()).get(), nullptr);
    EXPECT_EQ((*attributes)[0]->get_NodeType(), XmlNodeType::Attribute);
    sr::Ref<XmlNode> text = (*(*doc->SelectNodes(sr::Str("//lang").get()))[0]->get_ChildNodes())[0];
    EXPECT_EQ(text->get_NodeType(), XmlNodeType::Text);
    EXPECT_EQ(U(text->get_Name()), "#text");
    EXPECT_EQ(U(text->get_Value()), "Play");

    auto quit = sr::Ref<XmlElement>(static_cast<XmlElement*>(doc->SelectSingleNode(sr::Str("//QUIT").get()).get()));
    quit->SetAttribute(sr::Str("key").get(), sr::Str("Q<&\"").get());
    quit->SetAttribute(sr::Str("new").get(), sr::Str("\u00e9").get());
    EXPECT_EQ(U(quit->GetAttribute(sr::Str("key").get())), "Q<&\"");
    EXPECT_EQ(U(quit->SelectSingleNode(sr::Str("@new").get())->get_OuterXml()), "new=\"\u00e9\"");
    EXPECT_EQ(U(Parse(U(quit->get_OuterXml()))->get_DocumentElement()->GetAttribute(sr::Str("key").get())), "Q<&\"");
    EXPECT_THROW(quit->SetAttribute(sr::Str("a b").get(), sr::Str("x").get()), sr::Error<XmlException>);

    EXPECT_EQ(U(Parse("<a x='1'><b>t &lt; \u00e9</b><!--c--><c/></a>")->get_OuterXml()),
              "<a x=\"1\"><b>t &lt; \u00e9</b><!--c--><c/></a>");
    EXPECT_EQ(U(Parse("<a>x<![CDATA[<y>]]>z<!--c--></a>")->get_InnerText()), "x<y>z");
}

TEST(Xml, WhitespaceIsKeptWhenAskedFor) {
    const char* text = "<a>\n  <b> b </b>\n  <c xml:space='preserve'> </c>\n</a>";
    sr::Ref<XmlElement> dropped = Parse(text)->get_DocumentElement();
    ASSERT_EQ(dropped->get_ChildNodes()->get_Count(), 2);
    EXPECT_EQ(U((*dropped->get_ChildNodes())[0]->get_InnerText()), " b ");  // inside text stays
    EXPECT_EQ((*(*dropped->get_ChildNodes())[1]->get_ChildNodes())[0]->get_NodeType(),
              XmlNodeType::SignificantWhitespace);
    sr::Ref<XmlElement> kept = Parse(text, true)->get_DocumentElement();
    ASSERT_EQ(kept->get_ChildNodes()->get_Count(), 5);
    EXPECT_EQ((*kept->get_ChildNodes())[0]->get_NodeType(), XmlNodeType::Whitespace);
}

TEST(Xml, MalformedTextNamesLineAndPosition) {
    struct Case {
        const char* text;
        int line;
    };
    const Case cases[] = {{"<a><b></a>", 1}, {"<a>\n\n<b x=1/></a>", 3}, {"", 1}, {"<a/><b/>", 1}, {"<p:a/>", 1},
                          {"<a>&undefined;</a>", 1}};
    for (const Case& c : cases) {
        sr::Ref<XmlDocument> doc = Parse("<kept/>");
        try {
            doc->LoadXml(sr::Str(c.text).get());
            ADD_FAILURE() << "accepted " << c.text;
        } catch (const sr::Error<XmlException>& error) {
            auto* exception = static_cast<XmlException*>(error.Exception());
            EXPECT_EQ(exception->get_LineNumber(), c.line) << c.text << ": " << error.what();
            EXPECT_GT(exception->get_LinePosition(), 0) << c.text;
            EXPECT_NE(exception->MessageUtf8().find("Line " + std::to_string(c.line) + ", position "),
                      std::string::npos)
                << error.what();
        }
        EXPECT_EQ(U(doc->get_DocumentElement()->get_Name()), "kept") << c.text;  // left as it was
    }
    EXPECT_THROW(XmlDocument::New()->LoadXml(nullptr), sr::Error<System::ArgumentNullException>);
}

// A document from outside must not read local files: external entities,
// external parameter entities and external DTDs stay unread.
TEST(Xml, NeverReadsWhatTheDocumentPointsAt) {
    fs::path dir = fs::temp_directory_path() / ("sr-xml-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / "secret.txt") << "SECRET";
    std::ofstream(dir / "secret.dtd") << "<!ENTITY leak \"SECRET\"><!ATTLIST a leak CDATA \"SECRET\">";
    const std::string secret = (dir / "secret.txt").string(), dtd = (dir / "secret.dtd").string();
    const std::string documents[] = {
        "<!DOCTYPE a [<!ENTITY x SYSTEM \"file://" + secret + "\">]><a>&x;</a>",
        "<!DOCTYPE a [<!ENTITY x SYSTEM \"" + secret + "\">]><a>[&x;]</a>",
        "<!DOCTYPE a [<!ENTITY % p SYSTEM \"" + dtd + "\"> %p;]><a/>",
        "<!DOCTYPE a SYSTEM \"" + dtd + "\"><a/>",
        "<!DOCTYPE a [<!ENTITY x SYSTEM \"http://127.0.0.1:9/x\">]><a>&x;</a>",
    };
    for (const std::string& text : documents) {
        try {
            sr::Ref<XmlDocument> doc = Parse(text);
            EXPECT_EQ(U(doc->get_InnerText()).find("SECRET"), std::string::npos) << text;
            EXPECT_EQ(U(doc->get_OuterXml()).find("SECRET"), std::string::npos) << text;
            EXPECT_EQ(U(doc->get_DocumentElement()->GetAttribute(sr::Str("leak").get())), "") << text;
        } catch (const sr::Error<XmlException>&) {
            // Refusing the document is as good.
        }
    }
    // An entity the document declares itself is expanded.
    EXPECT_EQ(U(Parse("<!DOCTYPE a [<!ENTITY n \"inner\">]><a>[&n;]</a>")->get_InnerText()), "[inner]");
    fs::remove_all(dir);
}

TEST(Xml, LoadsFilesAndReaders) {
    fs::path dir = fs::temp_directory_path() / ("sr-xml-load-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / "latin.xml", std::ios::binary) << "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>caf\xE9</a>";
    std::ofstream(dir / "bom.xml", std::ios::binary) << "\xEF\xBB\xBF<a>caf\xC3\xA9</a>";
    sr::Ref<XmlDocument> doc = XmlDocument::New();
    for (const char* name : {"latin.xml", "bom.xml"}) {
        doc->Load(sr::Str((dir / name).string()).get());
        EXPECT_EQ(U(doc->get_InnerText()), "caf\u00e9") << name;
    }
    doc->Load(System::IO::File::OpenText(sr::Str((dir / "bom.xml").string()).get()).get());
    EXPECT_EQ(U(doc->get_DocumentElement()->get_InnerText()), "caf\u00e9");
    EXPECT_THROW(doc->Load(sr::Str((dir / "none.xml").string()).get()), sr::Error<System::IO::FileNotFoundException>);

    // A node read before a reload keeps its old document.
    sr::Ref<XmlElement> old = doc->get_DocumentElement();
    doc->LoadXml(sr::Str("<b/>").get());
    EXPECT_EQ(U(old->get_InnerText()), "caf\u00e9");
    EXPECT_EQ(U(doc->get_DocumentElement()->get_Name()), "b");
    EXPECT_EQ(XmlDocument::New()->get_DocumentElement().get(), nullptr);
    EXPECT_EQ(XmlDocument::New()->SelectSingleNode(sr::Str("//a").get()).get(), nullptr);
    fs::remove_all(dir);
}

}  // namespace srtest_xml
