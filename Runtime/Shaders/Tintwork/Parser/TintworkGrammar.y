/* The Tintwork grammar: an LALR(1) parse of the scanner's tokens that builds
 * the parse tree (ParserShader.h). Render state lives on the session's state
 * stack: Category, SubShader and Pass blocks push a copy of the current state
 * and pop it at their end, so settings are inherited by everything nested
 * later; Fog, Material and Stencil blocks work on a pushed copy whose fields
 * are copied down at their end. There is no error recovery: the first syntax
 * error ends the parse, and the records still on the parse stack are freed. */

%define api.prefix {tw}
%define api.pure full
%define api.token.prefix {TOK_}

%code requires {
#include "Runtime/Shaders/Tintwork/Parser/ParserShader.h"

namespace Tintwork {
struct ParserVector4 {
    float values[4];
};
}  // namespace Tintwork
}

%code {
#include <climits>
#include <cstring>

#include "Runtime/Core/Files/StringUtils.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/ShaderErrors.h"
#include "Runtime/Shaders/Tintwork/Parser/ParseSession.h"
#include "Runtime/Shaders/Tintwork/Parser/Scanner.h"
#include "Runtime/Shaders/Tintwork/ShaderTags.h"

using namespace Tintwork;

namespace {

ParseSession& S() { return *ParseSession::Current(); }

void Release(char* text) { S().ReleaseTokenText(text); }

// Numbers used as counts and indices: truncated, saturating at the int range.
int TruncateToInt(float f) {
    if (!(f > -2147483648.0f)) return INT_MIN;
    if (f >= 2147483648.0f) return INT_MAX;
    return int(f);
}

// (0, ID) of a property reference; the text is released.
ParserValue PropertyValue(char* text) {
    const ParserValue v = MakeParserValue(0, GetShaderPropertyID(text));
    Release(text);
    return v;
}

int PropertyID(char* text) {
    const int id = GetShaderPropertyID(text);
    Release(text);
    return id;
}

// Bits 24-31 scale, 16-23 first source, 8-15 operation, 0-7 second source.
int CombinerWord(int scale, int first, int operation, int second) {
    return int((uint32_t(scale) << 24) | (uint32_t(first) << 16) | (uint32_t(operation) << 8) | uint32_t(second));
}

void AddError(const std::string& message) { S().GetErrors()->AddError(message, S().line, false, false); }

// Program kinds by slot: "vp" 1 to "dp" 5; 0 for any other text.
int ProgramSlotOfKind(const char* kind) {
    static const char* const kKinds[] = {"vp", "fp", "gp", "hp", "dp"};
    for (int i = 0; i < 5; ++i)
        if (std::strcmp(kind, kKinds[i]) == 0) return i + 1;
    return 0;
}

void StoreProgram(char* kind, ParserProgram* program) {
    const int slot = ProgramSlotOfKind(kind);
    if (slot == 0) {
        AddError("Shader program had errors");
        delete program;
    } else {
        std::unique_ptr<ParserProgram>& held = S().ProgramSlot(slot);
        if (held) AddError(Format("Shader program of type '%s' already exists", kind).c_str());
        held.reset(program);
    }
    Release(kind);
}

void AddVectorParam(ParserSubProgram* sub, int dataType, float index, char* name, int dimension) {
    if (sub) sub->AddVectorParam(dataType, TruncateToInt(index), dimension, name);
    Release(name);
}

void AddMatrixParam(ParserSubProgram* sub, int dataType, float index, char* name, int rows) {
    if (sub) sub->AddMatrixParam(dataType, TruncateToInt(index), name, rows);
    Release(name);
}

void AddTextureParam(ParserSubProgram* sub, int index, char* name, int dimension, int samplerIndex) {
    if (sub) sub->AddTextureParam(index, name, dimension, samplerIndex);
    Release(name);
}

ParserColor* MakeColor(ParserValue r, ParserValue g, ParserValue b, ParserValue a) {
    ParserColor* color = new ParserColor();
    color->components[0] = r;
    color->components[1] = g;
    color->components[2] = b;
    color->components[3] = a;
    return color;
}

void MergeTags(ParserTagMap& into, ParserTagMap* from) {
    into.insert(from->begin(), from->end());  // a tag already present keeps its value
    delete from;
}

int twlex(TWSTYPE* value) { return ScannerNextToken(value); }
void twerror(const char* message) { ReportParseError(message); }

}  // namespace
}

