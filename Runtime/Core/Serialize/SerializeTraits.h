#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "Runtime/Core/Serialize/TransferFlags.h"

// How each C++ type is transferred: its type-tree name, whether it is a
// fixed-size leaf, the least number of bytes one value takes in a stream
// (guards counts read from damaged data) and whether it can hold object
// references (the remap transfer skips what cannot).
//
// A struct takes part by declaring, in its own body,
//     static const char* GetTypeString() { return "Vector3f"; }
//     template <class TransferFunction> void Transfer(TransferFunction& transfer);
// and optionally `static constexpr size_t kMinSerializedByteSize` (default 1)
// and `static constexpr bool kMightContainPPtr` (default true). A type that
// cannot be changed gets a full specialisation of SerializeTraits instead.

template <class T, class Enable = void>
struct SerializeTraits;

namespace SerializeDetail {

template <class T>
struct BasicTypeName;
#define ORVAN_BASIC_TYPE_NAME(Type, Name) \
    template <>                           \
    struct BasicTypeName<Type> {          \
        static const char* Get() { return Name; } \
    }
ORVAN_BASIC_TYPE_NAME(bool, "bool");
ORVAN_BASIC_TYPE_NAME(char, "char");
ORVAN_BASIC_TYPE_NAME(signed char, "SInt8");
ORVAN_BASIC_TYPE_NAME(unsigned char, "UInt8");
ORVAN_BASIC_TYPE_NAME(short, "SInt16");
ORVAN_BASIC_TYPE_NAME(unsigned short, "UInt16");
ORVAN_BASIC_TYPE_NAME(char16_t, "UInt16");
ORVAN_BASIC_TYPE_NAME(int, "int");
ORVAN_BASIC_TYPE_NAME(unsigned int, "unsigned int");
ORVAN_BASIC_TYPE_NAME(long, "SInt64");
ORVAN_BASIC_TYPE_NAME(unsigned long, "UInt64");
ORVAN_BASIC_TYPE_NAME(long long, "SInt64");
ORVAN_BASIC_TYPE_NAME(unsigned long long, "UInt64");
ORVAN_BASIC_TYPE_NAME(float, "float");
ORVAN_BASIC_TYPE_NAME(double, "double");
#undef ORVAN_BASIC_TYPE_NAME

template <class T>
concept HasBasicTypeName = requires { BasicTypeName<T>::Get(); };

template <class T>
concept IsCharString = requires {
    typename T::traits_type;
    typename T::allocator_type;
} && std::is_same_v<T, std::basic_string<char, typename T::traits_type, typename T::allocator_type>>;

// Growable sequences: std::vector with any allocator, the engine's
// DynamicArray, and anything else shaped like them.
template <class T>
concept IsResizableArray = !IsCharString<T> && requires(T& c, const T& cc, size_t n) {
    typename T::value_type;
    c.begin();
    c.end();
    { cc.size() } -> std::convertible_to<size_t>;
} && (requires(T& c, size_t n) { c.resize(n); } || requires(T& c, size_t n) { c.Resize(n); });

template <class T>
constexpr bool IsBitVector = false;
template <class A>
constexpr bool IsBitVector<std::vector<bool, A>> = true;

template <class T>
concept IsAssociativeMap = requires {
    typename T::key_type;
    typename T::mapped_type;
} && std::is_same_v<T, std::map<typename T::key_type, typename T::mapped_type, typename T::key_compare,
                                typename T::allocator_type>>;

template <class T>
concept IsStructWithTransfer = requires { T::GetTypeString(); };

template <class T>
constexpr size_t StructMinByteSize() {
    if constexpr (requires { T::kMinSerializedByteSize; }) return size_t(T::kMinSerializedByteSize);
    else return 1;
}
template <class T>
constexpr bool StructMightContainPPtr() {
    if constexpr (requires { T::kMightContainPPtr; }) return bool(T::kMightContainPPtr);
    else return true;
}

}  // namespace SerializeDetail

// Fixed-size numbers: copied as their bytes.
template <class T>
struct SerializeTraits<T, std::enable_if_t<SerializeDetail::HasBasicTypeName<T>>> {
    static const char* GetTypeString() { return SerializeDetail::BasicTypeName<T>::Get(); }
    static constexpr bool kIsBasicType = true;
    static constexpr size_t kMinByteSize = sizeof(T);
    static constexpr bool kMightContainPPtr = false;
};

// Enumerations: as their underlying number.
template <class T>
struct SerializeTraits<T, std::enable_if_t<std::is_enum_v<T>>> {
    using Underlying = std::underlying_type_t<T>;
    static const char* GetTypeString() { return SerializeDetail::BasicTypeName<Underlying>::Get(); }
    static constexpr bool kIsBasicType = true;
    static constexpr size_t kMinByteSize = sizeof(T);
    static constexpr bool kMightContainPPtr = false;
};

