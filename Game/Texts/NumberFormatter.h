#pragma once
#include <cstdint>

#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace Game {

// Every displayed score, count and price: the digits grouped in threes by
// the separator of the language current when the first number was shown
// (the string tables' group separator), no decimals. Until the string table
// has its tables, the plain digits.
class NumberFormatter : public System::Object {
    SR_CLASS(NumberFormatter, System::Object);

public:
    static sr::Ref<System::String> Format(int64_t value);
    // Lower-cased, then each word's first letter upper-cased.
    static sr::Ref<System::String> ToTitleCase(const sr::Ref<System::String>& text);

    // The group separator, null until built.
    SR_STATIC_FIELD(sr::Ref<System::String>, numberFormat);

private:
    static void BuildFormat();
};

}  // namespace Game
