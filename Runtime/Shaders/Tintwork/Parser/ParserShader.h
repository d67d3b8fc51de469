#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class ShaderErrors;

// The parse tree of a Tintwork shader text, as the grammar's actions build it:
// the root with its properties and subshaders, their passes (normal, use-pass,
// grab-pass), the render state each pass inherits, fixed-function texture
// stages and GPU programs with their sub-programs. It lives for one parse and
// conversion; property names are interned as FastPropertyName IDs and tags as
// tag IDs (ShaderTags.h) while it is built. A property ID of -1 is none.
namespace Tintwork {

// A literal (value, -1) or a property reference (0, ID). Kept trivial: it
// travels by value in the grammar's one-word semantic values.
struct ParserValue {
    float value;
    int property;
};

inline ParserValue MakeParserValue(float value, int property = -1) { return ParserValue{value, property}; }

struct ParserColor {
    ParserValue components[4];  // r, g, b, a
    int wholeProperty;          // a colour property standing for the whole colour, or -1

    // (0, -1) components and no whole property.
    ParserColor();
    // (r, g, b, a) literals.
    ParserColor(float r, float g, float b, float a);
};

using ParserTagMap = std::map<int, int>;  // tag-name ID -> tag-value ID

// Vertex-channel bindings: targets are vertex inputs 0-28 (VertexComponent),
// sources the mesh channels 0-5 (ShaderChannel), -1 for a name that matched
// none.
struct ParserBindChannels {
    static constexpr int kTargetCount = 29;

    int targets[kTargetCount];  // the source bound to each target, -1 none
    uint32_t targetMask = 0;    // bit t for each bound target t > 0
    uint32_t sourceMask = 0;    // bit s for each source used (bit 31 for -1)

    ParserBindChannels();

    // With validation an invalid pair reports "Invalid channel binding (%d to
    // %d)" into errors (line 0) and binds nothing (false).
    bool Bind(int source, int target, bool validate, ShaderErrors* errors);
    void Merge(const ParserBindChannels& from);
};

struct ParserTextureDefault {
    std::string matrixName;      // Matrix [name] of the options block
    std::string defaultTexture;  // the quoted default texture name
    int dimension = 5;           // 2 2D/Rect, 3 3D, 4 Cube, 5 Any
    int texGen = 0;              // 0 none, 1 SphereMap ... 5 CubeNormal
};

// A new texture default: empty names, dimension 5 (Any), no generation.
ParserTextureDefault* NewTextureDefault();

enum ParserPropertyKind { kParserPropColor = 0, kParserPropVector, kParserPropFloat, kParserPropRange, kParserPropTexture };
enum ParserPropertyFlags { kParserPropHideInInspector = 1 << 0, kParserPropPerRendererData = 1 << 1 };

struct ParserProperty {
    std::string name;
    std::string description;
    std::vector<std::string> attributes;  // without the two that become flags
    int kind = kParserPropFloat;
    int flags = 0;
    float value[4] = {0, 0, 0, 0};  // range: default, minimum, maximum
    std::string textureDefault;
    std::string textureMatrix;
    int textureDimension = 5;
    int textureTexGen = 0;
};

using ParserPropertyList = std::vector<ParserProperty>;
using ParserStringList = std::vector<std::string>;

// One stencil operation group: pass, fail, depth-fail, compare.
struct ParserStencilOps {
    ParserValue pass, fail, zFail, compare;
};

// The inherited render state: one per open scope on the parse's state stack.
struct ParserState {
    std::string name;  // pass name, upper-cased
    ParserValue zTest, zWrite;
    ParserValue alphaTest, alphaTestRef;
    ParserValue shininess;
    ParserValue cull;
    ParserValue offsetFactor, offsetUnits;
    bool lighting = false;
    ParserValue alphaToMask;
    ParserValue srcBlend, dstBlend, srcBlendAlpha, dstBlendAlpha;
    ParserValue blendOp, blendOpAlpha;
    ParserValue colorMask;
    ParserColor color;
    ParserColor matDiffuse, matAmbient, matSpecular, matEmission;
    bool separateSpecular = false;
    ParserStencilOps stencilBoth, stencilFront, stencilBack;
    ParserValue stencilReadMask, stencilWriteMask;
    ParserValue stencilRef;
    ParserValue fogStart, fogEnd, fogDensity;
    ParserColor fogColor;
    int fogMode = -1;
    int gpuProgramID = -1;
    int colorMaterial = 0;
    ParserBindChannels channels;
    ParserTagMap tags;
    int lod = 0;

