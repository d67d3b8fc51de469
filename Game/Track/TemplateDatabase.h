#pragma once
// Gameplay templates: hand-made blocks of rows, each row a cross-section of
// the track (two sides and three lanes) whose cells name what to spawn,
// with the queries the template generator asks of them; the scene's
// template database; and the preparation that the data builder runs on the
// authored templates before they are stored.
#include <cstdint>

#include "Game/Framework/Singleton.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/EnumDeclaration.h"
#include "Platform/ScriptRuntime/Random.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace Game {

// What a template element spawns; a combination leaves the choice to the
// placement. The run's records also use ObjectSideRun, PadObject and
// DistanceMarker.
SR_FLAGS_CLASS(TrackObjectKind, int32_t, "", None = 0, EnemyA = 0x1, EnemyB = 0x2, SideEnemy = 0x4,
               PatternA = 0x8, PatternB = 0x10, PatternC = 0x20, PatternD = 0x40, PatternE = 0x80,
               TrailLane = 0x100, PatternF = 0x200, ObjectSideRun = 0x400, PowerupA = 0x800, Barrier = 0x1000,
               Spring = 0x2000, PadObject = 0x4000, PowerupB = 0x8000, ChallengeA = 0x10000, PowerupC = 0x20000,
               DistanceMarker = 0x40000, Collectible = 0x80000, Reserved = 0x100000, ChallengeB = 0x200000);

SR_ENUM_CLASS(CellSlot, int32_t, "", LeftSide = 0, LeftLane = 1, MiddleLane = 2, RightLane = 3, RightSide = 4);

SR_ENUM_CLASS(TemplateTag, int32_t, "", Ordinary = 0, Stage = 1, Introduction = 2, End = 3, Bonus = 4,
              AlternationTransition = 5, FallFiller = 6, SlopeTransition = 7, Tutorial = 8);

namespace TemplateKinds {
inline constexpr int32_t Enemies = 0x3;
inline constexpr int32_t Patterns = 0x2F8;
inline constexpr int32_t JoinablePatterns = 0xF0;
inline constexpr int32_t PatternSizeA = 0x23B;
inline constexpr int32_t PatternSizeB = 0x62;
inline constexpr int32_t Powerups = 0x28800;
}  // namespace TemplateKinds

namespace TemplateNames {
inline constexpr std::string_view UnknownKind = "Unknown";
inline constexpr std::string_view EnemiesName = "Enemies";
inline constexpr std::string_view EnemyBAndPatternDName = "EnemyBOrPatternD";
inline constexpr std::string_view EnemiesOrPatternsName = "EnemiesOrPatterns";
inline constexpr std::string_view VariantSeparator = ":";
inline constexpr std::string_view CellOpen = "[";
inline constexpr std::string_view CellSeparator = "|";
inline constexpr std::string_view CellClose = "]";
inline constexpr std::string_view Unbounded = "any";
inline constexpr std::string_view RangeSeparator = "..";
inline constexpr std::string_view TemplateOpen = "Template ";
inline constexpr std::string_view TemplateSeparator = " / ";
inline constexpr std::string_view TagSeparator = ", ";
}  // namespace TemplateNames

// One element code of a cell. A variant of 4 means none; 0 and 3 count as 4.
class TemplateElement : public System::Object {
    SR_CLASS(TemplateElement, System::Object);
    SR_SERIALIZABLE();

public:
    static constexpr int32_t kNoVariant = 4;

    SR_FIELD(int32_t, Kind) = 0;
    SR_FIELD(int32_t, Variant) = kNoVariant;
    SR_FIELD(bool, Joined) = false;

    TemplateElement() = default;
    explicit TemplateElement(int32_t kind) : Kind(kind) {}
    TemplateElement(int32_t kind, int32_t variant) : Kind(kind), Variant(variant) {}

    bool IsSet() const { return Kind != 0; }
    sr::Ref<System::String> ToString() const override;
};

