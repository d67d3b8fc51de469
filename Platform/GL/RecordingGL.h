#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <type_traits>
#include <vector>

#include "Platform/GL/GLDispatch.h"

namespace gl {

struct PayloadKeeper;

namespace detail {
template <class... T>
inline void IgnoreArguments(const T&...) {}
// T() for any return type, pointers and void included.
template <class T>
inline T ZeroValue() {
    if constexpr (!std::is_void_v<T>) return T{};
}
}  // namespace detail

// What every GL function does on the recording table unless a subclass or
// RecordingGL says otherwise: nothing, and a zero answer.
class RecordingGLBase {
public:
    virtual ~RecordingGLBase() = default;
#define ORVAN_GL_RECORDING_DEFAULT(ret, name, params, args) \
    virtual ret name params {                              \
        detail::IgnoreArguments args;                      \
        return detail::ZeroValue<ret>();                   \
    }
#define ORVAN_GL_RECORDING_DEFAULT_EXT(ret, name, params, args, extensions) \
    ORVAN_GL_RECORDING_DEFAULT(ret, name, params, args)
    ORVAN_GL_ES2_FUNCTIONS(ORVAN_GL_RECORDING_DEFAULT)
    ORVAN_GL_ES3_FUNCTIONS(ORVAN_GL_RECORDING_DEFAULT)
    ORVAN_GL_EXTENSION_FUNCTIONS(ORVAN_GL_RECORDING_DEFAULT_EXT)
#undef ORVAN_GL_RECORDING_DEFAULT_EXT
#undef ORVAN_GL_RECORDING_DEFAULT
};

// A dispatch table for tests: every call is logged with its arguments and
// counted per function; answers come from the strings, limits and results
// chosen here (a minimal GL that keeps names and bindings), or, with a
// forward table, from that table, so that calls to a real driver can be
// counted too. One recording table is installed at a time.
class RecordingGL : public RecordingGLBase {
public:
    // With keepPayloads, what each argument is to a replay of the call.
    enum class ArgumentKind : uint8_t {
        Value,      // bits: the integer (sign-extended) or the float's bits
        Null,       // a null pointer (and callbacks, which a replay leaves out)
        Payload,    // points at the call's payload bytes
        Output,     // points where the driver writes an answer
        Offset,     // a pointer that is an offset into a bound buffer: bits
        Strings,    // an array of `count` strings: the payload holds them, each ended by a 0
        ClientData  // client memory of unknown length (a vertex array without a buffer)
    };
    struct Call {
        std::string name;          // without "gl"
        std::string text;          // "Viewport(0, 0, 64, 64)"
        std::vector<double> args;  // numbers in order; pointers count as 0 / 1 (null / not)
        // --- Kept with keepPayloads only
        std::vector<uint64_t> bits;
        std::vector<ArgumentKind> kinds;
        // The bytes the call reads from memory: an input pointer's, or for
        // UnmapBuffer and FlushMappedBufferRange what was written into the
        // mapped range (from its start, or from the flushed offset).
        std::vector<uint8_t> payload;
        std::vector<uint32_t> answers;  // names a Gen* call or CreateProgram/CreateShader gave
        int context = 0;                // the current context, numbered in order of first use
    };
    struct Uniform {
        std::string name;  // as GL reports it ("lights[0]" for arrays)
        GLenum type = GL_FLOAT_VEC4;
        GLint size = 1;
    };

    explicit RecordingGL(Dispatch* forward = nullptr);
    ~RecordingGL() override;
    RecordingGL(const RecordingGL&) = delete;
    RecordingGL& operator=(const RecordingGL&) = delete;

    // Makes this the table in use (SetDispatch); the destructor uninstalls.
    void Install();
    void Uninstall();
    bool IsInstalled() const;
    Dispatch& table() { return m_Table; }

    // --- What the fake answers (with a forward table the driver answers)
    std::string renderer = "Recording GL";
    std::string vendor = "Orvan";
    std::string version = "OpenGL ES 2.0 Recording";
    std::string extensions;
    std::string shadingLanguageVersion = "OpenGL ES GLSL ES 1.00";
    // The OpenGL ES 3 core names resolve (glGenQueries, glMapBufferRange ...).
    bool es3Core = false;
    // GL names ("glResolveMultisampleFramebufferAPPLE") the loader does not
    // find, whatever the extension string says.
    std::vector<std::string> missingFunctions;
    // glGetString(GL_EXTENSIONS) answers null.
    bool extensionsNull = false;
    GLint compileStatus = GL_TRUE;
    GLint linkStatus = GL_TRUE;
    GLint programBinaryLinkStatus = GL_TRUE;  // after glProgramBinary
    GLenum framebufferStatus = GL_FRAMEBUFFER_COMPLETE;
    std::string infoLog;                      // of every shader and program
    std::vector<Uniform> uniforms;            // the active uniforms of every program
    std::vector<uint8_t> programBinary{1, 2, 3, 4, 5, 6, 7, 8};
    GLenum programBinaryFormat = 0x8D64;
    uint8_t readPixelsColor[4] = {0, 0, 0, 0};
    // glGetIntegerv answers (first value; more for vector states).
    void SetInteger(GLenum pname, GLint value) { m_Integers[pname] = {value}; }
    void SetIntegers(GLenum pname, std::vector<GLint> values) { m_Integers[pname] = std::move(values); }
    GLint GetInteger(GLenum pname) const;

