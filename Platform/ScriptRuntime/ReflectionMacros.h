#pragma once
#include <cstddef>
#include <cstdint>

// The reflection macros of script classes. A class names itself with
// SR_CLASS and lists its fields and methods with the member macros in
// declaration order; the order is the metadata order:
//
//   class Runner : public OrvanEngine::ScriptBehaviour {
//       SR_CLASS(Runner, OrvanEngine::ScriptBehaviour);
//   public:
//       SR_FIELD(float, speed) = 5;
//   private:
//       SR_SERIALIZE_FIELD(int, lane);
//       SR_METHOD(Update);
//       void Update();
//   };
//
// SR_CLASS leaves the access private. SR_FIELD declares a public field,
// SR_PRIVATE_FIELD a private one: each leaves that access in force. Trailing
// arguments of the member macros are attribute objects (sr::Attr<T>(...)).
// A field's type is one token sequence without top-level commas (use an
// alias for those).

namespace sr {
class ClassBuilder;
namespace detail {

enum class ClassKind : uint8_t { kClass, kStruct, kInterface };

struct ClassInfo {
    const char* nameSpace;
    const char* name;
    ClassKind kind;
    uint8_t typeEnum;
};

// A counter that grows with each member macro inside one class body: the
// overload of sr_Count taking the highest rank declared so far wins.
constexpr int kMaxMembers = 400;
template<int N>
struct Rank : Rank<N - 1> {};
template<>
struct Rank<0> {};
template<int N>
struct Counter {
    static constexpr int value = N;
};
template<int N>
struct Index {};
struct NoMember {};

struct Access;

}  // namespace detail
}  // namespace sr

#define SR_DETAIL_CAT2(a, b) a##b
#define SR_DETAIL_CAT(a, b) SR_DETAIL_CAT2(a, b)