%union {
    float number;
    int integer;
    char* text;
    Tintwork::ParserValue value;
    Tintwork::ParserState* state;
    Tintwork::ParserColor* color;
    Tintwork::ParserVector4* vector;
    Tintwork::ParserPropertyList* properties;
    Tintwork::ParserStringList* strings;
    Tintwork::ParserTagMap* tags;
    Tintwork::ParserBindChannels* bindings;
    Tintwork::ParserTextureDefault* textureDefault;
    Tintwork::ParserStageList* stages;
    Tintwork::ParserTextureStage* stage;
    Tintwork::ParserProgram* program;
    Tintwork::ParserSubProgram* subProgram;
    Tintwork::ParserSubShader* subShader;
    Tintwork::ParserPassList* passes;
    Tintwork::ParserBasePass* pass;
    Tintwork::ParserGrabPass* grabPass;
}

%token SHADER PROPERTIES SUBSHADER CATEGORY FALLBACK DEPENDENCY CUSTOMEDITOR TAGS LOD NAME
%token PASS USEPASS GRABPASS PROGRAM SUBPROGRAM GPUPROGRAMID BINDCHANNELS MATERIAL AMBIENT DIFFUSE
%token SPECULAR EMISSION SHININESS LIGHTING SEPARATESPECULAR OFFSET ZWRITE ALPHATOMASK CULL RANGE
%token COLOR ON OFF BIND ZTEST ALPHATEST COLORMASK FOG STENCIL COLORMATERIAL BLEND BLENDOP
%token SETTEXTURE FLOAT VECTOR MATRIX MATRIXHALF KEYWORDS CONSTBUFFER BINDCB SETBUFFER
%token VECTORINT SCALARINT VECTORBOOL SCALARBOOL VECTORHALF SCALARHALF VECTORSHORT SCALARSHORT
%token COMBINE ONE LERP DOT3 DOT3RGBA QUAD DOUBLE LIGHTMAPMODE CONSTANTCOLOR TEXGEN
%token MODE DENSITY
%token REF READMASK WRITEMASK COMP COMPFRONT COMPBACK FAIL ZFAIL
%token PASSFRONT FAILFRONT ZFAILFRONT PASSBACK FAILBACK ZFAILBACK
%token <integer> CULLMODE BLENDFACTOR BLENDOPERATION COMPAREFUNCTION TEXGENMODE COLORMASKVALUE
%token <integer> CHANNEL FOGMODE COMBINERSOURCE TEXTUREDIMENSION COLORMATERIALMODE STENCILOPERATION
%token <text> IDENTIFIER STRING PROPERTYREF
%token <number> NUMBER

%type <properties> properties property_list
%type <strings> attribute_list keyword_list
%type <tags> tag_list
%type <bindings> binding_list
%type <state> state fog_body material_body stencil_body
%type <value> value blend_factor_value blend_op_value mask_value compare_value stencil_op_value
%type <value> cull_value switch_value
%type <integer> flag combiner combiner_arg combiner_scale combiner_op
%type <color> color
%type <vector> vector
%type <textureDefault> texture_options
%type <stages> stage_list
%type <stage> stage stage_body
%type <program> subprogram_list
%type <subProgram> subprogram_body
%type <subShader> subshader
%type <passes> pass_list
%type <pass> pass
%type <grabPass> grab_pass_body

%destructor { Release($$); } <text>
%destructor { delete $$; } <color> <vector> <properties> <strings> <tags> <bindings> <textureDefault>
%destructor { delete $$; } <stages> <stage> <program> <subProgram> <subShader> <passes> <pass> <grabPass>

%start shader

%%

 /* Document structure. */

shader
    : SHADER STRING shader_named '{' properties properties_done shader_body '}'   {
          (void)$5;  // moved into the root by properties_done
          Release($2);
      }
    ;

shader_named
    : %empty   { S().root->name = $<text>0; CurrentShaderName() = $<text>0; }
    ;

