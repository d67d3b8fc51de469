#pragma once
#include <cstdint>
#include <string_view>

#include "Platform/ScriptRuntime/ClassBuilder.h"

namespace System {

// How strings compare: by a culture's rules, or by the UTF-16 units.
enum class StringComparison : int32_t {
    CurrentCulture = 0,
    CurrentCultureIgnoreCase = 1,
    InvariantCulture = 2,
    InvariantCultureIgnoreCase = 3,
    Ordinal = 4,
    OrdinalIgnoreCase = 5,
};
SR_ENUM_NAMED(StringComparison, "System", "StringComparison",
              {{"CurrentCulture", 0},
               {"CurrentCultureIgnoreCase", 1},
               {"InvariantCulture", 2},
               {"InvariantCultureIgnoreCase", 3},
               {"Ordinal", 4},
               {"OrdinalIgnoreCase", 5}});

// Whether Split keeps the empty pieces.
enum class StringSplitOptions : int32_t { None = 0, RemoveEmptyEntries = 1 };
SR_ENUM_NAMED(StringSplitOptions, "System", "StringSplitOptions", {{"None", 0}, {"RemoveEmptyEntries", 1}});

}  // namespace System

namespace sr {

// What a culture-aware string operation asks of the culture code.
enum class CultureOperation : int32_t {
    kCompare,      // <0, 0 or >0 as text sorts before, with or after value
    kStartsWith,   // 1 when text starts with value, else 0
    kEndsWith,     // 1 when text ends with value, else 0
    kIndexOf,      // the first index in text where value starts, or -1
    kLastIndexOf,  // the last index in text where value starts, or -1
};

// The entry String's operations call for the four culture comparison values
// (CurrentCulture to InvariantCultureIgnoreCase); Ordinal and
// OrdinalIgnoreCase never reach it. value is never empty for the searches.
// The culture code installs its own at start-up; the default answers with
// the ordinal forms (ignoring case for the IgnoreCase values).
using CultureCompareFunction = int32_t (*)(CultureOperation operation, std::u16string_view text,
                                           std::u16string_view value, System::StringComparison comparison);
extern CultureCompareFunction CultureCompareHook;
int32_t OrdinalCultureCompare(CultureOperation operation, std::u16string_view text, std::u16string_view value,
                              System::StringComparison comparison);

}  // namespace sr
