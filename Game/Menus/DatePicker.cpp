#include "Game/Menus/DatePicker.h"

#include "Game/Framework/Names.h"
#include "Game/Menus/PickerColumn.h"
#include "Game/Texts/LocalizedStringTable.h"
#include "Kits/Panelkit/Tools/PanelkitTools.h"
#include "Platform/ScriptRuntime/CultureInfo.h"
#include "Platform/ScriptRuntime/Number.h"
#include "ScriptAPI/Time.h"

namespace Game {

DatePicker::DatePicker() : dateFormat(sr::Str(Names::PickerDateFormat)) {}

void DatePicker::OnEnable() { StartCoroutine(sr::Str("ValidateLoop")); }

void DatePicker::OnDisable() { StopCoroutine(sr::Str("ValidateLoop")); }

DatePicker::StringRef DatePicker::DateString(int32_t month, int32_t day, int32_t year) {
    return System::String::Concat(sr::Ref<System::Object>(System::String::Concat(
                                      System::Int32::ToString(month), sr::Str("/"), System::Int32::ToString(day))),
                                  sr::Str("/"), System::Int32::ToString(year), sr::Str(Names::PickerDateSuffix));
}

bool DatePicker::TryParseDate(const StringRef& text, System::DateTime& date) const {
    try {
        date = System::DateTime::ParseExact(text.get(), dateFormat.get(),
                                            System::Globalization::CultureInfo::GetCultureInfo(Names::PickerDateCulture)
                                                .get());
        return true;
    } catch (const sr::Error<System::FormatException>&) {
        date = System::DateTime::MinValue();
        return false;
    }
}

int32_t DatePicker::NumberOf(const sr::Ref<PickerColumn>& column) {
    int32_t number = 0;
    return System::Int32::TryParse(column->GetSelectedText().get(), number) ? number : -1;
}

sr::Coro DatePicker::ValidateLoop() {
    const float start = OrvanEngine::Time::get_realtimeSinceStartup();
    while (OrvanEngine::Time::get_realtimeSinceStartup() - start < 0.5f) co_yield nullptr;
    for (;;) {
        Validate();
        co_yield nullptr;
    }
}

void DatePicker::Validate() {
    if (dayColumn == nullptr || monthColumn == nullptr || yearColumn == nullptr) return;
    const int32_t newDay = NumberOf(dayColumn);
    const int32_t newYear = NumberOf(yearColumn);
    const int32_t index = monthColumn->GetSelectedIndex(true);
    const int32_t newMonth = index >= 0 && index <= 11 ? index + 1 : -1;
    if (newDay == day && newYear == year && newMonth == month) return;
    day = newDay;
    year = newYear;
    month = newMonth;
    dayColumn->SetAllItemsActive(true);
    if (!dayColumn->IsPlaceholderSelected() && !monthColumn->IsPlaceholderSelected() &&
        !yearColumn->IsPlaceholderSelected()) {
        const StringRef missing = sr::Str(Names::PickerMissingPart);
        for (int32_t d = 1; d <= 31; ++d) {
            const StringRef text = DateString(month, d, year);
            if (text->Contains(missing)) continue;
            System::DateTime date;
            if (const PickerColumn::GameObjectRef item = dayColumn->FindItem(System::Int32::ToString(d)); item != nullptr)
                item->SetActive(TryParseDate(text, date));
        }
    }
    dayColumn->Relayout();
}

}  // namespace Game
