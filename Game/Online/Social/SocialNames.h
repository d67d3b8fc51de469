#pragma once
// The social layer's fixed texts: the scene object the native social
// plug-ins answer, their reply messages, the bus events, the login reward's
// configuration and save keys, the top scores' save keys and the texts the
// buttons and the login label show.
#include <cstdint>
#include <string_view>

namespace Game::SocialNames {

// The scene object the native social plug-ins send their replies to
// (SocialMessageTarget), and the replies SocialHub receives there by name.
inline constexpr std::string_view CommunityObject = "Community";
inline constexpr std::string_view SocialNetworkAuthenticateComplete = "OnSocialNetworkAuthenticateComplete";
inline constexpr std::string_view GameCenterAuthenticateComplete = "OnGameCenterAuthenticateComplete";
inline constexpr std::string_view SocialNetworkSendScoreComplete = "OnSocialNetworkSendScoreComplete";
inline constexpr std::string_view GameCenterSendScoreComplete = "OnGameCenterSendScoreComplete";
inline constexpr std::string_view SocialNetworkInviteFriendsComplete = "OnSocialNetworkInviteFriendsComplete";
inline constexpr std::string_view SocialNetworkLogout = "OnSocialNetworkLogout";
inline constexpr std::string_view SocialNetworkPermissionReaskingComplete = "OnSocialNetworkPermissionReaskingComplete";
inline constexpr std::string_view ShareMessageComplete = "OnShareMessageComplete";
inline constexpr std::string_view RefreshSuccess = "OnRefreshSuccess";
inline constexpr std::string_view ScoreBeatenMessage = "GotScoreBeatenMessage";

// What the replies' texts are made of: the success word (compared lower-
// cased), the bar before the login's permission list, the comma between
// list entries, the semicolon between a score-beaten message's fields; the
// text a login that never answered is handled as (not a success).
inline constexpr std::string_view SuccessWord = "true";
inline constexpr char AuthResultSeparator = '|';
inline constexpr char ListSeparator = ',';
inline constexpr char ScoreBeatenSeparator = ';';
inline constexpr std::string_view LoginTimeoutResult = "timeout";
// The text a publish login that cannot start is handled as.
inline constexpr std::string_view LoginFailedResult = "false";
// The four words an authentication text may carry, one a line.
inline constexpr std::string_view SocialOnWord = "social:on";
inline constexpr std::string_view SocialOffWord = "social:off";
inline constexpr std::string_view GameCenterOnWord = "gamecenter:on";
inline constexpr std::string_view GameCenterOffWord = "gamecenter:off";
// The kind words of a friend-score record (compared lower-cased): the social
// network's (source 0) and Game Center's (source 1).
inline constexpr std::string_view SocialKindWord = "sn";
inline constexpr std::string_view GameCenterKindWord = "gc";

// The login reward: its configuration section, the key prefixes of the
// three slots' item ids and quantities (the slot's number, 1 to 3, follows),
// the id a missing slot reads as, the saved granted flag, the reveal page's
// title and the grant's source label.
inline constexpr std::string_view LoginRewardSection = "LoginReward";
inline constexpr std::string_view LoginRewardItemKeyPrefix = "Item";
inline constexpr std::string_view LoginRewardQuantityKeyPrefix = "Quantity";
inline constexpr std::string_view ConfigListEnd = "none";
inline constexpr std::string_view LoginRewardsPage = "LOGIN_REWARDS";
inline constexpr std::string_view LoginRewardSourceLabel = "login reward";
inline constexpr int32_t LoginRewardReason = 5;

// A kept top score's save key: the template with its placeholder replaced by
// the prefix and the position (0 to 4): "TopScore_P0" ... "TopScore_P4".
inline constexpr std::string_view TopScoreKeyTemplate = "TopScore_{slot}";
inline constexpr std::string_view TopScorePlaceholder = "{slot}";
inline constexpr std::string_view TopScoreIndexPrefix = "P";

// The string table's keys: the share sheet's score text ({0}: the score) and
// invitation, the login label's two texts, the invitation's message and
// title, the score-beaten notice ({0}: the player's name).
inline constexpr std::string_view ShareScoreTextKey = "SHARE_SCORE";
inline constexpr std::string_view ShareInviteTextKey = "SHARE_INVITE";
inline constexpr std::string_view SocialLoginOnKey = "SOCIAL_LOGGED_IN";
inline constexpr std::string_view SocialLoginOffKey = "SOCIAL_LOGGED_OUT";
inline constexpr std::string_view InviteMessageKey = "INVITE_MESSAGE";
inline constexpr std::string_view InviteTitleKey = "INVITE_TITLE";
inline constexpr std::string_view ScoreBeatenPushKey = "SCORE_BEATEN";

// A friends-list row's child whose label names the friend.
inline constexpr std::string_view FriendRowLabelName = "FriendName";
// The shortcut screen's pages: no internet; the social network signed out.
inline constexpr int32_t OfflinePage = 21;
inline constexpr int32_t SignedOutPage = 11;

}  // namespace Game::SocialNames
