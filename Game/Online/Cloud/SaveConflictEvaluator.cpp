#include "Game/Online/Cloud/SaveConflictEvaluator.h"
#include "Game/Save/SaveKeys.h"

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "Game/Framework/Names.h"
#include "Game/Menus/Prompts/PromptNames.h"
#include "Game/Store/StoreNames.h"
#include "Platform/ScriptRuntime/Number.h"

namespace Game {

namespace {

using StringRef = sr::Ref<System::String>;

bool Is(const StringRef& key, std::string_view name) { return key.get() != nullptr && key->ToUtf8() == name; }

// A decimal 32-bit integer; FormatException (or ArgumentNullException)
// otherwise, which abandons the evaluation.
int32_t Parse(const std::string& text) { return System::Int32::Parse(sr::Str(text).get()); }
int32_t Parse(const StringRef& text) { return System::Int32::Parse(text.get()); }

std::string ConflictTextOf(const StringRef& text) { return text.get() != nullptr ? text->ToUtf8() : std::string(); }

// The integer before the first comma (the whole text without one).
int32_t FirstNumber(const StringRef& text) {
    const std::string whole = ConflictTextOf(text);
    return Parse(whole.substr(0, whole.find(',')));
}

std::vector<std::string> Elements(const StringRef& text) {
    std::vector<std::string> parts;
    const std::string whole = ConflictTextOf(text);
    for (size_t from = 0;;) {
        const size_t comma = whole.find(',', from);
        parts.push_back(whole.substr(from, comma == std::string::npos ? std::string::npos : comma - from));
        if (comma == std::string::npos) return parts;
        from = comma + 1;
    }
}

void Classify(SaveDifference& difference) {
    if (difference.cloudMinusLocal < difference.localMinusCloud) difference.side = 0;
    else if (difference.localMinusCloud < difference.cloudMinusLocal) difference.side = 1;
}

void SetAmounts(SaveDifference& difference, int32_t local, int32_t cloud) {
    difference.localMinusCloud = local - cloud;
    difference.cloudMinusLocal = cloud - local;
}

int32_t PricedWeight(const StringRef& key) {
    if (Is(key, PromptNames::PricedKey1)) return 175;
    if (Is(key, PromptNames::PricedKey2)) return 300;
    if (Is(key, PromptNames::PricedKey3)) return 375;
    if (Is(key, PromptNames::PricedKey4)) return 400;
    return 0;
}

}  // namespace

bool SaveConflictEvaluator::Evaluate() {
    SaveDataComparer::GetCategorisedDifferences(differences);
    cloudPreferred = ComputePreference();
    localAhead = SummaryList::New();
    cloudAhead = SummaryList::New();
    BuildSummaries();
    return localAhead->get_Count() > 0 && cloudAhead->get_Count() > 0;
}

int32_t SaveConflictEvaluator::ComputePreference() {
    SaveDataComparer::GetCategorisedDifferences(differences);
    int32_t simpleLocal = 0, simpleCloud = 0, listLocal = 0, listCloud = 0;
    ScoreSimpleKeys(simpleLocal, simpleCloud);
    ScoreListKeys(listLocal, listCloud);
    const float local = float(simpleLocal) * simpleScoreWeight + float(listLocal) * listScoreWeight;
    const float cloud = float(simpleCloud) * simpleScoreWeight + float(listCloud) * listScoreWeight;
    const int32_t result = local <= cloud ? 1 : 0;
    for (std::string_view key : {PromptNames::CompareOnlyKey1, PromptNames::CompareOnlyKey2, PromptNames::CompareOnlyKey3})
        ClassifyKey(key);
    return result;
}

void SaveConflictEvaluator::ScoreSimpleKeys(int32_t& localSum, int32_t& cloudSum) {
    localSum = cloudSum = 0;
    for (const sr::Ref<SaveDifference>& d : *differences) {
        int32_t l = 0, c = 0, contributionL = 0, contributionC = 0;
        if (Is(d->key, PromptNames::ComparedTokensKey)) {
            l = contributionL = Parse(d->localText);
            c = contributionC = Parse(d->cloudText);
        } else if (Is(d->key, PromptNames::ProgressKey7)) {
            l = FirstNumber(d->localText);
            c = FirstNumber(d->cloudText);
            contributionL = firstNumberWeight * l;
            contributionC = firstNumberWeight * c;
        } else if (Is(d->key, SaveKeys::CharacterUnlockFlagsKey)) {
            l = CountOnes(d->localText);
            c = CountOnes(d->cloudText);
            contributionL = unlockWeight * l;
            contributionC = unlockWeight * c;
        }
        SetAmounts(*d, l, c);
        Classify(*d);
        localSum += contributionL;
        cloudSum += contributionC;
    }
}

void SaveConflictEvaluator::ScoreListKeys(int32_t& localSum, int32_t& cloudSum) {
    localSum = cloudSum = 0;
    for (const sr::Ref<SaveDifference>& d : *differences) {
        int32_t l = 0, c = 0, contributionL = 0, contributionC = 0;
        bool amounts = true;
        if (Is(d->key, PromptNames::ComparedRingsKey)) {
            l = contributionL = Parse(d->localText);
            c = contributionC = Parse(d->cloudText);
        } else if (d->kind == 5) {
            // The levels stand at the odd positions of the list.
            const auto sum = [](const StringRef& text, int32_t& levels, int32_t& worth) {
                const std::vector<std::string> parts = Elements(text);
                for (size_t at = 1; at < parts.size(); at += 2) {
                    const int32_t level = Parse(parts[at]);
                    levels += level;
                    worth += UpgradeValue(level);
                }
            };
            sum(d->localText, l, contributionL);
            sum(d->cloudText, c, contributionC);
        } else if (Is(d->key, PromptNames::UpgradeListKey3)) {
            l = FirstNumber(d->localText);
            c = FirstNumber(d->cloudText);
            contributionL = listedItemWeight * l;
            contributionC = listedItemWeight * c;
        } else if (d->kind != 9) {
            amounts = Is(d->key, SaveKeys::StoreOwnedListKey);
            if (amounts) {
                const auto marked = [](const StringRef& text) {
                    int32_t n = 0;
                    for (const std::string& part : Elements(text)) n += part.find(PromptNames::PurchaseMarker) != std::string::npos;
                    return n;
                };
                l = marked(d->localText);
                c = marked(d->cloudText);
                contributionL = 5000 * l;
                contributionC = 5000 * c;
            }
        } else {
            const int32_t weight = PricedWeight(d->key);
            l = FirstNumber(d->localText);
            c = FirstNumber(d->cloudText);
            contributionL = weight * l;
            contributionC = weight * c;
        }
        if (amounts) SetAmounts(*d, l, c);
        Classify(*d);
        localSum += contributionL;
        cloudSum += contributionC;
    }
}

void SaveConflictEvaluator::ClassifyKey(std::string_view key) {
    for (const sr::Ref<SaveDifference>& d : *differences) {
        if (!Is(d->key, key)) continue;
        d->side = 2;
        d->cloudMinusLocal = Parse(d->cloudText) - Parse(d->localText);
        d->localMinusCloud = -d->cloudMinusLocal;
        if (d->cloudMinusLocal != 0) d->side = d->cloudMinusLocal > 0 ? 1 : 0;
        return;
    }
}

void SaveConflictEvaluator::BuildSummaries() {
    for (const sr::Ref<SaveDifference>& d : *differences) {
        if (d->side == 2) continue;
        const bool cloud = d->side == 1;
        const sr::Ref<SummaryList>& list = cloud ? cloudAhead : localAhead;
        const int32_t amount = cloud ? d->cloudMinusLocal : d->localMinusCloud;
        sr::Ref<ProgressSummary> row;
        for (const sr::Ref<ProgressSummary>& candidate : *list)
            if (candidate->kind == d->kind) {
                row = candidate;
                break;
            }
        if (row != nullptr)
            row->amount += amount;
        else
            list->Add(sr::New<ProgressSummary>(d->key, d->kind, d->textKey, d->iconName, amount));
    }
}

int32_t SaveConflictEvaluator::UpgradeValue(int32_t level) {
    const int32_t n = level == 6 ? 5 : level;
    if (n <= 1) return 800;
    // A level far beyond the tables is worth as much as the largest number.
    return n >= 23 ? INT32_MAX : 800 << (n - 1);
}

int32_t SaveConflictEvaluator::CountOnes(const StringRef& text) {
    const std::string whole = ConflictTextOf(text);
    return int32_t(std::count(whole.begin(), whole.end(), '1'));
}

}  // namespace Game
