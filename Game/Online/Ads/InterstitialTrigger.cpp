#include "Game/Online/Ads/InterstitialTrigger.h"
#include "Game/Save/SaveKeys.h"

#include "Game/Progress/PlayerStats.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/Names.h"
#include "Game/Save/SaveData.h"
#include "Game/Save/InteractionBlocker.h"
#include "Game/Online/InterstitialSettings.h"
#include "Game/Online/NativeAds.h"
#include "Game/Daily/GameClock.h"
#include "Game/Online/Ads/AdNames.h"
#include "Game/Settings/FeatureSwitches.h"
#include "Platform/ScriptRuntime/CultureInfo.h"
#include "Platform/ScriptRuntime/Enum.h"

namespace Game {

namespace {

// The configuration's defaults, until the configuration has been read.
constexpr bool kDefaultEnabled = true;
constexpr bool kDefaultSkipWarmUp = true;
constexpr int32_t kDefaultWarmUpMinimum = 0;
constexpr int32_t kDefaultChanceFrequency = 2;
constexpr int32_t kDefaultProgressFrequency = 3;

bool ConfigRead() { return InterstitialSettings::Read; }

const System::Globalization::CultureInfo* DateCulture() {
    return System::Globalization::CultureInfo::get_InvariantCulture().get();
}

}  // namespace

bool InterstitialConfig::get_Enabled() { return ConfigRead() ? InterstitialSettings::get_Enabled() : kDefaultEnabled; }

bool InterstitialConfig::get_SkipWarmUp() {
    return ConfigRead() ? InterstitialSettings::get_SkipCountCheck() : kDefaultSkipWarmUp;
}

int32_t InterstitialConfig::get_WarmUpMinimum() {
    return ConfigRead() ? InterstitialSettings::get_MinCount() : kDefaultWarmUpMinimum;
}

int32_t InterstitialConfig::get_ChanceFrequency() {
    return ConfigRead() ? InterstitialSettings::get_IntervalA() : kDefaultChanceFrequency;
}

int32_t InterstitialConfig::get_ProgressFrequency() {
    return ConfigRead() ? InterstitialSettings::get_IntervalB() : kDefaultProgressFrequency;
}

void InterstitialTrigger::TryShow() {
    if (get_IsDisabled()) return;
    const bool adsAllowed = !FeatureSwitches::get_AlternateMode() && !FeatureSwitches::get_AdsSuppressed();
    const bool enabled = InterstitialConfig::get_Enabled();
    if (!InterstitialConfig::get_SkipWarmUp() && PlayerStats::GetStat(Stats::LoadCount) < 2 &&
        !(adsAllowed && enabled && PlayerStats::GetStat(Stats::RunsPlayed) >= InterstitialConfig::get_WarmUpMinimum()))
        return;
    if (!adsAllowed || !enabled) return;
    if (!Decide()) return;
    flags |= kShowing;
    OnShown();
}

// Positive for every counted try, whether or not this one showed an ad.
bool InterstitialTrigger::Decide() {
    if (kind == InterstitialKind::Chance) {
        const int32_t frequency = InterstitialConfig::get_ChanceFrequency();
        if (frequency == 0) return false;
        if (chanceCount % frequency == 0) Show();
        ++chanceCount;
        return true;
    }
    const int32_t frequency = InterstitialConfig::get_ProgressFrequency();
    if (frequency == 0 || PlayerStats::GetStat(Stats::RunsPlayed) <= lastProgress) return false;
    if (progressCount % frequency == 0) Show();
    ++progressCount;
    return true;
}

void InterstitialTrigger::Show() {
    const sr::Ref<System::String> placement = sr::Str(AdNames::InterstitialPlacementPrefix) + sr::EnumToString(kind);
    if (kind == InterstitialKind::Progress) {
        const int32_t progress = PlayerStats::GetStat(Stats::RunsPlayed);
        if (progress > lastProgress) {
            lastProgress = progress;
            NativeAds::ShowDefaultInterstitial(placement);
        }
    } else {
        NativeAds::ShowDefaultInterstitial(placement);
    }
    if (countShows) ++shownCount;
}

void InterstitialTrigger::Finish() {
    if (!get_IsShowing()) return;
    flags &= ~kShowing;
    OnFinished();
}

void InterstitialTrigger::SaveCounters() {
    SaveData::SetString(sr::Str(SaveKeys::InterstitialLastResetKey),
                        lastReset.ToString(AdNames::InterstitialDateFormat, DateCulture()));
    SaveData::SetInt(sr::Str(SaveKeys::InterstitialShownCountKey), shownCount);
    SaveData::SetInt(sr::Str(SaveKeys::InterstitialChanceCountKey), chanceCount);
    SaveData::SetInt(sr::Str(SaveKeys::InterstitialProgressCountKey), progressCount);
}

void InterstitialTrigger::LoadCounters(const sr::Ref<SaveDataSection>& section) {
    if (section.get() == nullptr) return;
    const sr::Ref<System::String> text = section->GetString(sr::Str(SaveKeys::InterstitialLastResetKey));
    System::DateTime read;
    if (text.get() != nullptr && System::DateTime::TryParse(text.get(), DateCulture(), read))
        lastReset = read;
    else
        lastReset = GameClock::GetNow().AddDays(-1);
    shownCount = section->GetInt(sr::Str(SaveKeys::InterstitialShownCountKey));
    chanceCount = section->GetInt(sr::Str(SaveKeys::InterstitialChanceCountKey));
    progressCount = section->GetInt(sr::Str(SaveKeys::InterstitialProgressCountKey));
}

void InterstitialCounters::Awake() {
    const sr::Ref<System::Object> self(this);
    InteractionBlocker::Register(self, BlockerKind::None, InteractionBlocker::KindArray::New(0));
    EventBus::Listen<Events::SaveRequested>(self);
}

void InterstitialCounters::OnDestroy() {
    const sr::Ref<System::Object> self(this);
    EventBus::RemoveAllListeners(self);
    InteractionBlocker::Unregister(self);
}

}  // namespace Game
