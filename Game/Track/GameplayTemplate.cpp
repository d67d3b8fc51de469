#include "Game/Track/GameplayTemplate.h"

#include <cmath>
#include <string>

namespace Game {

using TemplateKinds::kBarrierKind;
using TemplateKinds::kSpringKind;

sr::Ref<System::String> GameplayTemplate::RangeText() const {
    const std::string unbounded = TemplateNames::Text(TemplateNames::Unbounded);
    const std::string low =
        DifficultyMin <= kUnboundedLow ? unbounded : std::to_string(static_cast<int64_t>(std::ceil(DifficultyMin)));
    const std::string high =
        DifficultyMax >= kUnboundedHigh ? unbounded : std::to_string(static_cast<int64_t>(std::floor(DifficultyMax)));
    if (DifficultyMax - DifficultyMin <= 1.f || low == high) return sr::Str(high);
    return sr::Str(low + TemplateNames::Text(TemplateNames::RangeSeparator) + high);
}

sr::Ref<System::String> GameplayTemplate::ToString() const {
    std::string text = TemplateNames::Text(TemplateNames::TemplateOpen) + Name->ToUtf8() + TemplateNames::Text(TemplateNames::TemplateSeparator) +
                       RangeText()->ToUtf8() + TemplateNames::Text(TemplateNames::TemplateSeparator);
    for (int32_t i = 0; i < Tags->get_Count(); ++i) {
        if (i > 0) text += TemplateNames::Text(TemplateNames::TagSeparator);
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

}  // namespace Game
