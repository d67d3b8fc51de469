#include "Game/Online/Social/ShareScoreButton.h"

#include "Game/Framework/EventBus.h"
#include "Game/Framework/GameRestarter.h"
#include "Game/Menus/ScreenShortcuts.h"
#include "Game/Online/AgeGate/FeatureRestrictions.h"
#include "Game/Online/NativeAds.h"
#include "Game/Online/Social/SocialButtons.h"
#include "Game/Online/Social/SocialHub.h"
#include "Game/Online/Social/SocialNames.h"
#include "Game/Online/Social/SocialServices.h"
#include "Game/Online/SocialBridge.h"
#include "Game/Panels/AnchorLayout.h"
#include "Game/Progress/PlayerStats.h"
#include "Game/Progress/SessionState.h"
#include "Game/Store/StoreNames.h"
#include "Game/Texts/LocalizedStringTable.h"
#include "Game/Texts/NumberFormatter.h"
#include "Game/Utilities/GameUtil.h"
#include "Game/Utilities/UnscaledTime.h"
#include "Kits/Panelkit/UILabel.h"

namespace Game {

namespace {

// The statistic a true deferred flag counts, and its award.
constexpr int32_t kDeferredFlagStat = 94;

constexpr int32_t kDeferredFlagAward = 0;
sr::Ref<System::String> Localized(std::string_view key) {
    return Localization::ShownText(sr::Str(key), nullptr);
}

// The share sheet is a memory-hungry overlay: the release before it, where
// the device releases memory, restarts the game on the return.
void ShowSheetAfterRelease(const sr::Ref<System::String>& text) {
    GameRestarter::ReleaseBeforeOverlay(GameRestarter::Continuation::FromCallable([text] { NativeShare::ShowSheet(text); }),
                                        GameRestarter::ReleaseMode::RestartOnResume);
}

}  // namespace

void ShareScoreButton::Start() { EventBus::Listen<Events::DeferredFlagParsed>(sr::Ref<System::Object>(this)); }

void ShareScoreButton::OnDestroy() { EventBus::RemoveAllListeners(sr::Ref<System::Object>(this)); }

ShareScoreButton::StringRef ShareScoreButton::ScoreText(int64_t score) {
    const StringRef format = Localized(SocialNames::ShareScoreTextKey);
    return format.get() != nullptr ? System::String::Format(format, NumberFormatter::Format(score)) : nullptr;
}

void ShareScoreButton::ShareScore() {
    if (!NetworkStatus::IsInternetReachable()) return ScreenShortcuts::ShowScreenPage(SocialNames::OfflinePage);
    if (!NativeShare::IsAvailable()) return;
    ShowSheetAfterRelease(ScoreText(SessionState::GetBestScore()));
}

void ShareScoreButton::ShareScoreOrInvite() {
    if (!NativeShare::IsAvailable()) return;
    const int64_t score = SessionState::GetBestScore();
    ShowSheetAfterRelease(score <= 0 ? Localized(SocialNames::ShareInviteTextKey) : ScoreText(score));
}

void ShareScoreButton::InviteFriendFromRow(const sr::Ref<OrvanEngine::GameObject>& control) {
    if (control == nullptr) return;
    const sr::Ref<FriendRowLink> link = control->GetComponent<FriendRowLink>();
    if (link == nullptr || link->row == nullptr) return;
    const sr::Ref<OrvanEngine::GameObject> child =
        GameUtil::FindChildByName(link->row, sr::Str(SocialNames::FriendRowLabelName));
    if (child == nullptr) return;
    const sr::Ref<Panelkit::UILabel> label = child->GetComponent<Panelkit::UILabel>();
    if (label == nullptr) return;
    const auto* bridge = dynamic_cast<const SocialBridge*>(OrvanEngine::Social::get_Active().get());
    if (bridge == nullptr) return;
    const sr::Ref<SocialFriendProfile> profile = bridge->FindUserByName(label->get_text());
    const sr::Ref<SocialHub> hub = SocialHub::get_Instance();
    if (profile.get() == nullptr || hub == nullptr) return;
    const StringRef id = profile->get_id();
    if (id.get() != nullptr && id->get_Length() > 0) hub->InviteWithData(id);
}

void ShareScoreButton::OnDeferredFlagParsed(bool flag) {
    if (!flag) return;
    PlayerStats::AddToStat(kDeferredFlagStat, 1);
    ProgressAwards::TryAward(kDeferredFlagAward);
}

}  // namespace Game
