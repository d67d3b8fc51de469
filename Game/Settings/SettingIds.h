#pragma once
// The game settings, declared once: each row is a setting's name (what it
// does), its index in the settings table and its built-in value. Code reads
// a setting through its name (GameSettings::GetInt(Setting::TournamentsOn));
// the index is what content and the override texts know: a setting's
// override key is its GameSettings::SettingId member's name in lower case,
// "setting" and the index in two digits ("setting23"), whatever its name
// here, so renaming a row never changes what a server sends.
//
// Most readers take -1 for "keep your own value", 0 for off and 1 for on.
// The rows named Unread.. have no reader in the game.
#include <cstddef>
#include <cstdint>

namespace Game {

// X(name, index, default)
#define ORVAN_GAME_SETTINGS(X)                                                                              \
    X(Unread00, 0, -1.f)                                                                                    \
    X(BonusKind0On, 1, 1.f)              /* BonusGrant kind 0 may be granted (at least 1) */                \
    X(BonusKind1On, 2, 1.f)              /* BonusGrant kind 1 */                                            \
    X(BonusKind2On, 3, 1.f)              /* BonusGrant kind 2 */                                            \
    X(BonusKind3On, 4, 1.f)              /* BonusGrant kind 3 */                                            \
    X(Unread05, 5, 1.f)                  /* meant for an extra level-loading step */                        \
    X(PickupMaxPerDay, 6, -1.f)          /* the currency pickups' five schedule numbers, in order */        \
    X(PickupFirstMin, 7, -1.f)                                                                              \
    X(PickupFirstMax, 8, -1.f)                                                                              \
    X(PickupNextMin, 9, -1.f)                                                                               \
    X(PickupNextMax, 10, -1.f)                                                                              \
    X(PromoSlotCount, 11, -1.f)          /* above 0: the promo cards' slot count */                         \
    X(ResultsProgressPanelOff, 12, 0.f)  /* non-zero: the results show no progress panel */                 \
    X(Unread13, 13, 1.f)                                                                                    \
    X(GestureGuideOn, 14, 1.f)           /* the in-run gesture guide may show */                            \
    X(VideoReviveOn, 15, 0.f)            /* a revive may be had for a rewarded video */                     \
    X(Unread16, 16, 0.f)                                                                                    \
    X(ReviveShortSeconds, 17, -1.f)      /* the revive offer's short time */                                \
    X(ReviveLongSeconds, 18, -1.f)       /* the revive offer's long time */                                 \
    X(PrizeChoiceCards, 19, 1.f)         /* cards the prize choice shows, 1 to 5 */                         \
    X(RowZeroItemRetired, 20, 1.f)       /* upgrade row 0's item withdrawn; revives are bought instead */   \
    X(Unread21, 21, 1.f)                                                                                    \
    X(Unread22, 22, 0.f)                 /* meant for a HUD alternative step at 1 */                        \
    X(NewPlayerRuns, 23, 1.f)            /* runs (statistic 0) that mark a new player */                    \
    X(Unread24, 24, 0.f)                                                                                    \
    X(Unread25, 25, 0.f)                                                                                    \
    X(RunCountScreenRuns, 26, 0.f)       /* runs after which the run-count screen opens; negative: never */ \
    X(NewBestScreenOn, 27, 0.f)          /* 1: the results open the new-best screen */                      \
    X(TournamentsOn, 28, 1.f)            /* the tournament entry is offered */                              \
    X(Unread29, 29, 3.f)                                                                                    \
    X(Unread30, 30, 0.f)                                                                                    \
    X(PromoSchedulesOn, 31, 0.f)         /* 0: the promo cards skip their schedules */                      \
    X(AgeGatePromptPolicy, 32, 0.f)      /* the age gate's prompt policy */                                 \
    X(AgeGateScreenKind, 33, 3.f)        /* the age gate screen's kind */                                   \
    X(Unread34, 34, 1.f)                 /* meant for two mission fields */                                 \
    X(Unread35, 35, 1.f)                                                                                    \
    X(MenuLayoutVariant, 36, 0.f)        /* the menu layout variant */                                      \
    X(SpecialOffersOn, 37, 0.f)          /* the special offers: on (above 0), off (0), own value (-1) */    \
    X(SpecialOfferRestrictions, 38, 0.f) /* above 0: the offers respect their restrictions */               \
    X(SpecialOfferPurchaseGap, 39, 0.f)  /* hours after a purchase before an offer */                       \
    X(SpecialOfferGap, 40, 0.f)          /* hours between two offers */                                     \
    X(SpecialOfferRepeatGap, 41, 0.f)    /* seconds between two showings of one offer */                    \
    X(ReviveAutoDecline, 42, 1.f)        /* the revive offer's auto-decline; non-zero also drops a key suffix */ \
    X(VideoReviveCap, 43, 1.f)           /* video revives after the store (statistic 140) allowed; negative: no cap */ \
    X(ReleaseEveryRuns, 44, 10.f)        /* runs between two memory releases where the device releases memory; 0 or less: never */

enum class Setting : int32_t {
#define ORVAN_SETTING_MEMBER(name, index, value) name = index,
    ORVAN_GAME_SETTINGS(ORVAN_SETTING_MEMBER)
#undef ORVAN_SETTING_MEMBER
};

struct SettingRow {
    const char* name;
    int32_t index;
    float defaultValue;
};

inline constexpr SettingRow kSettingRows[] = {
#define ORVAN_SETTING_ROW(name, index, value) {#name, index, value},
    ORVAN_GAME_SETTINGS(ORVAN_SETTING_ROW)
#undef ORVAN_SETTING_ROW
};

inline constexpr int32_t kSettingCount = int32_t(std::size(kSettingRows));

// The rows are the indices 0, 1, 2 ... in order: the index is the row.
constexpr bool SettingRowsInOrder() {
    for (int32_t i = 0; i < kSettingCount; ++i)
        if (kSettingRows[i].index != i) return false;
    return true;
}
static_assert(SettingRowsInOrder(), "the settings table lists every index once, in order");

}  // namespace Game
