#include "Game/Daily/WheelDates.h"

#include "Game/Daily/WheelNames.h"
#include "Platform/ScriptRuntime/CultureInfo.h"

namespace Game::WheelDates {

sr::Ref<System::String> Write(const System::DateTime& value) {
    return value.ToString(WheelNames::DateFormat, System::Globalization::CultureInfo::get_InvariantCulture().get());
}

bool TryRead(const sr::Ref<System::String>& text, System::DateTime& value) {
    if (text.get() == nullptr) return false;
    try {
        const System::DateTime read =
            System::DateTime::ParseExact(text.get(), sr::Str(WheelNames::DateFormat).get(),
                                         System::Globalization::CultureInfo::get_InvariantCulture().get());
        value = read;
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace Game::WheelDates