properties_done
    : %empty   {
          if ($<properties>0) {
              S().root->properties = std::move(*$<properties>0);
              delete $<properties>0;
              $<properties>0 = nullptr;
          }
      }
    ;

shader_body
    : %empty
    | shader_body category
    | shader_body subshader         { S().root->subShaders.emplace_back($2); }
    | shader_body shader_clause
    | shader_body custom_editor
    ;

category_open
    : %empty   { PushParserState(); }
    ;

category
    : CATEGORY '{' category_open state shader_body '}'   { PopParserState(); }
    ;

subshader_open
    : %empty   { PushParserState(); }
    ;

subshader
    : SUBSHADER '{' subshader_open pass_list '}'   {
          $$ = new ParserSubShader();
          $$->tags = S().TopState().tags;
          $$->lod = S().TopState().lod;
          $$->passes = std::move(*$4);
          delete $4;
          PopParserState();
      }
    ;

shader_clause
    : FALLBACK STRING                  { S().root->fallback = $2; Release($2); }
    | FALLBACK STRING ',' NUMBER       { S().root->fallback = $2; Release($2); }
    | FALLBACK OFF                     { S().root->fallbackOff = true; }
    | DEPENDENCY STRING '=' STRING     { S().root->dependencies.emplace_back($2, $4); Release($4); Release($2); }
    ;

custom_editor
    : CUSTOMEDITOR STRING   { S().root->customEditor = $2; Release($2); }
    ;

pass_list
    : state pass             { $$ = new ParserPassList(); $$->emplace_back($2); }
    | pass_list state pass   { $$ = $1; $$->emplace_back($3); }
    ;

pass_open
    : %empty   { PushParserState(); S().ClearProgramSlots(); }
    ;

pass
    : PASS '{' pass_open state stage_list '}'   {
          ParserPass* pass = new ParserPass(S().TopState());
          for (int kind = 0; kind < kParserProgramSlotCount; ++kind) pass->programs[kind] = std::move(S().ProgramSlot(kind));
          pass->stages = std::move(*$5);
          delete $5;
          PopParserState();
          $$ = pass;
      }
    | GRABPASS '{' grab_pass_body '}'   { $$ = $3; }
    | USEPASS STRING                    { $$ = new ParserUsePass($2); Release($2); }
    ;

grab_pass_body
    : %empty                                 { $$ = new ParserGrabPass(); }
    | grab_pass_body TAGS '{' tag_list '}'   { $$ = $1; MergeTags($$->tags, $4); }
    | grab_pass_body NAME STRING             { $$ = $1; $$->name = ToUpperASCIICopy($3); Release($3); }
    | grab_pass_body STRING                  { $$ = $1; $$->textureName = $2; Release($2); }
    ;

 /* Properties. */

properties
    : %empty                             { $$ = nullptr; }
    | PROPERTIES '{' property_list '}'   { $$ = $3; }
    ;

property_list
    : %empty   { $$ = new ParserPropertyList(); }
    | property_list attribute_list IDENTIFIER '(' STRING ',' COLOR ')' '=' vector   {
          $$ = $1; AddColorProperty(*$$, $3, $5, *$2, $10->values);
          delete $10; Release($5); Release($3); delete $2;
      }
    | property_list attribute_list IDENTIFIER '(' STRING ',' FLOAT ')' '=' vector   {
          $$ = $1; AddVectorProperty(*$$, $3, $5, *$2, $10->values);
          delete $10; Release($5); Release($3); delete $2;
      }
    | property_list attribute_list IDENTIFIER '(' STRING ',' VECTOR ')' '=' vector   {
          $$ = $1; AddVectorProperty(*$$, $3, $5, *$2, $10->values);
          delete $10; Release($5); Release($3); delete $2;
      }
    | property_list attribute_list IDENTIFIER '(' STRING ',' FLOAT ')' '=' NUMBER   {
          $$ = $1; AddFloatProperty(*$$, $3, $5, *$2, $10);
          Release($5); Release($3); delete $2;
      }
    | property_list attribute_list IDENTIFIER '(' STRING ',' RANGE '(' NUMBER ',' NUMBER ')' ')' '=' NUMBER   {
          $$ = $1; AddRangeProperty(*$$, $3, $5, *$2, $15, $9, $11);
          Release($5); Release($3); delete $2;
      }
    | property_list attribute_list IDENTIFIER '(' STRING ',' TEXTUREDIMENSION ')' '=' STRING   {
          ParserTextureDefault* texture = NewTextureDefault();
          texture->defaultTexture = $10;
          texture->dimension = $7;
          $$ = $1; AddTextureProperty(*$$, $3, $5, *$2, *texture);
          delete texture; Release($10); Release($5); Release($3); delete $2;
      }
    | property_list attribute_list IDENTIFIER '(' STRING ',' TEXTUREDIMENSION ')' '=' STRING '{' texture_options '}'   {
          $12->defaultTexture = $10;
          $12->dimension = $7;
          $$ = $1; AddTextureProperty(*$$, $3, $5, *$2, *$12);
          delete $12; Release($10); Release($5); Release($3); delete $2;
      }
    ;

