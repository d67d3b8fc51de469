#pragma once
#include <cstdint>
#include <string>

class ChannelAssigns;
class GpuProgramParameters;
struct PropertyNamesSet;

// The GLSL machinery of the OpenGL ES programs: sections, attribute
// bindings, compiling, logs, the uniforms of a linked program and the
// per-program cache of uploaded uniform values.

enum GLSLObjectKind : int { kGLSLVertexShader = 0, kGLSLFragmentShader = 1, kGLSLProgram = 2 };

// The text of the "#ifdef <label>" section up to its matching "#endif"
// (nested "#if" blocks included); empty when there is none or it is not
// closed. When a remainder is asked for it becomes the text without the
// section, its directive and the one character after the "#endif".
std::string ExtractShaderSection(const char* label, const std::string& text, std::string* remainder);

// The fragment text with the precision line placed after its leading blank
// and "#" lines.
std::string InsertFragmentPrecision(const std::string& fragment, bool highp);

// Binds the engine attributes the vertex text mentions to their locations
// and records the channels they read. False (after the error) when one needs
// a location beyond the device's vertex attributes; the rows after it stay
// unbound.
bool BindGLSLAttributes(const std::string& vertexSource, ChannelAssigns* channels, uint32_t program);
// The active attributes of a linked program, bound at the same locations in
// another.
void CopyAttributeBindings(uint32_t toProgram, uint32_t fromProgram);

// Sets the one source string and compiles; on failure prints the log with
// the source. The compile status.
bool CompileGLSLShader(uint32_t shader, int kind, const std::string& source);
// Prints the info log of a shader (kinds 0, 1) or program (2), with the
// source when given; false only when the log is empty.
bool PrintGLSLLog(uint32_t object, int kind, const char* source);

// The programs the OpenGL ES devices have linked (or loaded from a cached
// binary) since the process started, shader programs, their fog variants
// and fixed-function programs alike: start-up reports how many the level
// load made and how many were left to its first frame.
uint64_t GetGLProgramsMade();
void CountGLProgramMade();

// Reads the linked program's uniform blocks (in uniform-buffer mode) and
// uniforms into the parameter set: built-in names renamed, arrays expanded
// element by element (at most 99), samplers given units in order when
// registerSamplers. The program must be current.
void IntrospectUniforms(uint32_t program, GpuProgramParameters& params, PropertyNamesSet* names,
                        bool registerSamplers);

// The last uploaded value of every uniform location: one 16-byte slot per
// location, all bits set at first so that the first upload always happens.
struct UniformCacheGLES {
    uint8_t* slots = nullptr;
    int count = 0;

    UniformCacheGLES() = default;
    ~UniformCacheGLES() { Free(); }
    UniformCacheGLES(const UniformCacheGLES&) = delete;
    UniformCacheGLES& operator=(const UniformCacheGLES&) = delete;
    void Free();
};

// Slots for every location up to the highest of the plain vectors, the
// built-in vector slot and the two fog locations (-1 when absent).
void AllocateUniformCache(UniformCacheGLES& cache, const GpuProgramParameters& params, int fogParamsLocation,
                          int fogColorLocation);
// Uploads the vector parameters of the list from the value stream (16
// bytes each) or, without one, from the built-in vectors of the value
// table; matrices likewise (stream: a float count then the floats).
// Returns the stream position after the list's values.
const uint8_t* ApplyBuiltinUniforms(UniformCacheGLES& cache, GpuProgramParameters& params, const float* builtinTable,
                                    const uint8_t* stream);

// glUniform<n>fv / glUniform<n>iv (integers truncated toward zero) unless
// the bits equal the cached ones.
void SetUniformVector(UniformCacheGLES& cache, bool isInteger, int location, const float* values, int count);
void SetUniformMatrix4(int location, const float* matrix);
// The texture binding a material property asks for, on the executing device.
void SetTextureUniform(int stage, int unit, int samplerUnit, int dimension, int64_t texture);
