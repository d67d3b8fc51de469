#pragma once
// What the loading pages and the other presentation parts ask of the
// menus, the scores and the analytics, in the least form they need until
// those owners fill them: the age gate's showing flag, the best scores, the
// store offer record and the page-view reports.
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

// The player's best scores, in table order, as the score side keeps them.
class LocalTopScores : public System::Object {
    SR_CLASS(LocalTopScores, System::Object);

public:
    using ScoreList = System::Collections::Generic::List<int64_t>;
    static int32_t get_Count() { return scores.get() != nullptr ? scores->get_Count() : 0; }
    static sr::Ref<sr::Array<int64_t>> GetScores() {
        const int32_t count = get_Count();
        auto values = sr::Array<int64_t>::New(count);
        for (int32_t i = 0; i < count; ++i) (*values)[i] = (*scores)[i];
        return values;
    }
    SR_STATIC_FIELD(sr::Ref<ScoreList>, scores);  // none: no scores
};

// A store offer: its id, the store items it sells and whether it runs.
class PromoOffer : public System::Object {
    SR_CLASS(PromoOffer, System::Object);
    SR_SERIALIZABLE();

public:
    using StringArray = sr::Array<sr::Ref<System::String>>;
    SR_FIELD(bool, active) = true;
    SR_FIELD(sr::Ref<System::String>, id);
    SR_FIELD(sr::Ref<StringArray>, itemIds);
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