    // --- The log
    bool recording = true;
    // Each call also keeps what a replay of it on another context needs
    // (the arguments' bits, the bytes it reads, the names it was given); a
    // forward table answers the state it looks up (bound buffers, unpack
    // alignment). Calls from the thread that installed the table only.
    bool keepPayloads = false;
    // Pointers of kept calls that no rule sizes, kept as null.
    int unsizedInputs = 0;
    const std::vector<Call>& calls() const { return m_Calls; }
    int Count(const std::string& name) const;
    std::vector<Call> CallsOf(const std::string& name) const;
    // Null when the function was not called.
    const Call* Last(const std::string& name) const;
    void ClearLog();
    // The log, one call a line.
    std::string Dump() const;
    // Called by the table's stubs.
    void Record(const char* name, std::string text, std::vector<double> args);
    void Record(Call call);
    void NoteAnswer(const char* name, uint64_t value);

    // --- The fake's own behaviour
    void ActiveTexture(GLenum texture) override;
    void BindFramebuffer(GLenum target, GLuint framebuffer) override;
    void BindRenderbuffer(GLenum target, GLuint renderbuffer) override;
    void BindBuffer(GLenum target, GLuint buffer) override;
    void BufferData(GLenum target, GLsizeiptr size, const void* data, GLenum usage) override;
    GLenum CheckFramebufferStatus(GLenum target) override;
    GLuint CreateProgram() override;
    GLuint CreateShader(GLenum type) override;
    void GenBuffers(GLsizei n, GLuint* buffers) override;
    void GenFramebuffers(GLsizei n, GLuint* framebuffers) override;
    void GenRenderbuffers(GLsizei n, GLuint* renderbuffers) override;
    void GenTextures(GLsizei n, GLuint* textures) override;
    void GenQueries(GLsizei n, GLuint* ids) override;
    void GenQueriesEXT(GLsizei n, GLuint* ids) override;
    void GetActiveUniform(GLuint program, GLuint index, GLsizei bufSize, GLsizei* length, GLint* size, GLenum* type,
                          GLchar* name) override;
    void GetIntegerv(GLenum pname, GLint* data) override;
    void GetProgramInfoLog(GLuint program, GLsizei bufSize, GLsizei* length, GLchar* infoLog) override;
    void GetProgramiv(GLuint program, GLenum pname, GLint* params) override;
    void GetShaderInfoLog(GLuint shader, GLsizei bufSize, GLsizei* length, GLchar* infoLog) override;
    void GetShaderiv(GLuint shader, GLenum pname, GLint* params) override;
    const GLubyte* GetString(GLenum name) override;
    GLint GetUniformLocation(GLuint program, const GLchar* name) override;
    void ReadPixels(GLint x, GLint y, GLsizei width, GLsizei height, GLenum format, GLenum type, void* pixels) override;
    void UseProgram(GLuint program) override;
    void GetProgramBinary(GLuint program, GLsizei bufSize, GLsizei* length, GLenum* binaryFormat,
                          void* binary) override;
    void GetProgramBinaryOES(GLuint program, GLsizei bufSize, GLsizei* length, GLenum* binaryFormat,
                             void* binary) override;
    void ProgramBinary(GLuint program, GLenum binaryFormat, const void* binary, GLsizei length) override;
    void ProgramBinaryOES(GLuint program, GLenum binaryFormat, const void* binary, GLint length) override;
    void* MapBufferRange(GLenum target, GLintptr offset, GLsizeiptr length, GLbitfield access) override;
    void* MapBufferRangeEXT(GLenum target, GLintptr offset, GLsizeiptr length, GLbitfield access) override;
    void* MapBufferOES(GLenum target, GLenum access) override;
    GLboolean UnmapBuffer(GLenum target) override;
    GLboolean UnmapBufferOES(GLenum target) override;

    // The table to forward to, null for the fake's own answers.
    Dispatch* forward() const { return m_Forward; }

private:
    void KeepPayload(Call& call);
    void KeepDrawInput(PayloadKeeper& keeper);
    void* MapScratch(size_t bytes);
    void GenNames(GLsizei n, GLuint* names);

    Dispatch m_Table;
    Dispatch* m_Forward;
    Dispatch* m_Previous = nullptr;
    bool m_Installed = false;

    std::vector<Call> m_Calls;
    std::map<std::string, int> m_Counts;
    std::map<GLenum, std::vector<GLint>> m_Integers;
    std::map<GLuint, GLint> m_ProgramLinked;  // link state of programs that took a binary
    std::map<GLuint, size_t> m_BufferSizes;
    std::map<GLenum, GLuint> m_BoundBuffers;
    std::vector<uint8_t> m_Scratch;
    GLuint m_NextName = 1;
    GLuint m_CurrentProgram = 0;
    // For kept payloads: the mapped ranges by target (start, length, access)
    // and the contexts met so far.
    struct MappedRange {
        const uint8_t* start = nullptr;
        size_t length = 0;
        GLbitfield access = 0;
    };
    std::map<GLenum, MappedRange> m_Mapped;
    // Vertex arrays in client memory by attribute (their VertexAttribPointer
    // call), kept again before each draw with the bytes it reads.
    std::map<GLuint, Call> m_ClientArrays;
    GLuint m_VertexArray = 0;
    std::map<GLuint, bool> m_AttributeEnabled;
    bool HasEnabledClientArrays() const;
    void KeepClientArrays(int64_t vertices);
    std::vector<const void*> m_Contexts;
};

}  // namespace gl