#define SR_DETAIL_HEAD(NS, NAME, BASE, KIND, CODE)                                                        \
public:                                                                                                   \
    using Self = NAME;                                                                                    \
    using Super = BASE;                                                                                   \
    static constexpr ::sr::detail::ClassInfo sr_Info{NS, #NAME, KIND, CODE};                              \
    static const ::sr::Class* StaticClass() { return ::sr::detail::ShellOf<Self>(); }                     \
    static ::sr::detail::Counter<0> sr_Count(::sr::detail::Rank<0>);                                      \
    template<class sr_B>                                                                                  \
    static void sr_Member(::sr::detail::NoMember, sr_B&);                                                 \
    friend struct ::sr::detail::Access;                                                                   \
                                                                                                          \
private:                                                                                                  \
    static_assert(true)

// A reference class in the global namespace, or in NS.
#define SR_CLASS(NAME, BASE) SR_DETAIL_HEAD("", NAME, BASE, ::sr::detail::ClassKind::kClass, 0x12)
#define SR_CLASS_IN(NS, NAME, BASE) SR_DETAIL_HEAD(NS, NAME, BASE, ::sr::detail::ClassKind::kClass, 0x12)
// A value type (a plain struct; boxed copies and arrays hold it by value).
#define SR_STRUCT(NAME) SR_DETAIL_HEAD("", NAME, void, ::sr::detail::ClassKind::kStruct, 0x11)
#define SR_STRUCT_IN(NS, NAME) SR_DETAIL_HEAD(NS, NAME, void, ::sr::detail::ClassKind::kStruct, 0x11)
// An interface: an abstract C++ class that script classes inherit after
// their script base, listing it with SR_IMPLEMENTS.
#define SR_INTERFACE_IN(NS, NAME) SR_DETAIL_HEAD(NS, NAME, void, ::sr::detail::ClassKind::kInterface, 0x12)
// The core library's classes with their own element-type codes.
#define SR_DETAIL_CORE_CLASS(NS, NAME, BASE, CODE) \
    SR_DETAIL_HEAD(NS, NAME, BASE, ::sr::detail::ClassKind::kClass, CODE)

#define SR_DETAIL_COUNT(ID)                                                                               \
    static constexpr int SR_DETAIL_CAT(sr_Index, ID) =                                                    \
        decltype(sr_Count(::sr::detail::Rank<::sr::detail::kMaxMembers>{}))::value;                       \
    static ::sr::detail::Counter<SR_DETAIL_CAT(sr_Index, ID) + 1> sr_Count(                               \
        ::sr::detail::Rank<SR_DETAIL_CAT(sr_Index, ID) + 1>)

#define SR_DETAIL_MEMBER(ID, ...)                                                                         \
    SR_DETAIL_COUNT(ID);                                                                                  \
    template<class sr_B>                                                                                  \
    static void sr_Member(::sr::detail::Index<SR_DETAIL_CAT(sr_Index, ID)>, sr_B& sr_b) {                 \
        __VA_ARGS__;                                                                                      \
    }                                                                                                     \
    static_assert(true)

#define SR_DETAIL_FIELD(ID, ACCESS, FLAGS, TYPE, NAME, ...)                                               \
    SR_DETAIL_MEMBER(ID, sr_b.template FieldOf<Self, decltype(Self::NAME)>(#NAME, offsetof(Self, NAME),   \
                                                                           FLAGS, {__VA_ARGS__}));        \
    ACCESS:                                                                                               \
    TYPE NAME

// Fields, in declaration order.
#define SR_FIELD(TYPE, NAME, ...) \
    SR_DETAIL_FIELD(__COUNTER__, public, ::sr::FieldAttr::kPublic, TYPE, NAME, __VA_ARGS__)
#define SR_PRIVATE_FIELD(TYPE, NAME, ...) \
    SR_DETAIL_FIELD(__COUNTER__, private, ::sr::FieldAttr::kPrivate, TYPE, NAME, __VA_ARGS__)
// Public but never serialized (flag 0x80).
#define SR_NONSERIALIZED_FIELD(TYPE, NAME, ...)                                                           \
    SR_DETAIL_FIELD(__COUNTER__, public, ::sr::FieldAttr::kPublic | ::sr::FieldAttr::kNotSerialized, TYPE, \
                    NAME, __VA_ARGS__)
// A public static field; static fields are the roots of the liveness walk.
#define SR_STATIC_FIELD(TYPE, NAME, ...) SR_DETAIL_STATIC_FIELD(__COUNTER__, TYPE, NAME, __VA_ARGS__)
#define SR_DETAIL_STATIC_FIELD(ID, TYPE, NAME, ...)                                                       \
    SR_DETAIL_MEMBER(ID, sr_b.template StaticFieldOf<decltype(Self::NAME)>(                               \
                             #NAME, &Self::NAME, ::sr::FieldAttr::kPublic | ::sr::FieldAttr::kStatic,     \
                             {__VA_ARGS__}));                                                             \
public:                                                                                                   \
    static inline TYPE NAME

// Methods, found by name. An overloaded name needs its signature:
// SR_METHOD_OVERLOAD(Destroy, void(Ref<Object>, float)); const members add
// const to it.
#define SR_METHOD(NAME, ...) \
    SR_DETAIL_MEMBER(__COUNTER__, sr_b.template MethodOf<&Self::NAME, Self>(#NAME, {__VA_ARGS__}))
#define SR_STATIC_METHOD(NAME, ...) SR_METHOD(NAME, __VA_ARGS__)
#define SR_METHOD_OVERLOAD(NAME, SIGNATURE, ...)                                                          \
    SR_DETAIL_MEMBER(__COUNTER__,                                                                         \
                     sr_b.template MethodOf<static_cast<::sr::detail::MemberPointer<Self, SIGNATURE>>(    \
                         &Self::NAME), Self>(#NAME, {__VA_ARGS__}))
#define SR_STATIC_METHOD_OVERLOAD(NAME, SIGNATURE, ...) \
    SR_DETAIL_MEMBER(__COUNTER__,                       \
                     sr_b.template MethodOf<static_cast<SIGNATURE*>(&Self::NAME)>(#NAME, {__VA_ARGS__}))

// Interfaces the class implements (its C++ bases after the script base).
#define SR_IMPLEMENTS(INTERFACE) SR_DETAIL_MEMBER(__COUNTER__, sr_b.template Implements<INTERFACE>())
// Attributes of the class itself.
#define SR_ATTRIBUTE(...) SR_DETAIL_MEMBER(__COUNTER__, sr_b.AddAttributes({__VA_ARGS__}))
// Type-attribute bits; SR_SERIALIZABLE() marks a nested class or struct
// whose fields are serialized with its owner's.
#define SR_TYPE_FLAGS(BITS) SR_DETAIL_MEMBER(__COUNTER__, sr_b.AddFlags(BITS))
#define SR_SERIALIZABLE() SR_TYPE_FLAGS(::sr::TypeAttr::kSerializable)

// An enumeration, at namespace scope in the enumeration's namespace (or the
// namespace around the class of a nested one).
#define SR_ENUM(TYPE, NS, NAME)                                                                           \
    inline const ::sr::Class* sr_EnumClass(TYPE*) {                                                       \
        static const ::sr::Class* sr_class = ::sr::detail::BuildEnumClass<TYPE>(NS, NAME);                \
        return sr_class;                                                                                  \
    }                                                                                                     \
    static_assert(true)

// An enumeration whose values have names, for parsing and printing by name:
// SR_ENUM_NAMED(Side, "Game", "Side", {{"Left", 0}, {"Right", 1}}).
#define SR_ENUM_NAMED(TYPE, NS, NAME, ...)                                                                \
    inline const ::sr::Class* sr_EnumClass(TYPE*) {                                                       \
        static const ::sr::Class* sr_class = ::sr::detail::BuildEnumClass<TYPE>(NS, NAME, __VA_ARGS__);   \
        return sr_class;                                                                                  \
    }                                                                                                     \
    static_assert(true)

// A frame of the shadow stack for script code that is not reached through
// an invoker.
#define SR_FRAME(NAME) ::sr::StackFrame SR_DETAIL_CAT(sr_frame_, __LINE__)(NAME, __FILE__, __LINE__)
