#include "Game/Track/TemplateDatabase.h"

#include <cmath>
#include <string>

#include "Game/Track/TemplateGenerator.h"

namespace Game {

namespace {

std::string Text(std::string_view view) { return std::string(view); }

constexpr int32_t kSpringKind = int32_t(TrackObjectKind::Spring);
constexpr int32_t kBarrierKind = int32_t(TrackObjectKind::Barrier);

std::string KindName(int32_t kind) {
    const bool oneFlag = kind != 0 && (kind & (kind - 1)) == 0;
    if (oneFlag && sr::EnumIsDefined(TrackObjectKind(kind)))
        return sr::EnumToString(TrackObjectKind(kind))->ToUtf8();
    switch (kind) {
    case 3: return Text(TemplateNames::EnemiesName);
    case 66: return Text(TemplateNames::EnemyBAndPatternDName);
    case 539: return Text(TemplateNames::EnemiesOrPatternsName);
    default: return Text(TemplateNames::UnknownKind);
    }
}

sr::Ref<TemplateCell> SideCell(const sr::Ref<TemplateCell>& cell, int32_t variant) {
    if (cell == nullptr || !cell->IsValid()) return cell;
    return sr::New<TemplateCell>(sr::New<TemplateElement>(int32_t(TrackObjectKind::SideEnemy), variant));
}

}  // namespace

sr::Ref<System::String> TemplateElement::ToString() const {
    std::string text = KindName(Kind);
    if (Variant != kNoVariant) text += Text(TemplateNames::VariantSeparator) + std::to_string(Variant);
    return sr::Str(text);
}

bool TemplateCell::IsValid() const {
    return (Primary != nullptr && Primary->IsSet()) || (Secondary != nullptr && Secondary->IsSet());
}

sr::Ref<System::String> TemplateCell::ToString() const {
    return sr::Str(Text(TemplateNames::CellOpen) + Primary->ToString()->ToUtf8() + Text(TemplateNames::CellSeparator) +
                   Secondary->ToString()->ToUtf8() + Text(TemplateNames::CellClose));
}

TemplateRow::TemplateRow(int32_t kind) : Cells(CellArray::New(kSlotCount)), Kind(kind) {
    for (int32_t slot = 0; slot < kSlotCount; ++slot) (*Cells)[slot] = sr::New<TemplateCell>();
}

TemplateRow::TemplateRow(const sr::Ref<TemplateCell>& leftSide, const sr::Ref<TemplateCell>& leftLane,
                         const sr::Ref<TemplateCell>& middleLane, const sr::Ref<TemplateCell>& rightLane,
                         const sr::Ref<TemplateCell>& rightSide)
    : Cells(CellArray::New(kSlotCount)) {
    (*Cells)[0] = SideCell(leftSide, 1);
    (*Cells)[1] = leftLane;
    (*Cells)[2] = middleLane;
    (*Cells)[3] = rightLane;
    (*Cells)[4] = SideCell(rightSide, 2);
}

sr::Ref<TemplateRow::CellList> TemplateRow::Lanes() const {
    auto lanes = CellList::New();
    for (int32_t slot = 1; slot <= 3; ++slot) lanes->Add(Cell(slot));
    return lanes;
}

bool TemplateRow::HasContent(int32_t slot) const {
    sr::Ref<TemplateCell> cell = Cell(slot);
    return cell != nullptr && cell->IsValid();
}

bool TemplateRow::IsLaneBarrier(int32_t slot) const {
    sr::Ref<TemplateCell> cell = Cell(slot);
    return cell != nullptr && cell->PrimaryIs(int32_t(TrackObjectKind::Barrier));
}

bool TemplateRow::IsFullBarrier() const { return IsLaneBarrier(1) && IsLaneBarrier(2) && IsLaneBarrier(3); }

sr::Ref<System::String> GameplayTemplate::RangeText() const {
    const std::string unbounded = Text(TemplateNames::Unbounded);
    const std::string low =
        DifficultyMin <= kUnboundedLow ? unbounded : std::to_string(static_cast<int64_t>(std::ceil(DifficultyMin)));
    const std::string high =
        DifficultyMax >= kUnboundedHigh ? unbounded : std::to_string(static_cast<int64_t>(std::floor(DifficultyMax)));
    if (DifficultyMax - DifficultyMin <= 1.f || low == high) return sr::Str(high);
    return sr::Str(low + Text(TemplateNames::RangeSeparator) + high);
}

sr::Ref<System::String> GameplayTemplate::ToString() const {
    std::string text = Text(TemplateNames::TemplateOpen) + Name->ToUtf8() + Text(TemplateNames::TemplateSeparator) +
                       RangeText()->ToUtf8() + Text(TemplateNames::TemplateSeparator);
    for (int32_t i = 0; i < Tags->get_Count(); ++i) {
        if (i > 0) text += Text(TemplateNames::TagSeparator);
        text += sr::EnumToString((*Tags)[i])->ToUtf8();
    }
    return sr::Str(text);
}

bool GameplayTemplate::HasSideContent() const {
    for (const sr::Ref<TemplateRow>& row : *Rows)
        if (row->HasContent(0) || row->HasContent(4)) return true;
    return false;
}

bool GameplayTemplate::IsEnemyOnlyElement(const sr::Ref<TemplateElement>& element) {
    return element == nullptr || element->Kind == 0 || IsEnemyCode(element->Kind);
}

bool GameplayTemplate::IsEnemyOnlyCell(const sr::Ref<TemplateCell>& cell) {
    return cell == nullptr || (IsEnemyOnlyElement(cell->Primary) && IsEnemyOnlyElement(cell->Secondary));
}

bool GameplayTemplate::IsEnemyOnly(const sr::Ref<GameplayTemplate>& source) {
    for (const sr::Ref<TemplateRow>& row : *source->Rows)
        for (const sr::Ref<TemplateCell>& cell : *row->Cells)
            if (!IsEnemyOnlyCell(cell)) return false;
    return true;
}

bool GameplayTemplate::ContainsSpring(const sr::Ref<GameplayTemplate>& source) {
    return source->CountPrimaries(kSpringKind) > 0;
}

int32_t GameplayTemplate::RandomPattern(int32_t k, const sr::Ref<System::Random>& random) {
    const int32_t patterns = k & TemplateKinds::Patterns;
    int32_t count = 0;
    for (int32_t bits = patterns; bits != 0; bits &= bits - 1) ++count;
    int32_t position = random->Next(count);
    for (int32_t flag = 1; flag != 0 && flag <= patterns; flag <<= 1) {
        if ((patterns & flag) == 0) continue;
        if (position-- == 0) return flag;
    }
    return 0;
}

sr::Ref<TemplateElement> GameplayTemplate::ElementMatching(const sr::Ref<TemplateCell>& cell, int32_t mask) {
    if (cell->Primary != nullptr && (cell->Primary->Kind & mask) != 0) return cell->Primary;
    if (cell->Secondary != nullptr && cell->Secondary->IsSet() && (cell->Secondary->Kind & mask) != 0)
        return cell->Secondary;
    return nullptr;
}

void GameplayTemplate::Prepare(const sr::Ref<GameplayTemplate>& source, int32_t blockSize) {
    source->CountContent();
    source->JoinPatterns();
    source->MarkBarrierSections();
    source->MarkBarrierApproach(1, blockSize);
    source->MarkBarrierApproach(3, blockSize);
}

int32_t GameplayTemplate::CountPrimaries(int32_t kind) const {
    int32_t count = 0;
    for (const sr::Ref<TemplateRow>& row : *Rows)
        for (const sr::Ref<TemplateCell>& cell : *row->Cells)
            if (cell != nullptr && cell->PrimaryIs(kind)) ++count;
    return count;
}

void GameplayTemplate::CountContent() {
    SpringCount = CountPrimaries(kSpringKind);
    HasBarrier = CountPrimaries(kBarrierKind) > 0;
}

void GameplayTemplate::JoinPatterns() {
    for (const sr::Ref<TemplateRow>& row : *Rows) {
        sr::Ref<TemplateElement> lanes[3];
        bool same = true;
        for (int32_t i = 0; i < 3; ++i) {
            lanes[i] = ElementMatching(row->Cell(i + 1), TemplateKinds::JoinablePatterns);
            same = same && lanes[i] != nullptr && lanes[i]->Kind != 0 && lanes[i]->Kind == lanes[0]->Kind;
        }
        if (same)
            for (const sr::Ref<TemplateElement>& element : lanes) element->Joined = true;
    }
}

void GameplayTemplate::MarkBarrierSections() {
    bool inSection = false;
    for (const sr::Ref<TemplateRow>& row : *Rows) {
        if (row->IsFullBarrier())
            inSection = !inSection;
        else if (inSection)
            row->Kind = TemplateRow::kBarrierSection;
    }
    for (int32_t i = 0; i < Rows->get_Count(); ++i) {
        if (!Row(i)->IsFullBarrier()) continue;
        const bool sectionFollows = i + 1 < Rows->get_Count() && Row(i + 1)->Kind == TemplateRow::kBarrierSection;
        if (sectionFollows) continue;
        Rows->Insert(i + 1, sr::New<TemplateRow>(TemplateRow::kSpacer));
        ++i;
    }
}

void GameplayTemplate::MarkBarrierApproach(int32_t slot, int32_t blockSize) {
    int32_t countdown = blockSize;
    for (int32_t i = Rows->get_Count() - 1; i >= 0; --i) {
        sr::Ref<TemplateCell> cell = Row(i)->Cell(slot);
        if (!Row(i)->IsLaneBarrier(slot)) {
            countdown = blockSize;
        } else if (countdown > 0) {
            cell->Marked = true;
            --countdown;
        }
    }
}

int32_t TemplateDatabase::CountWithTag(TemplateTag tag) const {
    int32_t count = 0;
    for (const sr::Ref<GameplayTemplate>& entry : *Templates)
        if (entry->HasTag(tag)) ++count;
    return count;
}

sr::Ref<GameplayTemplate> TemplateDatabase::GetWithTag(TemplateTag tag, int32_t index) const {
    for (const sr::Ref<GameplayTemplate>& entry : *Templates)
        if (entry->HasTag(tag) && index-- == 0) return entry;
    return Templates->get_Count() > 0 ? (*Templates)[0] : nullptr;
}

sr::Ref<GameplayTemplate> TemplateDatabase::PickRandom(const sr::Ref<System::Random>& random) const {
    if (Templates->get_Count() == 0) return nullptr;
    return (*Templates)[random->Next(Templates->get_Count())];
}

sr::Ref<GameplayTemplate> TemplateDatabase::PickRandomDifferent(const sr::Ref<TemplateList>& list,
                                                                const sr::Ref<System::Random>& random,
                                                                const sr::Ref<GameplayTemplate>& previous) {
    if (list == nullptr || list->get_Count() == 0) return nullptr;
    int32_t index = random->Next(list->get_Count());
    if ((*list)[index].get() == previous.get()) index = (index + 1) % list->get_Count();
    return (*list)[index];
}

void TemplateDatabase::RefreshBarrierFlags(const sr::Ref<TemplateList>& templates) {
    for (const sr::Ref<GameplayTemplate>& entry : *templates) entry->HasBarrier = entry->CountPrimaries(kBarrierKind) > 0;
}

void TemplateDatabase::PrepareForBuild() {
    sr::Ref<TemplateParameters> parameters = GetComponent<TemplateParameters>();
    const int32_t blockSize = parameters != nullptr ? parameters->RowBlock : kDefaultBlockSize;
    for (const sr::Ref<GameplayTemplate>& entry : *Templates) GameplayTemplate::Prepare(entry, blockSize);
}

}  // namespace Game
