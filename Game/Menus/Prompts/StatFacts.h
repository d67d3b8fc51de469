#pragma once
#include <cstdint>

#include "Game/Save/SaveDataSection.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace Game {

// One fact of the player's lifetime statistics, the five kinds in turn
// from a random first one.
class StatFacts : public System::Object {
    SR_CLASS(StatFacts, System::Object);

public:
    using StringRef = sr::Ref<System::String>;
    static constexpr int32_t kKinds = 5;

    SR_STATIC_FIELD(int32_t, factIndex) = 0;
    SR_STATIC_FIELD(bool, factIndexSet) = false;

    static void GetNextFact(StringRef& title, StringRef& value, StringRef& line);
    static void ShowNextFact();
};

}  // namespace Game
