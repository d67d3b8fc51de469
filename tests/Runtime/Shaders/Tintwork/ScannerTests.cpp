#include <climits>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "Runtime/Shaders/Tintwork/Parser/ParseSession.h"
#include "Runtime/Shaders/Tintwork/Parser/Scanner.h"
#include "TintworkGrammar.hpp"
#include "Runtime/Shaders/Tintwork/ParserTestSupport.h"

using namespace Tintwork;

namespace {

struct Scan {
    std::string tokens;     // one description per token, blank-separated
    std::vector<int> lines; // the line counter after each token
    int finalLine = 0;
    ShaderErrors errors;
};

std::string Describe(int kind, const TWSTYPE& v) {
    static const std::map<int, const char*> kKeywords = {
        {TOK_PASS, "Pass"},       {TOK_ZTEST, "ZTest"},           {TOK_BLEND, "Blend"},
        {TOK_FOG, "Fog"},         {TOK_STENCIL, "Stencil"},       {TOK_COLORMASK, "ColorMask"},
        {TOK_SETTEXTURE, "SetTexture"}, {TOK_COMBINE, "combine"}, {TOK_ON, "On"},
        {TOK_OFF, "Off"},         {TOK_BIND, "Bind"},             {TOK_COLOR, "Color"},
        {TOK_COLORMATERIAL, "ColorMaterial"}, {TOK_TEXGEN, "TexGen"}, {TOK_ONE, "One"},
        {TOK_FLOAT, "Float"},     {TOK_SHADER, "Shader"},
    };
    static const std::map<int, const char*> kValued = {
        {TOK_TEXTUREDIMENSION, "dim"}, {TOK_COLORMASKVALUE, "mask"}, {TOK_COMPAREFUNCTION, "cmp"},
        {TOK_BLENDFACTOR, "blend"},    {TOK_BLENDOPERATION, "op"},   {TOK_COMBINERSOURCE, "src"},
        {TOK_FOGMODE, "fog"},          {TOK_STENCILOPERATION, "sop"}, {TOK_CHANNEL, "chan"},
        {TOK_CULLMODE, "cull"},        {TOK_COLORMATERIALMODE, "cmat"}, {TOK_TEXGENMODE, "tg"},
    };
    char buffer[64];
    switch (kind) {
        case TOK_IDENTIFIER: return std::string("id:") + v.text;
        case TOK_STRING: return std::string("str:") + v.text;
        case TOK_PROPERTYREF: return std::string("ref:") + v.text;
        case TOK_NUMBER: std::snprintf(buffer, sizeof(buffer), "num:%g", double(v.number)); return buffer;
        default: break;
    }
    if (auto it = kKeywords.find(kind); it != kKeywords.end()) return it->second;
    if (auto it = kValued.find(kind); it != kValued.end()) return std::string(it->second) + ":" + std::to_string(v.integer);
    if (kind < 256) {
        if (kind > 32 && kind < 127) return std::string("'") + char(kind) + "'";
        return "#" + std::to_string(kind);
    }
    return "kw" + std::to_string(kind);
}

void RunScanner(const char* text, size_t length, Scan& scan) {
    ParseSession session(4, &scan.errors);
    ASSERT_TRUE(session.IsOpen());
    ScannerBegin(text, length);
    TWSTYPE value;
    for (int kind; (kind = ScannerNextToken(&value)) != 0;) {
        if (!scan.tokens.empty()) scan.tokens += ' ';
        scan.tokens += Describe(kind, value);
        if (kind == TOK_IDENTIFIER || kind == TOK_STRING || kind == TOK_PROPERTYREF) session.ReleaseTokenText(value.text);
        scan.lines.push_back(session.line);
    }
    EXPECT_EQ(ScannerNextToken(&value), 0) << "the end of input repeats";
    scan.finalLine = session.line;
    ScannerEnd();
}

Scan ScanText(const std::string& text) {
    Scan scan;
    RunScanner(text.data(), text.size(), scan);
    return scan;
}

class TintworkScannerTest : public TintworkParserTest {};

TEST_F(TintworkScannerTest, TokensByContext) {
    struct Case {
        const char* text;
        const char* tokens;
    };
    const Case cases[] = {
        {"PaSs PASS pass Passes Pass2", "Pass Pass Pass id:Passes id:Pass2"},
        {"1e5", "num:1 id:e5"},
        {"1..2", "num:1 num:0.2"},
        {"1. .5 -.5 -3 +1", "num:1 num:0.5 num:-0.5 num:-3 '+' num:1"},
        {"2Dx", "dim:2 id:x"},
        {"Fog { 2D }", "Fog '{' num:2 id:D '}'"},
        {"[_Color] [_Color (RGB)] [#a_1]", "ref:_Color ref:_Color (RGB) ref:#a_1"},
        {"[a-b]", "'[' id:a '-' id:b ']'"},
        {"[] [1a] [ a]", "'[' ']' '[' num:1 id:a ']' '[' id:a ']'"},
        {"ColorMask RGBA", "ColorMask mask:15"},
        {"ColorMask Bar", "ColorMask mask:11"},
        {"ColorMask rg ColorMask 0", "ColorMask mask:12 ColorMask mask:0"},
        {"ColorMask Blend", "ColorMask Blend"},
        {"ColorMask Off Bar", "ColorMask Off id:Bar"},
        {"ZTest LEqual Less", "ZTest cmp:4 id:Less"},
        {"ZTest [_ZTest] Less", "ZTest ref:_ZTest id:Less"},
        {"ZTest On Less", "ZTest On id:Less"},
        {"Blend SrcAlpha OneMinusSrcAlpha", "Blend blend:5 blend:10"},
        {"Blend ConstantColor OneMinusConstantAlpha", "Blend blend:1 blend:0"},
        {"Stencil { Zero Pass Less } Zero Pass", "Stencil '{' sop:1 Pass cmp:2 '}' blend:0 Pass"},
        {"SetTexture [_T] { combine One - texture alpha texture  alpha }",
         "SetTexture ref:_T '{' combine One '-' src:5 src:1 id:alpha '}'"},
        {"SetTexture [_T] { TexGen CubeReflect Color }", "SetTexture ref:_T '{' TexGen tg:4 id:Color '}'"},
        {"Bind \"v\", Color Color", "Bind str:v ',' chan:2 Color"},
        {"Bind \"v\", TexCoord3 Bind \"w\", ATTR15", "Bind str:v ',' chan:8 Bind str:w ',' chan:28"},
        {"ColorMaterial junk, AmbientAndDiffuse x", "ColorMaterial cmat:2 id:x"},
        {"On True Off False Int", "On On Off Off Float"},
        {"\"a\\\" b", "str:a\\ id:b"},
        {"/* a /* b */ c */ x", "id:x"},
        {"/* a */ */", "'*' '/'"},
        {"x // comment\ny", "id:x id:y"},
        {"a\fb\v", "id:a #12 id:b #11"},
        {"#LINE42", "id:#LINE42"},
    };
    for (const Case& c : cases) {
        Scan scan = ScanText(c.text);
        EXPECT_EQ(scan.tokens, c.tokens) << c.text;
        EXPECT_TRUE(scan.errors.GetErrors().empty()) << c.text;
    }
}

TEST_F(TintworkScannerTest, LineCounting) {
    struct Case {
        const char* text;
        std::vector<int> lines;
    };
    const Case cases[] = {
        {"a\r\nb\n\rc\rd\ne", {1, 2, 3, 4, 5}},
        {"\"x\ny\" z", {2, 2}},
        {"/*\n\r\n\r\n\r*/x", {5}},
        {"#LINE 42\nx", {42}},
        {"#LINE 42\r\nx", {43}},
        {"#LINE 4 2\nx", {42}},
        {"#line\nx", {0}},
        {"#error Bad value\nx", {2}},
    };
    for (const Case& c : cases) EXPECT_EQ(ScanText(c.text).lines, c.lines) << c.text;
}

// The directive's digits saturate at the largest line instead of wrapping a
// 32-bit counter.
TEST_F(TintworkScannerTest, LineDirectiveSaturates) {
    EXPECT_EQ(ScanText("#LINE 2147483648\nx").lines, std::vector<int>{INT_MAX});
    EXPECT_EQ(ScanText("#LINE 99999999999999999999999999\nx").lines, std::vector<int>{INT_MAX});
    // The 256th digit ends the directive and is consumed; the rest scans on.
    EXPECT_EQ(ScanText("#LINE " + std::string(255, '0') + "7" + "12 x").tokens, "num:12 id:x");
}

TEST_F(TintworkScannerTest, DirectivesAndUnclosedComment) {
    {
        Scan scan = ScanText("a\n#error Bad value\nb");
        EXPECT_EQ(scan.tokens, "id:a id:b");
        ASSERT_EQ(scan.errors.GetErrors().size(), 1u);
        const ShaderErrors::ShaderError& e = scan.errors.GetErrors()[0];
        EXPECT_EQ(e.message, "Bad value");
        EXPECT_EQ(e.line, 2);
        EXPECT_FALSE(e.warning);
        EXPECT_EQ(scan.lines, (std::vector<int>{1, 3}));
    }
    {
        Scan scan = ScanText("#warning  slow path \r\n");
        ASSERT_EQ(scan.errors.GetErrors().size(), 1u);
        EXPECT_EQ(scan.errors.GetErrors()[0].message, "slow path ");
        EXPECT_TRUE(scan.errors.GetErrors()[0].warning);
    }
    struct Case {
        const char* text;
        const char* message;
    };
    const Case ending[] = {
        {"a /* open /* */", "Parse error: Block comment not closed (EOF in comment)"},
        {"a #warning   \nb", "Parse error: #warning not terminated"},
        {"a #error cut at the end", "Parse error: #error not terminated"},
        {"a #error", "Parse error: #error not terminated"},
    };
    for (const Case& c : ending) {
        Scan scan = ScanText(c.text);
        EXPECT_EQ(scan.tokens, "id:a") << c.text;
        EXPECT_EQ(ErrorMessages(scan.errors), std::vector<std::string>{c.message}) << c.text;
    }
}

// A buffer the scanner cannot hold is reported as a parse error and ends the
// input instead of ending the process.
TEST_F(TintworkScannerTest, OutOfMemoryEndsTheInput) {
    Scan scan;
    const char text[] = "Shader";
    RunScanner(text, size_t(INT_MAX), scan);
    EXPECT_EQ(scan.tokens, "");
    EXPECT_EQ(ErrorMessages(scan.errors), std::vector<std::string>{"Parse error: out of memory"});
}

TEST_F(TintworkScannerTest, LongTokenTexts) {
    const std::string body(40000, 'x');
    Scan scan = ScanText("\"" + body + "\" \"" + body + "\"");
    EXPECT_EQ(scan.tokens, "str:" + body + " str:" + body);
}

}  // namespace
