#include "Game/Daily/PrizeWheel.h"
#include "Game/Save/SaveKeys.h"

#include <cmath>
#include <string>

#include "Game/Audio/GameAudioManager.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/GameFlowManager.h"
#include "Game/Framework/Names.h"
#include "Game/Save/SaveData.h"
#include "Game/Popups/ItemGrantedScreen.h"
#include "Game/Popups/ItemGrantedScreens.h"
#include "Game/Menus/MenuActions.h"
#include "Game/Daily/WheelDates.h"
#include "Game/Hero/EffectRegistry.h"
#include "Game/Daily/WheelNames.h"
#include "Game/Daily/WheelPrizeTable.h"
#include "Game/Daily/WheelSpinTimer.h"
#include "Game/Daily/WheelStats.h"
#include "Game/Online/NativeAds.h"
#include "Game/Online/Tournaments/TournamentManager.h"
#include "Game/Daily/GameClock.h"
#include "Game/Daily/GameClockState.h"
#include "Game/Store/PurchaseFlow.h"
#include "Game/Progress/RunStats.h"
#include "Game/Settings/DeviceSettings.h"
#include "Game/Online/AgeGate/FeatureRestrictions.h"
#include "Game/Store/StoreHelper.h"
#include "Game/Store/StoreNames.h"
#include "Game/Utilities/UnscaledTime.h"
#include "Platform/ScriptRuntime/Number.h"
#include "ScriptAPI/Coroutine.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/RunSummary.h"

