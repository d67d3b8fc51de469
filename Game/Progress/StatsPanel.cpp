#include "Game/Progress/StatsPanel.h"

#include "Game/Framework/EventBus.h"
#include "Game/Framework/Names.h"
#include "Game/Progress/PlayTime.h"
#include "Game/Progress/PlayerStats.h"
#include "Game/Save/InteractionBlocker.h"
#include "Game/Save/SaveData.h"
#include "Game/Save/SaveKeys.h"
#include "Game/Texts/NumberFormatter.h"
#include "Game/Utilities/UnscaledTime.h"
#include "ScriptAPI/SendMessageOptions.h"

namespace Game {

namespace {

constexpr std::string_view kAnnounceMessage = "AnnounceObject";
constexpr std::string_view kSeparator = " ";
constexpr std::string_view kDistanceUnit = "m";
std::string Formatted(int64_t value) { return NumberFormatter::Format(value)->ToUtf8(); }
void SetText(const StatsPanel::Label& label, const std::string& text) { label->set_text(sr::Str(text)); }

}  // namespace

std::string StatsPanel::FormatPlayTime(int64_t tenths) {
    const int64_t seconds = tenths / 10, minutes = seconds / 60, hours = minutes / 60, days = hours / 24;
    if (days > 0) return std::to_string(days) + "d " + std::to_string(hours % 24) + "h";
    if (hours > 0) return std::to_string(hours) + "h " + std::to_string(minutes % 60) + "m";
    // A first few runs last seconds: "0m" would read as no play at all.
    if (minutes == 0) return std::to_string(seconds) + "s";
    return std::to_string(minutes) + "m";
}

void StatsPanel::Refresh() {
    Announced = true;
    const auto distance = [](float value) {
        return Formatted(static_cast<int64_t>(value)) + std::string(kSeparator) + std::string(kDistanceUnit);
    };
    SetText(StatLabel01, Formatted(PlayerStats::GetLong(5)));
    SetText(StatLabel02, distance(PlayerStats::GetStatFloat(4)));
    const Label counts[] = {StatLabel03, StatLabel04, StatLabel05, StatLabel06};
    for (int32_t i = 0; i < 4; ++i) SetText(counts[i], Formatted(PlayerStats::GetStat(67 + i)));
    // The play time so far, this launch's not yet saved included.
    SetText(StatLabel07, FormatPlayTime(static_cast<int64_t>(PlayerStats::get_TotalPlayTime()) * 10));
    SetText(StatLabel08, Formatted(PlayerStats::GetStat(0)));
    SetText(StatLabel09, Formatted(PlayerStats::GetStat(12)));
    SetText(StatLabel10, distance(PlayerStats::GetStatFloat(0)));
}

void StatsPanel::Announce(const sr::Ref<OrvanEngine::GameObject>& object) {
    if (Announced) return;
    Announced = true;
    const auto intro = SceneIntroController::get_Instance();
    if (intro == nullptr) return;
    intro->get_gameObject()->SendMessage(sr::Str(kAnnounceMessage), sr::Ref<System::Object>(object),
                                         OrvanEngine::SendMessageOptions::NoReceiverRequired);
}

}  // namespace Game
