#include "Platform/GL/RecordingGL.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <type_traits>

#include "Platform/GL/GLContext.h"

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

using Kind = RecordingGL::ArgumentKind;

// An argument's bits and what it is, for a replay: a const pointer is an
// input the call's own rule sizes, any other pointer an answer's place.
template <class T>
void KeepBits(RecordingGL::Call& call, T value) {
    if constexpr (std::is_pointer_v<T>) {
        using Pointee = std::remove_pointer_t<T>;
        if constexpr (std::is_function_v<Pointee>) {
            call.bits.push_back(0);
            call.kinds.push_back(Kind::Null);
        } else {
            call.bits.push_back(uint64_t(reinterpret_cast<uintptr_t>(value)));
            call.kinds.push_back(!value ? Kind::Null : std::is_const_v<Pointee> ? Kind::Payload : Kind::Output);
        }
    } else if constexpr (std::is_floating_point_v<T>) {
        const float f = float(value);
        uint32_t u = 0;
        std::memcpy(&u, &f, sizeof u);
        call.bits.push_back(u);
        call.kinds.push_back(Kind::Value);
    } else {
        call.bits.push_back(uint64_t(int64_t(value)));
        call.kinds.push_back(Kind::Value);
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
        if (!s_Active->keepPayloads) {
            s_Active->Record(name, std::move(text), std::move(numbers));
            return;
        }
        RecordingGL::Call call{name, std::move(text), std::move(numbers), {}, {}, {}, {}, 0};
        (KeepBits(call, values), ...);
        s_Active->Record(std::move(call));
    }
};

// Runs the call, then notes what it answered (for the names it gives).
template <class Ret, class Fn>
Ret CallAndNote(const char* name, Fn&& call) {
    if constexpr (std::is_void_v<Ret>) {
        call();
        if (s_Active && s_Active->keepPayloads && s_Active->recording) s_Active->NoteAnswer(name, 0);
    } else {
        Ret result = call();
        if (s_Active && s_Active->keepPayloads && s_Active->recording) {
            if constexpr (std::is_integral_v<Ret>)
                s_Active->NoteAnswer(name, uint64_t(result));
            else
                s_Active->NoteAnswer(name, uint64_t(reinterpret_cast<uintptr_t>(result)));
        }
        return result;
    }
}

