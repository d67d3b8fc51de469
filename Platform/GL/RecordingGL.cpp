#include "Platform/GL/RecordingGL.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <type_traits>

namespace gl {
namespace {

RecordingGL* s_Active = nullptr;

template <class T>
void AppendArgument(std::string& text, std::vector<double>& numbers, bool& first, T value) {
    if (!first) text += ", ";
    first = false;
    if constexpr (std::is_same_v<T, const char*> || std::is_same_v<T, const GLchar*>) {
        text += value ? "\"" + std::string(value) + "\"" : std::string("null");
        numbers.push_back(value ? 1.0 : 0.0);
    } else if constexpr (std::is_pointer_v<T>) {
        text += value ? "ptr" : "null";
        numbers.push_back(value ? 1.0 : 0.0);
    } else if constexpr (std::is_floating_point_v<T>) {
        char buffer[32];
        std::snprintf(buffer, sizeof(buffer), "%g", double(value));
        text += buffer;
        numbers.push_back(double(value));
    } else {
        text += std::to_string(value);
        numbers.push_back(double(value));
    }
}

// Logger("Clear")(mask) records "Clear(16384)".
struct Logger {
    const char* name;
    template <class... T>
    void operator()(T... values) const {
        if (!s_Active || !s_Active->recording) return;
        std::string text = name;
        text += '(';
        std::vector<double> numbers;
        [[maybe_unused]] bool first = true;
        (AppendArgument(text, numbers, first, values), ...);
        text += ')';
        s_Active->Record(name, std::move(text), std::move(numbers));
    }
};

#define ORVAN_GL_STUB(ret, name, params, args)                 \
    ret GL_APIENTRY Stub##name params {                        \
        if (!s_Active) return detail::ZeroValue<ret>();                           \
        Logger{#name} args;                                    \
        if (Dispatch* f = s_Active->forward()) return f->name args; \
        return s_Active->name args;                            \
    }
ORVAN_GL_ES2_FUNCTIONS(ORVAN_GL_STUB)
ORVAN_GL_ES3_FUNCTIONS(ORVAN_GL_STUB)
#undef ORVAN_GL_STUB

// Extension functions forward to what the forward table's loader gives for
// the name, looked up once per table.
#define ORVAN_GL_EXT_STUB(ret, name, params, args, extensions)                                      \
    ret GL_APIENTRY Stub##name params {                                                            \
        if (!s_Active) return detail::ZeroValue<ret>();                                                               \
        Logger{#name} args;                                                                        \
        if (Dispatch* f = s_Active->forward()) {                                                   \
            static Dispatch* table = nullptr;                                                      \
            static ret(GL_APIENTRY * real) params = nullptr;                                       \
            if (table != f) {                                                                      \
                table = f;                                                                         \
                real = f->resolveExtension                                                         \
                           ? reinterpret_cast<ret(GL_APIENTRY*) params>(f->resolveExtension("gl" #name)) \
                           : nullptr;                                                              \
            }                                                                                      \
            if (!real) return detail::ZeroValue<ret>();                                                               \
            return real args;                                                                      \
        }                                                                                          \
        return s_Active->name args;                                                                \
    }
ORVAN_GL_EXTENSION_FUNCTIONS(ORVAN_GL_EXT_STUB)
#undef ORVAN_GL_EXT_STUB

struct NamedStub {
    const char* name;
    void* stub;
};

const NamedStub kES2Stubs[] = {
#define ORVAN_GL_NAMED(ret, name, params, args) {"gl" #name, reinterpret_cast<void*>(&Stub##name)},
    ORVAN_GL_ES2_FUNCTIONS(ORVAN_GL_NAMED)
};
const NamedStub kES3Stubs[] = {ORVAN_GL_ES3_FUNCTIONS(ORVAN_GL_NAMED)};
#undef ORVAN_GL_NAMED
const NamedStub kExtensionStubs[] = {
#define ORVAN_GL_NAMED_EXT(ret, name, params, args, extensions) {"gl" #name, reinterpret_cast<void*>(&Stub##name)},
    ORVAN_GL_EXTENSION_FUNCTIONS(ORVAN_GL_NAMED_EXT)
#undef ORVAN_GL_NAMED_EXT
};

template <size_t N>
void* FindStub(const NamedStub (&stubs)[N], const char* name) {
    for (const NamedStub& s : stubs)
        if (std::strcmp(s.name, name) == 0) return s.stub;
    return nullptr;
}

bool IsMissing(const char* name) {
    for (const std::string& missing : s_Active->missingFunctions)
        if (missing == name) return true;
    return false;
}

void* ResolveRecordingCore(const char* name) {
    if (!s_Active || !name || IsMissing(name)) return nullptr;
    Dispatch* forward = s_Active->forward();
    if (void* stub = FindStub(kES2Stubs, name))
        return !forward || (forward->resolveCore && forward->resolveCore(name)) ? stub : nullptr;
    if (void* stub = FindStub(kES3Stubs, name)) {
        if (forward) return forward->resolveCore && forward->resolveCore(name) ? stub : nullptr;
        return s_Active->es3Core ? stub : nullptr;
    }
    return nullptr;
}

void* ResolveRecordingExtension(const char* name) {
    if (!s_Active || !name || IsMissing(name)) return nullptr;
    return FindStub(kExtensionStubs, name);
}

void CopyText(const std::string& text, GLsizei bufSize, GLsizei* length, GLchar* out) {
    GLsizei n = 0;
    if (out && bufSize > 0) {
        n = GLsizei(std::min<size_t>(text.size(), size_t(bufSize - 1)));
        std::memcpy(out, text.data(), size_t(n));
        out[n] = '\0';
    }
    if (length) *length = n;
}

// "lights[3]" → ("lights", 3); "lights" and "lights[0]" → ("lights", 0).
std::string SplitArrayName(const std::string& name, int& element) {
    element = 0;
    const size_t open = name.rfind('[');
    if (open == std::string::npos || name.empty() || name.back() != ']') return name;
    element = std::atoi(name.c_str() + open + 1);
    return name.substr(0, open);
}

}  // namespace

RecordingGL::RecordingGL(Dispatch* forward) : m_Forward(forward) {
#define ORVAN_GL_FILL(ret, name, params, args) m_Table.name = &Stub##name;
    ORVAN_GL_ES2_FUNCTIONS(ORVAN_GL_FILL)
    ORVAN_GL_ES3_FUNCTIONS(ORVAN_GL_FILL)
#undef ORVAN_GL_FILL
    m_Table.resolveCore = ResolveRecordingCore;
    m_Table.resolveExtension = ResolveRecordingExtension;

    SetInteger(GL_MAX_VERTEX_ATTRIBS, 16);
    SetInteger(GL_MAX_VARYING_VECTORS, 8);
    SetInteger(GL_MAX_VERTEX_TEXTURE_IMAGE_UNITS, 0);
    SetInteger(GL_MAX_COMBINED_TEXTURE_IMAGE_UNITS, 8);
    SetInteger(GL_MAX_TEXTURE_IMAGE_UNITS, 8);
    SetInteger(GL_MAX_TEXTURE_SIZE, 2048);
    SetInteger(GL_MAX_CUBE_MAP_TEXTURE_SIZE, 2048);
    SetInteger(GL_MAX_RENDERBUFFER_SIZE, 2048);
    SetInteger(GL_MAX_SAMPLES, 4);
    SetInteger(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, 16);
    SetInteger(GL_MAX_DRAW_BUFFERS_NV, 4);
    SetInteger(GL_NUM_PROGRAM_BINARY_FORMATS, 0);
    SetInteger(GL_RED_BITS, 8);
    SetInteger(GL_GREEN_BITS, 8);
    SetInteger(GL_BLUE_BITS, 8);
    SetInteger(GL_ALPHA_BITS, 8);
    SetInteger(GL_DEPTH_BITS, 24);
    SetInteger(GL_STENCIL_BITS, 8);
    SetInteger(GL_IMPLEMENTATION_COLOR_READ_FORMAT, GL_RGBA);
    SetInteger(GL_IMPLEMENTATION_COLOR_READ_TYPE, GL_UNSIGNED_BYTE);
}

RecordingGL::~RecordingGL() { Uninstall(); }

void RecordingGL::Install() {
    if (m_Installed) return;
    if (s_Active && s_Active != this) s_Active->Uninstall();
    m_Previous = &GL();
    s_Active = this;
    m_Installed = true;
    SetDispatch(&m_Table);
}

void RecordingGL::Uninstall() {
    if (!m_Installed) return;
    m_Installed = false;
    if (s_Active == this) s_Active = nullptr;
    SetDispatch(m_Previous == &m_Table ? nullptr : m_Previous);
    m_Previous = nullptr;
}

bool RecordingGL::IsInstalled() const { return m_Installed; }

GLint RecordingGL::GetInteger(GLenum pname) const {
    auto it = m_Integers.find(pname);
    return it == m_Integers.end() || it->second.empty() ? 0 : it->second[0];
}

int RecordingGL::Count(const std::string& name) const {
    auto it = m_Counts.find(name);
    return it == m_Counts.end() ? 0 : it->second;
}

std::vector<RecordingGL::Call> RecordingGL::CallsOf(const std::string& name) const {
    std::vector<Call> out;
    for (const Call& c : m_Calls)
        if (c.name == name) out.push_back(c);
    return out;
}

const RecordingGL::Call* RecordingGL::Last(const std::string& name) const {
    for (auto it = m_Calls.rbegin(); it != m_Calls.rend(); ++it)
        if (it->name == name) return &*it;
    return nullptr;
}

void RecordingGL::ClearLog() {
    m_Calls.clear();
    m_Counts.clear();
}

std::string RecordingGL::Dump() const {
    std::string out;
    for (const Call& c : m_Calls) {
        out += c.text;
        out += '\n';
    }
    return out;
}

void RecordingGL::Record(const char* name, std::string text, std::vector<double> args) {
    ++m_Counts[name];
    m_Calls.push_back(Call{name, std::move(text), std::move(args)});
}

// --- The fake's answers

void RecordingGL::ActiveTexture(GLenum texture) { m_Integers[GL_ACTIVE_TEXTURE] = {GLint(texture)}; }

void RecordingGL::BindFramebuffer(GLenum, GLuint framebuffer) {
    m_Integers[GL_FRAMEBUFFER_BINDING] = {GLint(framebuffer)};
}

void RecordingGL::BindRenderbuffer(GLenum, GLuint renderbuffer) {
    m_Integers[GL_RENDERBUFFER_BINDING] = {GLint(renderbuffer)};
}

void RecordingGL::BindBuffer(GLenum target, GLuint buffer) {
    m_BoundBuffers[target] = buffer;
    if (target == GL_ARRAY_BUFFER) m_Integers[GL_ARRAY_BUFFER_BINDING] = {GLint(buffer)};
    if (target == GL_ELEMENT_ARRAY_BUFFER) m_Integers[GL_ELEMENT_ARRAY_BUFFER_BINDING] = {GLint(buffer)};
}

void RecordingGL::BufferData(GLenum target, GLsizeiptr size, const void*, GLenum) {
    m_BufferSizes[m_BoundBuffers[target]] = size_t(std::max<GLsizeiptr>(size, 0));
}

GLenum RecordingGL::CheckFramebufferStatus(GLenum) { return framebufferStatus; }

GLuint RecordingGL::CreateProgram() { return m_NextName++; }
GLuint RecordingGL::CreateShader(GLenum) { return m_NextName++; }

void RecordingGL::GenNames(GLsizei n, GLuint* names) {
    for (GLsizei i = 0; names && i < n; ++i) names[i] = m_NextName++;
}
void RecordingGL::GenBuffers(GLsizei n, GLuint* buffers) { GenNames(n, buffers); }
void RecordingGL::GenFramebuffers(GLsizei n, GLuint* framebuffers) { GenNames(n, framebuffers); }
void RecordingGL::GenRenderbuffers(GLsizei n, GLuint* renderbuffers) { GenNames(n, renderbuffers); }
void RecordingGL::GenTextures(GLsizei n, GLuint* textures) { GenNames(n, textures); }
void RecordingGL::GenQueries(GLsizei n, GLuint* ids) { GenNames(n, ids); }
void RecordingGL::GenQueriesEXT(GLsizei n, GLuint* ids) { GenNames(n, ids); }

void RecordingGL::GetActiveUniform(GLuint, GLuint index, GLsizei bufSize, GLsizei* length, GLint* size,
                                   GLenum* type, GLchar* name) {
    if (index >= uniforms.size()) {
        CopyText("", bufSize, length, name);
        if (size) *size = 0;
        if (type) *type = 0;
        return;
    }
    const Uniform& u = uniforms[index];
    CopyText(u.name, bufSize, length, name);
    if (size) *size = u.size;
    if (type) *type = u.type;
}

void RecordingGL::GetIntegerv(GLenum pname, GLint* data) {
    if (!data) return;
    auto it = m_Integers.find(pname);
    if (it == m_Integers.end()) {
        *data = 0;
        return;
    }
    for (size_t i = 0; i < it->second.size(); ++i) data[i] = it->second[i];
}

void RecordingGL::GetProgramInfoLog(GLuint, GLsizei bufSize, GLsizei* length, GLchar* out) {
    CopyText(infoLog, bufSize, length, out);
}

void RecordingGL::GetProgramiv(GLuint program, GLenum pname, GLint* params) {
    if (!params) return;
    switch (pname) {
        case GL_LINK_STATUS: {
            auto it = m_ProgramLinked.find(program);
            *params = it != m_ProgramLinked.end() ? it->second : linkStatus;
            break;
        }
        case GL_INFO_LOG_LENGTH: *params = infoLog.empty() ? 0 : GLint(infoLog.size() + 1); break;
        case GL_ACTIVE_UNIFORMS: *params = GLint(uniforms.size()); break;
        case GL_ACTIVE_UNIFORM_MAX_LENGTH: *params = 256; break;
        case GL_PROGRAM_BINARY_LENGTH: *params = GLint(programBinary.size()); break;
        default: *params = 0; break;
    }
}

void RecordingGL::GetShaderInfoLog(GLuint, GLsizei bufSize, GLsizei* length, GLchar* out) {
    CopyText(infoLog, bufSize, length, out);
}

void RecordingGL::GetShaderiv(GLuint, GLenum pname, GLint* params) {
    if (!params) return;
    switch (pname) {
        case GL_COMPILE_STATUS: *params = compileStatus; break;
        case GL_INFO_LOG_LENGTH: *params = infoLog.empty() ? 0 : GLint(infoLog.size() + 1); break;
        default: *params = 0; break;
    }
}

const GLubyte* RecordingGL::GetString(GLenum name) {
    const std::string* s = nullptr;
    switch (name) {
        case GL_RENDERER: s = &renderer; break;
        case GL_VENDOR: s = &vendor; break;
        case GL_VERSION: s = &version; break;
        case GL_EXTENSIONS:
            if (extensionsNull) return nullptr;
            s = &extensions;
            break;
        case GL_SHADING_LANGUAGE_VERSION: s = &shadingLanguageVersion; break;
        default: return nullptr;
    }
    return reinterpret_cast<const GLubyte*>(s->c_str());
}

GLint RecordingGL::GetUniformLocation(GLuint, const GLchar* name) {
    if (!name) return -1;
    int element = 0;
    const std::string base = SplitArrayName(name, element);
    GLint location = 0;
    for (const Uniform& u : uniforms) {
        int ignored = 0;
        if (SplitArrayName(u.name, ignored) == base) return element < u.size ? location + element : -1;
        location += std::max(u.size, 1);
    }
    return -1;
}

void RecordingGL::ReadPixels(GLint, GLint, GLsizei width, GLsizei height, GLenum format, GLenum type, void* pixels) {
    if (!pixels || format != GL_RGBA || type != GL_UNSIGNED_BYTE || width <= 0 || height <= 0) return;
    uint8_t* out = static_cast<uint8_t*>(pixels);
    for (size_t i = 0; i < size_t(width) * size_t(height); ++i) std::memcpy(out + 4 * i, readPixelsColor, 4);
}

void RecordingGL::UseProgram(GLuint program) {
    m_CurrentProgram = program;
    m_Integers[GL_CURRENT_PROGRAM] = {GLint(program)};
}

void RecordingGL::GetProgramBinary(GLuint, GLsizei bufSize, GLsizei* length, GLenum* binaryFormat, void* binary) {
    const size_t n = std::min(programBinary.size(), size_t(std::max(bufSize, 0)));
    if (binary && n) std::memcpy(binary, programBinary.data(), n);
    if (length) *length = GLsizei(n);
    if (binaryFormat) *binaryFormat = programBinaryFormat;
}

void RecordingGL::GetProgramBinaryOES(GLuint program, GLsizei bufSize, GLsizei* length, GLenum* binaryFormat,
                                      void* binary) {
    GetProgramBinary(program, bufSize, length, binaryFormat, binary);
}

void RecordingGL::ProgramBinary(GLuint program, GLenum, const void*, GLsizei) {
    m_ProgramLinked[program] = programBinaryLinkStatus;
}

void RecordingGL::ProgramBinaryOES(GLuint program, GLenum format, const void* binary, GLint length) {
    ProgramBinary(program, format, binary, length);
}

void* RecordingGL::MapScratch(size_t bytes) {
    if (m_Scratch.size() < bytes) m_Scratch.resize(bytes);
    if (m_Scratch.empty()) m_Scratch.resize(16);
    return m_Scratch.data();
}

void* RecordingGL::MapBufferRange(GLenum, GLintptr, GLsizeiptr length, GLbitfield) {
    return MapScratch(size_t(std::max<GLsizeiptr>(length, 0)));
}

void* RecordingGL::MapBufferRangeEXT(GLenum target, GLintptr offset, GLsizeiptr length, GLbitfield access) {
    return MapBufferRange(target, offset, length, access);
}

void* RecordingGL::MapBufferOES(GLenum target, GLenum) { return MapScratch(m_BufferSizes[m_BoundBuffers[target]]); }

GLboolean RecordingGL::UnmapBuffer(GLenum) { return GL_TRUE; }
GLboolean RecordingGL::UnmapBufferOES(GLenum) { return GL_TRUE; }

}  // namespace gl
