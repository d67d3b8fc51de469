#include "Game/Daily/DailyTexts.h"

#include "Game/Texts/LocalizedStringTable.h"
#include "Game/Daily/DailyNames.h"
#include "Platform/ScriptRuntime/CultureInfo.h"
#include "Platform/ScriptRuntime/Number.h"

namespace Game::DailyTexts {

sr::Ref<System::String> Localised(std::string_view key) {
    return Localization::ShownText(sr::Str(key), sr::Str(key));
}

sr::Ref<System::String> TwoDigits(int32_t value) {
    return System::Int32::ToString(value, DailyNames::TwoDigitIntFormat,
                                   System::Globalization::CultureInfo::get_InvariantCulture().get());
}

}  // namespace Game::DailyTexts