    // The defaults of a root state (InitDefaultParserState).
    ParserState();
};

void InitDefaultParserState(ParserState& state);

struct ParserTextureStage {
    int textureProperty = -1;
    int matrixProperty = -1;
    uint32_t colorCombiner = 0x01010000;
    uint32_t alphaCombiner = 0x01050004;
    ParserColor constantColor;
    bool hasConstantColor = false;
};

using ParserStageList = std::vector<ParserTextureStage>;

enum ParserDataType { kParserDataFloat = 0, kParserDataInt, kParserDataBool, kParserDataHalf, kParserDataShort };

struct ParserVectorParam {
    std::string name;
    int dataType;
    int index;
    int dimension;
};
struct ParserMatrixParam {
    std::string name;
    int dataType;
    int index;
    int rows;
};
struct ParserTextureParam {
    std::string name;
    int index;
    int samplerIndex;
    int dimension;
};
struct ParserBufferParam {
    std::string name;
    int index;
};
struct ParserConstantBuffer {
    std::string name;
    std::vector<ParserMatrixParam> matrixParams;
    std::vector<ParserVectorParam> vectorParams;
    int size;
};
struct ParserConstantBufferBinding {
    std::string name;
    int bindIndex;
};

struct ParserSubProgram {
    std::string programText;
    ParserBindChannels channels;  // not validated
    uint64_t keywords = 0;
    std::vector<ParserVectorParam> vectorParams;
    std::vector<ParserMatrixParam> matrixParams;
    std::vector<ParserTextureParam> textureParams;
    std::vector<ParserBufferParam> bufferParams;
    std::vector<ParserConstantBuffer> constantBuffers;
    std::vector<ParserConstantBufferBinding> constantBufferBindings;

    ParserSubProgram();

    // Keyword indices from CreateShaderKeyword; an index outside 0-63 sets no
    // bit.
    void SetKeywords(const ParserStringList& names);
    // Vector and matrix parameters go to the last constant buffer when there
    // is one.
    void AddVectorParam(int dataType, int index, int dimension, const char* name);
    void AddMatrixParam(int dataType, int index, const char* name, int rows);
    void AddTextureParam(int index, const char* name, int dimension, int samplerIndex);
    void AddConstantBuffer(const char* name, int size);
    void AddConstantBufferBinding(const char* name, int bindIndex);
    void AddBufferParam(int index, const char* name);
};

// The sub-programs of one Program block kept for the current renderer.
struct ParserProgram {
    std::vector<std::unique_ptr<ParserSubProgram>> subPrograms;
};

// Program kinds, the slots of a pass: "vp", "fp", "gp", "hp", "dp".
enum { kParserProgramSlotCount = 6 };

enum ParserPassKind { kParserPassNormal = 0, kParserPassUse = 1, kParserPassGrab = 2 };

struct ParserBasePass {
    explicit ParserBasePass(int passKind) : kind(passKind) {}
    virtual ~ParserBasePass();
    ParserBasePass(const ParserBasePass&) = delete;
    ParserBasePass& operator=(const ParserBasePass&) = delete;

    int kind;
};

struct ParserPass : ParserBasePass {
    explicit ParserPass(const ParserState& passState) : ParserBasePass(kParserPassNormal), state(passState) {}

    ParserState state;
    ParserStageList stages;
    std::unique_ptr<ParserProgram> programs[kParserProgramSlotCount];
};

struct ParserUsePass : ParserBasePass {
    explicit ParserUsePass(std::string ref) : ParserBasePass(kParserPassUse), reference(std::move(ref)) {}

    std::string reference;  // "shader/PASSNAME" as written
};

struct ParserGrabPass : ParserBasePass {
    ParserGrabPass() : ParserBasePass(kParserPassGrab) {}

    std::string name;         // upper-cased
    std::string textureName;  // empty: the default grab texture
    ParserTagMap tags;
};

using ParserPassList = std::vector<std::unique_ptr<ParserBasePass>>;

struct ParserSubShader {
    ParserPassList passes;
    ParserTagMap tags;
    int lod = 0;
};

// The root of the parse tree.
struct ParserShader {
    ParserPropertyList properties;
    std::vector<std::unique_ptr<ParserSubShader>> subShaders;
    std::string name;
    std::string customEditor;
    std::string fallback;
    std::vector<std::pair<std::string, std::string>> dependencies;  // (dependency name, shader name)
    bool fallbackOff = false;
};

// Builders of the Properties block. MakeProperty sorts the attributes into
// flags and kept attributes.
ParserProperty MakeProperty(const char* name, const char* description, int kind, const ParserStringList& attributes);
void AddColorProperty(ParserPropertyList& list, const char* name, const char* description,
                      const ParserStringList& attributes, const float color[4]);
void AddVectorProperty(ParserPropertyList& list, const char* name, const char* description,
                       const ParserStringList& attributes, const float vector[4]);
void AddFloatProperty(ParserPropertyList& list, const char* name, const char* description,
                      const ParserStringList& attributes, float value);
void AddRangeProperty(ParserPropertyList& list, const char* name, const char* description,
                      const ParserStringList& attributes, float value, float minimum, float maximum);
void AddTextureProperty(ParserPropertyList& list, const char* name, const char* description,
                        const ParserStringList& attributes, const ParserTextureDefault& texture);

// True when a sub-program whose SubProgram header names `apiNames` is dropped
// on the renderer type.
bool RendererSkipsSubProgram(int rendererType, const char* apiNames);

// ASCII a-z to A-Z.
std::string ToUpperASCIICopy(const char* text);

}  // namespace Tintwork
