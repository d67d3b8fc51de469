#pragma once
// The game's own list of its achievements, opened from the options over
// the home: a page of rows, each an achievement's name, how far the player
// is towards it (a percentage) and whether it is earned, with buttons to
// the next and the previous page. Lifetime achievements count the player's
// statistics as they stand; one-run achievements show the last run's share.
// Filled each time the screen shows, from its first page.
#include <cstdint>

#include "Kits/Panelkit/UILabel.h"
#include "Platform/ScriptRuntime/Array.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

class AchievementListPanel : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(AchievementListPanel, OrvanEngine::ScriptBehaviour);

public:
    using Labels = sr::Ref<sr::Array<sr::Ref<Panelkit::UILabel>>>;
    // The achievements' names, in achievement order; a missing one is
    // shown as its number.
    SR_FIELD(sr::Ref<sr::Array<sr::Ref<System::String>>>, names);
    // One of each per row, top first; the page holds as many rows as the
    // shortest of the three.
    SR_FIELD(Labels, nameLabels);
    SR_FIELD(Labels, progressLabels);
    SR_FIELD(Labels, stateLabels);
    SR_FIELD(sr::Ref<Panelkit::UILabel>, pageLabel);
    SR_FIELD(sr::Ref<System::String>, earnedText);
    SR_FIELD(sr::Ref<System::String>, openText);
    SR_NONSERIALIZED_FIELD(int32_t, page) = 0;

    int32_t RowsPerPage() const;
    int32_t PageCount() const;
    void Fill();
    void NextPage();
    void PreviousPage();

private:
    SR_METHOD(OnEnable);
    SR_METHOD(OnScreenShow);
    SR_METHOD(NextPage);
    SR_METHOD(PreviousPage);
    void OnEnable() { Fill(); }
    void OnScreenShow() {
        page = 0;
        Fill();
    }
};

}  // namespace Game
