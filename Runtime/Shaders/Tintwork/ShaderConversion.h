#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "Runtime/Core/Misc/DynamicArray.h"

class Shader;
class ShaderErrors;
struct PropertyNamesSet;

// Turning a Tintwork text into the runtime shader: the parse, then the
// conversion of the parse tree into subshaders, passes, pass states and
// programs with the variants the executing device can use. Main thread only
// (the parse's state is process-wide).
namespace Tintwork {

struct ParserShader;
struct ParserSubShader;
struct ParserPass;
struct ParserGrabPass;
struct ParserState;
struct ParserProgram;
struct ParserSubProgram;
class ParsedShader;
class SubShader;
class Pass;
class ShaderState;
class Program;
class SubProgram;
class PropertySheet;

// Which ordinary properties a pass reads: the pass's sorted set with the byte
// total of their values, and the list of its subshader (each ID once).
// Built-in IDs and -1 are never recorded.
class PropertyUseRecord {
public:
    // Sizes of the values recorded.
    enum : int { kFloatBytes = 4, kColorBytes = 16, kMatrixBytes = 64, kTextureBytes = 88 };

    PropertyUseRecord(PropertyNamesSet& pass, DynamicArray<int>& shaderWide) : m_Pass(pass), m_ShaderWide(shaderWide) {}

    void Record(int propertyID, int bytes);
    PropertyNamesSet& GetPassSet() { return m_Pass; }

private:
    PropertyNamesSet& m_Pass;
    DynamicArray<int>& m_ShaderWide;
};

// The text into a runtime shader, or null: when the parse failed or left an
// error entry, when conversion failed, or when no subshader can run here (then
// "No subshaders can run on this graphics card" is added as a warning unless
// the shader says Fallback Off). The parse tree (or null) is handed to the
// caller either way. With dependenciesOnly clear the dependency list is
// rebuilt by the lookups; with it set names resolve through the list only.
ParsedShader* ParseShader(const char* text, size_t length, std::vector<int>& dependencies, bool dependenciesOnly,
                          std::unique_ptr<ParserShader>& parseTree, ShaderErrors& errors, int rendererType,
                          Shader* owner);

// The whole tree: default sheet, subshaders, then the fallback's subshaders
// and the removal of what the device cannot draw.
ParsedShader* ConvertParserShader(const ParserShader& tree, std::vector<int>& dependencies, bool dependenciesOnly,
                                  ShaderErrors& errors, Shader* owner);
// Null when a UsePass of it finds nothing (a malformed reference is reported).
SubShader* ConvertParserSubShader(const ParserSubShader& parsed, std::vector<int>& dependencies,
                                  bool dependenciesOnly, ShaderErrors& errors, Shader* owner);
// A normal pass; usedProperties is the subshader's list of read properties.
Pass* ConvertParserPass(const ParserPass& parsed, ShaderErrors& errors, DynamicArray<int>& usedProperties,
                        Shader* owner);
Pass* ConvertParserGrabPass(const ParserGrabPass& parsed);
// Every value of the parsed state into the pass state, then the state's first
// device state set (key 0, against the global sheet).
void ConvertParserState(ShaderState& state, const ParserState& parsed, PropertyUseRecord& record);
// The variants of one program kind (1-5) the device can use, grouped by
// keyword mask in order of first appearance; per mask the supported ones, or
// the unsupported ones when none is.
Program* ConvertParserProgram(const ParserProgram& parsed, int kind, int gpuProgramID, ShaderErrors& errors,
                              PropertyNamesSet& passProperties);
// One variant with its channel bindings and parameter layout.
SubProgram* ConvertParserSubProgram(const ParserSubProgram& parsed, ShaderErrors& errors,
                                    PropertyNamesSet& passProperties);

}  // namespace Tintwork