attribute_list
    : %empty                       { $$ = new ParserStringList(); }
    | attribute_list PROPERTYREF   { $$ = $1; $$->emplace_back($2); Release($2); }
    ;

texture_options
    : %empty                                { $$ = NewTextureDefault(); }
    | texture_options TEXTUREDIMENSION      { $$ = $1; $$->dimension = $2; }
    | texture_options TEXGEN TEXGENMODE     { $$ = $1; $$->texGen = $3; }
    | texture_options MATRIX PROPERTYREF    { $$ = $1; $$->matrixName = $3; Release($3); }
    | texture_options LIGHTMAPMODE          { $$ = $1; }
    ;

vector
    : '(' NUMBER ',' NUMBER ',' NUMBER ',' NUMBER ')'   { $$ = new ParserVector4{{$2, $4, $6, $8}}; }
    | '(' NUMBER ',' NUMBER ',' NUMBER ')'              { $$ = new ParserVector4{{$2, $4, $6, 1.0f}}; }
    ;

 /* Tags and channel bindings. */

binding_list
    : BIND STRING ',' CHANNEL   {
          $$ = new ParserBindChannels();
          $$->Bind(GetShaderChannelFromName($2), $4, true, S().GetErrors());
          Release($2);
      }
    | binding_list BIND STRING ',' CHANNEL   {
          $$ = $1;
          $$->Bind(GetShaderChannelFromName($3), $5, true, S().GetErrors());
          Release($3);
      }
    ;

tag_list
    : %empty                                 { $$ = new ParserTagMap(); }
    | tag_list IDENTIFIER '=' IDENTIFIER     { $$ = $1; (*$$)[GetTagID($2)] = GetTagID($4); Release($4); Release($2); }
    | tag_list STRING '=' STRING             { $$ = $1; (*$$)[GetTagID($2)] = GetTagID($4); Release($4); Release($2); }
    ;

 /* Render state. */

