#pragma once
// Gameplay templates: hand-made blocks of rows, each row a cross-section of
// the track (two sides and three lanes) whose cells name what to spawn,
// with the queries the template generator asks of them, and the
// preparation that the data builder runs on the authored templates before
// they are stored.
#include <cstdint>

#include "Game/Track/TemplateKinds.h"
#include "Game/Track/TemplateRow.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/Random.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace Game {

class GameplayTemplate : public System::Object {
    SR_CLASS(GameplayTemplate, System::Object);
    SR_SERIALIZABLE();

public:
    using RowList = System::Collections::Generic::List<sr::Ref<TemplateRow>>;
    using TagList = System::Collections::Generic::List<TemplateTag>;

    static constexpr float kUnboundedLow = -3.4028235e38f;
    static constexpr float kUnboundedHigh = 3.4028235e38f;

    SR_FIELD(sr::Ref<System::String>, Name);
    SR_FIELD(float, DifficultyMin) = 100;
    SR_FIELD(float, DifficultyMax) = 100;
    SR_FIELD(int32_t, AnchorRows) = 0;
    SR_FIELD(sr::Ref<RowList>, Rows);
    SR_FIELD(sr::Ref<TagList>, Tags);
    SR_FIELD(int32_t, SpringCount) = 0;
    SR_FIELD(bool, HasBarrier) = false;

    GameplayTemplate() : Name(sr::Str("")), Rows(RowList::New()), Tags(TagList::New()) {}

    int32_t RowCount() const { return Rows->get_Count(); }
    sr::Ref<TemplateRow> Row(int32_t index) const { return (*Rows)[index]; }
    bool HasTag(TemplateTag tag) const { return Tags->Contains(tag); }
    bool AcceptsDifficulty(float x) const { return DifficultyMin <= x && x < DifficultyMax; }
    sr::Ref<System::String> RangeText() const;
    sr::Ref<System::String> ToString() const override;
    bool HasSideContent() const;
    // The cells whose primary is of the kind.
    int32_t CountPrimaries(int32_t kind) const;

    static bool IsEnemyCode(int32_t k) { return k >= 1 && k <= 7; }
    static bool IsEnemyOnlyElement(const sr::Ref<TemplateElement>& element);
    static bool IsEnemyOnlyCell(const sr::Ref<TemplateCell>& cell);
    static bool IsEnemyOnly(const sr::Ref<GameplayTemplate>& source);
    static bool ContainsSpring(const sr::Ref<GameplayTemplate>& source);
    // Every bit of k lies in the mask and at most one is set.
    static bool IsOneFlagWithin(int32_t k, int32_t mask) { return (k & ~mask) == 0 && (k & (k - 1)) == 0; }
    static bool IsSingleEnemy(int32_t k) { return IsOneFlagWithin(k, TemplateKinds::Enemies); }
    static bool HasEnemy(int32_t k) { return (k & TemplateKinds::Enemies) != 0; }
    static bool IsSinglePattern(int32_t k) { return IsOneFlagWithin(k, TemplateKinds::Patterns); }
    static bool HasPattern(int32_t k) { return (k & TemplateKinds::Patterns) != 0; }
    static int32_t RandomSide(const sr::Ref<System::Random>& random) { return random->NextDouble() < 0.5 ? 1 : 2; }
    // One of k's pattern flags, drawn evenly (0 when it has none).
    static int32_t RandomPattern(int32_t k, const sr::Ref<System::Random>& random);
    static sr::Ref<TemplateElement> ElementMatching(const sr::Ref<TemplateCell>& cell, int32_t mask);

    // The authored template shaped for play: spring count, barrier flag,
    // joined patterns, barrier sections with their spacers and the marks
    // on the last blockSize barrier cells of each side lane's runs.
    static void Prepare(const sr::Ref<GameplayTemplate>& source, int32_t blockSize);

private:
    void CountContent();
    void JoinPatterns();
    void MarkBarrierSections();
    void MarkBarrierApproach(int32_t slot, int32_t blockSize);
};

}  // namespace Game
