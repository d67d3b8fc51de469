#include "Game/Popups/PopupQueue.h"

#include "Game/Online/ContentPacks/BundleManager.h"
#include "Game/Online/ContentPacks/OfferPriceButton.h"
#include "Game/Online/ContentPacks/PackPanel.h"
#include "Game/Online/ContentPacks/PlayerRecord.h"
#include "Game/Online/ContentPacks/ProgressKeys.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/Names.h"
#include "Game/Save/SaveData.h"
#include "Game/Texts/LocalizedLabel.h"
#include "Game/Menus/MenuActions.h"
#include "Game/Menus/MenuScreenManager.h"
#include "Game/Menus/MenuPanelActions.h"
#include "Game/Menus/MenuServices.h"
#include "Game/Characters/CharacterSelection.h"
#include "Game/Store/Store.h"
#include "Game/Popups/PopupNames.h"
#include "Game/Popups/MenuRows.h"
#include "Game/Daily/GameClock.h"
#include "Platform/ScriptRuntime/CultureInfo.h"
#include "Platform/ScriptRuntime/Number.h"
#include "ScriptAPI/Debug.h"

namespace Game {

using StringRef = sr::Ref<System::String>;
using OrvanEngine::GameObject;
using Panelkit::UILabel;
using Panelkit::UIProgressBar;

namespace {

bool Empty(const StringRef& text) { return text.get() == nullptr || text->Length() == 0; }

sr::Ref<sr::Array<sr::Ref<System::Object>>> Arguments(std::initializer_list<int32_t> values) {
    auto array = sr::Array<sr::Ref<System::Object>>::New(int32_t(values.size()));
    int32_t i = 0;
    for (const int32_t value : values) (*array)[i++] = sr::Box(value);
    return array;
}

void SetSlot(const sr::Ref<PlayerRecord>& record, const sr::Ref<UILabel>& label, RecordTextSlot slot,
             const sr::Ref<sr::Array<sr::Ref<System::Object>>>& arguments = nullptr) {
    RecordText::SetLabel(record.get(), label, slot, arguments);
}

void SetCount(const sr::Ref<UILabel>& label, int32_t count) {
    if (label != nullptr) label->set_text(System::String::Format(sr::Str(PopupNames::CountFormat), sr::Box(count)));
}

void SetActive(const sr::Ref<GameObject>& object, bool value) {
    if (object != nullptr) object->SetActive(value);
}

// The bar's foreground shows only for progress above 0.
void ShowProgress(const sr::Ref<UIProgressBar>& bar, int32_t progress, int32_t goal) {
    if (bar == nullptr) return;
    if (const auto foreground = bar->get_foregroundWidget(); foreground != nullptr)
        foreground->get_gameObject()->SetActive(progress > 0);
    bar->set_value(float(progress) / float(goal));
}

sr::Ref<BundleManager> Manager() {
    const sr::Ref<BundleManager> manager = BundleManager::get_Instance();
    return manager != nullptr ? manager : nullptr;
}

// The manager with a current event whose content is ready.
bool ContentReady() {
    const sr::Ref<BundleManager> manager = Manager();
    return manager != nullptr && manager->Current.get() != nullptr;
}

sr::Ref<PackTickets> Meter() {
    const sr::Ref<BundleManager> manager = Manager();
    return manager != nullptr ? manager->get_DataB() : nullptr;
}

// The threshold of the last tier the percentage reaches, or -1.
float TierReached(const PlayerRecord* record, float percent) {
    float reached = -1;
    if (record == nullptr || record->RewardSteps.get() == nullptr) return reached;
    for (const sr::Ref<PackRewardStep>& step : *record->RewardSteps)
        if (step->Percent != -1 && percent >= float(step->Percent)) reached = float(step->Percent);
    return reached;
}

bool HasTiers(const PlayerRecord* record) {
    return record != nullptr && record->RewardSteps.get() != nullptr && record->RewardSteps->get_Count() > 0;
}

float ProgressPercent() {
    return float(ProgressKeys::GetCounter()) / float(ProgressKeys::GetActiveCounter()) * 100.0f;
}

}  // namespace

void PopupQueue::Construct() {
    Singleton<PopupQueue>::Construct();
    tierSaveKey = sr::Str(PopupNames::EventTierSaveKey);
}

// --- The queue.

PopupQueue::RequestQueue& PopupQueue::Pending() {
    if (pending.get() == nullptr) pending = RequestQueue::New();
    return *pending;
}

void PopupQueue::Show(int32_t kind, const sr::Ref<PlayerRecord>& record) {
    auto request = sr::New<PopupRequest>(kind, record);
    if (!isShowing) {
        ShowNow(request);
        return;
    }
    if (current.get() != nullptr && current->Same(*request)) return;
    for (const sr::Ref<PopupRequest>& waiting : Pending())
        if (waiting->Same(*request)) return;
    Pending().Enqueue(request);
}

void PopupQueue::ShowNow(const sr::Ref<PopupRequest>& request) {
    if (current.get() != nullptr && current->Same(*request)) return;
    // A copy: the stalls below set the kind of `current` to None, which must
    // not reach a request still waiting in the queue.
    current = sr::New<PopupRequest>(request->kind, request->record);
    if (const sr::Ref<PopupQueue> queue = get_Instance(); queue != nullptr) queue->Refresh();
    if (request->kind == int32_t(PopupKind::RecordCompleted)) completedRecord = request->record;
    isShowing = true;
    if (shown.get() == nullptr) shown = ShownList::New();
    shown->Add(System::Int32::ToString(request->kind) + sr::Str(" ") +
               (request->record.get() != nullptr && request->record->Id.get() != nullptr ? request->record->Id
                                                                                           : System::String::Empty()));
    if (!MenuScreenManager::get_Exists()) return;
    if (MenuScreenManager::FindScreen(sr::Str(Names::PopupScreenName)) != nullptr) return;
    // The screen cannot open: the request waits at the front for the next
    // chance instead of holding every later one back.
    isShowing = false;
    current->kind = int32_t(PopupKind::None);
    KeepAtFront(request);
    if (!missingScreenLogged) {
        missingScreenLogged = true;
        OrvanEngine::Debug::LogError(sr::Str("PopupQueue: the screen PopupScreen cannot be opened"));
    }
}

void PopupQueue::KeepAtFront(const sr::Ref<PopupRequest>& request) {
    for (const sr::Ref<PopupRequest>& waiting : Pending())
        if (waiting->Same(*request)) return;
    auto reordered = RequestQueue::New();
    reordered->Enqueue(request);
    for (const sr::Ref<PopupRequest>& waiting : Pending()) reordered->Enqueue(waiting);
    pending = reordered;
}

void PopupQueue::ShowNext() {
    const auto completed = int32_t(PopupKind::RecordCompleted);
    if (Pending().get_Count() == 0 ||
        (current.get() != nullptr && current->kind == completed && Pending().Peek()->kind == completed)) {
        if (current.get() != nullptr) current->kind = int32_t(PopupKind::None);
        return;
    }
    ShowNow(Pending().Dequeue());
}

void PopupQueue::OnPopupClosed() {
    isShowing = false;
    ShowNext();
}

void PopupQueue::ResumeQueue() {
    if (Pending().get_Count() > 0 && !isShowing) ShowNext();
    ShowPendingEventTier();
}

void PopupQueue::Continue() {
    if (const sr::Ref<PopupQueue> queue = get_Instance(); queue != nullptr) queue->StartEventRun();
}

// --- The component's life.

void PopupQueue::Start() {
    for (int32_t kind = 1; kind <= 9; ++kind)
        if (GameObject* root = PanelRoot(kind); root != nullptr)
            root->get_transform()->set_localPosition(OrvanEngine::Vector3::get_zero());
    if (recordCompletedPanel != nullptr && recordCompletedPanel->claimButton != nullptr) {
        const sr::Ref<PopupQueue> self(this);
        claimHandler = Panelkit::UIEventListener::VoidDelegate::FromCallable([self](sr::Ref<GameObject>) {
            if (self != nullptr) self->ClaimCompletedRecord();
        });
        const auto listener = Panelkit::UIEventListener::GetOrAdd(recordCompletedPanel->claimButton);
        listener->onClick = sr::Combine(listener->onClick, claimHandler);
    }
    EventBus::Listen<Events::BeforeStateFlush>(sr::Ref<System::Object>(this), EventBusPriority::First);
}

void PopupQueue::OnEnable() {
    Refresh();
    UpdateTimer(true);
}

void PopupQueue::Update() {
    UpdateTimer(false);
    if (eventDetailsPanel != nullptr && eventDetailsPanel->root != nullptr &&
        eventDetailsPanel->root->get_activeInHierarchy()) {
        ShowMeterStatus(eventDetailsPanel->statusLabel, nullptr, nullptr);
        ShowMeterCount(eventDetailsPanel->meterLabel, nullptr);
    }
    if (eventUnavailablePanel != nullptr && eventUnavailablePanel->root != nullptr &&
        eventUnavailablePanel->root->get_activeInHierarchy())
        ShowMeterStatus(eventUnavailablePanel->statusLabel, nullptr, nullptr);
}

void PopupQueue::OnDestroy() {
    if (claimHandler.get() != nullptr && recordCompletedPanel != nullptr && recordCompletedPanel->claimButton != nullptr)
        if (const auto listener = recordCompletedPanel->claimButton->GetComponent<Panelkit::UIEventListener>();
            listener != nullptr)
            listener->onClick = sr::Remove(listener->onClick, claimHandler);
    EventBus::RemoveAllListeners(sr::Ref<System::Object>(this));
}

GameObject* PopupQueue::PanelRoot(int32_t kind) const {
    const auto root = [](const auto& panel) -> GameObject* {
        return panel != nullptr && panel->root != nullptr ? panel->root.get() : nullptr;
    };
    switch (kind) {
        case 1: return root(recordStartedPanel);
        case 2: return root(recordProgressPanel);
        case 3: return root(recordCompletedPanel);
        case 4: return root(recordActivatedPanel);
        case 5: return root(eventDetailsPanel);
        case 6: return root(eventUnavailablePanel);
        case 7: return root(eventTierPanel);
        case 8: return root(recordTierPanel);
        case 9: return root(recordRewardsPanel);
        default: return nullptr;
    }
}

// --- The panels.

void PopupQueue::Refresh() {
    if (current.get() == nullptr) return;
    for (int32_t kind = 1; kind <= 9; ++kind)
        if (GameObject* root = PanelRoot(kind); root != nullptr) root->SetActive(false);
    if (GameObject* root = PanelRoot(current->kind); root != nullptr) root->SetActive(true);
    const sr::Ref<PlayerRecord>& record = current->record;
    if (widgetGroups != nullptr && record.get() != nullptr) {
        const auto apply = [&record](const sr::Ref<PopupWidgetGroups::TextureList>& list, int32_t slot) {
            if (list.get() == nullptr) return;
            const sr::Ref<OrvanEngine::Texture> picture = PlayerRecord::GetAsset(record.get(), slot);
            if (picture == nullptr) return;
            for (const auto& widget : *list)
                if (widget != nullptr) widget->set_mainTexture(picture);
        };
        apply(widgetGroups->primaryImages, 0);
        apply(widgetGroups->secondaryImages, 2);
    }
    const int32_t progress = ProgressKeys::GetCounter(), goal = ProgressKeys::GetActiveCounter();
    switch (PopupKind(current->kind)) {
        case PopupKind::RecordStarted:
            if (const auto& panel = recordStartedPanel; panel != nullptr) {
                SetSlot(record, panel->titleText, RecordTextSlot::Title);
                SetSlot(record, panel->bodyText, RecordTextSlot::StartedBody);
                SetCount(panel->goalLabel, goal);
                ShowRewardItem(panel->rewardList, record);
                SetTimerLabel(panel->timerText);
            }
            break;
        case PopupKind::RecordProgress:
            if (const auto& panel = recordProgressPanel; panel != nullptr) {
                SetSlot(record, panel->titleText, RecordTextSlot::Title);
                SetSlot(record, panel->bodyText, RecordTextSlot::ProgressBody, Arguments({progress, goal}));
                SetCount(panel->remainingLabel, ProgressKeys::GetRemaining());
                ShowProgress(panel->progressBar, progress, goal);
                SetTimerLabel(panel->timerText);
            }
            break;
        case PopupKind::RecordCompleted:
            if (const auto& panel = recordCompletedPanel; panel != nullptr) {
                SetSlot(record, panel->titleText, RecordTextSlot::Title);
                SetSlot(record, panel->bodyText, RecordTextSlot::CompletedBody);
                ShowRewardItem(panel->rewardList, record);
            }
            SetTimerLabel(nullptr);
            break;
        case PopupKind::RecordActivated:
            if (const auto& panel = recordActivatedPanel; panel != nullptr) {
                SetSlot(record, panel->titleText, RecordTextSlot::Title);
                SetSlot(record, panel->bodyText, RecordTextSlot::ActivatedBody);
            }
            break;
        case PopupKind::EventDetails:
            if (const auto& panel = eventDetailsPanel; panel != nullptr) {
                SetSlot(record, panel->titleText, RecordTextSlot::Title);
                SetSlot(record, panel->bodyText, RecordTextSlot::StartedBody, Arguments({progress, goal}));
                ShowProgress(panel->progressBar, progress, goal);
                timerBar = panel->refillBar;
                SetCount(panel->remainingLabel, ProgressKeys::GetRemaining());
                ShowRewardItem(panel->rewardList, record);
                SetTimerLabel(panel->timerText);
                ShowMeterCount(panel->meterLabel, panel->meterLabelCopy);
                if (const auto meter = Meter(); meter != nullptr && panel->countLabel != nullptr)
                    panel->countLabel->set_text(System::Int32::ToString(meter->get_ShownAmount()));
                ShowMeterStatus(panel->statusLabel, panel->notFullObject, panel->fullObject);
                LayoutEventPanel();
                ShowRewardViews(record, nullptr, panel->rewardView, nullptr);
            }
            break;
        case PopupKind::EventUnavailable:
            if (const auto& panel = eventUnavailablePanel; panel != nullptr) {
                if (const auto meter = Meter(); meter != nullptr) {
                    const StringRef value = System::Int32::ToString(meter->get_RefillPrice());
                    if (panel->valueLabel != nullptr) panel->valueLabel->set_text(value);
                    if (panel->valueLabelCopy != nullptr) panel->valueLabelCopy->set_text(value);
                }
                ShowMeterStatus(panel->statusLabel, nullptr, nullptr);
                timerBar = panel->refillBar;
                ShowVideoOption();
            }
            break;
        case PopupKind::EventTierReached:
            if (const auto& panel = eventTierPanel; panel != nullptr) {
                SetSlot(record, panel->titleText, RecordTextSlot::Title);
                SetSlot(record, panel->bodyText, RecordTextSlot::EventTierBody);
                ShowRewardViews(record, panel->rewardViewA, panel->rewardViewB, panel->percentLabel);
            }
            break;
        case PopupKind::RecordTierReached:
            ShowDetailTexts(recordTierPanel, record, RecordTextSlot::TierBody, RecordTextSlot::TierDetail);
            if (const auto& panel = recordTierPanel; panel != nullptr)
                ShowRewardViews(ProgressKeys::ActivePack, panel->rewardViewA, panel->rewardViewB, nullptr);
            break;
        case PopupKind::RecordRewards:
            ShowDetailTexts(recordRewardsPanel, record, RecordTextSlot::RewardsBody, RecordTextSlot::RewardsDetail);
            break;
        default:
            return;
    }
    if (packPanel != nullptr) packPanel->SetPack(record);
    if (priceButton != nullptr) priceButton->Setup(record.get(), nullptr);
    if (offerObject != nullptr) offerObject->SetActive(current->kind != int32_t(PopupKind::RecordCompleted));
}

// The title, body and detail of the record and the active record's bonus.
template<class Panel>
void PopupQueue::ShowDetailTexts(const sr::Ref<Panel>& panel, const sr::Ref<PlayerRecord>& record, RecordTextSlot body,
                                 RecordTextSlot detail) {
    if (panel == nullptr) return;
    SetSlot(record, panel->titleText, RecordTextSlot::Title);
    SetSlot(record, panel->bodyText, body);
    SetSlot(record, panel->detailText, detail);
    ShowPercent(ProgressKeys::ActivePack.get(), panel->percentLabel);
}

void PopupQueue::ShowMeterCount(const sr::Ref<UILabel>& label, const sr::Ref<UILabel>& copy) {
    const sr::Ref<PackTickets> meter = Meter();
    if (label == nullptr || meter == nullptr) return;
    const StringRef text = System::String::Format(sr::Str(PopupNames::MeterFormat), sr::Box(meter->get_Count()),
                                                  sr::Box(meter->get_MaxCount()));
    label->set_text(text);
    if (copy != nullptr) copy->set_text(text);
}

void PopupQueue::ShowMeterStatus(const sr::Ref<UILabel>& label, const sr::Ref<GameObject>& first,
                                 const sr::Ref<GameObject>& second) {
    const sr::Ref<PackTickets> meter = Meter();
    if (meter == nullptr) return;
    const bool full = meter->get_Count() == meter->get_MaxCount();
    if (first != nullptr && second != nullptr) {
        first->SetActive(!full);
        second->SetActive(full);
    }
    if (!full && label != nullptr && meter->get_CountdownText().get() != nullptr)
        label->set_text(meter->get_CountdownText());
}

void PopupQueue::LayoutEventPanel() {
    const auto& panel = eventDetailsPanel;
    if (!ContentReady() || panel->tierWidget == nullptr || panel->layoutWidget == nullptr) return;
    const auto transform = panel->layoutWidget->get_transform();
    OrvanEngine::Vector3 position = transform->get_localPosition();
    if (!layoutSaved) {
        savedLayoutX = position.x;
        layoutSaved = true;
    }
    const bool tiers = HasTiers(Manager()->Current.get());
    position.x = tiers ? savedLayoutX : 0.0f;
    transform->set_localPosition(position);
    panel->tierWidget->SetActive(tiers);
}

void PopupQueue::ShowVideoOption() {
    const auto& panel = eventUnavailablePanel;
    SetActive(panel->videoOption, false);
    SetActive(panel->otherOption, false);
    if (Meter() == nullptr) return;
    SetActive(PackTickets::CanWatchVideo() ? panel->videoOption : panel->otherOption, true);
}

void PopupQueue::ShowPercent(const PlayerRecord* record, const sr::Ref<UILabel>& percentLabel) {
    if (record == nullptr || percentLabel == nullptr) return;
    sr::Ref<StoreItem> item = !Empty(tierItemId) ? Store::GetItemEntry(tierItemId, false) : nullptr;
    if (item.get() == nullptr) item = PlayerRecord::GetListItem(record, true);
    const int32_t bonus = record->GetRewardAmount(item);
    percentLabel->set_text(bonus < 0 ? sr::Str(PopupNames::NoPercentText)
                                     : System::Int32::ToString(bonus) + sr::Str(PopupNames::PercentSign));
}

void PopupQueue::ShowRewardItem(const sr::Ref<RewardCarousel>& list, const sr::Ref<PlayerRecord>& record) {
    if (list == nullptr || record.get() == nullptr) return;
    const sr::Ref<StoreItem> item = PlayerRecord::GetListItem(record.get(), true);
    if (item.get() == nullptr) return;
    sr::Ref<OrvanEngine::Texture> image = PlayerRecord::GetAsset(record.get(), 5);
    if (image == nullptr) image = Store::FindResourceForItem(item);
    if (image == nullptr) return;
    auto entries = RewardCarousel::EntryList::New();
    entries->Add(sr::New<RewardCarouselEntry>(image, MenuRows::NameOf(item)));
    list->SetEntries(entries);
}

void PopupQueue::ShowRewardViews(const sr::Ref<PlayerRecord>& record, const sr::Ref<ItemPriceView>& viewA,
                                 const sr::Ref<ItemPriceView>& viewB, const sr::Ref<UILabel>& percentLabel) {
    if (record.get() == nullptr) return;
    const sr::Ref<StoreItem> tierItem = !Empty(tierItemId) ? Store::GetItemEntry(tierItemId, false) : nullptr;
    ItemPriceView::Show(viewA, record, nullptr);
    ItemPriceView::Show(viewB, record, tierItem);
    ShowPercent(record.get(), percentLabel);
}

void PopupQueue::UpdateTimer(bool force) {
    const sr::Ref<PlayerRecord> record = current.get() != nullptr ? current->record : nullptr;
    if (record.get() == nullptr) return;
    if (timerLabel != nullptr) {
        if (record->StateFlagB) return;
        if (force && RecordText::HasText(record.get(), RecordTextSlot::FixedTimer)) {
            RecordText::SetLabel(record.get(), timerLabel, RecordTextSlot::FixedTimer);
            record->StateFlagB = true;
            return;
        }
    }
    System::TimeSpan remaining = record->EndTime.Subtract(GameClock::GetStoredTime());
    int32_t seconds = int32_t(remaining.get_TotalSeconds());
    if (remaining.get_TotalSeconds() < 1) {
        remaining = System::TimeSpan(0);
        seconds = 0;
    }
    if (!force && seconds == lastTimerSeconds) return;
    if (timerLabel != nullptr) {
        const sr::Ref<LocalizedLabel> localized = timerLabel->get_gameObject()->GetComponent<LocalizedLabel>();
        StringRef format = localized != nullptr ? localized->GetText() : nullptr;
        if (Empty(format)) format = sr::Str(PopupNames::TimerFormat);
        timerLabel->set_text(System::String::Format(format, Arguments({remaining.get_Days(), remaining.get_Hours(),
                                                                       remaining.get_Minutes(), remaining.get_Seconds()})));
    }
    lastTimerSeconds = seconds;
    if (const sr::Ref<PackTickets> meter = Meter(); timerBar != nullptr && meter != nullptr) {
        timerBar->set_value(1.0f - float(meter->GetSecondsToNext()) / float(meter->get_IntervalSeconds()));
        timerBar->ForceUpdate();
    }
}

// --- The tier checks.

void PopupQueue::CheckRecordTier() {
    const sr::Ref<PlayerRecord> active = ProgressKeys::HasActivePack ? ProgressKeys::ActivePack : nullptr;
    if (active.get() == nullptr) return;
    tierItemId = nullptr;
    hasPendingTier = false;
    pendingTier = 0;
    if (!HasTiers(active.get())) return;
    const float percent = float(ProgressKeys::GetPackProgress(active.get())) / float(active->Target) * 100.0f;
    const float reached = TierReached(active.get(), percent);
    if (reached < 0) tierItemId = (*active->RewardSteps)[0]->ItemId;
    if (PlayerRecord::GetListItem(active.get(), false).get() == nullptr ||
        ProgressKeys::GetPackState(active.get()) != PackProgressState::Started)
        return;
    Show(int32_t(PopupKind::RecordTierReached), active);
    SaveEventTier(reached < 0 ? 0.0f : reached);
}

void PopupQueue::LoadEventTier() {
    if (!ContentReady()) return;
    const sr::Ref<SaveDataSection> root = SaveData::get_Root();
    if (!root->HasKey(tierSaveKey)) {
        SaveEventTier(0);
        return;
    }
    const StringRef text = root->GetString(tierSaveKey);
    if (Empty(text)) return;
    const int32_t at = text->IndexOf(PopupNames::TierSeparator);
    const StringRef name = at < 0 ? text : text->Substring(0, at);
    const PlayerRecord* event = Manager()->Current.get();
    if (!(name == event->Id)) {
        SaveEventTier(0);
        return;
    }
    float acknowledged = 0;
    if (at < 0 || !System::Single::TryParse(text->Substring(at + 1).get(), System::Globalization::NumberStyles::Float | System::Globalization::NumberStyles::AllowThousands,
                                            System::Globalization::CultureInfo::get_InvariantCulture().get(),
                                            acknowledged))
        return;
    FindEventTier(event, acknowledged);
}

void PopupQueue::FindEventTier(const PlayerRecord* record, float acknowledged) {
    if (!HasTiers(record)) return;
    const float reached = TierReached(record, ProgressPercent());
    if (reached > acknowledged) {
        pendingTier = reached;
        hasPendingTier = true;
    }
}

void PopupQueue::SaveEventTier(float value) {
    if (!ContentReady() || Empty(Manager()->Current->Id)) return;
    SaveData::SetString(tierSaveKey, Manager()->Current->Id + sr::Str(std::string(1, PopupNames::TierSeparator)) +
                                         System::Single::ToString(value, {}, System::Globalization::CultureInfo::get_InvariantCulture().get()));
    SaveData::Save(0);
}

void PopupQueue::ShowPendingEventTier() {
    if (!ContentReady() || !hasPendingTier) return;
    Show(int32_t(PopupKind::EventTierReached), Manager()->Current);
    SaveEventTier(pendingTier);
    hasPendingTier = false;
    pendingTier = 0;
}

// --- The actions.

void PopupQueue::ClaimCompletedRecord() {
    if (completedRecord.get() == nullptr) return;
    if (ProgressKeys::GetPackState(completedRecord.get()) != PackProgressState::Claimed) completedRecord->ClaimOffer();
}

void PopupQueue::ShowRecordRewards() {
    if (ProgressKeys::HasActivePack) Show(int32_t(PopupKind::RecordRewards), ProgressKeys::ActivePack);
}

namespace {

// The current event's reward character, selected when the player has it.
void PrepareEventCharacter() {
    const sr::Ref<BundleManager> manager = Manager();
    if (manager == nullptr || manager->Current.get() == nullptr) return;
    const sr::Ref<StoreItem> item = PlayerRecord::GetListItem(manager->Current.get(), true);
    const sr::Ref<CharacterSelection> selection = CharacterSelection::get_Instance();
    if (item.get() == nullptr || item->kind != StoreItemKind::Character || selection == nullptr) return;
    if (CharacterSelection::IsCharacterUnlocked(item->character)) selection->SelectCharacter(item->character);
}

}  // namespace

void PopupQueue::StartEventRun() {
    // The menu actions launch the runs: without them there is no run to start.
    if (targetObject == nullptr || MenuActions::get_Instance() == nullptr) return;
    PrepareEventCharacter();
    if (const sr::Ref<PackTickets> meter = Meter(); meter != nullptr) meter->SetPending();
    if (MenuContext::instance != nullptr) MenuContext::instance->eventRun = true;
    targetObject->SendMessage(sr::Str(PopupNames::ActivateMessage), nullptr, OrvanEngine::SendMessageOptions::NoReceiverRequired);
}

void PopupQueue::TryStartEvent() {
    const sr::Ref<PackTickets> meter = Meter();
    if (meter != nullptr && meter->HasTickets()) {
        StartEventRun();
        return;
    }
    if (ContentReady()) Show(int32_t(PopupKind::EventUnavailable), Manager()->Current);
}

sr::Ref<StoreItem> PopupQueue::PreviewableCharacter(const sr::Ref<PlayerRecord>& record, const sr::Ref<StoreItem>& item) {
    if (record.get() == nullptr) return nullptr;
    const sr::Ref<StoreItem> shown = item.get() != nullptr ? item : PlayerRecord::GetListItem(record.get(), true);
    if (shown.get() == nullptr || shown->kind != StoreItemKind::Character) return nullptr;
    return CharacterSelection::IsCharacterUnlocked(shown->character) ? nullptr : shown;
}

void PopupQueue::PreviewRewardCharacter(const sr::Ref<PlayerRecord>& record, const sr::Ref<StoreItem>& item) {
    const sr::Ref<StoreItem> shown = PreviewableCharacter(record, item);
    if (shown.get() == nullptr || !MenuScreenManager::get_Exists()) return;
    CharacterPreviewShortcut::Open(shown->character);
    if (MenuContext::instance == nullptr) return;
    MenuContext::instance->previewCharacter = shown->character;
    MenuContext::instance->previewItem = shown;
}

void PopupQueue::PreviewEventCharacter() {
    if (const sr::Ref<BundleManager> manager = Manager(); manager != nullptr) PreviewRewardCharacter(manager->Current, nullptr);
}

sr::Ref<StoreItem> PopupQueue::TierItem() const {
    return tierItemId.get() != nullptr && tierItemId->get_Length() > 0 ? Store::GetItem(tierItemId) : nullptr;
}

void PopupQueue::PreviewTierCharacter() {
    if (ProgressKeys::HasActivePack) PreviewRewardCharacter(ProgressKeys::ActivePack, TierItem());
}

void PopupQueue::SelectMeterOptionA() {
    if (const sr::Ref<PackTickets> meter = Meter(); meter != nullptr) meter->BuyRefill();
}

void PopupQueue::SelectMeterOptionB() {
    if (const sr::Ref<PackTickets> meter = Meter(); meter != nullptr) meter->BuyBonus();
}

void PopupQueue::CloseAndShowEvent() {
    const sr::Ref<PlayerRecord> event = ContentReady() ? Manager()->Current : nullptr;
    MenuScreenManager::CloseScreen();
    if (event.get() != nullptr) Show(int32_t(PopupKind::EventDetails), event);
}

void PopupQueue::ClearActiveRecord() {
    if (!ProgressKeys::HasActivePack) return;
    ProgressKeys::ClearActivePack();
    tierItemId = nullptr;
}

void EventPreviewSwitch::Update() {
    sr::Ref<StoreItem> character;
    if (!tier) {
        if (const sr::Ref<BundleManager> manager = Manager(); manager != nullptr)
            character = PopupQueue::PreviewableCharacter(manager->Current, nullptr);
    } else if (const sr::Ref<PopupQueue> queue = PopupQueue::get_Instance(); queue != nullptr && ProgressKeys::HasActivePack) {
        character = PopupQueue::PreviewableCharacter(ProgressKeys::ActivePack, queue->TierItem());
    }
    const bool previewable = character.get() != nullptr;
    if (button != nullptr && button->get_activeSelf() != previewable) button->SetActive(previewable);
}

void EventRunLauncher::OnActivate() {
    if (const sr::Ref<MenuActions> actions = MenuActions::get_Instance(); actions != nullptr) actions->StartRun();
}

}  // namespace Game