#define ORVAN_GL_STUB(ret, name, params, args)                                                  \
    ret GL_APIENTRY Stub##name params {                                                         \
        if (!s_Active) return detail::ZeroValue<ret>();                                         \
        Logger{#name} args;                                                                     \
        if (Dispatch* f = s_Active->forward()) return CallAndNote<ret>(#name, [&] { return f->name args; }); \
        return CallAndNote<ret>(#name, [&] { return s_Active->name args; });                    \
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
            return CallAndNote<ret>(#name, [&] { return real args; });                             \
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
    m_Calls.push_back(Call{name, std::move(text), std::move(args), {}, {}, {}, {}, 0});
}

void RecordingGL::Record(Call call) {
    ++m_Counts[call.name];
    const void* context = GetCurrentContext();
    auto known = std::find(m_Contexts.begin(), m_Contexts.end(), context);
    if (known == m_Contexts.end()) known = m_Contexts.insert(known, context);
    call.context = int(known - m_Contexts.begin());
    KeepPayload(call);
    m_Calls.push_back(std::move(call));
}

void RecordingGL::NoteAnswer(const char* name, uint64_t value) {
    if (m_Calls.empty() || m_Calls.back().name != name) return;
    Call& call = m_Calls.back();
    const std::string_view n = name;
    if (n == "CreateProgram" || n == "CreateShader") {
        call.answers.push_back(uint32_t(value));
    } else if (n.rfind("Gen", 0) == 0 && n != "GenerateMipmap" && call.bits.size() == 2 && call.bits[1]) {
        const GLuint* names = reinterpret_cast<const GLuint*>(uintptr_t(call.bits[1]));
        for (int64_t i = 0; i < int64_t(call.bits[0]); ++i) call.answers.push_back(names[i]);
    } else if (n == "MapBufferRange" || n == "MapBufferRangeEXT") {
        m_Mapped[GLenum(call.bits[0])] = {reinterpret_cast<const uint8_t*>(uintptr_t(value)), size_t(call.bits[2]),
                                          GLbitfield(call.bits[3])};
    } else if (n == "MapBufferOES") {
        GLint size = 0;
        if (m_Forward && m_Forward->GetIntegerv) {
            // The whole buffer is mapped: its size from the driver.
            GLint bound = 0;
            const GLenum binding = GLenum(call.bits[0]) == GL_ELEMENT_ARRAY_BUFFER ? GL_ELEMENT_ARRAY_BUFFER_BINDING
                                                                                  : GL_ARRAY_BUFFER_BINDING;
            m_Forward->GetIntegerv(binding, &bound);
            size = bound ? GLint(m_BufferSizes[GLuint(bound)]) : 0;
        }
        m_Mapped[GLenum(call.bits[0])] = {reinterpret_cast<const uint8_t*>(uintptr_t(value)), size_t(size), 0};
    }
}

// Each vertex array in client memory again, its pointer now the payload of
// the vertices the next draw reads; placed before the draw.
bool RecordingGL::HasEnabledClientArrays() const {
    if (m_VertexArray != 0) return false;
    for (const auto& [index, set] : m_ClientArrays)
        if (auto it = m_AttributeEnabled.find(index); it != m_AttributeEnabled.end() && it->second) return true;
    return false;
}

void RecordingGL::KeepClientArrays(int64_t vertices) {
    if (m_VertexArray != 0 || vertices <= 0) return;
    for (const auto& [index, set] : m_ClientArrays) {
        if (auto it = m_AttributeEnabled.find(index); it == m_AttributeEnabled.end() || !it->second) continue;
        Call call = set;
        const bool integer = call.name == "VertexAttribIPointer";
        const size_t at = integer ? 4 : 5;
        const GLenum type = GLenum(call.bits[2]);
        const size_t component = type == GL_FLOAT || type == GL_INT || type == GL_UNSIGNED_INT || type == GL_FIXED ? 4
                                 : type == GL_SHORT || type == GL_UNSIGNED_SHORT || type == GL_HALF_FLOAT      ? 2
                                                                                                            : 1;
        const size_t element = component * size_t(std::max<int64_t>(1, int64_t(call.bits[1])));
        const size_t stride = integer ? size_t(call.bits[3]) : size_t(call.bits[4]);
        const size_t bytes = size_t(vertices - 1) * (stride ? stride : element) + element;
        const uint8_t* start = reinterpret_cast<const uint8_t*>(uintptr_t(call.bits[at]));
        call.payload.assign(start, start + bytes);
        call.kinds[at] = Kind::Payload;
        call.text += " (its client data again)";
        m_Calls.push_back(std::move(call));
    }
}

namespace {

// The bytes of a pixel of the format and type (0 for one not known here).
size_t PixelBytes(GLenum format, GLenum type) {
    switch (type) {
        case GL_UNSIGNED_SHORT_5_6_5:
        case GL_UNSIGNED_SHORT_4_4_4_4:
        case GL_UNSIGNED_SHORT_5_5_5_1: return 2;
        case GL_UNSIGNED_INT_2_10_10_10_REV:
        case GL_UNSIGNED_INT_10F_11F_11F_REV:
        case GL_UNSIGNED_INT_5_9_9_9_REV:
        case GL_UNSIGNED_INT_24_8: return 4;
        case GL_FLOAT_32_UNSIGNED_INT_24_8_REV: return 8;
        default: break;
    }
    size_t components = 0;
    switch (format) {
        case GL_ALPHA:
        case GL_LUMINANCE:
        case GL_RED:
        case GL_RED_INTEGER:
        case GL_DEPTH_COMPONENT: components = 1; break;
        case GL_LUMINANCE_ALPHA:
        case GL_RG:
        case GL_RG_INTEGER:
        case GL_DEPTH_STENCIL: components = 2; break;
        case GL_RGB:
        case GL_RGB_INTEGER: components = 3; break;
        case GL_RGBA:
        case GL_RGBA_INTEGER:
        case GL_BGRA_EXT: components = 4; break;
        default: return 0;
    }
    switch (type) {
        case GL_UNSIGNED_BYTE:
        case GL_BYTE: return components;
        case GL_UNSIGNED_SHORT:
        case GL_SHORT:
        case GL_HALF_FLOAT:
        case GL_HALF_FLOAT_OES: return 2 * components;
        case GL_UNSIGNED_INT:
        case GL_INT:
        case GL_FLOAT: return 4 * components;
        default: return 0;
    }
}

size_t IndexBytes(GLenum type) {
    return type == GL_UNSIGNED_INT ? 4 : type == GL_UNSIGNED_SHORT ? 2 : 1;
}

}  // namespace

// The rules that size a kept call's inputs: the call, the bindings it is
// made under, and where its one payload came from.
struct PayloadKeeper {
    RecordingGL& gl;
    RecordingGL::Call& call;
    size_t payloadAt;

    const uint8_t* pointer(size_t i) const { return reinterpret_cast<const uint8_t*>(uintptr_t(call.bits[i])); }
    size_t count(size_t i) const { return size_t(std::max<int64_t>(0, int64_t(call.bits[i]))); }
    void keep(size_t i, size_t bytes) {
        if (call.kinds[i] != Kind::Payload) return;
        call.payload.assign(pointer(i), pointer(i) + bytes);
        payloadAt = i;
    }
    // The bindings from the driver, or the fake's own.
    GLint integer(GLenum pname) const {
        GLint value = 0;
        if (Dispatch* forward = gl.forward(); forward && forward->GetIntegerv)
            forward->GetIntegerv(pname, &value);
        else if (!forward)
            value = gl.GetInteger(pname);
        return value;
    }
    void offsetWhenBound(size_t i, GLenum binding) {
        if (call.kinds[i] == Kind::Payload && integer(binding) != 0) call.kinds[i] = Kind::Offset;
    }
    void text(size_t i) {
        if (call.kinds[i] == Kind::Payload) keep(i, std::strlen(reinterpret_cast<const char*>(pointer(i))) + 1);
    }
    void strings(size_t n, size_t i, int lengthsAt) {
        if (call.kinds[i] != Kind::Payload) return;
        call.kinds[i] = Kind::Strings;
        const char* const* list = reinterpret_cast<const char* const*>(pointer(i));
        const GLint* lengths = lengthsAt >= 0 ? reinterpret_cast<const GLint*>(pointer(size_t(lengthsAt))) : nullptr;
        for (size_t k = 0; k < n; ++k) {
            const size_t length = lengths && lengths[k] >= 0 ? size_t(lengths[k]) : std::strlen(list[k]);
            call.payload.insert(call.payload.end(), list[k], list[k] + length);
            call.payload.push_back(0);
        }
        if (lengthsAt >= 0) call.kinds[size_t(lengthsAt)] = Kind::Null;
    }
    void pixels(size_t at, int64_t width, int64_t height, int64_t depth, GLenum format, GLenum type) {
        offsetWhenBound(at, GL_PIXEL_UNPACK_BUFFER_BINDING);
        if (call.kinds[at] != Kind::Payload) return;
        const size_t pixel = PixelBytes(format, type);
        if (!pixel || width <= 0 || height <= 0 || depth <= 0) {
            call.kinds[at] = Kind::Null;
            ++gl.unsizedInputs;
            return;
        }
        const size_t alignment = size_t(std::max(1, integer(GL_UNPACK_ALIGNMENT)));
        const size_t row = (size_t(width) * pixel + alignment - 1) / alignment * alignment;
        keep(at, row * size_t(height * depth - 1) + size_t(width) * pixel);
    }
};

namespace {

// Textures, buffers, names, strings and arrays; false for a call of none.
bool KeepDataInput(PayloadKeeper& k) {
    const std::string_view n = k.call.name;
    const auto& b = k.call.bits;
    if (n == "BindAttribLocation") k.text(2);
    else if (n == "GetAttribLocation" || n == "GetUniformLocation" || n == "GetUniformBlockIndex") k.text(1);
    else if (n == "BufferData") k.keep(2, k.count(1));
    else if (n == "BufferSubData") k.keep(3, k.count(2));
    else if (n == "CompressedTexImage2D") k.keep(7, k.count(6));
    else if (n == "CompressedTexSubImage2D") k.keep(8, k.count(7));
    else if (n == "TexImage2D") k.pixels(8, int64_t(b[3]), int64_t(b[4]), 1, GLenum(b[6]), GLenum(b[7]));
    else if (n == "TexSubImage2D") k.pixels(8, int64_t(b[4]), int64_t(b[5]), 1, GLenum(b[6]), GLenum(b[7]));
    else if (n == "TexImage3D") k.pixels(9, int64_t(b[3]), int64_t(b[4]), int64_t(b[5]), GLenum(b[7]), GLenum(b[8]));
    else if (n.rfind("Delete", 0) == 0 && b.size() == 2) k.keep(1, 4 * k.count(0));
    else if (n == "InvalidateFramebuffer" || n == "DiscardFramebufferEXT") k.keep(2, 4 * k.count(1));
    else if (n == "DrawBuffers" || n == "DrawBuffersNV") k.keep(1, 4 * k.count(0));
    else if (n == "DebugMessageControl" || n == "DebugMessageControlKHR") k.keep(4, 4 * k.count(3));
    else if (n == "ShaderSource") k.strings(k.count(1), 2, k.call.kinds[3] == Kind::Null ? -1 : 3);
    else if (n == "TransformFeedbackVaryings") k.strings(k.count(1), 2, -1);
    else if (n == "PushGroupMarkerEXT") b[0] ? k.keep(1, k.count(0)) : k.text(1);
    else if (n == "ProgramBinary" || n == "ProgramBinaryOES") k.keep(2, k.count(3));
    else if (n.size() > 3 && n.rfind("Uniform", 0) == 0 && n.find('v') != std::string_view::npos) {
        // Uniform{1,2,3,4}{f,i}v (location, count, value) and
        // UniformMatrix{3,4}fv (location, count, transpose, value).
        const bool matrix = n.rfind("UniformMatrix", 0) == 0;
        const size_t components = matrix ? (n[13] == '3' ? 9 : 16) : size_t(n[7] - '0');
        k.keep(matrix ? 3 : 2, 4 * components * k.count(1));
    } else {
        return false;
    }
    return true;
}

}  // namespace

// Draws, vertex arrays and mapped ranges: the state a replay's draw reads.
void RecordingGL::KeepDrawInput(PayloadKeeper& k) {
    Call& call = k.call;
    const std::string_view n = call.name;
    if (n == "DrawElements") {
        k.offsetWhenBound(3, GL_ELEMENT_ARRAY_BUFFER_BINDING);
        k.keep(3, k.count(1) * IndexBytes(GLenum(call.bits[2])));
        if (!HasEnabledClientArrays()) return;
        // The vertices the indices reach.
        if (k.payloadAt != 3) {
            ++unsizedInputs;  // indices in a buffer over client vertices
            return;
        }
        int64_t highest = -1;
        const size_t bytes = IndexBytes(GLenum(call.bits[2]));
        for (size_t i = 0; i + bytes <= call.payload.size(); i += bytes) {
            uint32_t index = 0;
            std::memcpy(&index, call.payload.data() + i, bytes);
            highest = std::max<int64_t>(highest, index);
        }
        KeepClientArrays(highest + 1);
    } else if (n == "DrawArrays") {
        KeepClientArrays(int64_t(call.bits[1]) + int64_t(call.bits[2]));
    } else if (n == "VertexAttribPointer" || n == "VertexAttribIPointer") {
        const size_t at = n == "VertexAttribPointer" ? 5 : 4;
        k.offsetWhenBound(at, GL_ARRAY_BUFFER_BINDING);
        if (call.kinds[at] != Kind::Payload) {
            m_ClientArrays.erase(GLuint(call.bits[0]));
            return;
        }
        call.kinds[at] = Kind::ClientData;
        if (m_VertexArray == 0) m_ClientArrays[GLuint(call.bits[0])] = call;
    } else if (n == "BindVertexArray") {
        m_VertexArray = GLuint(call.bits[0]);
    } else if (n == "EnableVertexAttribArray" || n == "DisableVertexAttribArray") {
        if (m_VertexArray == 0) m_AttributeEnabled[GLuint(call.bits[0])] = n[0] == 'E';
    } else if (n == "FlushMappedBufferRange" || n == "FlushMappedBufferRangeEXT") {
        const MappedRange& range = m_Mapped[GLenum(call.bits[0])];
        if (range.start && call.bits[1] + call.bits[2] <= range.length)
            call.payload.assign(range.start + call.bits[1], range.start + call.bits[1] + call.bits[2]);
    } else if (n == "UnmapBuffer" || n == "UnmapBufferOES") {
        const MappedRange range = m_Mapped[GLenum(call.bits[0])];
        m_Mapped.erase(GLenum(call.bits[0]));
        if (range.start && !(range.access & GL_MAP_FLUSH_EXPLICIT_BIT))
            call.payload.assign(range.start, range.start + range.length);
    }
}

// Sizes the call's input pointers by what the call is, and keeps the bytes
// (one payload a call at most); a pointer no rule sizes is kept as null.
void RecordingGL::KeepPayload(Call& call) {
    PayloadKeeper keeper{*this, call, call.kinds.size()};
    if (!KeepDataInput(keeper)) KeepDrawInput(keeper);
    // Whatever input is left unsized goes as null.
    for (size_t i = 0; i < call.kinds.size(); ++i)
        if (call.kinds[i] == Kind::Payload && i != keeper.payloadAt) {
            call.kinds[i] = Kind::Null;
            ++unsizedInputs;
        }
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