state
    : %empty                                   { $$ = &S().TopState(); }
    | state LOD NUMBER                         { $$ = $1; $$->lod = TruncateToInt($3); }
    | state NAME STRING                        { $$ = $1; $$->name = ToUpperASCIICopy($3); Release($3); }
    | state TAGS '{' tag_list '}'              { $$ = $1; MergeTags($$->tags, $4); }
    | state BINDCHANNELS '{' binding_list '}'  { $$ = $1; $$->channels.Merge(*$4); delete $4; }
    | state MATERIAL '{' material_body '}'     {
          $$ = $1;
          $$->matDiffuse = $4->matDiffuse;
          $$->matAmbient = $4->matAmbient;
          $$->matSpecular = $4->matSpecular;
          $$->matEmission = $4->matEmission;
          $$->shininess = $4->shininess;
          PopParserState();
      }
    | state FOG '{' fog_body '}'   {
          $$ = $1;
          $$->fogStart = $4->fogStart;
          $$->fogEnd = $4->fogEnd;
          $$->fogDensity = $4->fogDensity;
          $$->fogColor = $4->fogColor;
          $$->fogMode = $4->fogMode;
          PopParserState();
      }
    | state COLOR color                        { $$ = $1; $$->color = *$3; delete $3; }
    | state LIGHTING flag                      { $$ = $1; $$->lighting = $3 != 0; }
    | state ALPHATOMASK switch_value           { $$ = $1; $$->alphaToMask = $3; }
    | state ZTEST compare_value                { $$ = $1; $$->zTest = $3; }
    | state ZTEST ON                           { $$ = $1; $$->zTest = MakeParserValue(4); }
    | state ZTEST OFF                          { $$ = $1; $$->zTest = MakeParserValue(0); }
    | state ZWRITE switch_value                { $$ = $1; $$->zWrite = $3; }
    | state COLORMATERIAL COLORMATERIALMODE    { $$ = $1; $$->colorMaterial = $3; }
    | state COLORMASK mask_value               { $$ = $1; $$->colorMask = $3; }
    | state ALPHATEST compare_value value      { $$ = $1; $$->alphaTest = $3; $$->alphaTestRef = $4; }
    | state ALPHATEST ON value                 { $$ = $1; $$->alphaTest = MakeParserValue(4); $$->alphaTestRef = $4; }
    | state ALPHATEST OFF                      { $$ = $1; $$->alphaTest = MakeParserValue(0); }
    | state CULL cull_value                    { $$ = $1; $$->cull = $3; }
    | state CULL OFF                           { $$ = $1; $$->cull = MakeParserValue(0); }
    | state BLEND blend_factor_value blend_factor_value ',' blend_factor_value blend_factor_value   {
          $$ = $1;
          $$->srcBlend = $3;
          $$->dstBlend = $4;
          $$->srcBlendAlpha = $6;
          $$->dstBlendAlpha = $7;
      }
    | state BLEND blend_factor_value blend_factor_value   {
          $$ = $1;
          $$->srcBlend = $$->srcBlendAlpha = $3;
          $$->dstBlend = $$->dstBlendAlpha = $4;
      }
    | state BLEND OFF   {
          $$ = $1;
          $$->srcBlend = $$->srcBlendAlpha = MakeParserValue(1);
          $$->dstBlend = $$->dstBlendAlpha = MakeParserValue(0);
      }
    | state BLENDOP blend_op_value ',' blend_op_value   { $$ = $1; $$->blendOp = $3; $$->blendOpAlpha = $5; }
    | state BLENDOP blend_op_value                      { $$ = $1; $$->blendOp = $$->blendOpAlpha = $3; }
    | state STENCIL '{' stencil_body '}'   {
          $$ = $1;
          $$->stencilBoth = $4->stencilBoth;
          $$->stencilFront = $4->stencilFront;
          $$->stencilBack = $4->stencilBack;
          $$->stencilReadMask = $4->stencilReadMask;
          $$->stencilWriteMask = $4->stencilWriteMask;
          $$->stencilRef = $4->stencilRef;
          PopParserState();
      }
    | state SEPARATESPECULAR flag              { $$ = $1; $$->separateSpecular = $3 != 0; }
    | state OFFSET value ',' value             { $$ = $1; $$->offsetFactor = $3; $$->offsetUnits = $5; }
    | state GPUPROGRAMID NUMBER                { $$ = $1; $$->gpuProgramID = TruncateToInt($3); }
    | state PROGRAM STRING '{' subprogram_list '}'   { $$ = $1; StoreProgram($3, $5); }
    ;

 /* Fog, Material and Stencil blocks, each on a pushed copy of the state. */

fog_body
    : %empty                            { PushParserState(); $$ = &S().TopState(); }
    | fog_body COLOR color              { $$ = $1; $$->fogColor = *$3; delete $3; }
    | fog_body MODE FOGMODE             { $$ = $1; $$->fogMode = $3; }
    | fog_body DENSITY value            { $$ = $1; $$->fogDensity = $3; }
    | fog_body RANGE value ',' value    { $$ = $1; $$->fogStart = $3; $$->fogEnd = $5; }
    ;

material_body
    : %empty                            { PushParserState(); $$ = &S().TopState(); }
    | material_body AMBIENT color       { $$ = $1; $$->matAmbient = *$3; delete $3; }
    | material_body DIFFUSE color       { $$ = $1; $$->matDiffuse = *$3; delete $3; }
    | material_body SPECULAR color      { $$ = $1; $$->matSpecular = *$3; delete $3; }
    | material_body EMISSION color      { $$ = $1; $$->matEmission = *$3; delete $3; }
    | material_body SHININESS value     { $$ = $1; $$->shininess = $3; }
    ;

