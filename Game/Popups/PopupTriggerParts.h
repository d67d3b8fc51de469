#pragma once
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Game/Popups/PopupCondition.h"
#include "Game/Popups/PopupTriggerManager.h"
#include "Game/Save/SaveDataSection.h"
#include "Platform/ScriptRuntime/DateTime.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/GameObject.h"

// What the pop-up triggers, their manager and their conditions share: the
// text handling of their configured lists, the condition names and their
// classes, and the day window of the run-counting conditions.
namespace Game::PopupTriggerParts {

using StringRef = sr::Ref<System::String>;

inline std::string Utf8(const StringRef& text) { return text.get() != nullptr ? text->ToUtf8() : std::string(); }

inline std::string Trim(std::string text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

inline std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        const size_t at = text.find(separator, start);
        parts.push_back(Trim(text.substr(start, at == std::string::npos ? std::string::npos : at - start)));
        if (at == std::string::npos) return parts;
        start = at + 1;
    }
}

inline std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

inline void AddToList(sr::Ref<PopupTriggerManager::TextList>& list, const std::string& text) {
    if (list.get() == nullptr) list = PopupTriggerManager::TextList::New();
    list->Add(sr::Str(text));
}

// The condition names and their classes (in PopupTriggers.cpp).
using ConditionType = OrvanEngine::GameObject::TypeRef (*)();
const std::map<std::string, ConditionType>& ConditionTable();

// The day window of the run-counting conditions (in RunPacingCondition.cpp).
// A day window rolls when its start is more than a day old.
void RollDayWindow(System::DateTime& start, int32_t& startRuns);
// The day window's saved start (UTC text) and runs; a start that is no date
// is a year ago, one never saved is `absent`.
void LoadDayWindow(const PopupCondition* condition, const sr::Ref<SaveDataSection>& root, System::DateTime absent,
                   System::DateTime& start, int32_t& startRuns, bool& loaded);
void SaveDayWindow(const PopupCondition* condition, System::DateTime start, int32_t startRuns);
// Runs within the window; before loading, a window starts now and fails.
bool DayWindowPasses(System::DateTime& start, int32_t& startRuns, bool loaded, int32_t minRuns);

}  // namespace Game::PopupTriggerParts
