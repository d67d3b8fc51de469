#pragma once
// The daily screens' texts: a string-table text by its key, and numbers of
// at least two digits.
#include <cstdint>
#include <string_view>

#include "Platform/ScriptRuntime/String.h"

namespace Game::DailyTexts {

// The current table's text of the key; the key itself before the tables exist.
sr::Ref<System::String> Localised(std::string_view key);
// The number in the two-digit format ("05", "12", "123").
sr::Ref<System::String> TwoDigits(int32_t value);

}  // namespace Game::DailyTexts
