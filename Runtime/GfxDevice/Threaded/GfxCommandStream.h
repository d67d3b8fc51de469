#pragma once
#include <array>
#include <cstring>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "Runtime/Core/Threads/CommandStreamBuffer.h"
#include "Runtime/GfxDevice/GfxDeviceArgs.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/GfxDevice/Threaded/GfxCommandCode.h"

// How the arguments of a device operation travel in the command stream. A
// command is its code, then one record holding every argument that has a
// fixed size (natural padding; 8-aligned when it holds an 8-byte value),
// then the variable-length items in argument order: runs of bytes and
// strings. The kind of each argument comes from the parameter type of the
// operation's row, or from the wrapper the row puts around it, so a plain
// operation needs no code of its own on either side.
namespace gfxstream {

// Runs of more than half the stream are streamed in chunks of this size.
constexpr int kStreamChunkSize = 4096;

constexpr int AlignUp(int value, int alignment) { return (value + alignment - 1) & ~(alignment - 1); }

// Where a run of L bytes goes: streamed when it is more than half the
// stream and the stream is not a display list being recorded or replayed.
inline bool StreamsBulk(size_t length, int streamSize, bool listStream) {
    return !listStream && length > size_t(streamSize) / 2;
}

// Copies a small record of 4-byte fields one field at a time. Callers
// usually build such a record (a rectangle) field by field right before the
// call; a single wide load of those fields would wait for the stores to
// reach the cache instead of reading them back from the store buffer.
template <class T>
inline void CopyByWords(void* destination, const void* source) {
    if constexpr (alignof(T) == 4 && sizeof(T) % 4 == 0 && sizeof(T) > 4 && sizeof(T) <= 32) {
        const auto* from = static_cast<const uint8_t*>(source);
        auto* to = static_cast<uint8_t*>(destination);
        [&]<size_t... I>(std::index_sequence<I...>) {
            (
                [&] {
                    uint32_t word;
                    std::memcpy(&word, from + 4 * I, 4);
                    // Keeps the compiler from merging the loads into one.
                    __asm__("" : "+r"(word));
                    std::memcpy(to + 4 * I, &word, 4);
                }(),
                ...);
        }(std::make_index_sequence<sizeof(T) / 4>{});
    } else {
        std::memcpy(destination, source, sizeof(T));
    }
}

// A rectangle read the same way, into registers.
inline RectInt LoadByWords(const RectInt& rect) {
    int x = rect.x, y = rect.y, width = rect.width, height = rect.height;
    __asm__("" : "+r"(x), "+r"(y), "+r"(width), "+r"(height));
    return RectInt{x, y, width, height};
}

// --- Kinds. Each has its size and alignment in the record (0 for items
// after the record), Put (into the record), Get (from it) and Value (what
// the receiving operation is passed).

// A plain value copied as bytes; larger ones are passed by reference into
// the stream.
template <class T>
struct ValueKind {
    static_assert(std::is_trivially_copyable_v<T>, "a value argument must be trivially copyable");
    static constexpr int size = int(sizeof(T));
    static constexpr int align = int(alignof(T));
    static constexpr bool deferred = false;
    using Value = std::conditional_t<(sizeof(T) <= 16), T, const T&>;
    template <class A>
    static void Put(uint8_t* destination, const A& value) {
        if constexpr (std::is_same_v<A, T>) {
            CopyByWords<T>(destination, &value);
        } else {
            const T copy = value;
            std::memcpy(destination, &copy, sizeof(T));
        }
    }
    static Value Get(const uint8_t* source) { return *reinterpret_cast<const T*>(source); }
};

// A flag, sent as an int; any non-zero value reads as true.
struct FlagKind {
    static constexpr int size = 4, align = 4;
    static constexpr bool deferred = false;
    using Value = bool;
    static void Put(uint8_t* destination, bool value) {
        const int32_t v = value ? 1 : 0;
        std::memcpy(destination, &v, 4);
    }
    static bool Get(const uint8_t* source) {
        int32_t v;
        std::memcpy(&v, source, 4);
        return v != 0;
    }
};

// An object the operation writes to or keeps: its address.
template <class T>
struct ReferenceKind {
    static constexpr int size = 8, align = 8;
    static constexpr bool deferred = false;
    using Value = T&;
    static void Put(uint8_t* destination, T& value) {
        T* address = &value;
        std::memcpy(destination, &address, sizeof(address));
    }
    static T& Get(const uint8_t* source) { return **reinterpret_cast<T* const*>(source); }
};

// N floats (a colour or a matrix given as a float pointer).
template <int N>
struct FloatsKind {
    static constexpr int size = 4 * N, align = 4;
    static constexpr bool deferred = false;
    using Value = const float*;
    static void Put(uint8_t* destination, const float* values) {
        if (values)
            std::memcpy(destination, values, size_t(size));
        else
            std::memset(destination, 0, size_t(size));
    }
    static const float* Get(const uint8_t* source) { return reinterpret_cast<const float*>(source); }
};

// The 16-byte index record: the address of the indices, their count, flags.
struct IndexRecordKind {
    static constexpr int size = 16, align = 8;
    static constexpr bool deferred = false;
    using Value = const uint16_t*;
    static void Put(uint8_t* destination, const GfxIndexRecordArg& record) {
        const uint32_t countAndFlags[2] = {record.count, 0};
        std::memcpy(destination, &record.indices, 8);
        std::memcpy(destination + 8, countAndFlags, 8);
    }
    static const uint16_t* Get(const uint8_t* source) { return *reinterpret_cast<const uint16_t* const*>(source); }
};

// A run of bytes after the record: its length, then the bytes in place or
// streamed.
struct BulkKind {
    static constexpr int size = 0, align = 1;
    static constexpr bool deferred = true;
    using Value = GfxBulkArg;
};

// A string after the record: its length with the terminating zero, then the
// bytes, unaligned.
struct StringKind {
    static constexpr int size = 0, align = 1;
    static constexpr bool deferred = true;
    using Value = const char*;
};

template <class P, class A>
struct KindFor {
    using Bare = std::remove_cvref_t<P>;
    using type = std::conditional_t<
        std::is_same_v<Bare, bool>, FlagKind,
        std::conditional_t<std::is_lvalue_reference_v<P> && !std::is_const_v<std::remove_reference_t<P>>,
                           ReferenceKind<std::remove_reference_t<P>>, ValueKind<Bare>>>;
};
template <class P>
struct KindFor<P, GfxColorArg> {
    using type = FloatsKind<4>;
};
template <class P>
struct KindFor<P, GfxMatrixArg> {
    using type = FloatsKind<16>;
};
template <class P>
struct KindFor<P, GfxBulkArg> {
    using type = BulkKind;
};
template <class P>
struct KindFor<P, GfxIndexRecordArg> {
    using type = IndexRecordKind;
};
template <class A>
struct KindFor<const char*, A> {
    using type = StringKind;
};

template <class... K>
struct KindList {};

template <class... T>
struct TypeList {};

template <class ParamList, class ArgList>
struct ZipKinds;
template <class... P, class... A>
struct ZipKinds<TypeList<P...>, TypeList<A...>> {
    using type = KindList<typename KindFor<P, std::remove_cvref_t<A>>::type...>;
};

template <class Sig>
struct Signature;
template <class R, class... P>
struct Signature<R(P...)> {
    using Return = R;
    using Params = TypeList<P...>;
    // The kinds of the parameters themselves (payloads written by hand).
    using PlainKinds = typename ZipKinds<Params, Params>::type;
    template <class F>
    using Probe = std::invoke_result_t<F, P...>;
};
template <class R, class... P>
struct Signature<R(P...) const> : Signature<R(P...)> {};

// The kinds of an operation's arguments as the row passes them.
template <class Sig, class... A>
typename ZipKinds<typename Signature<Sig>::Params, TypeList<A...>>::type KindsOf(A&&...) {
    return {};
}

// The address where the worker stores a synchronous operation's result.
template <class T>
using ResultKind = ValueKind<T*>;

template <class... K>
struct Append;
template <class... K, class E>
struct Append<KindList<K...>, E> {
    using type = KindList<K..., E>;
};

// --- The record layout

template <int N>
struct Layout {
    std::array<int, (N > 0 ? N : 1)> offsets{};
    int size = 0;
    int align = 4;
};

template <class... K>
constexpr Layout<int(sizeof...(K))> LayoutOf() {
    Layout<int(sizeof...(K))> layout;
    int position = 0;
    int index = 0;
    (
        [&] {
            if constexpr (!K::deferred) {
                position = AlignUp(position, K::align);
                layout.offsets[size_t(index)] = position;
                position += K::size;
                if (K::align > layout.align) layout.align = K::align;
            }
            ++index;
        }(),
        ...);
    layout.size = AlignUp(position, layout.align);
    (void)index;
    return layout;
}

// The fixed part of a command's payload, in bytes.
template <class... K>
constexpr int RecordSize(KindList<K...>) {
    return LayoutOf<K...>().size;
}

// --- Writing

// Writes a run of bytes: its length, then in place or streamed.
void WriteBulk(CommandStreamBuffer& stream, const void* data, size_t length, bool listStream);
// Reads a run written by WriteBulk; streamed runs land in the scratch buffer.
GfxBulkArg ReadBulk(CommandStreamBuffer& stream, std::vector<uint8_t>& scratch, bool listStream);
void WriteString(CommandStreamBuffer& stream, const char* text);
const char* ReadString(CommandStreamBuffer& stream);

template <class K, class A>
void PutField(uint8_t* record, int offset, A&& value) {
    if constexpr (!K::deferred) K::Put(record + offset, value);
}

template <class K, class A>
void WriteDeferred(CommandStreamBuffer& stream, const A& value, bool listStream) {
    if constexpr (std::is_same_v<K, BulkKind>)
        WriteBulk(stream, value.data, value.size, listStream);
    else if constexpr (std::is_same_v<K, StringKind>)
        WriteString(stream, value);
    (void)stream;
    (void)value;
    (void)listStream;
}

template <class... K, class... A>
void WritePayload(CommandStreamBuffer& stream, KindList<K...>, bool listStream, A&&... values) {
    constexpr auto layout = LayoutOf<K...>();
    if constexpr (layout.size > 0) {
        if (uint8_t* record = static_cast<uint8_t*>(stream.GetWriteDataPointer(layout.size, layout.align))) {
            [&]<size_t... I>(std::index_sequence<I...>) {
                (PutField<K>(record, layout.offsets[I], values), ...);
            }(std::index_sequence_for<K...>{});
        }
    }
    (WriteDeferred<K>(stream, values, listStream), ...);
    (void)listStream;
}

// Whether every argument lives in the fixed record (no runs or strings).
template <class... K>
constexpr bool IsFixed(KindList<K...>) {
    return (!K::deferred && ...);
}

// The most a fixed command takes from any position: its code, its record
// and their padding.
template <class... K>
constexpr int FixedCommandRoom(KindList<K...>) {
    return 4 + 4 + LayoutOf<K...>().size + 8;
}

// Asks for the line holding the address for writing (nothing on other
// processors; the baseline x86-64 target lacks the intrinsic's form).
inline void PrefetchForWrite(const void* address) {
#if defined(__x86_64__)
    __asm__("prefetchw %0" : : "m"(*static_cast<const char*>(address)));
#else
    __builtin_prefetch(address, 1, 3);
#endif
}

// How far ahead of the appends the ring is fetched for writing.
constexpr int kWritePrefetchDistance = 4096;

// Appends a command of fixed size into raw ring memory at `position`,
// where the same reservations through the stream would put it: the code,
// then the record at its own alignment, and moves `position` past it.
// `position` is 4-aligned, as the code's reservation would make it, and
// stays so (a record's size is a multiple of its alignment, at least 4).
// False when it would end past `limit` (nothing is written then).
template <class... K, class... A>
inline bool AppendFixed(uint8_t* buffer, int32_t& position, int32_t limit, uint32_t code, KindList<K...>,
                        A&&... values) {
    constexpr auto layout = LayoutOf<K...>();
    static_assert(layout.size % 4 == 0, "a fixed command keeps the cursor 4-aligned");
    const int32_t codeAt = position;
    int32_t end = codeAt + 4;
    int32_t recordAt = end;
    if constexpr (layout.size > 0) {
        recordAt = AlignUp(end, layout.align);
        end = recordAt + layout.size;
    }
    if (end > limit) return false;
    // The ring's lines were last read by the other thread: asking for them
    // a few kilobytes early overlaps the transfers instead of waiting for
    // each one at the store.
    PrefetchForWrite(buffer + codeAt + kWritePrefetchDistance);
    std::memcpy(buffer + codeAt, &code, 4);
    if constexpr (layout.size > 0) {
        uint8_t* record = buffer + recordAt;
        [&]<size_t... I>(std::index_sequence<I...>) {
            (PutField<K>(record, layout.offsets[I], values), ...);
        }(std::index_sequence_for<K...>{});
    }
    (void)recordAt;
    position = end;
    return true;
}

// --- Reading

template <class K>
typename K::Value GetField(CommandStreamBuffer& stream, const uint8_t* record, int offset,
                           std::vector<uint8_t>& scratch, bool listStream) {
    if constexpr (std::is_same_v<K, BulkKind>)
        return ReadBulk(stream, scratch, listStream);
    else if constexpr (std::is_same_v<K, StringKind>)
        return ReadString(stream);
    else
        return K::Get(record + offset);
}

template <class... K>
std::tuple<typename K::Value...> ReadPayload(CommandStreamBuffer& stream, KindList<K...>,
                                             std::vector<uint8_t>& scratch, bool listStream) {
    (void)listStream;
    (void)scratch;
    constexpr auto layout = LayoutOf<K...>();
    alignas(16) static const uint8_t kEmpty[(layout.size > 0 ? layout.size : 16)] = {};
    const uint8_t* record = kEmpty;
    if constexpr (layout.size > 0) {
        record = static_cast<const uint8_t*>(stream.GetReadDataPointer(layout.size, layout.align));
        if (!record) record = kEmpty;
    }
    // Braced initialisation reads the items in argument order.
    return [&]<size_t... I>(std::index_sequence<I...>) {
        return std::tuple<typename K::Value...>{GetField<K>(stream, record, layout.offsets[I], scratch, listStream)...};
    }(std::index_sequence_for<K...>{});
}

}  // namespace gfxstream
