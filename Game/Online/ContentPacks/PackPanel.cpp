#include "Game/Online/ContentPacks/PackPanel.h"

#include <algorithm>

#include "Game/Online/ContentPacks/BundleManager.h"
#include "Game/Online/ContentPacks/ContentPackServices.h"
#include "Game/Online/ContentPacks/PlayerRecord.h"
#include "Game/Online/ContentPacks/ProgressKeys.h"
#include "Game/Framework/EventBus.h"
#include "Game/Framework/Names.h"
#include "Game/Texts/LocalizedStringTable.h"
#include "Platform/ScriptRuntime/Box.h"
#include "Platform/ScriptRuntime/Number.h"
#include "ScriptAPI/Coroutine.h"
#include "ScriptAPI/Transform.h"

namespace Game {

// --- The switch.

void PackVisibilitySwitch::Start() {
    const sr::Ref<System::Object> self(this);
    EventBus::Listen<Events::PackChanged>(self);
    EventBus::Listen<Events::ActivePackSet>(self);
    Refresh();
}

void PackVisibilitySwitch::OnDestroy() { EventBus::RemoveAllListeners(sr::Ref<System::Object>(this)); }

void PackVisibilitySwitch::Refresh() {
    if (target == nullptr) return;
    const bool active = BundleManager::get_HasReadyPack();
    target->SetActive(active ? mode == PackVisibilityMode::WhenPackActive : mode == PackVisibilityMode::WhenNoPack);
}

// --- The panel.

void PackPanel::Start() {
    countdownFormat = Localization::ShownText(countdownFormatKey, nullptr);
    UpdateCountdown(RemainingTime());
    UpdateProgress();
}

void PackPanel::OnEnable() {
    RefreshTexts();
    UpdateProgress();
    UpdateCountdown(RemainingTime());
    if (PlayerRecord::get_IsStatusOne(pack.get())) countdown = StartCoroutine(CountdownLoop());
    StartCoroutine(CarouselLoop());
}

void PackPanel::SetPack(const sr::Ref<PlayerRecord>& shown) {
    if (shown.get() == pack.get()) return;
    pack = shown;
    RefreshTexts();
    UpdateProgress();
    UpdateCountdown(RemainingTime());
}

System::TimeSpan PackPanel::RemainingTime() const {
    if (!PlayerRecord::get_IsStatusOne(pack.get())) return System::TimeSpan(0);
    return pack->EndTime - GameClock::GetStoredTime();
}

void PackPanel::UpdateCountdown(System::TimeSpan span) {
    if ((pack.get() != nullptr && pack->StateFlagA) || countdownLabel == nullptr || countdownFormat.get() == nullptr ||
        countdownFormat->Length() == 0)
        return;
    auto arguments = sr::Array<sr::Ref<System::Object>>::New(4);
    (*arguments)[0] = sr::Box(span.get_Days());
    (*arguments)[1] = sr::Box(span.get_Hours());
    (*arguments)[2] = sr::Box(span.get_Minutes());
    (*arguments)[3] = sr::Box(span.get_Seconds());
    countdownLabel->set_text(System::String::Format(countdownFormat, arguments));
}

void PackPanel::UpdateProgress() {
    if (pack.get() == nullptr || progressLabel == nullptr || progressBar == nullptr) return;
    const int32_t done = ProgressKeys::GetPackProgress(pack.get());
    const int32_t target = pack->Target;
    // A target of 0 shows a full bar.
    progressBar->set_value(target > 0 ? std::clamp(float(done) / float(target), 0.f, 1.f) : 1.f);
    progressLabel->set_text(System::String::Format(sr::Str(Names::PackPanelProgressFormat),
                                                   System::Int32::ToString(done), System::Int32::ToString(target)));
}

void PackPanel::RefreshTexts() {
    RecordText::SetLabel(pack.get(), titleLabel, RecordTextSlot::PanelTitle);
    if (pack.get() == nullptr) return;
    if (countdownLabel != nullptr && RecordText::HasText(pack.get(), RecordTextSlot::PanelCountdown)) {
        RecordText::SetLabel(pack.get(), countdownLabel, RecordTextSlot::PanelCountdown);
        pack->StateFlagA = true;
        if (countdown != nullptr) StopCoroutine(countdown);
        countdown = nullptr;
    }
    if (titleLabel != nullptr) {
        const sr::Ref<System::String> title = titleLabel->get_text();
        const bool fallback = title.get() != nullptr && title->Contains(sr::Str(Names::MissingTextMarker));
        pack->SetMarked(fallback, !fallback);
    }
}

sr::Coro PackPanel::CountdownLoop() {
    for (;;) {
        const System::TimeSpan span = RemainingTime();
        if (countdownLabel != nullptr) {
            if (span.get_TotalHours() <= 0) {
                countdownLabel->set_enabled(false);
            } else {
                countdownLabel->set_enabled(true);
                UpdateCountdown(span);
            }
        }
        co_yield sr::New<OrvanEngine::WaitForSeconds>(1.f);
    }
}

void PackPanel::CentreOn(int32_t index) {
    const sr::Ref<OrvanEngine::Transform> list = carousel->get_transform();
    if (index >= 0 && index < list->get_childCount()) carousel->CenterOn(list->GetChild(index));
}

sr::Coro PackPanel::CarouselLoop() {
    if (carousel == nullptr) co_return;
    int32_t step = 1;
    const int32_t count = carousel->get_transform()->get_childCount();
    if (count > 0) {
        carouselIndex = 0;
        CentreOn(0);
    }
    co_yield sr::New<OrvanEngine::WaitForSeconds>(carouselInterval);
    for (;;) {
        carouselIndex = std::clamp(carouselIndex + step, -1, count);
        if (carouselIndex == count) {
            step = -1;
            carouselIndex = count - 1;
        } else if (carouselIndex == -1) {
            step = 1;
            carouselIndex = 0;
        }
        co_yield sr::New<OrvanEngine::WaitForSeconds>(carouselInterval);
        CentreOn(carouselIndex);
    }
}

}  // namespace Game