stencil_body
    : %empty                                       { PushParserState(); $$ = &S().TopState(); }
    | stencil_body REF value                       { $$ = $1; $$->stencilRef = $3; }
    | stencil_body READMASK value                  { $$ = $1; $$->stencilReadMask = $3; }
    | stencil_body WRITEMASK value                 { $$ = $1; $$->stencilWriteMask = $3; }
    | stencil_body COMP compare_value              { $$ = $1; $$->stencilBoth.compare = $3; }
    | stencil_body PASS stencil_op_value           { $$ = $1; $$->stencilBoth.pass = $3; }
    | stencil_body FAIL stencil_op_value           { $$ = $1; $$->stencilBoth.fail = $3; }
    | stencil_body ZFAIL stencil_op_value          { $$ = $1; $$->stencilBoth.zFail = $3; }
    | stencil_body COMPFRONT compare_value         { $$ = $1; $$->stencilFront.compare = $3; }
    | stencil_body PASSFRONT stencil_op_value      { $$ = $1; $$->stencilFront.pass = $3; }
    | stencil_body FAILFRONT stencil_op_value      { $$ = $1; $$->stencilFront.fail = $3; }
    | stencil_body ZFAILFRONT stencil_op_value     { $$ = $1; $$->stencilFront.zFail = $3; }
    | stencil_body COMPBACK compare_value          { $$ = $1; $$->stencilBack.compare = $3; }
    | stencil_body PASSBACK stencil_op_value       { $$ = $1; $$->stencilBack.pass = $3; }
    | stencil_body FAILBACK stencil_op_value       { $$ = $1; $$->stencilBack.fail = $3; }
    | stencil_body ZFAILBACK stencil_op_value      { $$ = $1; $$->stencilBack.zFail = $3; }
    ;

 /* Fixed-function texture stages and their combiners. */

stage_list
    : %empty             { $$ = new ParserStageList(); }
    | stage_list stage   { $$ = $1; $$->push_back(*$2); delete $2; }
    ;

stage
    : SETTEXTURE PROPERTYREF                          { $$ = new ParserTextureStage(); $$->textureProperty = PropertyID($2); }
    | SETTEXTURE PROPERTYREF '{' stage_body '}'       { $$ = $4; $$->textureProperty = PropertyID($2); }
    ;

stage_body
    : %empty                                   { $$ = new ParserTextureStage(); }
    | stage_body CONSTANTCOLOR color           { $$ = $1; $$->constantColor = *$3; $$->hasConstantColor = true; delete $3; }
    | stage_body COMBINE combiner              { $$ = $1; $$->colorCombiner = $$->alphaCombiner = uint32_t($3); }
    | stage_body COMBINE combiner ',' combiner {
          $$ = $1;
          $$->colorCombiner = uint32_t($3);
          $$->alphaCombiner = uint32_t($5) | 0x00040004u;  // both sources read as alpha
      }
    | stage_body MATRIX PROPERTYREF            { $$ = $1; $$->matrixProperty = PropertyID($3); }
    ;

combiner
    : combiner_arg combiner_op combiner_arg combiner_scale   { $$ = CombinerWord($4, $1, $2, $3); }
    | combiner_arg combiner_scale                            { $$ = CombinerWord($2, $1, 0, 0); }
    | combiner_arg '*' combiner_arg combiner_scale           { $$ = CombinerWord($4, $1, 1, $3); }
    | combiner_arg '*' combiner_arg '+' combiner_arg combiner_scale       { $$ = CombinerWord($6, $1, 0xA0 + $3, $5); }
    | combiner_arg '*' combiner_arg '+' '-' combiner_arg combiner_scale   { $$ = CombinerWord($7, $1, 0xC0 + $3, $6); }
    | combiner_arg '*' combiner_arg '-' combiner_arg combiner_scale       { $$ = CombinerWord($6, $1, 0xE0 + $3, $5); }
    ;

