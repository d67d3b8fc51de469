#include "Game/Store/StoreContentChecks.h"

#include <cctype>
#include <set>
#include <sstream>
#include <string>
#include <utility>

#include "Game/Characters/CharacterSelection.h"
#include "Game/Map/MapStageGenerator.h"
#include "Game/Popups/PrizeChoiceOffer.h"
#include "Game/Characters/CharacterUnlocks.h"
#include "Game/Daily/DailyLoginRewards.h"
#include "Game/Daily/DailyRewardTable.h"
#include "Game/Store/Store.h"
#include "Game/Store/StoreItem.h"
#include "Game/Store/StoreItemList.h"

namespace Game {

namespace {

int32_t LengthOf(const auto& array) { return array.get() != nullptr ? array->Length() : 0; }
int32_t CountOf(const auto& list) { return list.get() != nullptr ? list->get_Count() : 0; }

// The enabled ids of the last catalogue checked. The raw texts are checked
// after the built objects, so the content packs' descriptors are checked
// against it.
std::set<std::string>& CheckedCatalogueIds() {
    static std::set<std::string> ids;
    return ids;
}

std::string TrimmedText(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// As the store normalises an id: lower case, spaces to underscores.
std::string CatalogueIdOf(std::string id) {
    for (char& c : id) c = c == ' ' ? '_' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return id;
}

std::string ItemName(const StoreItem& item) { return "'" + Store::NormaliseId(item.id)->ToUtf8() + "'"; }

void CheckItem(const StoreItem& item, std::vector<std::string>& problems) {
    if (item.levels.get() != nullptr) {
        const StoreLevelTable& levels = *item.levels;
        const int32_t prices = LengthOf(levels.prices);
        if (LengthOf(levels.currentPrices) != prices || LengthOf(levels.currencies) != prices)
            problems.push_back("item " + ItemName(item) + " has level arrays of unequal lengths (" +
                               std::to_string(prices) + ", " + std::to_string(LengthOf(levels.currentPrices)) + ", " +
                               std::to_string(LengthOf(levels.currencies)) + ")");
        // An upgrade's first level comes with it; each later one is sold.
        // One priced 0 would be given for the asking (the store shows it
        // FREE), so a level left unpriced is a fault of the table.
        if (item.kind == StoreItemKind::Upgrade && !item.flatPrice && item.currency != StoreCurrency::Free &&
            levels.prices.get() != nullptr)
            for (int32_t level = 1; level < prices; ++level)
                if ((*levels.prices)[level] <= 0)
                    problems.push_back("upgrade " + ItemName(item) + " sells its level " + std::to_string(level) +
                                       " for nothing");
    }
    if (item.kind == StoreItemKind::Character) {
        // Ownership and the unlock flags find a character's item by its key.
        if (!item.Has(StoreItemFlags::OwnedListed))
            problems.push_back("character item " + ItemName(item) + " is not kept in the owned list");
        const bool known = item.character > 0 && item.character < CharacterUnlocks::kTableSize;
        const std::string key =
            known ? Store::NormaliseId(CharacterUnlocks::get_CharacterItemKeys()[item.character])->ToUtf8() : "";
        if (Store::NormaliseId(item.id)->ToUtf8() != key)
            problems.push_back("character item " + ItemName(item) + " of character " + std::to_string(item.character) +
                               " is not named '" + key + "'");
    }
    if (CountOf(item.contents) != CountOf(item.contentsExclusive))
        problems.push_back("item " + ItemName(item) + " has " + std::to_string(CountOf(item.contents)) +
                           " contents but " + std::to_string(CountOf(item.contentsExclusive)) + " exclusive marks");
}

// The upgrades tab lists the chosen character's upgrades, and a character's
// levels are counted from its own items: every character of the carousel
// has an upgrade of each row the default character has.
void CheckUpgradesOfEveryCharacter(const Store::ItemList& items, std::vector<std::string>& problems) {
    std::vector<std::set<int32_t>> rows(CharacterSelection::kCount);
    for (const sr::Ref<StoreItem>& item : items)
        if (item.get() != nullptr && item->enabled && item->kind == StoreItemKind::Upgrade &&
            item->category == StoreItemList::kCharacterCategory && item->character >= 0 &&
            item->character < CharacterSelection::kCount)
            rows[size_t(item->character)].insert(static_cast<int32_t>(item->upgradeRow));
    for (int32_t character = 1; character < CharacterSelection::kCount; ++character)
        for (int32_t row : rows[0])
            if (rows[size_t(character)].count(row) == 0)
                problems.push_back("character " + std::to_string(character) + " has no upgrade of row " +
                                   std::to_string(row) + ", which the default character has");
}

// The ids a reward table may grant, with the field they come from.
void CollectRewardIds(const System::Object* object, std::vector<std::pair<std::string, std::string>>& ids) {
    const auto add = [&ids](const char* field, const auto& list) {
        if (list != nullptr)
            for (const sr::Ref<System::String>& id : *list)
                if (id.get() != nullptr) ids.emplace_back(field, Store::NormaliseId(id)->ToUtf8());
    };
    if (const auto* table = dynamic_cast<const DailyRewardTable*>(object)) {
        add("dayRewardIds", table->dayRewardIds);
        add("bonusRewardIds", table->bonusRewardIds);
    } else if (const auto* calendar = dynamic_cast<const DailyLoginRewards*>(object)) {
        if (calendar->entries != nullptr)
            for (const auto& entry : *calendar->entries)
                if (entry.get() != nullptr && entry->itemId.get() != nullptr)
                    ids.emplace_back("entries", Store::NormaliseId(entry->itemId)->ToUtf8());
    } else if (const auto* stages = dynamic_cast<const MapStageGenerator*>(object)) {
        add("rewardItemIds", stages->rewardItemIds);
    } else if (const auto* choice = dynamic_cast<const PrizeChoiceOffer*>(object)) {
        add("candidateIds", choice->candidateIds);
    }
}

}  // namespace

void CheckRewardTables(const std::vector<BuiltObjectView>& objects, std::vector<DataBuildFault>& faults) {
    // A load never restores the character, so a reward of it is lost.
    const int32_t lost = CharacterSelection::kNeverRestored;
    const std::string lostKey = Store::NormaliseId(CharacterUnlocks::get_CharacterItemKeys()[lost])->ToUtf8();
    for (const BuiltObjectView& built : objects) {
        const std::string className = built.object.get() != nullptr ? built.object->GetClass()->Name() : "";
        std::vector<std::pair<std::string, std::string>> ids;
        CollectRewardIds(built.object.get(), ids);
        for (const auto& [field, id] : ids)
            if (id == lostKey)
                faults.push_back(DataBuildFault{built.file, built.name, built.line,
                                                "the " + className + "'s " + field + " grant '" + id + "', character " +
                                                    std::to_string(lost) + ", which no load restores"});
        if (const auto* table = dynamic_cast<const DailyRewardTable*>(built.object.get());
            table != nullptr && table->bonusCharacters != nullptr)
            for (CharacterId character : *table->bonusCharacters)
                if (static_cast<int32_t>(character) == lost)
                    faults.push_back(DataBuildFault{built.file, built.name, built.line,
                                                    "the DailyRewardTable's bonusCharacters hold character " +
                                                        std::to_string(lost) + ", which no load restores"});
    }
}

void CheckStoreCatalogue(const std::vector<BuiltObjectView>& objects, std::vector<DataBuildFault>& faults) {
    for (const BuiltObjectView& built : objects) {
        auto* store = dynamic_cast<Store*>(built.object.get());
        if (!store || store->items.get() == nullptr) continue;
        std::vector<std::string> problems;
        std::set<std::string> enabled;
        for (const sr::Ref<StoreItem>& item : *store->items) {
            if (item.get() == nullptr) continue;
            CheckItem(*item, problems);
            if (item->enabled && !enabled.insert(Store::NormaliseId(item->id)->ToUtf8()).second)
                problems.push_back("two enabled items have the id " + ItemName(*item));
        }
        for (const sr::Ref<StoreItem>& item : *store->items) {
            if (item.get() == nullptr || item->contents.get() == nullptr) continue;
            for (const sr::Ref<System::String>& content : *item->contents)
                if (enabled.count(Store::NormaliseId(content)->ToUtf8()) == 0)
                    problems.push_back("item " + ItemName(*item) + " contains '" + sr::ToUtf8(content.get()) +
                                       "', which no enabled item is");
        }
        CheckUpgradesOfEveryCharacter(*store->items, problems);
        for (const std::string& problem : problems)
            faults.push_back(DataBuildFault{built.file, built.name, built.line, "the Store's " + problem});
        CheckedCatalogueIds() = enabled;
    }
}

namespace {

bool IsWholeNumber(const std::string& text, bool signAllowed) {
    const size_t first = signAllowed && !text.empty() && text[0] == '-' ? 1 : 0;
    if (text.size() <= first || text.size() > first + 9) return false;
    return text.find_first_not_of("0123456789", first) == std::string::npos;
}

// What is wrong with one part of a pack's Items or Rewards list, or "" (its
// id comes back in id). The game refuses the whole pack for a part that
// names no source, and drops a reward step it cannot read without a word.
std::string PackPartProblem(const std::string& key, const std::string& part, std::string& id) {
    std::string entry = part;
    if (key == "Rewards") {
        const size_t first = entry.find('%'), second = first == std::string::npos ? first : entry.find('%', first + 1);
        if (second == std::string::npos || entry.find('%', second + 1) != std::string::npos)
            return "the pack's Rewards step '" + part + "' is not item%percent%bonus";
        const std::string percent = TrimmedText(entry.substr(first + 1, second - first - 1));
        if (!IsWholeNumber(percent, false) || std::stoi(percent) > 100)
            return "the pack's Rewards step '" + part + "' has no percent from 0 to 100";
        if (!IsWholeNumber(TrimmedText(entry.substr(second + 1)), true))
            return "the pack's Rewards step '" + part + "' has no whole bonus";
        entry = TrimmedText(entry.substr(0, first));
    }
    for (const std::string source : {"CatalogueItem_", "ScriptedItem_"})
        if (entry.rfind(source, 0) == 0) {
            id = source == "CatalogueItem_" ? entry.substr(source.size()) : "";
            return "";
        }
    return "the pack's " + key + " part '" + part + "' names no item source (CatalogueItem_ or ScriptedItem_)";
}

// A character's item named by a pack is the item of a character of the
// table: the game server's packs are built without the store, so this much
// is checked there too.
bool IsCharacterKey(const std::string& id) {
    const std::string normalised = CatalogueIdOf(id);
    if (normalised.rfind("character_", 0) != 0) return true;
    for (int32_t character = 1; character < CharacterUnlocks::kTableSize; ++character)
        if (Store::NormaliseId(CharacterUnlocks::get_CharacterItemKeys()[character])->ToUtf8() == normalised) return true;
    return false;
}

}  // namespace

void CheckPackItems(const std::string& file, const std::string& text, std::vector<DataBuildFault>& faults) {
    if (text.find("section = Pack") == std::string::npos) return;
    // The enabled ids of the store built with the pack; none for the game
    // server's folder, which holds no store.
    const std::set<std::string>& catalogue = CheckedCatalogueIds();
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        const size_t equals = line.find('=');
        if (equals == std::string::npos) continue;
        const std::string key = TrimmedText(line.substr(0, equals));
        if (key != "Items" && key != "Rewards") continue;
        std::istringstream entries(TrimmedText(line.substr(equals + 1)));
        std::string part;
        while (std::getline(entries, part, '|')) {
            part = TrimmedText(part);
            std::string id;
            std::string problem = PackPartProblem(key, part, id);
            if (problem.empty() && !id.empty() && !IsCharacterKey(id))
                problem = "the pack's " + key + " name '" + id + "', which is no character's item";
            else if (problem.empty() && !id.empty() && !catalogue.empty() && catalogue.count(CatalogueIdOf(id)) == 0)
                problem = "the pack's " + key + " name '" + id + "', which no enabled store item is";
            if (!problem.empty()) faults.push_back(DataBuildFault{file, file, number, problem});
        }
    }
}

void AddStoreContentChecks() {
    GetDataBuildHooks().AddCheck("store catalogue", CheckStoreCatalogue);
    GetDataBuildHooks().AddCheck("reward tables", CheckRewardTables);
    GetDataBuildHooks().AddTextCheck("content pack items", CheckPackItems);
}

}  // namespace Game