class TemplateCell : public System::Object {
    SR_CLASS(TemplateCell, System::Object);
    SR_SERIALIZABLE();

public:
    SR_FIELD(sr::Ref<TemplateElement>, Primary);
    SR_FIELD(sr::Ref<TemplateElement>, Secondary);
    SR_FIELD(bool, Marked) = false;

    TemplateCell() : Primary(sr::New<TemplateElement>()), Secondary(sr::New<TemplateElement>()) {}
    explicit TemplateCell(sr::Ref<TemplateElement> primary)
        : Primary(std::move(primary)), Secondary(sr::New<TemplateElement>()) {}
    TemplateCell(sr::Ref<TemplateElement> primary, sr::Ref<TemplateElement> secondary)
        : Primary(std::move(primary)), Secondary(std::move(secondary)) {}

    bool IsValid() const;
    bool PrimaryIs(int32_t kind) const { return Primary != nullptr && Primary->Kind == kind; }
    sr::Ref<System::String> ToString() const override;
};

class TemplateRow : public System::Object {
    SR_CLASS(TemplateRow, System::Object);
    SR_SERIALIZABLE();

public:
    using CellArray = sr::Array<sr::Ref<TemplateCell>>;
    using CellList = System::Collections::Generic::List<sr::Ref<TemplateCell>>;

    static constexpr int32_t kSlotCount = 5;
    static constexpr int32_t kOrdinary = 0;
    static constexpr int32_t kSpacer = 1;
    static constexpr int32_t kBarrierSection = 2;

    SR_FIELD(sr::Ref<CellArray>, Cells);
    SR_FIELD(int32_t, Kind) = kOrdinary;

    TemplateRow() : TemplateRow(kOrdinary) {}
    explicit TemplateRow(int32_t kind);
    // A valid side cell becomes a side enemy of the side's variant (1 left, 2 right).
    TemplateRow(const sr::Ref<TemplateCell>& leftSide, const sr::Ref<TemplateCell>& leftLane,
                const sr::Ref<TemplateCell>& middleLane, const sr::Ref<TemplateCell>& rightLane,
                const sr::Ref<TemplateCell>& rightSide);

    sr::Ref<TemplateCell> Cell(int32_t slot) const { return (*Cells)[slot]; }
    sr::Ref<CellList> Lanes() const;
    bool HasContent(int32_t slot) const;
    bool IsLaneBarrier(int32_t slot) const;
    bool IsFullBarrier() const;
    bool IsBreak() const { return Kind != kOrdinary || IsFullBarrier(); }

    // The lane index of a lane slot: 0 left, 2 right, 1 otherwise.
    static int32_t LaneIndexOfSlot(int32_t slot) { return slot == 1 ? 0 : slot == 3 ? 2 : 1; }
};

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

class TemplateDatabase : public Singleton<TemplateDatabase> {
    SR_CLASS(TemplateDatabase, Singleton<TemplateDatabase>);

public:
    using TemplateList = System::Collections::Generic::List<sr::Ref<GameplayTemplate>>;

    static constexpr int32_t kDefaultBlockSize = 16;

    SR_FIELD(sr::Ref<TemplateList>, Templates);

    TemplateDatabase() : Templates(TemplateList::New()) {}

    int32_t CountWithTag(TemplateTag tag) const;
    // The index-th template of the tag in list order; past them, the first of the list.
    sr::Ref<GameplayTemplate> GetWithTag(TemplateTag tag, int32_t index) const;
    sr::Ref<GameplayTemplate> PickRandom(const sr::Ref<System::Random>& random) const;
    int32_t IndexOf(const sr::Ref<GameplayTemplate>& entry) const { return Templates->IndexOf(entry); }
    static sr::Ref<GameplayTemplate> PickRandomDifferent(const sr::Ref<TemplateList>& list,
                                                         const sr::Ref<System::Random>& random,
                                                         const sr::Ref<GameplayTemplate>& previous);
    static void RefreshBarrierFlags(const sr::Ref<TemplateList>& templates);

    // The data builder's hook: prepares every authored template with the
    // block size of the template parameters beside the database.
    void PrepareForBuild();
};

}  // namespace Game
