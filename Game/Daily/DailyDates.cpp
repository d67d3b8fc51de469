#include "Game/Daily/DailyDates.h"

#include "Game/Daily/DailyNames.h"
#include "Game/Daily/GameClock.h"
#include "Platform/ScriptRuntime/CultureInfo.h"

namespace Game::DailyDates {

namespace {

sr::Ref<System::Globalization::CultureInfo> SaveCulture() {
    return System::Globalization::CultureInfo::GetCultureInfo(DailyNames::SaveDateCulture);
}

}  // namespace

sr::Ref<System::String> Write(const System::DateTime& value, bool dateOnly) {
    return (dateOnly ? value.get_Date() : value).ToString(DailyNames::SaveDateFormat, SaveCulture().get());
}

bool TryRead(const sr::Ref<SaveDataSection>& section, std::string_view key, System::DateTime& value) {
    if (section.get() == nullptr) return false;
    const sr::Ref<System::String> text = section->GetString(sr::Str(key));
    System::DateTime read;
    if (text.get() == nullptr || !System::DateTime::TryParse(text.get(), SaveCulture().get(), read)) return false;
    value = read;
    return true;
}

System::DateTime YearBack() { return GameClock::GetNow().AddYears(-1).get_Date(); }

}  // namespace Game::DailyDates
