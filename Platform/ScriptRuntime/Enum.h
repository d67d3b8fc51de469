#pragma once
#include <cstdint>
#include <string_view>

#include "Platform/ScriptRuntime/Array.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/String.h"

namespace sr {

// An enumeration's value by its name (or by a decimal number), as script
// code's Enum.Parse does it; ignoreCase compares names without letter case.
// Several names joined by commas give their values or-ed together. A text
// that is none of these raises ArgumentException.
int64_t EnumParse(const Class* enumClass, std::u16string_view text, bool ignoreCase);
// The value's name, the first one declared for it; the number for a value
// without a name. An enumeration of bits gives the names of the bits the
// value is made of, joined by ", " in value order (0: the name of 0, or
// "0"); the number when its bits are not all named.
Ref<System::String> EnumToString(const Class* enumClass, int64_t value);
// An enumeration of bits (declared with SR_FLAGS_CLASS).
bool IsFlagsEnum(const Class* enumClass);
namespace detail {
void MarkFlagsEnum(const Class* enumClass);
}
// Enum.GetNames and Enum.GetValues: the names and values in declaration order.
Ref<Array<Ref<System::String>>> EnumGetNames(const Class* enumClass);
// The number of named values.
int32_t EnumCount(const Class* enumClass);
// Enum.IsDefined: whether a value, or a name (exact letter case), is declared.
bool EnumIsDefined(const Class* enumClass, int64_t value);
bool EnumIsDefined(const Class* enumClass, std::u16string_view name);

template <class E>
E EnumParse(std::u16string_view text, bool ignoreCase) {
    return static_cast<E>(EnumParse(ClassOf<E>(), text, ignoreCase));
}
template <class E>
Ref<System::String> EnumToString(E value) {
    return EnumToString(ClassOf<E>(), static_cast<int64_t>(value));
}
template <class E>
Ref<Array<Ref<System::String>>> EnumGetNames() {
    return EnumGetNames(ClassOf<E>());
}
template <class E>
Ref<Array<E>> EnumGetValues() {
    const Class* klass = ClassOf<E>();
    Ref<Array<E>> values = Array<E>::New(EnumCount(klass));
    int32_t at = 0;
    for (const EnumName& entry : klass->EnumNames()) (*values)[at++] = static_cast<E>(entry.value);
    return values;
}
template <class E>
bool EnumIsDefined(E value) {
    return EnumIsDefined(ClassOf<E>(), static_cast<int64_t>(value));
}

}  // namespace sr
