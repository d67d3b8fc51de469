#include "Game/Framework/Hud/HudServices.h"

#include <string>

namespace Game {

namespace {
sr::Array<int32_t>& LevelTable(sr::Ref<sr::Array<int32_t>>& levels) {
    if (levels.get() == nullptr) levels = sr::NewArray<int32_t>(PowerupGenerator::kRows * PowerupGenerator::kCharacters);
    return *levels;
}
}  // namespace

int32_t PowerupGenerator::GetUpgradeLevelRaw(int32_t row, int32_t character) {
    return LevelTable(levels)[row * kCharacters + character];
}

void PowerupGenerator::SetUpgradeLevel(int32_t row, int32_t character, int32_t level) {
    LevelTable(levels)[row * kCharacters + character] = level;
}

sr::Ref<sr::Array<uint8_t>> DailyChallenges::get_Completion() {
    if (completion.get() == nullptr) completion = sr::NewArray<uint8_t>(4);
    return completion;
}

bool DailyChallenges::AreAllComplete() { return get_OpenCount() == 0; }

int32_t DailyChallenges::get_OpenCount() {
    const sr::Ref<sr::Array<uint8_t>> flags = get_Completion();
    int32_t open = 0;
    for (int32_t i = 0; i < flags->Length(); ++i)
        if ((*flags)[i] != 1) ++open;
    return open;
}

sr::Ref<System::String> DailyChallenges::get_TimeLeftText() {
    const int32_t minutes = secondsLeft > 0.f ? static_cast<int32_t>(secondsLeft / 60.f) : 0;
    return sr::Str(std::to_string(minutes / 60) + "h " + std::to_string(minutes % 60) + "m");
}

sr::Ref<Mission> MissionManager::GetActiveMission(int32_t index) {
    if (active.get() == nullptr || index < 0 || index >= active->Length()) return nullptr;
    return (*active)[index];
}

sr::Ref<System::String> TrackZones::ZoneName(int32_t index) {
    if (names.get() == nullptr || index < 0 || index >= names->Length()) return nullptr;
    return (*names)[index];
}

}  // namespace Game
