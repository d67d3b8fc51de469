#pragma once
// The menus' own names: events, messages and link prefixes that only the
// menu side sends and hears.
#include <string_view>

namespace Game::MenuNames {

// The run summary's list of the start sequences a press of PLAY ran.
inline constexpr std::string_view StartSequencesSummaryKey = "start sequences";
inline constexpr std::string_view Trigger = "Trigger";                // the UI kit's trigger message

// A link "panel:Name" opens the panel of the object "Panel" + Name; a link
// "url:https://..." opens the address.
inline constexpr std::string_view PanelLinkPrefix = "panel:";
inline constexpr std::string_view UrlLinkPrefix = "url:";
inline constexpr std::string_view PanelObjectPrefix = "Panel";
inline constexpr std::string_view NotificationLinkKey = "link";
inline constexpr std::string_view NotificationMessageKey = "message";
// Panels opened by button again while they are on top.
inline constexpr std::string_view ReopenableKey = "Store";
inline constexpr std::string_view KeySuffix = "Alt";

// The screens opened by name under the menu screen manager.
inline constexpr std::string_view InfoPageScreenName = "InfoPageScreen";
inline constexpr std::string_view NoticeScreenName = "NoticeScreen";
inline constexpr std::string_view CloudReminderScreenName = "CloudReminderScreen";
// The callbacks the cloud reminder's pop-up trigger asks: whether the
// reminder is due, and its screen's opener.
inline constexpr std::string_view CloudReminderDueCall = "CloudReminderDue";
inline constexpr std::string_view OpenCloudReminderCall = "OpenCloudReminder";
inline constexpr std::string_view SimpleShortcutScreenName = "SimpleScreen";
inline constexpr std::string_view FeatureScreenName = "FeatureScreen";
inline constexpr std::string_view UpdateNoticeScreenName = "UpdateNoticeScreen";
inline constexpr std::string_view CharacterPreviewScreen = "CharacterPreviewScreen";
// The names the offer shortcut registers its check and show calls under.
inline constexpr std::string_view CanShowOfferCall = "CanShowOffer";
inline constexpr std::string_view ShowOfferCall = "ShowOffer";

// The info pages' string-table keys, heading and text, by page index; rows
// 4 and 5 are one page (the store's two currencies), and several rows share
// a heading. The store asks for rows 0, 1, 2, 4, 5 and 10, the social
// buttons for 11 and 21, the picture save for 12 and 13, the character
// model's download for 19, the home corner's info button for 18 (how the
// game is played).
inline constexpr std::string_view InfoPageKeys[22][2] = {
    {"PageTitlePurchaseFailed", "PageText0"},
    {"PageTitleFreeReward", "PageText1"},
    {"PageTitleNoVideo", "PageText2"},
    {"PageTitlePurchaseDone", "PageText3"},
    {"PageTitleNotEnough", "PageText4"},
    {"PageTitleNotEnough", "PageText4"},
    {"PageTitleCharacterLocked", "PageText6"},
    {"PageTitleUpgradeMaxed", "PageText7"},
    {"PageTitleSignIn", "PageText8"},
    {"PageTitleSignIn", "PageText9"},
    {"PageTitlePurchaseCancelled", "PageText10"},
    {"PageTitleFriends", "PageText11"},
    {"PageTitleSomethingWrong", "PageText12"},
    {"PageTitlePictureSaved", "PageText13"},
    {"PageTitleRestore", "PageText14"},
    {"PageTitleGift", "PageText15"},
    {"PageTitleMessage", "PageText16"},
    {"PageTitleOffline", "PageText17"},
    {"PageTitleAbout", "PageText18"},
    {"PageTitleSomethingWrong", "PageText19"},
    {"PageTitleCloud", "PageText20"},
    {"PageTitleOffline", "PageText21"},
};

// The tags of the info page's title and text and of the notice's message.
inline constexpr std::string_view InfoTitleTag = "InfoTitle";
inline constexpr std::string_view InfoTextTag = "InfoText";
inline constexpr std::string_view NoticeMessageTag = "NoticeMessage";

// The string-table keys of the four notices and of the version label's prefix.
inline constexpr std::string_view NoticeKey0 = "NoticeStoreClosed";
inline constexpr std::string_view NoticeKey1 = "NoticeAudioOff";
inline constexpr std::string_view NoticeKey2 = "NoticeOffline";
inline constexpr std::string_view GrantOneSecondCurrencyKey = "NoticeOneTokenGranted";
inline constexpr std::string_view VersionLabelPrefixKey = "VersionLabelPrefix";

// The cloud reminder: its remote switch, and its two save keys.
inline constexpr std::string_view CloudReminderConfigSection = "CloudReminder";
inline constexpr std::string_view CloudReminderSwitchKey = "StopOnFirstAnswer";

// The debug panel's line number separator and line end, and its two
// start-up lines.
inline constexpr std::string_view DebugLineSeparator = ": ";
inline constexpr std::string_view DebugLineEnd = "\n";
inline constexpr std::string_view DebugStartLineA = "Debug log panel started";
inline constexpr std::string_view DebugStartLineB = "Lines follow";

}  // namespace Game::MenuNames
