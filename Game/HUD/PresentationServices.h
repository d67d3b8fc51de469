#pragma once
// What the loading pages and the other presentation parts ask of the menus
// and the analytics, in the least form they need until those owners fill
// them: the age gate's showing flag and the page-view reports.
#include <cstdint>

#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace Game {

// The age gate screen: showing while the menus have it up.
class AgeGateScreen : public System::Object {
    SR_CLASS(AgeGateScreen, System::Object);

public:
    static bool get_IsShowing() { return showing; }
    SR_STATIC_FIELD(bool, showing) = false;
};

// The page-view reports: each page hidden, by its analytics id and the
// seconds it was shown (rounded to four decimals).
class PageViewReports : public System::Object {
    SR_CLASS(PageViewReports, System::Object);

public:
    using TextList = System::Collections::Generic::List<sr::Ref<System::String>>;
    static void ReportPageView(int32_t analyticsId, bool firstView, float seconds);
    SR_STATIC_FIELD(sr::Ref<TextList>, reported);  // "id:seconds", made at first use
};

}  // namespace Game
