#include "Game/Online/Tournaments/TournamentSchedule.h"
#include "Game/Save/SaveKeys.h"

#include "Game/Framework/EventBus.h"
#include "Game/Framework/GameConfig.h"
#include "Game/Framework/Names.h"
#include "Game/Save/SaveData.h"
#include "Game/Save/InteractionBlocker.h"
#include "Game/Framework/GameFlowManager.h"
#include "Game/Menus/MenuNames.h"
#include "Game/Menus/MenuScreenManager.h"
#include "Game/Menus/PanelNavigator.h"
#include "Game/Online/Tournaments/TournamentManager.h"
#include "Platform/ScriptRuntime/Number.h"
#include "Platform/ScriptRuntime/CultureInfo.h"

namespace Game {

namespace {

using StringRef = sr::Ref<System::String>;
using System::DateTime;

constexpr std::string_view kEnabledKey = "TournamentEnabled", kStartKey = "TournamentStart",
                           kMinimumKey = "TournamentMinimum", kNoticeIdKey = "TournamentNoticeId",
                           kRequiresScheduleKey = "TournamentRequiresSchedule";
constexpr std::string_view kStartFormat = "yyyy-MM-dd HH:mm:ss";
// The field of the service's information the schedule's start is read from.
constexpr std::string_view kTournamentStartField = "endDate";

StringRef ScheduleStr(std::string_view text) { return sr::Str(text); }
StringRef Config(std::string_view key) { return GameConfig::GetString(nullptr, ScheduleStr(Names::TuningSection), ScheduleStr(key)); }

}  // namespace

void TournamentSchedule::Awake() {
    Instance = sr::Ref<TournamentSchedule>(this);
    const sr::Ref<System::Object> self(this);
    EventBus::Listen<Events::ProgressChanged>(self, EventBusPriority::First);
    EventBus::Listen<Events::LevelReady>(self);
}

void TournamentSchedule::Start() {
    const sr::Ref<System::Object> self(this);
    InteractionBlocker::Register(self, BlockerKind::None, nullptr);
    EventBus::Listen<Events::SaveRequested>(self);
}

void TournamentSchedule::OnDestroy() { EventBus::RemoveAllListeners(sr::Ref<System::Object>(this)); }

// The start is written "yyyy-MM-dd HH:mm:ss" (invariant); one that does not
// read leaves the default start, a day ago.
bool TournamentSchedule::LoadConfiguration() {
    if (!GameConfig::get_IsLoaded() || Config(kEnabledKey).get() == nullptr) return false;
    DateTime start = DateTime::get_Now().AddSeconds(-86400.0);
    int32_t minimum = 0;
    if (const StringRef text = Config(kStartKey); text.get() != nullptr && text->get_Length() > 0) {
        try {
            start = DateTime::ParseExact(text.get(), ScheduleStr(kStartFormat).get(),
                                         System::Globalization::CultureInfo::get_InvariantCulture().get());
        } catch (const sr::ScriptError&) {
        }
        minimum = GameConfig::GetInt(0, ScheduleStr(Names::TuningSection), ScheduleStr(kMinimumKey));
    }
    NoticeId = GameConfig::GetInt(0, ScheduleStr(Names::TuningSection), ScheduleStr(kNoticeIdKey));
    if (Current != nullptr) start = Current->Start;
    SetSchedule(start, minimum);
    return true;
}

void TournamentSchedule::ApplyServerSchedule(
    const sr::Ref<System::Collections::Generic::Dictionary<StringRef, sr::Ref<System::Object>>>& info) {
    if (info.get() == nullptr) return;
    sr::Ref<System::Object> value;
    if (!info->TryGetValue(ScheduleStr(kTournamentStartField), value) || value.get() == nullptr) return;
    double seconds = 0;
    if (!System::Double::TryParse(value->ToString().get(), System::kFloatStyle,
                                  System::Globalization::CultureInfo::get_InvariantCulture().get(), seconds))
        return;
    SetSchedule(DateTime(1970, 1, 1, 0, 0, 0).AddSeconds(seconds).ToLocalTime(), get_MinimumStatValue());
}

void TournamentSchedule::SetSchedule(DateTime start, int32_t minimum) {
    auto window = sr::New<TournamentWindow>();
    window->Start = start;
    window->MinimumStatValue = minimum;
    Current = window;
    if (!TournamentManager::CanOfferTournament(true)) return;
    const int32_t seen = LastSeenNoticeId, notice = NoticeId;
    if (seen == -1 || notice == -1) return;
    if ((seen == 0 && notice == 0) || seen != notice) {
        window->IsNew = true;
        LastSeenNoticeId = notice;
        NoticePending = true;
    }
}

void TournamentSchedule::Update() {
    if (IsNoticeDue()) ShowNoticeIfPending();
}

bool TournamentSchedule::IsNoticeDue() const {
    if (!NoticePending || GameFlowManager::get_CurrentState() != GameFlowState::Menu) return false;
    if (MenuScreenManager::get_IsScreenOpen() || PanelNavigator::get_PopupShowing()) return false;
    const sr::Ref<PanelNavigator> navigator = PanelNavigator::get_Instance();
    const StringRef shown = PanelNavigator::get_LastShownKey();
    return navigator != nullptr && shown.get() != nullptr && navigator->HomeKey.get() != nullptr &&
           shown->Equals(navigator->HomeKey.get());
}

void TournamentSchedule::ShowNoticeIfPending() {
    if (!NoticePending || MenuScreenManager::FindScreen(ScheduleStr(NoticePopupName)) == nullptr) return;
    NoticePending = false;
    if (Current != nullptr) {
        Current->IsNew = false;
        Current->Seen = true;
    }
    // Seen once: saved at once, so that a relaunch does not announce it again.
    SaveData::Save(0);
}

System::TimeSpan TournamentSchedule::get_Remaining() const {
    if (Current == nullptr) return System::TimeSpan();
    const System::TimeSpan left = Current->Start - DateTime::get_Now();
    return left.get_Ticks() > 0 ? left : System::TimeSpan();
}

bool TournamentSchedule::get_IsOpen() {
    if (!GameConfig::GetBool(false, ScheduleStr(Names::TuningSection), ScheduleStr(kRequiresScheduleKey))) return true;
    return Instance != nullptr && Instance->Current != nullptr && Instance->get_Remaining().get_Ticks() > 0;
}

void TournamentSchedule::Save() {
    if (LastSeenNoticeId != -1) SaveData::SetInt(ScheduleStr(SaveKeys::TournamentNoticeSeenKey), LastSeenNoticeId);
}

void TournamentSchedule::Load(const sr::Ref<SaveDataSection>& section) {
    if (section != nullptr) LastSeenNoticeId = section->GetInt(ScheduleStr(SaveKeys::TournamentNoticeSeenKey), 0);
}

}  // namespace Game
