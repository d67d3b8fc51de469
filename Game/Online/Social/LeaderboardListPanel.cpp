#include "Game/Online/Social/LeaderboardListPanel.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "Game/Progress/PlayerStats.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/GameFlowManager.h"
#include "Game/Framework/Names.h"
#include "Game/Menus/PanelNavigator.h"
#include "Game/Texts/NumberFormatter.h"
#include "Game/Online/Social/SocialHub.h"
#include "Game/Online/Social/SocialLocalUser.h"
#include "Game/Online/Social/SocialNames.h"
#include "Game/Utilities/UnscaledTime.h"
#include "Kits/Panelkit/Tools/PanelkitTools.h"
#include "Kits/Panelkit/UILabel.h"
#include "Kits/Panelkit/UIPanel.h"
#include "Kits/Panelkit/UITexture.h"
#include "Platform/ScriptRuntime/Box.h"
#include "ScriptAPI/SocialPlatforms/Social.h"
#include "ScriptAPI/Transform.h"

namespace Game {

using OrvanEngine::GameObject;
using OrvanEngine::Transform;
using Panelkit::PanelkitTools;

std::function<bool()> LeaderboardListPanel::internetReachable = &NetworkStatus::IsInternetReachable;
std::function<bool()> LeaderboardListPanel::signedIn = [] {
    const auto user = OrvanEngine::Social::get_localUser();
    return user.get() != nullptr && user->get_authenticated();
};

std::function<bool(std::string_view)> LeaderboardListPanel::hasPermission = [](std::string_view name) {
    const sr::Ref<SocialLocalUser> user = SocialLocalUser::get_Current();
    if (user == nullptr || !user->get_IsSocialLoggedIn() || user->get_FriendIds().get() == nullptr) return false;
    for (const auto& granted : *user->get_FriendIds())
        if (granted.get() != nullptr && granted->ToUtf8() == name) return true;
    return false;
};

namespace {

using GameObjectRef = LeaderboardListPanel::GameObjectRef;

GameObjectRef Child(const GameObjectRef& row, std::string_view name) {
    const sr::Ref<Transform> found = row->get_transform()->Find(sr::Str(name));
    return found != nullptr ? found->get_gameObject() : nullptr;
}

void ListSetLabel(const GameObjectRef& object, const sr::Ref<System::String>& text) {
    if (object == nullptr) return;
    if (const auto label = object->GetComponent<Panelkit::UILabel>(); label != nullptr) label->set_text(text);
}

void ListShow(const GameObjectRef& object, bool shown) {
    if (object != nullptr) object->SetActive(shown);
}

}  // namespace

void LeaderboardListPanel::AskMissingPermissions() {
    if (!hasPermission(SocialPermissionA))
        SocialHub::RequestReadPermissions();
    else if (!hasPermission(SocialPermissionB))
        SocialHub::RequestPublishPermissions();
}

void LeaderboardListPanel::OnEnable() {
    if (built && !RebuildRequested) return;
    if (initialised) return;
    initialised = true;
    ScrollView = PanelkitTools::FindInParents<Panelkit::UIScrollView>(get_gameObject());
    Grid = PanelkitTools::FindInParents<Panelkit::UIGrid>(get_gameObject());
    Rows = RowList::New();
    if (Grid != nullptr) Grid->Reposition();
    StartCoroutine(BuildRowsTask());
}

void LeaderboardListPanel::OnDestroy() { EventBus::RemoveAllListeners(sr::Ref<System::Object>(this)); }

GameObjectRef LeaderboardListPanel::NewRow(int32_t index) {
    const GameObjectRef row = PanelkitTools::AddChild(get_gameObject(), RowPrefab);
    char number[8];
    std::snprintf(number, sizeof number, "%02d", index);
    row->set_name(sr::Str(std::string(RowNamePrefix) + number));
    return row;
}

sr::Coro LeaderboardListPanel::BuildRowsTask() {
    built = true;
    for (int32_t i = 0; i < RowCount; ++i) {
        const GameObjectRef row = NewRow(i);
        Rows->Add(row);
        row->SetActive(false);
        co_yield nullptr;
    }
    if (ScrollView != nullptr) {
        ScrollView->restrictWithinPanel = true;
        ScrollView->ResetPosition();
    }
    if (Grid != nullptr) Grid->Reposition();
    rowsReady = true;
    const sr::Ref<System::Object> self(this);
    EventBus::Listen<Events::LeaderboardLoaded>(self);
    EventBus::Listen<Events::LeaderboardRequested>(self);
    EventBus::Listen<Events::LeaderboardEntriesReady>(self);
    EventBus::Listen<Events::SocialLoginResult>(self);
    EventBus::Listen<Events::RunEnded>(self);
    EventBus::Listen<Events::PanelShown>(self);
    ShowKept();
}

void LeaderboardListPanel::ShowKept() {
    if (lastAnswer.get() != nullptr) {
        ApplyAnswer(lastAnswer);
    } else if (!signedIn()) {
        ListShow(SignInPrompt, true);
        BuildList(0, nullptr);
    }
}

void LeaderboardListPanel::Refresh() { StartCoroutine(RefreshTask()); }

sr::Coro LeaderboardListPanel::RefreshTask() {
    ListShow(LoadingIndicator, true);
    while (!rowsReady) co_yield nullptr;
    HideRows();
    if (!internetReachable()) {
        if (lastAnswer.get() != nullptr) {
            ApplyAnswer(lastAnswer);
            ListShow(LoadingIndicator, false);
        }
        co_return;
    }
    if (signedIn()) {
        ListShow(SignInPrompt, false);
        EventBus::Send<Events::LeaderboardFilterChanged>(int32_t{0});
        if (GameFlowManager::get_Exists()) GameFlowManager::Instance->RequestLeaderboard(RowCount);
        co_return;
    }
    ListShow(SignInPrompt, true);
    ListShow(LoadingIndicator, false);
    BuildList(0, nullptr);
}

void LeaderboardListPanel::OnSocialLoginResult(bool success, bool publish) {
    if (success && !publish && get_isActiveAndEnabled()) Refresh();
}

void LeaderboardListPanel::OnPanelShown(sr::Ref<System::Object> key) {
    if (!staleAfterRun || !get_isActiveAndEnabled()) return;
    const sr::Ref<PanelNavigator> navigator = PanelNavigator::get_Instance();
    const sr::Ref<System::String> shown(dynamic_cast<System::String*>(key.get()));
    if (navigator == nullptr || navigator->HomeKey.get() == nullptr || shown.get() == nullptr ||
        !shown->Equals(navigator->HomeKey.get()))
        return;
    staleAfterRun = false;
    Refresh();
}

void LeaderboardListPanel::OnLeaderboardLoaded(sr::Ref<System::Object> key, bool) {
    if (get_isActiveAndEnabled()) EventBus::Send<Events::LeaderboardEntriesRequested>(key);
}

void LeaderboardListPanel::OnLeaderboardEntriesReady(sr::Ref<System::Object>, sr::Ref<System::Object> entries) {
    ApplyAnswer(sr::Ref<EntryArray>(dynamic_cast<EntryArray*>(entries.get())));
}

void LeaderboardListPanel::ApplyAnswer(const sr::Ref<EntryArray>& entries) {
    if (!get_isActiveAndEnabled()) return;
    ListShow(LoadingIndicator, false);
    int32_t count = 0;
    int32_t localRank = 0;
    if (entries.get() != nullptr) {
        lastAnswer = entries;
        lastEntries = entries;
        for (const sr::Ref<LeaderboardEntry>& entry : *entries) {
            if (Counted(entry)) ++count;
            if (entry != nullptr && entry->isLocalPlayer && localRank == 0) localRank = entry->rank;
        }
        const int32_t length = entries->Length();
        const auto& last = length > 0 ? (*entries)[length - 1] : nullptr;
        if (last != nullptr && last->isFilled && !last->isLocalPlayer) --count;
    }
    if (count > 0) {
        PlayerStats::SetStat(kEntryCountStat, entries->Length());
        PlayerStats::SetStat(kLocalRankStat, localRank);
    }
    BuildList(count, entries);
    EventBus::Send<Events::LeaderboardShown>();
}

void LeaderboardListPanel::BuildList(int32_t count, const sr::Ref<EntryArray>& entries) {
    if (Grid != nullptr) Grid->Reposition();
    const bool signed_ = signedIn();
    if (LeaderboardBadge == nullptr && BadgePrefab != nullptr)
        LeaderboardBadge = PanelkitTools::AddChild(get_gameObject(), BadgePrefab);
    ListShow(LeaderboardBadge, signed_);
    // A sign-in that came after the prompt showed: the list is the player's.
    if (signed_) ListShow(SignInPrompt, false);
    ListShow(FriendsButton, false);
    const bool missingA = signed_ && !hasPermission(SocialPermissionA);
    const bool missingB = signed_ && !hasPermission(SocialPermissionB);
    ListShow(InviteButton, missingA || missingB);
    if (InviteButton != nullptr) {
        ListShow(Child(InviteButton, InviteMarkerA), missingA);
        ListShow(Child(InviteButton, InviteMarkerB), missingB);
    }

    int32_t localRow = -1;
    const int32_t rows = Rows.get() != nullptr ? Rows->Count() : 0;
    const int32_t available = entries.get() != nullptr ? entries->Length() : 0;
    for (int32_t i = 0; i < rows && i < RowCount; ++i) {
        GameObjectRef row = (*Rows)[i];
        if (i < count && i < available) {
            row->SetActive(true);
            row->get_transform()->set_localScale(OrvanEngine::Vector3(1.f, 1.f, 1.f));
            const sr::Ref<LeaderboardEntry> entry = (*entries)[i];
            row = FillRow(entry->rank, entry, row);
            (*Rows)[i] = row;
            if (entry->isLocalPlayer) localRow = i;
        } else {
            row->SetActive(false);
        }
    }
    if (LeaderboardBadge != nullptr) {
        LeaderboardBadge->set_name(localRow >= 0 ? sr::Str((*Rows)[localRow]->get_name()->ToUtf8() + std::string(LocalRowSuffix))
                                                 : sr::Str(NoLocalRow));
        LeaderboardBadge->get_transform()->set_localScale(OrvanEngine::Vector3(1.f, 1.f, 1.f));
    }
    if (ScrollView != nullptr) {
        ScrollView->restrictWithinPanel = true;
        ScrollView->ResetPosition();
    }
    if (Grid != nullptr) Grid->Reposition();

    scrolledToRow = -1;
    const int32_t listed = count + (signed_ ? 0 : 1);
    if (localRow >= 0) {
        int32_t fit = RowCount;
        const auto panel = ScrollView != nullptr ? ScrollView->GetComponent<Panelkit::UIPanel>() : nullptr;
        if (panel != nullptr && Grid != nullptr && Grid->get_cellHeight() > 0.f)
            fit = static_cast<int32_t>(panel->get_clipRegion().w / Grid->get_cellHeight());
        const int32_t top = std::max(0, std::min(localRow - (fit - 1) / 2, listed - fit));
        scrolledToRow = top;
        if (ScrollView != nullptr) {
            const auto position = (*Rows)[top]->get_transform()->get_localPosition();
            ScrollView->MoveBy(OrvanEngine::Vector3(0.f, -position.y, 0.f));
            ScrollView->canDrag = true;
        }
    }
    ListShow(ScrollHint, ScrollHintThreshold >= listed);
}

GameObjectRef LeaderboardListPanel::FillRow(int32_t rank, const sr::Ref<LeaderboardEntry>& entry, GameObjectRef row) {
    const auto nameLabel = Child(row, RowLabelName);
    const auto label = nameLabel != nullptr ? nameLabel->GetComponent<Panelkit::UILabel>() : nullptr;
    if (label != nullptr && label->get_text() != nullptr && label->get_text()->get_Length() > 0 &&
        !label->get_text()->Equals(entry->userName.get())) {
        // A row that showed someone else is made again under its name.
        const auto name = row->get_name();
        const int32_t index = Rows->IndexOf(row);
        row->set_name(sr::Str(name->ToUtf8() + std::string(StaleRowSuffix)));
        row->SetActive(false);
        OrvanEngine::Object::Destroy(row);
        row = PanelkitTools::AddChild(get_gameObject(), RowPrefab);
        row->set_name(name);
        if (index >= 0) (*Rows)[index] = row;
    }
    ListSetLabel(Child(row, RowLabelName), entry->userName);
    const bool noScore = entry->score == -1;
    if (const auto none = Child(row, RowNoScore); none != nullptr) {
        none->SetActive(noScore && !entry->isLocalPlayer);
        if (noScore && none->get_transform()->get_childCount() > 0)
            none->get_transform()->GetChild(0)->get_gameObject()->set_layer(kSecondaryLayer);
    }
    if (const auto score = Child(row, RowScore); score != nullptr) {
        score->SetActive(!noScore);
        if (!noScore) ListSetLabel(score, NumberFormatter::Format(entry->score));
    }
    ListSetLabel(Child(row, RowRank), rank == -1   ? sr::Str("")
                                  : noScore    ? sr::Str(NoRankText)
                                               : sr::Str(std::to_string(rank)));
    if (const auto avatar = Child(row, RowAvatar); avatar != nullptr)
        if (const auto picture = avatar->GetComponent<Panelkit::UITexture>(); picture != nullptr)
            picture->set_mainTexture(entry->avatar != nullptr ? sr::Ref<OrvanEngine::Texture>(entry->avatar)
                                                                : sr::Ref<OrvanEngine::Texture>(AvatarPlaceholder));
    ListShow(Child(row, RowHighlight), entry->isLocalPlayer);
    ListShow(Child(row, RowFrame), entry->isLocalPlayer);
    ListShow(Child(row, RowMarkerOn), entry->state == 1);
    ListShow(Child(row, RowMarkerOff), entry->state == 0);
    return row;
}

void LeaderboardListPanel::HideRows() {
    if (Rows.get() == nullptr) return;
    for (const GameObjectRef& row : *Rows) row->SetActive(false);
}

void LeaderboardListPanel::ShowLoading() {
    if (get_isActiveAndEnabled()) ListShow(LoadingIndicator, true);
}

void LeaderboardListPanel::RequestLeaderboard() {
    if (GameFlowManager::get_Exists()) GameFlowManager::Instance->RequestLeaderboard(RowCount);
}

}  // namespace Game
