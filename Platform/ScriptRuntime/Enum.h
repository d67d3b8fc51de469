#pragma once
#include <cstdint>
#include <string_view>

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/String.h"

namespace sr {

// An enumeration's value by its name (or by a decimal number), as script
// code's Enum.Parse does it; ignoreCase compares names without letter case.
// A text that is neither raises ArgumentException.
int64_t EnumParse(const Class* enumClass, std::u16string_view text, bool ignoreCase);
// The value's name, the first one declared for it; the number for a value
// without a name.
Ref<System::String> EnumToString(const Class* enumClass, int64_t value);

template <class E>
E EnumParse(std::u16string_view text, bool ignoreCase) {
    return static_cast<E>(EnumParse(ClassOf<E>(), text, ignoreCase));
}
template <class E>
Ref<System::String> EnumToString(E value) {
    return EnumToString(ClassOf<E>(), static_cast<int64_t>(value));
}

}  // namespace sr
