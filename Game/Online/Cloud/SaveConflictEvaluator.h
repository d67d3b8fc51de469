#pragma once
// Whether the device's progress and the cloud copy's conflict: the values
// that differ are scored by weights per key, the higher score is the side
// recommended (the cloud's on a tie), and each side's lead is summed per
// kind of progress. A conflict is a lead on both sides; otherwise the
// recommended side can be applied without asking.
#include <cstdint>

#include "Game/Framework/Singleton.h"
#include "Game/Menus/Prompts/PromptServices.h"
#include "Game/Online/Cloud/SaveDataComparer.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/Texture.h"

namespace Game {

// One kind of progress in which one side is ahead, as a conflict screen's row.
class ProgressSummary : public System::Object {
    SR_CLASS(ProgressSummary, System::Object);

public:
    using StringRef = sr::Ref<System::String>;
    ProgressSummary() = default;
    ProgressSummary(StringRef id, int32_t kind, StringRef textKey, StringRef iconName, int32_t amount)
        : id(std::move(id)), kind(kind), textKey(std::move(textKey)), iconName(std::move(iconName)), amount(amount) {}

    SR_NONSERIALIZED_FIELD(StringRef, id);
    SR_NONSERIALIZED_FIELD(int32_t, kind) = 0;
    SR_NONSERIALIZED_FIELD(StringRef, textKey);
    SR_NONSERIALIZED_FIELD(StringRef, iconName);
    SR_NONSERIALIZED_FIELD(int32_t, amount) = 0;
    SR_NONSERIALIZED_FIELD(sr::Ref<OrvanEngine::Texture>, icon);
    SR_NONSERIALIZED_FIELD(StringRef, note);
};

class SaveConflictEvaluator : public Singleton<SaveConflictEvaluator> {
    SR_CLASS(SaveConflictEvaluator, Singleton<SaveConflictEvaluator>);

public:
    using StringRef = sr::Ref<System::String>;
    using SummaryList = System::Collections::Generic::List<sr::Ref<ProgressSummary>>;
    using DifferenceList = SaveDataComparer::DifferenceList;

    SR_FIELD(int32_t, firstNumberWeight) = 3;
    SR_FIELD(int32_t, unlockWeight) = 60;
    SR_FIELD(float, simpleScoreWeight) = 0.10533334f;
    SR_FIELD(int32_t, listedItemWeight) = 165;
    SR_FIELD(float, listScoreWeight) = 0.0003925f;

    SR_NONSERIALIZED_FIELD(int32_t, cloudPreferred) = 1;
    SR_NONSERIALIZED_FIELD(sr::Ref<SummaryList>, localAhead);
    SR_NONSERIALIZED_FIELD(sr::Ref<SummaryList>, cloudAhead);
    SR_NONSERIALIZED_FIELD(sr::Ref<DifferenceList>, differences);
    SR_NONSERIALIZED_FIELD(StringRef, confirmTitle);
    SR_NONSERIALIZED_FIELD(StringRef, confirmText);

    // True when each side leads in some kind. A value text that is no
    // whole number raises FormatException: the evaluation is abandoned, the
    // preference and the summaries stay as they were.
    bool Evaluate();
    int32_t get_CloudPreferred() const { return cloudPreferred; }
    sr::Ref<SummaryList> get_LocalAhead() const { return localAhead; }
    sr::Ref<SummaryList> get_CloudAhead() const { return cloudAhead; }
    void SetConfirmTexts(const StringRef& title, const StringRef& text) {
        confirmTitle = title;
        confirmText = text;
    }
    StringRef get_ConfirmTitle() const { return confirmTitle; }
    StringRef get_ConfirmText() const { return confirmText; }

    // An upgrade level's worth: 800 doubled per level above 1, level 6
    // worth level 5's.
    static int32_t UpgradeValue(int32_t level);
    static int32_t CountOnes(const StringRef& text);

private:
    int32_t ComputePreference();
    void BuildSummaries();
    void ScoreSimpleKeys(int32_t& local, int32_t& cloud);
    void ScoreListKeys(int32_t& local, int32_t& cloud);
    void ClassifyKey(std::string_view key);
};

}  // namespace Game
