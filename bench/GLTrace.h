#pragma once
// A GL trace: the calls a recording table (Platform/GL/RecordingGL.h, with
// keepPayloads) kept, written to a file and played back raw through the real
// table on contexts of the replaying process. The trace of the player's
// start-up is what bench_startup replays as the floor of that start-up: the
// same shaders, textures, buffers, state and draws, without the engine.
//
// The file: "ORVGLTR1", then each call: its function (u16, the index in the
// function lists), its context (u8), its argument count (u8), each argument
// (u8 kind, u64 bits), the payload (u32 length, bytes) and the names it gave
// (u8 count, u32 each). A function of kFrameEnd marks the end of a frame the
// player presented (no arguments): a paced replay waits there for the next
// refresh of a 60 Hz display, as the player's run loop does.
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <thread>
#include <cstring>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "Platform/GL/GLContext.h"
#include "Platform/GL/GLDispatch.h"
#include "Platform/GL/RecordingGL.h"

namespace Bench::GLTrace {

constexpr char kMagic[8] = {'O', 'R', 'V', 'G', 'L', 'T', 'R', '1'};
constexpr uint16_t kFrameEnd = 0xffff;
constexpr double kRefreshSeconds = 1.0 / 60.0;

enum Function : uint16_t {
#define ORVAN_TRACE_ENUM(ret, name, params, args) k##name,
#define ORVAN_TRACE_ENUM_EXT(ret, name, params, args, extensions) k##name,
    ORVAN_GL_ES2_FUNCTIONS(ORVAN_TRACE_ENUM) ORVAN_GL_ES3_FUNCTIONS(ORVAN_TRACE_ENUM)
        ORVAN_GL_EXTENSION_FUNCTIONS(ORVAN_TRACE_ENUM_EXT)
#undef ORVAN_TRACE_ENUM_EXT
#undef ORVAN_TRACE_ENUM
            kFunctionCount
};

inline int FunctionIndex(std::string_view name) {
    static const char* const kNames[] = {
#define ORVAN_TRACE_NAME(ret, name, params, args) #name,
#define ORVAN_TRACE_NAME_EXT(ret, name, params, args, extensions) #name,
        ORVAN_GL_ES2_FUNCTIONS(ORVAN_TRACE_NAME) ORVAN_GL_ES3_FUNCTIONS(ORVAN_TRACE_NAME)
            ORVAN_GL_EXTENSION_FUNCTIONS(ORVAN_TRACE_NAME_EXT)
#undef ORVAN_TRACE_NAME_EXT
#undef ORVAN_TRACE_NAME
    };
    for (int i = 0; i < int(std::size(kNames)); ++i)
        if (name == kNames[i]) return i;
    return -1;
}

// Writes the kept calls; false when the file cannot be written or a call is
// of no known function.
// frameEnds: the number of calls made by the end of each presented frame.
inline bool Write(const std::string& path, const std::vector<gl::RecordingGL::Call>& calls,
                  const std::vector<size_t>& frameEnds = {}) {
    FILE* out = std::fopen(path.c_str(), "wb");
    if (!out) return false;
    bool good = std::fwrite(kMagic, 1, sizeof kMagic, out) == sizeof kMagic;
    size_t nextEnd = 0;
    auto writeFrameEnds = [&](size_t made) {
        for (; nextEnd < frameEnds.size() && frameEnds[nextEnd] <= made; ++nextEnd) {
            const uint8_t zero[4] = {};
            std::fwrite(&kFrameEnd, 2, 1, out);
            std::fwrite(zero, 1, 2, out);  // context, no arguments
            std::fwrite(zero, 1, 4, out);  // no payload
            std::fwrite(zero, 1, 1, out);  // no names
        }
    };
    for (size_t made = 0; made < calls.size(); ++made) {
        writeFrameEnds(made);
        const gl::RecordingGL::Call& call = calls[made];
        const int index = FunctionIndex(call.name);
        if (index < 0 || call.bits.size() != call.kinds.size() || call.bits.size() > 255) {
            good = false;
            break;
        }
        const uint16_t function = uint16_t(index);
        const uint8_t context = uint8_t(call.context), argc = uint8_t(call.bits.size());
        std::fwrite(&function, 2, 1, out);
        std::fwrite(&context, 1, 1, out);
        std::fwrite(&argc, 1, 1, out);
        for (size_t i = 0; i < call.bits.size(); ++i) {
            const uint8_t kind = uint8_t(call.kinds[i]);
            std::fwrite(&kind, 1, 1, out);
            std::fwrite(&call.bits[i], 8, 1, out);
        }
        const uint32_t length = uint32_t(call.payload.size());
        std::fwrite(&length, 4, 1, out);
        if (length) std::fwrite(call.payload.data(), 1, length, out);
        const uint8_t answers = uint8_t(std::min<size_t>(call.answers.size(), 255));
        std::fwrite(&answers, 1, 1, out);
        if (answers) std::fwrite(call.answers.data(), 4, answers, out);
    }
    writeFrameEnds(calls.size());
    good = std::fclose(out) == 0 && good;
    return good;
}

using Kind = gl::RecordingGL::ArgumentKind;

// One call read from the mapped file.
struct TraceCall {
    uint16_t function = 0;
    uint8_t context = 0;
    uint8_t argc = 0;
    uint8_t kinds[16] = {};
    uint64_t bits[16] = {};
    const uint8_t* payload = nullptr;
    uint32_t payloadLength = 0;
    uint8_t answerCount = 0;
    uint32_t answers[255] = {};
};

class Player {
public:
    // What the replay found: calls, and names the driver gave otherwise
    // than in the recording (0: the replay is the same work).
    int64_t calls = 0;
    int64_t namesDiffering = 0;
    int64_t frames = 0;
    // Whether each frame's end waits for the next refresh of a 60 Hz display
    // (counted from the start of Play).
    bool paced = false;