combiner_arg
    : ONE '-' COMBINERSOURCE   { $$ = $3 + 8; }
    | COMBINERSOURCE           { $$ = $1; }
    ;

combiner_scale
    : %empty   { $$ = 1; }
    | DOUBLE   { $$ = 2; }
    | QUAD     { $$ = 4; }
    ;

combiner_op
    : '+'                             { $$ = 2; }
    | '+' '-'                         { $$ = 3; }
    | '-'                             { $$ = 4; }
    | DOT3                            { $$ = 6; }
    | DOT3RGBA                        { $$ = 7; }
    | LERP '(' COMBINERSOURCE ')'     { $$ = 0x80 + $3; }
    ;

 /* Sub-programs of a Program block. A sub-program the renderer skips is
  * parsed to its end but builds nothing (subprogram_body is null). */

subprogram_list
    : %empty   { $$ = new ParserProgram(); }
    | subprogram_list SUBPROGRAM STRING '{' subprogram_filter subprogram_body '}'   {
          $$ = $1;
          if ($6) $$->subPrograms.emplace_back($6);
          S().skipSubProgram = false;
          Release($3);
      }
    | subprogram_list SUBPROGRAM '{' subprogram_body '}'   {
          $$ = $1;
          S().skipSubProgram = false;
          if ($4) $$->subPrograms.emplace_back($4);
      }
    ;

subprogram_filter
    : %empty   { S().skipSubProgram = RendererSkipsSubProgram(S().GetRendererType(), $<text>-1); }
    ;

subprogram_body
    : %empty   { $$ = S().skipSubProgram ? nullptr : new ParserSubProgram(); }
    | subprogram_body STRING   { $$ = $1; if ($$) $$->programText = $2; Release($2); }
    | subprogram_body BIND STRING CHANNEL   {
          $$ = $1;
          if ($$) $$->channels.Bind(GetShaderChannelFromName($3), $4, false, S().GetErrors());
          Release($3);
      }
    | subprogram_body FLOAT NUMBER PROPERTYREF                { $$ = $1; AddVectorParam($$, kParserDataFloat, $3, $4, 1); }
    | subprogram_body VECTOR NUMBER PROPERTYREF               { $$ = $1; AddVectorParam($$, kParserDataFloat, $3, $4, 4); }
    | subprogram_body VECTOR NUMBER PROPERTYREF NUMBER        { $$ = $1; AddVectorParam($$, kParserDataFloat, $3, $4, TruncateToInt($5)); }
    | subprogram_body SCALARINT NUMBER PROPERTYREF            { $$ = $1; AddVectorParam($$, kParserDataInt, $3, $4, 1); }
    | subprogram_body VECTORINT NUMBER PROPERTYREF NUMBER     { $$ = $1; AddVectorParam($$, kParserDataInt, $3, $4, TruncateToInt($5)); }
    | subprogram_body SCALARBOOL NUMBER PROPERTYREF           { $$ = $1; AddVectorParam($$, kParserDataBool, $3, $4, 1); }
    | subprogram_body VECTORBOOL NUMBER PROPERTYREF NUMBER    { $$ = $1; AddVectorParam($$, kParserDataBool, $3, $4, TruncateToInt($5)); }
    | subprogram_body SCALARHALF NUMBER PROPERTYREF           { $$ = $1; AddVectorParam($$, kParserDataHalf, $3, $4, 1); }
    | subprogram_body VECTORHALF NUMBER PROPERTYREF NUMBER    { $$ = $1; AddVectorParam($$, kParserDataHalf, $3, $4, TruncateToInt($5)); }
    | subprogram_body SCALARSHORT NUMBER PROPERTYREF          { $$ = $1; AddVectorParam($$, kParserDataShort, $3, $4, 1); }
    | subprogram_body VECTORSHORT NUMBER PROPERTYREF NUMBER   { $$ = $1; AddVectorParam($$, kParserDataShort, $3, $4, TruncateToInt($5)); }
    | subprogram_body MATRIX NUMBER PROPERTYREF               { $$ = $1; AddMatrixParam($$, kParserDataFloat, $3, $4, 4); }
    | subprogram_body MATRIX NUMBER PROPERTYREF NUMBER        { $$ = $1; AddMatrixParam($$, kParserDataFloat, $3, $4, TruncateToInt($5)); }
    | subprogram_body MATRIXHALF NUMBER PROPERTYREF           { $$ = $1; AddMatrixParam($$, kParserDataHalf, $3, $4, 4); }
    | subprogram_body MATRIXHALF NUMBER PROPERTYREF NUMBER    { $$ = $1; AddMatrixParam($$, kParserDataHalf, $3, $4, TruncateToInt($5)); }
    | subprogram_body SETTEXTURE NUMBER PROPERTYREF TEXTUREDIMENSION NUMBER   {
          $$ = $1; AddTextureParam($$, TruncateToInt($3), $4, $5, TruncateToInt($6));
      }
    | subprogram_body SETTEXTURE NUMBER PROPERTYREF TEXTUREDIMENSION   {
          $$ = $1; AddTextureParam($$, TruncateToInt($3), $4, $5, TruncateToInt($3));
      }
    | subprogram_body SETTEXTURE PROPERTYREF TEXTUREDIMENSION   {
          $$ = $1;
          const int index = $$ ? int($$->textureParams.size()) : 0;
          AddTextureParam($$, index, $3, $4, index);
      }
    | subprogram_body KEYWORDS '{' keyword_list '}'   { $$ = $1; if ($$) $$->SetKeywords(*$4); delete $4; }
    | subprogram_body CONSTBUFFER STRING NUMBER   {
          $$ = $1; if ($$) $$->AddConstantBuffer($3, TruncateToInt($4)); Release($3);
      }
    | subprogram_body BINDCB STRING NUMBER   {
          $$ = $1; if ($$) $$->AddConstantBufferBinding($3, TruncateToInt($4)); Release($3);
      }
    | subprogram_body SETBUFFER NUMBER PROPERTYREF   {
          $$ = $1; if ($$) $$->AddBufferParam(TruncateToInt($3), $4); Release($4);
      }
    ;

