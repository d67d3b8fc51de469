#include "Game/Boosts/PowerupGenerator.h"
#include "Game/Boosts/UpgradeLevelTable.h"
#include "Game/Save/SaveKeys.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <vector>

#include "Game/Framework/EventBus.h"
#include "Game/Save/InteractionBlocker.h"
#include "Game/Save/SaveData.h"
#include "ScriptAPI/Debug.h"

namespace Game {

namespace {

constexpr int32_t kPowerupRows[] = {1, 2, 5, 6, 9};
constexpr int32_t kUpgradableRows[] = {1, 2, 3, 4, 5, 6, 9};

sr::Ref<System::String> RowKey(int32_t row) { return sr::EnumToString(UpgradeRow(row)); }

// The row text's numbers, or none when a part is not a decimal integer.
bool ParseNumbers(const std::string& text, std::vector<int32_t>& numbers) {
    size_t start = 0;
    while (true) {
        const size_t end = std::min(text.find(',', start), text.size());
        int32_t value = 0;
        const char* first = text.data() + start;
        const char* last = text.data() + end;
        const auto [at, error] = std::from_chars(first, last, value);
        if (error != std::errc() || at != last || first == last) return false;
        numbers.push_back(value);
        if (end == text.size()) return true;
        start = end + 1;
    }
}

}  // namespace

const sr::Ref<PowerupGenerator::Table>& PowerupGenerator::get_Table() {
    if (table.get() == nullptr) {
        table = Table::New(kRows);
        for (int32_t row = 0; row < kRows; ++row) (*table)[row] = Row::New(get_CharacterCount());
    }
    return table;
}

void PowerupGenerator::Awake() {
    table = nullptr;
    get_Table();
    const sr::Ref<System::Object> self(this);
    EventBus::Listen<Events::SaveRequested>(self);
    auto more = InteractionBlocker::KindArray::New(0);
    InteractionBlocker::Register(self, BlockerKind::CharacterSelection, more);
}

void PowerupGenerator::OnDestroy() { EventBus::RemoveAllListeners(sr::Ref<System::Object>(this)); }

int32_t PowerupGenerator::GetUpgradeLevel(int32_t row, int32_t character) {
    return std::min(Cell(row, character).level, UpgradeLevelTable::GetLevelCount(row, character) - 1);
}

void PowerupGenerator::ChangeCount(int32_t row, int32_t character, int32_t amount, bool set) {
    if (!UpgradeLevelTable::IsRowInUse(row)) return;
    const bool shared = UpgradeLevelTable::IsSharedRow(row);
    for (int32_t c = 0; c < get_CharacterCount(); ++c) {
        if (!shared && c != character) continue;
        UpgradeCell& cell = Cell(row, c);
        if (set)
            cell.SetCount(amount);
        else
            cell.AddCount(amount);
    }
    EventBus::Send<Events::UpgradeCountChanged>(row);
}

int32_t PowerupGenerator::GetOwned(int32_t row, int32_t character) {
    return UpgradeLevelTable::IsRowInUse(row) ? GetCount(row, character) : GetUpgradeLevelRaw(row, character);
}

void PowerupGenerator::AddOwned(int32_t row, int32_t character, int32_t amount) {
    if (UpgradeLevelTable::IsRowInUse(row))
        ChangeCount(row, character, amount, false);
    else
        SetUpgradeLevel(row, character, GetUpgradeLevelRaw(row, character) + amount);
}

void PowerupGenerator::TryUpgrade(int32_t row, int32_t character, int32_t delta) {
    if (!UpgradeLevelTable::IsUpgradableRow(row)) return;
    if (Upgrade(row, character, delta))
        EventBus::Send<Events::UpgradeLevelChanged>(row);
}

bool PowerupGenerator::Upgrade(int32_t row, int32_t character, int32_t delta) {
    const int32_t levels = UpgradeLevelTable::GetLevelCount(row, character);
    UpgradeCell& cell = Cell(row, character);
    if (cell.level >= levels - 1) return false;
    cell.level = std::min(cell.level + delta, levels - 1);
    return true;
}

sr::Ref<System::String> PowerupGenerator::RowText(int32_t row) {
    std::string text;
    for (int32_t c = 0; c < get_CharacterCount(); ++c) {
        const UpgradeCell& cell = Cell(row, c);
        if (c > 0) text += ',';
        text += std::to_string(cell.count) + ',' + std::to_string(cell.level);
    }
    return sr::Str(text);
}

int32_t PowerupGenerator::MaxPowerupLevel() {
    int32_t most = 0;
    for (int32_t row : kPowerupRows)
        for (int32_t c = 0; c < get_CharacterCount(); ++c) most = std::max(most, Cell(row, c).level);
    return most;
}

sr::Ref<PowerupGenerator::RowList> PowerupGenerator::LowestPowerupRows(int32_t& lowest) {
    lowest = MaxPowerupLevel();
    for (int32_t row : kPowerupRows)
        for (int32_t c = 0; c < get_CharacterCount(); ++c) lowest = std::min(lowest, Cell(row, c).level);
    auto rows = RowList::New();
    for (int32_t row : kPowerupRows)
        for (int32_t c = 0; c < get_CharacterCount(); ++c)
            if (Cell(row, c).level == lowest) {
                rows->Add(row);
                break;
            }
    return rows;
}

bool PowerupGenerator::AllPowerupsMaxed() {
    for (int32_t c = 0; c < get_CharacterCount(); ++c)
        for (int32_t row : kPowerupRows)
            if (Cell(row, c).level < UpgradeLevelTable::GetLevelCount(row, c)) return false;
    return true;
}

int32_t PowerupGenerator::CountUpgradesAvailable() {
    int32_t available = 0;
    for (int32_t row : kUpgradableRows)
        for (int32_t c = 0; c < get_CharacterCount(); ++c)
            if (CharacterUnlocks::IsUnlocked(c) &&
                GetUpgradeLevel(row, c) < UpgradeLevelTable::GetLevelCount(row, c) - 1)
                ++available;
    return available;
}

void PowerupGenerator::ResetAll() {
    for (int32_t row = 0; row < kRows; ++row)
        for (int32_t c = 0; c < get_CharacterCount(); ++c) Cell(row, c) = UpgradeCell();
}

void PowerupGenerator::SetMergedFlag() { SaveData::SetBool(sr::Str(SaveKeys::UpgradeRowsMergedKey), true); }

void PowerupGenerator::OnSaveRequested() {
    for (int32_t row = 0; row < kRows; ++row) SaveData::SetString(RowKey(row), RowText(row));
}

void PowerupGenerator::OnSaveDataLoaded(sr::Ref<SaveDataSection> root) {
    // A row holds a pair per saved character: the count of saved unlock
    // flags is read first (the unlocks' own load comes after every kind, and
    // without it each row would be read as holding no character).
    CharacterUnlocks::LoadFlags(root);
    newCharacterCount = LoadRows(root, CharacterUnlocks::get_SavedFlagCount());
    MergeSharedRows(root, newCharacterCount);
    FoldStoredUnits();
}

int32_t PowerupGenerator::LoadRows(const sr::Ref<SaveDataSection>& section, int32_t savedCharacters) {
    for (int32_t row = 0; row < kRows; ++row) LoadRow(row, section->GetString(RowKey(row)), savedCharacters);
    return get_CharacterCount() - savedCharacters;
}

void PowerupGenerator::LoadRow(int32_t row, const sr::Ref<System::String>& text, int32_t savedCharacters) {
    if (text.get() == nullptr) return;
    std::vector<int32_t> numbers;
    const bool numeric = ParseNumbers(text->ToUtf8(), numbers);
    const bool perCharacter = numeric && int32_t(numbers.size()) == 2 * savedCharacters;
    // A text that is not numbers, or too short for the single pair of the
    // older form, would zero the row: it keeps what it has.
    if (!numeric || numbers.size() < 2) {
        OrvanEngine::Debug::Log(sr::Str("PowerupGenerator: the saved row ") + RowKey(row) +
                                sr::Str(" is not a list of counts and levels; the row keeps its values"));
        return;
    }
    const int32_t characters = std::min(savedCharacters, get_CharacterCount());
    for (int32_t c = 0; c < get_CharacterCount(); ++c) Cell(row, c) = UpgradeCell();
    for (int32_t c = 0; c < characters; ++c) {
        if (perCharacter) {
            Cell(row, c) = UpgradeCell{numbers[size_t(2 * c)], numbers[size_t(2 * c + 1)]};
        } else if (CharacterUnlocks::IsUnlocked(c)) {
            Cell(row, c) = UpgradeCell{numbers[0], numbers[1]};
        }
    }
}

void PowerupGenerator::MergeSharedRows(const sr::Ref<SaveDataSection>& section, int32_t newCharacters) {
    const bool merged = section->GetString(sr::Str(SaveKeys::UpgradeRowsMergedKey)).get() != nullptr &&
                        section->GetBool(sr::Str(SaveKeys::UpgradeRowsMergedKey));
    if (merged && newCharacters <= 0) return;
    for (int32_t row = 0; row < kRows; ++row) {
        if (!UpgradeLevelTable::IsSharedRow(row) || get_CharacterCount() == 0) continue;
        int64_t value = 0;  // saved counts: their sum may pass the 32-bit range, and stops at it
        for (int32_t c = 0; c < get_CharacterCount(); ++c)
            value = merged ? std::max<int64_t>(value, Cell(row, c).count) : value + Cell(row, c).count;
        for (int32_t c = 0; c < get_CharacterCount(); ++c)
            Cell(row, c).count = int32_t(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
    }
    if (!merged) SetMergedFlag();
}

void PowerupGenerator::FoldStoredUnits() {
    // Saves written before the consumables kept their units in the count
    // held them in the level, one character at a time. A row the store
    // cannot upgrade has no level of its own: what it holds there joins the
    // count (the most any character held, as the rows are shared).
    for (int32_t row = 0; row < kRows; ++row) {
        if (UpgradeLevelTable::IsUpgradableRow(row)) continue;
        int32_t held = 0, counted = 0;
        for (int32_t c = 0; c < get_CharacterCount(); ++c) {
            held = std::max(held, Cell(row, c).level);
            counted = std::max(counted, Cell(row, c).count);
        }
        if (held <= 0) continue;
        for (int32_t c = 0; c < get_CharacterCount(); ++c)
            Cell(row, c) = UpgradeCell{int32_t(std::min<int64_t>(int64_t(counted) + held, INT32_MAX)), 0};
    }
}

}  // namespace Game