namespace Game {

namespace {

// A headless run's summary: the two currencies' balances around a spin.
void NoteWheelBalances(std::string_view key) {
    OrvanEngine::RunSummary::Set(sr::Str(key), sr::Str("coins " + std::to_string(RunStats::get_CounterB()) + " gems " +
                                                       std::to_string(RunStats::get_CounterA())));
}

}  // namespace

using OrvanEngine::GameObject;
using OrvanEngine::Vector3;

namespace {

constexpr int32_t kVideoFeature = 10;

void SetActive(const sr::Ref<GameObject>& object, bool active) {
    if (object != nullptr) object->SetActive(active);
}

WheelPrizeTable& Table() { return *WheelPrizeTable::Instance; }
WheelSpinTimer& Timer() { return *WheelSpinTimer::Instance; }

std::string Stripped(const sr::Ref<System::String>& id) {
    std::string text = id.get() != nullptr ? id->ToUtf8() : "";
    for (std::string_view part : {WheelNames::KeySeparator, WheelNames::IdStripText2, WheelNames::AmountSuffix})
        for (size_t at = text.find(part); at != std::string::npos; at = text.find(part)) text.erase(at, part.size());
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return text;
}

int32_t FirstPrice(const sr::Ref<StoreItem>& item) {
    return item != nullptr ? StoreHelper::GetPrice(item, 0) : 0;
}

}  // namespace

void PrizeWheel::Construct() {
    OrvanEngine::ScriptBehaviour::Construct();
    segmentItems = ItemArray::New(kSegments);
    amountLabels = sr::Array<sr::Ref<UILabel>>::New(kSegments);
    segmentIcons = sr::Array<sr::Ref<UITexture>>::New(kSegments);
    segmentHighlights = sr::Array<GameObjectRef>::New(kSegments);
    blockableButtons = sr::Array<sr::Ref<BlockableButton>>::New(0);
    videoSpinItemId = Store::NormaliseId(sr::Str(WheelNames::WheelVideoSpinItemId));
}

// --- Opening and closing -----------------------------------------------------

void PrizeWheel::OnEnable() {
    const ObjectRef self(this);
    for (EventId name : {Events::MenuClosed, Events::StorePurchaseCompleted, Events::ItemAwarded,
                         Events::ActionItemAwarded})
        EventBus::Listen(name, self);
    clickLatch = true;
    busy = false;
    if (spinItem == nullptr) spinItem = Store::GetItem(sr::Str(WheelNames::WheelSpinItemId));
    if (videoSpinItem == nullptr) videoSpinItem = Store::GetItem(videoSpinItemId);
    if (WheelSpinTimer::Instance != nullptr) Timer().freeSpinSeen = true;
    const auto price = System::Int32::ToString(FirstPrice(spinItem));
    for (const auto& label : {paidPriceLabel, secondPriceLabel})
        if (label != nullptr) label->set_text(price);
    RefreshButtons();
    if (WheelPrizeTable::Instance != nullptr) {
        Table().RefreshAvailability();
        Table().ResetPoolUses();
    }
    StartCoroutine(SetupWheel());
    if (WheelStats::Instance != nullptr) WheelStats::Instance->RecordVisit();
    spunThisVisit = false;
    const auto root = SaveData::get_Root();
    const auto key = sr::Str(SaveKeys::WheelSeedOffsetKey);
    if (root != nullptr && root->HasKey(key)) seedOffset = root->GetInt(key);
    if (WheelPrizeTable::Instance != nullptr) Table().RefreshPendingAmount();
    videoAdReady = NativeAds::IsAdReady(sr::Str(WheelNames::RewardedVideoPlacement));
}

void PrizeWheel::OnDisable() {
    if (spunThisVisit) seedOffset += 1;
    if (seedOffset > kMaxSeedOffset) seedOffset = 0;
    SaveData::SetInt(sr::Str(SaveKeys::WheelSeedOffsetKey), seedOffset);
    EventBus::RemoveAllListeners(ObjectRef(this));
    if (WheelPrizeTable::Instance != nullptr) Table().ResetPoolUses();
    if (WheelStats::Instance != nullptr) WheelStats::Instance->EndVisit(0);
}

sr::Coro PrizeWheel::SetupWheel() {
    co_yield nullptr;
    if (wheelObject != nullptr) wheelObject->set_eulerAngles(Vector3(0, 0, 0));
    spinning = false;
    targetAngle = 0;
    MoveHighlight(0);
    angle = 0;
    if (WheelPrizeTable::Instance == nullptr) co_return;
    Table().SeedRandom();
    SetupBigPrizeSegment();
    for (int32_t segment = 1; segment < kSegments; ++segment) {
        int32_t amount = 0;
        const ItemRef item = Table().RollPendingPrize(amount, false);
        SetSegment(segment, item, amount);
    }
}

void PrizeWheel::SetupBigPrizeSegment() {
    WheelPrizeTable& table = Table();
    int32_t amount = 0;
    if (table.pendingId.get() != nullptr && table.pendingId->get_Length() > 0) {
        const int32_t chance = table.pendingChance, poolChance = table.pendingPoolChance;
        const bool fromPool = table.pendingFromPool;
        const std::string pending = Stripped(table.pendingId);
        for (int32_t i = 0; i < table.prizeIds->Length(); ++i) {
            const bool available = table.prizeAvailable != nullptr && i < table.prizeAvailable->Length() &&
                                   (*table.prizeAvailable)[i];
            if (!(fromPool || Stripped((*table.prizeIds)[i]) == pending) || !available) continue;
            table.RollPendingPrize(amount, true);
            table.pendingChance = chance;
            table.pendingPoolChance = poolChance;
            table.pendingFromPool = fromPool;
            SetSegment(0, Store::GetItem(table.pendingId), table.pendingAmount);
            return;
        }
    }
    const ItemRef item = table.RollPendingPrize(amount, true);
    SetSegment(0, item, amount);
    table.pendingId = item != nullptr ? item->id : nullptr;
    table.pendingAmount = amount;
}

void PrizeWheel::SetSegment(int32_t index, const ItemRef& item, int32_t amount) {
    if (const auto& label = (*amountLabels)[index]; label != nullptr)
        label->set_text(sr::Str(std::string(WheelNames::SegmentAmountPrefix) + std::to_string(amount)));
    (*segmentItems)[index] = item;
    if (const auto& icon = (*segmentIcons)[index]; icon != nullptr && item != nullptr)
        icon->set_mainTexture(Store::FindResourceForItem(item));
}

// --- Clicks ------------------------------------------------------------------

bool PrizeWheel::TakeClick() {
    if (clickLatch) return false;
    clickLatch = true;
    return true;
}

void PrizeWheel::SkipRule() {
    busy = true;
    if (rollingBigPrize && rollSkippable) skipRoll = true;
}

void PrizeWheel::OnFreeSpinClicked() {
    if (!TakeClick()) return;
    SkipRule();
    if (freeSpinTrigger != nullptr) freeSpinTrigger->set_enabled(false);
    WheelSpinTimer& timer = Timer();
    if ((GameClockState::get_IsReady() || timer.firstSpinPending) && timer.freeSpinReady) {
        OnStorePurchaseCompleted(spinItem, sr::Box(PurchaseOutcome::Succeeded));
        timer.ConsumeFreeSpin();
        if (WheelStats::Instance != nullptr) WheelStats::Instance->RecordFreeSpin();
    } else {
        OnStorePurchaseCompleted(spinItem, sr::Box(PurchaseOutcome::Succeeded));
    }
}

void PrizeWheel::OnPaidSpinClicked() {
    if (!TakeClick()) return;
    SkipRule();
    StoreHelper::GetOfferItem(sr::Str(WheelNames::WheelSpinItemId), 1);
    if (WheelStats::Instance != nullptr) WheelStats::Instance->RecordPaidSpin();
}

void PrizeWheel::OnVideoSpinClicked() {
    if (!TakeClick()) return;
    SkipRule();
    StoreHelper::GetOfferItem(videoSpinItemId, 1);
}

void PrizeWheel::OnLeaveClicked() {
    if (!TakeClick()) return;
    if (TournamentManager::IsSdkSupported() && TournamentManager::get_Instance() != nullptr)
        TournamentManager::get_Instance()->ResetState();
    if (GameFlowManager::get_CurrentState() == GameFlowState::Paused)
        GameFlowManager::SetStateDelayed(GameFlowState::Menu);
    else
        Launch(get_gameObject());
}

void PrizeWheel::OnLaunchAClicked() {
    if (TakeClick()) Launch(launchSenderA);
}

void PrizeWheel::OnLaunchBClicked() {
    if (TakeClick()) Launch(launchSenderB);
}

void PrizeWheel::Launch(const GameObjectRef& sender) {
    const auto actions = MenuActions::get_Instance();
    if (actions == nullptr) return;
    actions->get_gameObject()->SendMessage(sr::Str("OnFrontEndButton"), ObjectRef(sender),
                                           OrvanEngine::SendMessageOptions::NoReceiverRequired);
}

void PrizeWheel::OnSkipClicked() {
    if (!rollingBigPrize || skipRoll) return;
    skipRoll = true;
    Play(skipSound);
}

// --- The spin ----------------------------------------------------------------

int32_t PrizeWheel::SegmentAt(float at) const {
    const double turns = (double(at) + segmentAngle / 2.0) / 360.0;
    const double frac = turns - std::floor(turns);
    return int32_t(std::floor(frac * kSegments)) % kSegments;
}

void PrizeWheel::Spin() {
    NoteWheelBalances("wheel balances before");
    BlockButtons();
    landedSegment = Table().RollSegment();
    landedOnBigPrize = landedSegment == 0;
    angle = std::fmod(angle, 360.0f);
    targetAngle = stopMargin + float(fullTurns) * 360.0f + float(landedSegment) * segmentAngle;
    const System::DateTime now = GameClock::GetNow();
    const double d = now.get_Millisecond() / 1000.0;
    const double s = now.get_Second() >= 30 ? 1.0 : -1.0;
    targetAngle += float(s * (1.0 - d * d) * std::floor(segmentAngle * 0.5));
    spinning = true;
    const sr::Ref<OrvanEngine::ParticleSystem> effect = EffectRegistry::Get(spinEffectName);
    if (effect != nullptr) EffectRegistry::Play(effect);
}

sr::Ref<OrvanEngine::ParticleSystem> PrizeWheel::PlaceEffect(const StringRef& name, const Vector3& at) {
    const sr::Ref<OrvanEngine::ParticleSystem> effect = EffectRegistry::Get(name);
    if (effect != nullptr) effect->get_transform()->set_position(Vector3(at.x, at.y, -1.f));
    return effect;
}

void PrizeWheel::Update() {
    RefreshCountdown();
    if (spinning) {
        const float speed = std::min(maxSpinSpeed, maxSpinSpeed * (targetAngle - angle) / slowDownAngle);
        const int32_t before = SegmentAt(angle);
        angle += speed * UnscaledTime::get_DeltaTime();
        if (wheelObject != nullptr) wheelObject->set_eulerAngles(Vector3(0, 0, -angle));
        if (counterWheelObject != nullptr) counterWheelObject->set_eulerAngles(Vector3(0, 0, angle));
        if (pointerAnchor != nullptr) PlaceEffect(spinEffectName, pointerAnchor->get_position());
        const int32_t after = SegmentAt(angle);
        if (before != after) {
            MoveHighlight(after);
            Play(tickSound);
        }
        if (angle >= targetAngle - stopMargin) {
            spinning = false;
            StartCoroutine(AwardSpin());
        }
    }
    closeBlocked = buttonsBlocked || spinning || resultPending ? true : StoreHelper::IsOfferSuppressed();
    RefreshButtons();
}

void PrizeWheel::LandedAmountAndCount(int32_t& amount, int32_t& count) const {
    amount = 0;
    const auto& label = (*amountLabels)[landedSegment];
    if (label != nullptr && label->get_text().get() != nullptr && label->get_text()->get_Length() > 1)
        System::Int32::TryParse(label->get_text()->Substring(1).get(), amount);
    const int32_t q = StoreHelper::GetQuantity((*segmentItems)[landedSegment]);
    count = q == 0 ? 0 : q == -1 ? -amount : amount / q;
}

sr::Coro PrizeWheel::AwardSpin() {
    resultPending = true;
    spinning = false;
    // A headless run's summary: where the wheel stopped and the segment
    // under the pointer there.
    OrvanEngine::RunSummary::Append(
        sr::Str(WheelNames::WheelStopsSummary),
        sr::Str("segment " + std::to_string(landedSegment) + " stopped at " +
                std::to_string(int32_t(std::fmod(angle, 360.f))) + " under " + std::to_string(SegmentAt(angle))));
    if (const sr::Ref<OrvanEngine::ParticleSystem> spin = EffectRegistry::Get(spinEffectName); spin != nullptr)
        EffectRegistry::Stop(spin);
    const int32_t winner = landedOnBigPrize ? 0 : landedSegment;
    const sr::Ref<UITexture> icon = segmentIcons != nullptr && winner >= 0 && winner < segmentIcons->Length()
                                        ? (*segmentIcons)[winner]
                                        : nullptr;
    const sr::Ref<OrvanEngine::ParticleSystem> win =
        icon != nullptr ? PlaceEffect(landedOnBigPrize ? bigWinEffectName : segmentWinEffectName,
                                      icon->get_transform()->get_position())
                        : nullptr;
    Play(landedOnBigPrize ? bigWinSound : segmentWinSound);
    if (win != nullptr) EffectRegistry::Play(win);
    for (float waited = 0; waited < kAwardWait;) {
        co_yield nullptr;
        waited += UnscaledTime::get_DeltaTime();
    }
    prizePending = true;
    int32_t amount = 0, count = 0;
    LandedAmountAndCount(amount, count);
    const ItemRef item = (*segmentItems)[landedSegment];
    std::string_view source = WheelNames::WheelPrizeSourceText;
    if (videoSpinInUse) {
        source = WheelNames::WheelVideoPrizeSourceText;
        videoSpinInUse = false;
    }
    if (item != nullptr)
        PurchaseFlow::Buy(item->id, count, WheelNames::WheelRewardReason, 1, sr::Str(source), 0);
    OrvanEngine::RunSummary::Append(sr::Str("wheel prizes"),
                                    sr::Str((item != nullptr ? item->id->ToUtf8() : std::string("none")) + " x " +
                                            std::to_string(count)));
    NoteWheelBalances("wheel balances");
    const int32_t pool = Table().IndexOfPoolItem(item != nullptr ? item->id : nullptr);
    int32_t fresh = 0;
    const ItemRef next = Table().RollPendingPrize(fresh, false);
    SetSegment(landedSegment, next, fresh);
    Table().ClearPoolUse(pool);
    SaveData::SetString(sr::Str(SaveKeys::WheelPrizeDateKey), WheelDates::Write(GameClock::GetNow().get_Date()));
    landedSegment = -1;
    spunThisVisit = true;
}

void PrizeWheel::OnItemAwarded() {
    if (landedSegment == -1 || !prizePending) return;
    int32_t amount = 0, count = 0;
    LandedAmountAndCount(amount, count);
    const ItemRef item = (*segmentItems)[landedSegment];
    if (landedOnBigPrize) {
        ItemGrantedScreen::Show(item, count);
        Table().RefreshAvailability();
        Play(bigPrizeSound);
        if (WheelStats::Instance != nullptr) WheelStats::Instance->RecordBigPrize(item, WheelPrizeTable::PendingSource());
    } else {
        ItemGrantedAltScreen::Show(item, count);
        Play(segmentPrizeSound);
        if (WheelStats::Instance != nullptr) WheelStats::Instance->RecordSegmentPrize(item, 1);
    }
    prizePending = false;
}

void PrizeWheel::OnMenuClosed() {
    if (!resultPending) {
        if (busy) BlockButtons();
        return;
    }
    if (landedOnBigPrize) {
        rollCandidates = Table().BuildSegmentItems((*segmentItems)[0]);
        StartCoroutine(RollNewBigPrize());
    } else {
        UnblockButtons();
    }
    resultPending = false;
    busy = false;
}

float PrizeWheel::RollStepInterval(int32_t step) const {
    if (step <= rollSteps - rollSlowSteps) return rollStepTime;
    const float f = float(step + rollSlowSteps - rollSteps) / float(rollSlowSteps);
    return rollStepTime + f * (rollSlowStepTime - rollStepTime);
}

sr::Coro PrizeWheel::RollNewBigPrize() {
    rollingBigPrize = true;
    WheelPrizeTable& table = Table();
    const auto old = Store::NormaliseId(table.pendingId);
    int32_t amount = 0;
    ItemRef item = table.RollPendingPrize(amount, true);
    int32_t firstAmount = amount;
    const ItemRef first = item;
    for (int32_t attempt = 1; item != nullptr && old.get() != nullptr && item->id->Equals(old.get()); ++attempt) {
        if (attempt >= WheelPrizeTable::kMaxDrawAttempts) {
            OrvanEngine::Debug::LogError(sr::Str("PrizeWheel: no big prize other than the current one was drawn"));
            item = first;
            amount = firstAmount;
            break;
        }
        item = table.RollPendingPrize(amount, true);
    }
    table.pendingId = item != nullptr ? item->id : nullptr;
    table.pendingAmount = amount;
    if (!savedAfterRoll) {
        SaveData::Save(0);
        savedAfterRoll = true;
    }
    int32_t shown = 0;
    const int32_t candidates = rollCandidates != nullptr ? rollCandidates->Length() : 0;
    for (int32_t step = 0; step < rollSteps; ++step) {
        if (skipRoll) {
            OrvanEngine::RunSummary::Append(
                sr::Str(WheelNames::WheelDrawsSummary),
                sr::Str("skipped at step " + std::to_string(step) + " to " +
                        std::to_string(std::max(step, rollSteps - rollSkipToEnd))));
            step = std::max(step, rollSteps - rollSkipToEnd);
            skipRoll = false;
            rollSkippable = false;
        }
        for (int32_t k = 0; k < candidates; ++k) {
            shown = (shown + 1) % candidates;
            if ((*rollCandidates)[shown] != nullptr) break;
        }
        if (candidates > 0 && (*rollCandidates)[shown] != nullptr)
            SetSegment(0, (*rollCandidates)[shown], table.GetPrizeAmount((*rollCandidates)[shown]));
        Play(rollTickSound);
        co_yield sr::New<OrvanEngine::WaitForSeconds>(RollStepInterval(step));
    }
    SetSegment(0, Store::GetItem(table.pendingId), table.pendingAmount);
    Play(rollEndSound);
    if (!spinning) UnblockButtons();
    rollingBigPrize = false;
    // A skip tapped during the last step has nothing left to cut short; it
    // must not carry over to the next draw.
    skipRoll = false;
    rollSkippable = true;
    savedAfterRoll = false;
}

// --- Store answers -----------------------------------------------------------

void PrizeWheel::OnStorePurchaseCompleted(ObjectRef item, ObjectRef outcome) {
    if (spinItem == nullptr || item.get() != spinItem.get()) return;
    if (outcome.get() != nullptr && sr::Unbox<PurchaseOutcome>(outcome) == PurchaseOutcome::Succeeded) {
        busy = true;
        if (Timer().videoSpinGranted) {
            Timer().videoSpinGranted = false;
            videoSpinInUse = true;
        } else if (WheelStats::Instance != nullptr) {
            WheelStats::Instance->visitEnded = true;
        }
        Spin();
    } else {
        UnblockButtons();
        busy = false;
    }
}

void PrizeWheel::OnActionItemAwarded(ObjectRef item) {
    const auto* awarded = dynamic_cast<StoreItem*>(item.get());
    if (awarded == nullptr || videoSpinItemId.get() == nullptr || awarded->id.get() == nullptr ||
        !Store::NormaliseId(awarded->id)->Equals(videoSpinItemId.get()))
        return;
    Timer().videoSpinOffered = false;
    Timer().videoSpinGranted = true;
    UnblockButtons();
    busy = false;
}

// --- Buttons and countdown ---------------------------------------------------

void PrizeWheel::SetBlocked(bool blocked) {
    if (blockableButtons != nullptr)
        for (const auto& button : *blockableButtons)
            if (button != nullptr) button->blocked = blocked;
    buttonsBlocked = blocked;
}

void PrizeWheel::BlockButtons() {
    SetBlocked(true);
    closeBlocked = true;
}

void PrizeWheel::UnblockButtons() { SetBlocked(false); }

bool PrizeWheel::CanWatchVideoForSpin() const {
    if (!GameClockState::get_IsReady() || WheelSpinTimer::Instance == nullptr) return false;
    if (Timer().freeSpinReady || !Timer().videoSpinOffered || FeatureRestrictions::IsFeatureBlocked(kVideoFeature))
        return false;
    if (DeviceQuality::IsLowEndDevice() || StoreHelper::IsOfferSuppressed()) return false;
    return NativeAds::IsRewardedVideoEnabled() && videoAdReady;
}

bool PrizeWheel::HasGrantedVideoSpin() {
    return GameClockState::get_IsReady() && WheelSpinTimer::Instance != nullptr && !Timer().freeSpinReady &&
           Timer().videoSpinGranted;
}

void PrizeWheel::RefreshButtons() {
    if (WheelSpinTimer::Instance == nullptr) return;
    if (spinning) {
        SetActive(idleIndicator, false);
        SetActive(rollIndicator, true);
    } else {
        const bool free = Timer().freeSpinReady && (GameClockState::get_IsReady() || Timer().firstSpinPending);
        const bool video = !free && CanWatchVideoForSpin();
        const bool freeLike = free || (!video && HasGrantedVideoSpin());
        SetActive(freeSpinButton, freeLike);
        SetActive(paidSpinButton, !freeLike && !video);
        SetActive(videoSpinButton, video);
        SetActive(videoSpinExtra, video);
        if (freeSpinTrigger != nullptr) freeSpinTrigger->set_enabled(freeLike);
        SetActive(idleIndicator, !rollingBigPrize);
        SetActive(rollIndicator, rollingBigPrize);
    }
    SetActive(skipObject, rollingBigPrize && rollSkippable && !skipRoll);
    SetActive(idleOnlyObject, !closeBlocked);
    SetActive(busyOnlyObject, closeBlocked);
}

void PrizeWheel::RefreshCountdown() {
    if (WheelSpinTimer::Instance == nullptr) return;
    double s = Timer().UpdateTimer();
    const double h = std::floor(s / 3600);
    s -= h * 3600;
    const double m = std::floor(s / 60);
    const double sec = std::floor(s - m * 60);
    if (countdownLabel != nullptr) {
        std::string text(WheelNames::CountdownFormat);
        const std::string parts[3] = {System::Int32::ToString(int32_t(h), WheelNames::TwoDigitFormat)->ToUtf8(),
                                      System::Int32::ToString(int32_t(m), WheelNames::TwoDigitFormat)->ToUtf8(),
                                      System::Int32::ToString(int32_t(sec), WheelNames::TwoDigitFormat)->ToUtf8()};
        for (int32_t k = 0; k < 3; ++k) {
            const std::string slot = "{" + std::to_string(k) + "}";
            if (const size_t at = text.find(slot); at != std::string::npos) text.replace(at, slot.size(), parts[k]);
        }
        countdownLabel->set_text(sr::Str(text));
    }
    const bool unavailable = !GameClockState::get_IsReady() && !Timer().firstSpinPending;
    SetActive(countdownObject, !unavailable);
    SetActive(clockUnavailableObject, unavailable);
}

void PrizeWheel::MoveHighlight(int32_t to) {
    if (segmentHighlights == nullptr) return;
    if (highlighted >= 0 && highlighted < segmentHighlights->Length()) SetActive((*segmentHighlights)[highlighted], false);
    highlighted = to;
    if (to >= 0 && to < segmentHighlights->Length()) SetActive((*segmentHighlights)[to], true);
}

void PrizeWheel::Play(const ClipRef& clip) {
    if (clip != nullptr) GameAudioManager::PlaySfx(clip, false);
}

}  // namespace Game
