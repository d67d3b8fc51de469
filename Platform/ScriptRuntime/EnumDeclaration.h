#pragma once
#include <cstdint>
#include <string_view>
#include <type_traits>
#include <vector>

#include "Platform/ScriptRuntime/Enum.h"

// Enumerations whose members are written once: the C++ enum class, the
// script class with its names and values (Enum.GetNames, GetValues,
// IsDefined, Parse, ToString) and the member count all come from one list.
//
//   SR_ENUM_CLASS(SwipeSide, int32_t, "Game", Left = 0, Right = 1);
//   SR_FLAGS_CLASS(ItemFlags, uint32_t, "Game", None = 0, Hidden = 0x1, OnSale = 0x8);
//
// at namespace scope, in the enumeration's namespace. Inside a class body
// the _NESTED forms declare a nested enumeration the same way. A flags
// enumeration prints a value as the names of its bits and has the bitwise
// operators. Every member gives its value; declaration order is the order
// of the names and values. Up to 1024 members.

namespace sr::detail {

// Takes "Name = value" and keeps the value: (EnumAssign<E>)E::Name = value
// is the member's value, whatever the expression after the sign.
template<class E>
struct EnumAssign {
    E value;
    constexpr EnumAssign(E v) noexcept : value(v) {}
    template<class V>
    constexpr const EnumAssign& operator=(const V&) const noexcept {
        return *this;
    }
};

// A member's name from its stringified declaration "Name = value".
EnumName EnumEntry(std::string_view declaration, int64_t value);

template<class E>
EnumName EnumEntryOf(std::string_view declaration, const EnumAssign<E>& member) {
    return EnumEntry(declaration, static_cast<int64_t>(static_cast<std::underlying_type_t<E>>(member.value)));
}

template<class E>
const Class* DeclaredEnumClass(const char* nameSpace, const char* name, std::vector<EnumName> names, bool flags) {
    const Class* klass = BuildEnumClass<E>(nameSpace, name, std::move(names));
    if (flags) MarkFlagsEnum(klass);
    return klass;
}

}  // namespace sr::detail

namespace sr {
// The number of members of an enumeration declared with these macros.
template<class E>
constexpr int32_t EnumMemberCount() {
    return sr_EnumMemberCount(static_cast<E*>(nullptr));
}
}  // namespace sr

#define SR_DETAIL_EXPAND(...) SR_DETAIL_EXPAND4(SR_DETAIL_EXPAND4(SR_DETAIL_EXPAND4(SR_DETAIL_EXPAND4(__VA_ARGS__))))
#define SR_DETAIL_EXPAND4(...) SR_DETAIL_EXPAND3(SR_DETAIL_EXPAND3(SR_DETAIL_EXPAND3(SR_DETAIL_EXPAND3(__VA_ARGS__))))
#define SR_DETAIL_EXPAND3(...) SR_DETAIL_EXPAND2(SR_DETAIL_EXPAND2(SR_DETAIL_EXPAND2(SR_DETAIL_EXPAND2(__VA_ARGS__))))
#define SR_DETAIL_EXPAND2(...) SR_DETAIL_EXPAND1(SR_DETAIL_EXPAND1(SR_DETAIL_EXPAND1(SR_DETAIL_EXPAND1(__VA_ARGS__))))
#define SR_DETAIL_EXPAND1(...) __VA_ARGS__
#define SR_DETAIL_PARENS ()
// M(A, member) for each member.
#define SR_DETAIL_FOR_EACH(M, A, ...) __VA_OPT__(SR_DETAIL_EXPAND(SR_DETAIL_FOR_EACH_STEP(M, A, __VA_ARGS__)))
#define SR_DETAIL_FOR_EACH_STEP(M, A, X, ...) M(A, X) __VA_OPT__(SR_DETAIL_FOR_EACH_AGAIN SR_DETAIL_PARENS(M, A, __VA_ARGS__))
#define SR_DETAIL_FOR_EACH_AGAIN() SR_DETAIL_FOR_EACH_STEP

#define SR_DETAIL_ENUM_ENTRY(NAME, X) ::sr::detail::EnumEntryOf<NAME>(#X, (::sr::detail::EnumAssign<NAME>)NAME::X),
#define SR_DETAIL_ENUM_ONE(NAME, X) +1

// DECL opens each declaration: inline at namespace scope, friend in a class.
#define SR_DETAIL_ENUM_INFO(DECL, NAME, NS, FLAGS, ...)                                                    \
    DECL const ::sr::Class* sr_EnumClass(NAME*) {                                                          \
        static const ::sr::Class* sr_class = ::sr::detail::DeclaredEnumClass<NAME>(                        \
            NS, #NAME, std::vector<::sr::EnumName>{SR_DETAIL_FOR_EACH(SR_DETAIL_ENUM_ENTRY, NAME, __VA_ARGS__)}, \
            FLAGS);                                                                                        \
        return sr_class;                                                                                   \
    }                                                                                                      \
    DECL constexpr int32_t sr_EnumMemberCount(NAME*) { return 0 SR_DETAIL_FOR_EACH(SR_DETAIL_ENUM_ONE, NAME, __VA_ARGS__); }

#define SR_DETAIL_ENUM_BITS(DECL, NAME)                                                                    \
    DECL constexpr NAME operator|(NAME a, NAME b) {                                                        \
        return NAME(std::underlying_type_t<NAME>(a) | std::underlying_type_t<NAME>(b));                    \
    }                                                                                                      \
    DECL constexpr NAME operator&(NAME a, NAME b) {                                                        \
        return NAME(std::underlying_type_t<NAME>(a) & std::underlying_type_t<NAME>(b));                    \
    }                                                                                                      \
    DECL constexpr NAME operator^(NAME a, NAME b) {                                                        \
        return NAME(std::underlying_type_t<NAME>(a) ^ std::underlying_type_t<NAME>(b));                    \
    }                                                                                                      \
    DECL constexpr NAME operator~(NAME a) { return NAME(~std::underlying_type_t<NAME>(a)); }               \
    DECL constexpr NAME& operator|=(NAME& a, NAME b) { return a = a | b; }                                 \
    DECL constexpr NAME& operator&=(NAME& a, NAME b) { return a = a & b; }

#define SR_ENUM_CLASS(NAME, UNDERLYING, NS, ...)  \
    enum class NAME : UNDERLYING { __VA_ARGS__ }; \
    SR_DETAIL_ENUM_INFO(inline, NAME, NS, false, __VA_ARGS__) static_assert(true)
#define SR_FLAGS_CLASS(NAME, UNDERLYING, NS, ...)               \
    enum class NAME : UNDERLYING { __VA_ARGS__ };               \
    SR_DETAIL_ENUM_INFO(inline, NAME, NS, true, __VA_ARGS__)    \
    SR_DETAIL_ENUM_BITS(inline, NAME) static_assert(true)
#define SR_ENUM_CLASS_NESTED(NAME, UNDERLYING, NS, ...) \
    enum class NAME : UNDERLYING { __VA_ARGS__ };       \
    SR_DETAIL_ENUM_INFO(friend, NAME, NS, false, __VA_ARGS__) static_assert(true)
#define SR_FLAGS_CLASS_NESTED(NAME, UNDERLYING, NS, ...)        \
    enum class NAME : UNDERLYING { __VA_ARGS__ };               \
    SR_DETAIL_ENUM_INFO(friend, NAME, NS, true, __VA_ARGS__)    \
    SR_DETAIL_ENUM_BITS(friend, NAME) static_assert(true)
