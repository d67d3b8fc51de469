#include "Game/Boosts/BonusGrant.h"

#include <iterator>

#include "Game/Progress/PlayerStats.h"
#include "Game/Progress/RunStats.h"
#include "Game/Framework/EventBus.h"
#include "Game/Panels/PanelServices.h"
#include "Game/Settings/GameSettings.h"

namespace Game {

namespace {

struct BonusRule {
    Setting setting;
    int32_t guardStat, guardValue;
    bool guardOnce;
    int32_t source;
};

constexpr BonusRule kRules[] = {{Setting::BonusKind0On, 94, 1, false, 6},
                             {Setting::BonusKind1On, 96, 2, false, 4},
                             {Setting::BonusKind2On, 95, 0, true, 5},
                             {Setting::BonusKind3On, 97, 0, true, 3}};

}  // namespace

bool BonusGrant::Grant(int32_t kind) {
    if (kind < 0 || kind >= int32_t(std::size(kRules))) return false;
    const BonusRule& rule = kRules[kind];
    if (GameSettings::GetInt(rule.setting) < 1) return false;
    if (PlayerStats::GetStat(rule.guardStat) != rule.guardValue) return false;
    if (rule.guardOnce) PlayerStats::SetStat(rule.guardStat, 1);
    MenuScreens::Open(BonusNames::BonusScreen);
    if (pendingNotices.get() == nullptr) pendingNotices = KindList::New();
    pendingNotices->Add(kind);
    PlayerStats::AddToStat(Stats::BonusGrants, 1);
    EventBus::Send<Events::SecondCurrencyChanged>(int32_t(1), rule.source);
    return true;
}

}  // namespace Game
