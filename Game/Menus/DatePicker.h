#pragma once
#include <cstdint>

#include "Game/Menus/PickerColumn.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/DateTime.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

// Day, month and year columns: while enabled it checks the selection every
// frame after a half-second start and hides the days the chosen month and
// year do not have. The date reads back as text "M/d/yyyy" of "en-US".
class DatePicker : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(DatePicker, OrvanEngine::ScriptBehaviour);

public:
    using StringRef = sr::Ref<System::String>;

    SR_FIELD(sr::Ref<PickerColumn>, dayColumn);
    SR_FIELD(sr::Ref<PickerColumn>, monthColumn);
    SR_FIELD(sr::Ref<PickerColumn>, yearColumn);
    SR_FIELD(StringRef, dateFormat);
    SR_NONSERIALIZED_FIELD(int32_t, month) = -1;
    SR_NONSERIALIZED_FIELD(int32_t, day) = -1;
    SR_NONSERIALIZED_FIELD(int32_t, year) = -1;

    DatePicker();

    StringRef GetDateString() const { return DateString(month, day, year); }
    bool TryGetDate(System::DateTime& date) const { return TryParseDate(GetDateString(), date); }
    static StringRef DateString(int32_t month, int32_t day, int32_t year);
    void Validate();
    sr::Coro ValidateLoop();

protected:
    SR_METHOD(OnEnable);
    SR_METHOD(OnDisable);
    SR_METHOD(ValidateLoop);
    void OnEnable();
    void OnDisable();

private:
    bool TryParseDate(const StringRef& text, System::DateTime& date) const;
    static int32_t NumberOf(const sr::Ref<PickerColumn>& column);
};

}  // namespace Game