    ~Player() {
        if (m_Data) munmap(const_cast<uint8_t*>(m_Data), m_Size);
    }

    bool Open(const char* path) {
        const int fd = open(path, O_RDONLY | O_CLOEXEC);
        if (fd < 0) return false;
        struct stat info {};
        if (fstat(fd, &info) != 0 || size_t(info.st_size) < sizeof kMagic) {
            close(fd);
            return false;
        }
        m_Size = size_t(info.st_size);
        void* data = mmap(nullptr, m_Size, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
        close(fd);
        if (data == MAP_FAILED) return false;
        m_Data = static_cast<const uint8_t*>(data);
        return std::memcmp(m_Data, kMagic, sizeof kMagic) == 0;
    }

    // Plays every call on contexts of its own (the first made here, the
    // others sharing with it); false on a damaged file or no context.
    bool Play() {
        m_Scratch.assign(size_t(16) << 20, 0);
        m_Zeros.assign(size_t(16) << 20, 0);
        size_t at = sizeof kMagic;
        TraceCall call;
        const auto start = std::chrono::steady_clock::now();
        const auto refresh = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
            std::chrono::duration<double>(kRefreshSeconds));
        while (at < m_Size) {
            if (!Read(at, call)) return false;
            if (call.function == kFrameEnd) {
                ++frames;
                if (paced) {
                    const auto now = std::chrono::steady_clock::now();
                    std::this_thread::sleep_until(start + refresh * ((now - start) / refresh + 1));
                }
                continue;
            }
            if (!UseContext(call.context)) return false;
            Dispatch(call);
            ++calls;
        }
        return true;
    }

private:
    template <class T>
    bool Take(size_t& at, T& value) {
        if (at + sizeof(T) > m_Size) return false;
        std::memcpy(&value, m_Data + at, sizeof(T));
        at += sizeof(T);
        return true;
    }

    bool Read(size_t& at, TraceCall& call) {
        if (!Take(at, call.function) || !Take(at, call.context) || !Take(at, call.argc)) return false;
        if (call.argc > 16 || (call.function >= kFunctionCount && call.function != kFrameEnd)) return false;
        for (int i = 0; i < call.argc; ++i)
            if (!Take(at, call.kinds[i]) || !Take(at, call.bits[i])) return false;
        if (!Take(at, call.payloadLength) || at + call.payloadLength > m_Size) return false;
        call.payload = m_Data + at;
        at += call.payloadLength;
        if (!Take(at, call.answerCount)) return false;
        for (int i = 0; i < call.answerCount; ++i)
            if (!Take(at, call.answers[i])) return false;
        return true;
    }

    bool UseContext(uint8_t index) {
        while (m_Contexts.size() <= index) {
            gl::Context* context = gl::CreateContext(3, m_Contexts.empty() ? nullptr : m_Contexts[0]);
            if (!context) return false;
            m_Contexts.push_back(context);
        }
        if (m_Current == index && gl::GetCurrentContext() == m_Contexts[index]) return true;
        m_Current = index;
        return gl::SetCurrentContext(m_Contexts[index]);
    }