keyword_list
    : %empty                  { $$ = new ParserStringList(); }
    | keyword_list STRING     { $$ = $1; $$->emplace_back($2); Release($2); }
    ;

 /* Values. */

value
    : NUMBER        { $$ = MakeParserValue($1); }
    | PROPERTYREF   { $$ = PropertyValue($1); }
    ;

blend_factor_value
    : PROPERTYREF   { $$ = PropertyValue($1); }
    | BLENDFACTOR   { $$ = MakeParserValue(float($1)); }
    ;

blend_op_value
    : PROPERTYREF      { $$ = PropertyValue($1); }
    | BLENDOPERATION   { $$ = MakeParserValue(float($1)); }
    ;

mask_value
    : PROPERTYREF      { $$ = PropertyValue($1); }
    | COLORMASKVALUE   { $$ = MakeParserValue(float($1)); }
    | OFF              { $$ = MakeParserValue(0); }
    ;

compare_value
    : PROPERTYREF       { $$ = PropertyValue($1); }
    | COMPAREFUNCTION   { $$ = MakeParserValue(float($1)); }
    ;

stencil_op_value
    : PROPERTYREF        { $$ = PropertyValue($1); }
    | STENCILOPERATION   { $$ = MakeParserValue(float($1)); }
    ;

cull_value
    : PROPERTYREF   { $$ = PropertyValue($1); }
    | CULLMODE      { $$ = MakeParserValue(float($1)); }
    ;

switch_value
    : PROPERTYREF   { $$ = PropertyValue($1); }
    | ON            { $$ = MakeParserValue(1); }
    | OFF           { $$ = MakeParserValue(0); }
    ;

flag
    : ON    { $$ = 1; }
    | OFF   { $$ = 0; }
    ;

color
    : '(' value ',' value ',' value ',' value ')'   { $$ = MakeColor($2, $4, $6, $8); }
    | '(' value ',' value ',' value ')'             { $$ = MakeColor($2, $4, $6, MakeParserValue(1)); }
    | PROPERTYREF                                   { $$ = new ParserColor(); $$->wholeProperty = PropertyID($1); }
    ;

%%

namespace Tintwork {

int ParseTokens() {
    if (!ParseSession::Current()) return 1;
    return twparse();
}

}  // namespace Tintwork
