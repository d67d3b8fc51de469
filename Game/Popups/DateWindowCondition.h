#pragma once
#include "Game/Popups/PopupCondition.h"
#include "Game/Popups/PopupTriggers.h"
#include "Game/Save/SaveDataSection.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/DateTime.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/GameObject.h"

namespace Game {

// Only between two configured UTC times, both bounds included.
class DateWindowCondition : public PopupCondition {
    SR_CLASS(DateWindowCondition, PopupCondition);

public:
    SR_FIELD(StringRef, startText);
    SR_FIELD(StringRef, endText);
    SR_FIELD(StringRef, format);
    SR_NONSERIALIZED_FIELD(System::DateTime, start);
    SR_NONSERIALIZED_FIELD(System::DateTime, end);
    void Construct() override;
    PopupConditionKind Kind() const override { return PopupConditionKind::DateWindow; }
    bool IsSatisfied() override;
    bool ReadConfig() override;
    // Both texts parsed in the window's format; false when either is empty
    // or does not parse (that bound becomes the minimum date).
    bool Parse();
    StringRef ToString() const override;
};

}  // namespace Game