    template <class T>
    T Argument(const TraceCall& call, size_t i) {
        const uint64_t bits = call.bits[i];
        if constexpr (std::is_pointer_v<T>) {
            switch (Kind(call.kinds[i])) {
                case Kind::Payload:
                    return reinterpret_cast<T>(
                        const_cast<uint8_t*>(call.payloadLength ? call.payload : m_Zeros.data()));
                case Kind::Output: return reinterpret_cast<T>(m_Scratch.data());
                case Kind::Offset: return reinterpret_cast<T>(uintptr_t(bits));
                case Kind::ClientData: return reinterpret_cast<T>(m_Zeros.data());
                case Kind::Strings: {
                    m_Strings.clear();
                    for (const uint8_t* p = call.payload; p < call.payload + call.payloadLength;) {
                        m_Strings.push_back(reinterpret_cast<const char*>(p));
                        p += std::strlen(reinterpret_cast<const char*>(p)) + 1;
                    }
                    return reinterpret_cast<T>(const_cast<const char**>(m_Strings.data()));
                }
                default: return nullptr;
            }
        } else if constexpr (std::is_floating_point_v<T>) {
            const uint32_t u = uint32_t(bits);
            float f = 0;
            std::memcpy(&f, &u, sizeof f);
            return T(f);
        } else {
            return T(int64_t(bits));
        }
    }

    template <class R, class... A, size_t... I>
    R Invoke(R(GL_APIENTRY* fn)(A...), const TraceCall& call, std::index_sequence<I...>) {
        return fn(Argument<A>(call, I)...);
    }

    template <class R, class... A>
    void Call(R(GL_APIENTRY* fn)(A...), const TraceCall& call) {
        if (!fn || call.argc != sizeof...(A)) return;
        if constexpr (std::is_void_v<R>) {
            Invoke(fn, call, std::index_sequence_for<A...>());
        } else {
            const R result = Invoke(fn, call, std::index_sequence_for<A...>());
            if constexpr (std::is_pointer_v<R>) {
                m_Mapped[GLenum(call.bits[0])] = const_cast<uint8_t*>(reinterpret_cast<const uint8_t*>(result));
            } else if constexpr (std::is_integral_v<R>) {
                if (call.answerCount == 1 && uint32_t(result) != call.answers[0]) ++namesDiffering;
            }
        }
    }

    void Dispatch(const TraceCall& call) {
        gl::Dispatch& d = gl::GetRealDispatch();
        switch (call.function) {
            case kUnmapBuffer:
            case kUnmapBufferOES:
                if (uint8_t* mapped = m_Mapped[GLenum(call.bits[0])]; mapped && call.payloadLength)
                    std::memcpy(mapped, call.payload, call.payloadLength);
                m_Mapped.erase(GLenum(call.bits[0]));
                break;
            case kFlushMappedBufferRange:
            case kFlushMappedBufferRangeEXT:
                if (uint8_t* mapped = m_Mapped[GLenum(call.bits[0])]; mapped && call.payloadLength)
                    std::memcpy(mapped + call.bits[1], call.payload, call.payloadLength);
                break;
            case kDebugMessageCallback:
            case kDebugMessageCallbackKHR: return;  // the player's callback is not in this process
            default: break;
        }
        switch (call.function) {
#define ORVAN_TRACE_CALL(ret, name, params, args) \
    case k##name: Call(d.name, call); break;
            ORVAN_GL_ES2_FUNCTIONS(ORVAN_TRACE_CALL)
            ORVAN_GL_ES3_FUNCTIONS(ORVAN_TRACE_CALL)
#undef ORVAN_TRACE_CALL
#define ORVAN_TRACE_CALL_EXT(ret, name, params, args, extensions)                                              \
    case k##name: {                                                                                            \
        static ret(GL_APIENTRY * fn) params =                                                                  \
            d.resolveExtension ? reinterpret_cast<ret(GL_APIENTRY*) params>(d.resolveExtension("gl" #name)) : nullptr; \
        Call(fn, call);                                                                                        \
        break;                                                                                                 \
    }
            ORVAN_GL_EXTENSION_FUNCTIONS(ORVAN_TRACE_CALL_EXT)
#undef ORVAN_TRACE_CALL_EXT
            default: break;
        }
        // The names a Gen* call was given, against the recording's.
        if (call.answerCount > 0 && call.argc == 2 && Kind(call.kinds[1]) == Kind::Output) {
            const GLuint* names = reinterpret_cast<const GLuint*>(m_Scratch.data());
            for (int i = 0; i < call.answerCount; ++i)
                if (names[i] != call.answers[i]) ++namesDiffering;
        }
    }

    const uint8_t* m_Data = nullptr;
    size_t m_Size = 0;
    std::vector<uint8_t> m_Scratch, m_Zeros;
    std::vector<const char*> m_Strings;
    std::vector<gl::Context*> m_Contexts;
    int m_Current = -1;
    std::map<GLenum, uint8_t*> m_Mapped;
};

}  // namespace Bench::GLTrace
