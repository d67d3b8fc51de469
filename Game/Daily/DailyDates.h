#pragma once
// The saved dates of the daily features: text in the general date and time
// pattern of the save culture, read back with the same culture.
#include <string_view>

#include "Game/Save/SaveDataSection.h"
#include "Platform/ScriptRuntime/DateTime.h"
#include "Platform/ScriptRuntime/String.h"

namespace Game::DailyDates {

// The text of the date and time, or of its date alone (00:00).
sr::Ref<System::String> Write(const System::DateTime& value, bool dateOnly);
// False (and the value untouched) when the key is absent or its text no date.
bool TryRead(const sr::Ref<SaveDataSection>& section, std::string_view key, System::DateTime& value);
// The date part of the game clock's now a year back: what an unreadable
// earlier date reads as.
System::DateTime YearBack();

}  // namespace Game::DailyDates
