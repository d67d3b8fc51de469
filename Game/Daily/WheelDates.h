#pragma once
// The wheel's saved dates: ISO 8601 text of the game clock's time as it
// stands (no zone conversion), read back only in exactly that form.
#include "Platform/ScriptRuntime/DateTime.h"
#include "Platform/ScriptRuntime/String.h"

namespace Game::WheelDates {

sr::Ref<System::String> Write(const System::DateTime& value);
// False (the value untouched) for null or any other form.
bool TryRead(const sr::Ref<System::String>& text, System::DateTime& value);

}  // namespace Game::WheelDates
