#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "Platform/ScriptRuntime/Array.h"
#include "Platform/ScriptRuntime/String.h"

// The class library's text forms of numbers and its composite formatting.
//
// Number formats: a letter and an optional digit count (0 to 99).
//   "" or "G"/"g"  general: the value rounded to that many significant
//                  digits (without a count: 7 for a float, 15 for a double,
//                  the whole digits of an integer), trailing zeros dropped,
//                  in fixed notation for decimal exponents from -4 to below
//                  the digit count and in scientific notation ("1.5E+20",
//                  "1E-05", "2.5e-07") otherwise
//   "R"/"r"        the shortest digits that read back as the same value, in
//                  fixed notation for decimal exponents -5 to 14
//   "F"/"f"        fixed-point, 2 decimals by default
//   "N"/"n"        fixed-point with "," between groups of three digits
//   "E"/"e"        scientific, 6 decimals by default, exponent of at least
//                  three digits ("1.250000E+003")
//   "D"/"d"        integers only: at least that many digits
//   "X"/"x"        integers only: hexadecimal, at least that many digits
// Any other letter throws FormatException. A format that is not a letter
// with at most two digits is a custom one: "0" and "#" digit placeholders,
// one ".", "," between integer placeholders for groups of three, and
// literal text ("{0:0}" of 2.6 is "3", "#,##0.0#" of 1234.5 is "1,234.5");
// sections, percent, exponents and scaling commas throw FormatException. Non-finite values read "NaN",
// "Infinity" and "-Infinity" under every format. Rounding is that of the
// exact binary value (ties to even).
namespace sr {

std::string FormatDouble(double value, std::string_view format = {});
std::string FormatFloat(float value, std::string_view format = {});
std::string FormatInteger(int64_t value, std::string_view format = {}, int byteSize = 8);
std::string FormatUnsigned(uint64_t value, std::string_view format = {});

// The text of a script object under a format: boxed numbers take the format,
// every other object gives its ToString() and ignores it; null gives the
// empty text.
Ref<System::String> FormatObject(System::Object* object, std::string_view format);

// Composite formatting: each "{index[,alignment][:format]}" is replaced by the
// text of argument index (FormatObject), padded with blanks to |alignment|
// characters, on the left for a positive alignment, on the right for a
// negative one; "{{" and "}}" stand for braces. A malformed item or an index
// outside the arguments throws FormatException; a null format throws
// ArgumentNullException.
Ref<System::String> FormatComposite(const System::String* format, const Array<Ref<System::Object>>* args);
Ref<System::String> FormatComposite(std::string_view format, std::initializer_list<Ref<System::Object>> args);

}  // namespace sr
