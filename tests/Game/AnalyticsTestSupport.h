#pragma once
// What the analytics tests read of the recorders: the lines a recorder
// kept (the relay's or the service's), which it then forgets.
#include <string>
#include <vector>

#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace gametest {

inline std::vector<std::string> TakeLines(
    sr::Ref<System::Collections::Generic::List<sr::Ref<System::String>>>& list) {
    std::vector<std::string> lines;
    if (list.get() != nullptr)
        for (const auto& line : *list) lines.push_back(line->ToUtf8());
    list = nullptr;
    return lines;
}

}  // namespace gametest