// Strings: an int32 length, the bytes, then padding to 4.
template <class T>
struct SerializeTraits<T, std::enable_if_t<SerializeDetail::IsCharString<T>>> {
    static const char* GetTypeString() { return "string"; }
    static constexpr bool kIsBasicType = false;
    static constexpr size_t kMinByteSize = 4;
    static constexpr bool kMightContainPPtr = false;
    template <class TransferFunction>
    static void Transfer(T& data, TransferFunction& transfer) {
        transfer.TransferArray(data, kMetaFlagInternal);
        transfer.Align();
    }
};

// Sequences: an int32 count, then the elements.
template <class T>
struct SerializeTraits<T, std::enable_if_t<SerializeDetail::IsResizableArray<T>>> {
    using Element = typename T::value_type;
    static_assert(!SerializeDetail::IsBitVector<T>, "std::vector<bool> cannot be transferred; use a vector of UInt8");
    static const char* GetTypeString() { return "vector"; }
    static constexpr bool kIsBasicType = false;
    static constexpr size_t kMinByteSize = 4;
    static constexpr bool kMightContainPPtr = SerializeTraits<Element>::kMightContainPPtr;
    template <class TransferFunction>
    static void Transfer(T& data, TransferFunction& transfer) {
        transfer.TransferArray(data, 0);
    }
};

// Ordered maps: an int32 count, then each key followed by its value.
template <class T>
struct SerializeTraits<T, std::enable_if_t<SerializeDetail::IsAssociativeMap<T>>> {
    static const char* GetTypeString() { return "map"; }
    static constexpr bool kIsBasicType = false;
    static constexpr size_t kMinByteSize = 4;
    static constexpr bool kMightContainPPtr = SerializeTraits<typename T::key_type>::kMightContainPPtr ||
                                              SerializeTraits<typename T::mapped_type>::kMightContainPPtr;
    template <class TransferFunction>
    static void Transfer(T& data, TransferFunction& transfer) {
        transfer.TransferMap(data);
    }
};

// Pairs: "first" then "second".
template <class A, class B>
struct SerializeTraits<std::pair<A, B>> {
    static const char* GetTypeString() { return "pair"; }
    static constexpr bool kIsBasicType = false;
    static constexpr size_t kMinByteSize = SerializeTraits<A>::kMinByteSize + SerializeTraits<B>::kMinByteSize;
    static constexpr bool kMightContainPPtr =
        SerializeTraits<A>::kMightContainPPtr || SerializeTraits<B>::kMightContainPPtr;
    template <class TransferFunction>
    static void Transfer(std::pair<A, B>& data, TransferFunction& transfer) {
        transfer.Transfer(data.first, "first");
        transfer.Transfer(data.second, "second");
    }
};

// Fixed-capacity arrays held inline: written as an int32 count (the capacity)
// and the elements; reading keeps at most the capacity.
template <class E, size_t N>
struct SerializeTraits<E[N]> {
    static const char* GetTypeString() { return "staticvector"; }
    static constexpr bool kIsBasicType = false;
    static constexpr size_t kMinByteSize = 4;
    static constexpr bool kMightContainPPtr = SerializeTraits<E>::kMightContainPPtr;
    template <class TransferFunction>
    static void Transfer(E (&data)[N], TransferFunction& transfer) {
        transfer.TransferFixedArray(data, N);
    }
};
template <class E, size_t N>
struct SerializeTraits<std::array<E, N>> {
    static const char* GetTypeString() { return "staticvector"; }
    static constexpr bool kIsBasicType = false;
    static constexpr size_t kMinByteSize = 4;
    static constexpr bool kMightContainPPtr = SerializeTraits<E>::kMightContainPPtr;
    template <class TransferFunction>
    static void Transfer(std::array<E, N>& data, TransferFunction& transfer) {
        transfer.TransferFixedArray(data.data(), N);
    }
};

// Structs and classes that describe their own fields.
template <class T>
struct SerializeTraits<T, std::enable_if_t<SerializeDetail::IsStructWithTransfer<T> &&
                                           !SerializeDetail::IsResizableArray<T>>> {
    static const char* GetTypeString() { return T::GetTypeString(); }
    static constexpr bool kIsBasicType = false;
    static constexpr size_t kMinByteSize = SerializeDetail::StructMinByteSize<T>();
    static constexpr bool kMightContainPPtr = SerializeDetail::StructMightContainPPtr<T>();
    template <class TransferFunction>
    static void Transfer(T& data, TransferFunction& transfer) {
        data.Transfer(transfer);
    }
};

// Array helpers shared by the transfers: size and resize for std-style and
// engine-style containers alike.
namespace SerializeDetail {
template <class C>
void ResizeContainer(C& c, size_t n) {
    if constexpr (requires { c.resize(n); }) c.resize(n);
    else c.Resize(n);
}
template <class C>
void ClearContainer(C& c) {
    if constexpr (requires { c.clear(); }) c.clear();
    else c.Clear();
}
// Element types copied as one block of bytes.
template <class C>
constexpr bool IsBlockCopyable = SerializeTraits<typename C::value_type>::kIsBasicType &&
                                 !std::is_same_v<typename C::value_type, bool> &&
                                 requires(C& c) { c.data(); };
}  // namespace SerializeDetail
