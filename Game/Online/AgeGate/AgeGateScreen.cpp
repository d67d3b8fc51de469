#include "Game/Online/AgeGate/AgeGateScreen.h"

#include <string>

#include "Game/Framework/EventBus.h"
#include "Game/Framework/FlowServices.h"
#include "Game/Framework/Names.h"
#include "Game/Texts/LanguageInfo.h"
#include "Game/Texts/LocalizedLabel.h"
#include "Game/Texts/LocalizedStringTable.h"
#include "Game/Menus/MenuScreenManager.h"
#include "Game/Menus/Prompts/PromptNames.h"
#include "Game/Menus/Prompts/PromptServices.h"
#include "Game/Menus/Prompts/ScreenPrompts.h"
#include "Game/Online/AgeGate/AgeGate.h"
#include "Game/Online/Analytics/AnalyticsManager.h"
#include "Game/Settings/GameSettings.h"
#include "Kits/Panelkit/Controls/UIEventListener.h"
#include "Kits/Panelkit/UIWidget.h"
#include "Platform/ScriptRuntime/CultureInfo.h"
#include "Platform/ScriptRuntime/Enum.h"
#include "Platform/ScriptRuntime/Number.h"
#include "ScriptAPI/Application.h"
#include "ScriptAPI/Mathf.h"
#include "ScriptAPI/Time.h"
#include "ScriptAPI/Transform.h"

namespace Game {

namespace {

using StringRef = sr::Ref<System::String>;

const System::Globalization::CultureInfo* GateScreenInvariant() {
    return System::Globalization::CultureInfo::get_InvariantCulture().get();
}

std::string PartText(const sr::Ref<Panelkit::UILabel>& part) {
    return part != nullptr && part->get_text().get() != nullptr ? part->get_text()->ToUtf8() : std::string();
}

}  // namespace

// The inputs.

bool DateEntry::TryGetDate(System::DateTime& date) const {
    const std::string text = PartText(dayPart) + "/" + PartText(monthPart) + "/" + PartText(yearPart);
    const StringRef pattern = format.get() != nullptr && format->Length() > 0 ? format : sr::Str(PromptNames::BirthDateFormat);
    try {
        date = System::DateTime::ParseExact(sr::Str(text).get(), pattern.get(), GateScreenInvariant());
        return true;
    } catch (const sr::ScriptError&) {
        return false;
    }
}

bool NumberEntry::TryGetValue(int32_t& value) const {
    value = -1;
    if (textField == nullptr) return false;
    return System::Int32::TryParse(textField->get_text().get(), value);
}

sr::Ref<System::String> MultiChoice::GetSelectionText() const {
    std::string joined;
    if (options != nullptr && selected != nullptr)
        for (int32_t i = 0; i < options->Length() && i < selected->Length(); ++i)
            if ((*selected)[i] && (*options)[i] != nullptr)
                joined += (*options)[i]->ToUtf8() + std::string(PromptNames::ListSeparator);
    while (!joined.empty() && joined.back() == '|') joined.pop_back();
    return joined.empty() ? sr::Str(Names::AgeGateSourceDefault) : sr::Str(joined);
}

// The legal pages.

void LegalLinks::OpenPrivacyPage() {
    const sr::Ref<LanguageInfo> language = Localization::get_Language();
    const bool second = language != nullptr && (static_cast<int32_t>(language->language) & 2048) != 0;
    OrvanEngine::Application::OpenURL(sr::Str(second ? PromptNames::PrivacyPageAddressB : PromptNames::PrivacyPageAddress));
}

void LegalLinks::OpenTermsPage() { OrvanEngine::Application::OpenURL(sr::Str(PromptNames::TermsPageAddress)); }

// The screen.

void AgeGateScreen::Show() {
    if (isShowing) return;
    gateKind = 0;
    if (GameSettings::get_StaticFlag()) {
        const int32_t setting = GameSettings::GetInt(Setting::AgeGateScreenKind);
        if (setting < sr::EnumMemberCount<AgeGateKind>()) gateKind = setting;
    }
    // The boot holds only for a question that is really asked.
    if (OpenMenuScreen(PromptNames::AgeGateScreenName) == nullptr) return;
    isShowing = true;
    switch (gateKind) {
        case 0: AnalyticsManager::LogScreenVisit(PromptNames::AgeGateDateEvent); break;
        case 1: AnalyticsManager::LogScreenVisit(PromptNames::AgeGateNumberEvent); break;
        case 3: AnalyticsManager::LogScreenVisit(PromptNames::AgeGateListEvent); break;
        default: break;
    }
}

void AgeGateScreen::MarkClosed() {
    isShowing = false;
    EventBus::Send<Events::AgeGateClosed>();
}

void AgeGateScreen::Start() {
    const sr::Ref<AgeGateScreen> self(this);
    for (const auto& root : {yesNoPanel != nullptr ? yesNoPanel->root : nullptr,
                             birthDatePanel != nullptr ? birthDatePanel->root : nullptr,
                             ageNumberPanel != nullptr ? ageNumberPanel->root : nullptr,
                             ageListPanel != nullptr ? ageListPanel->root : nullptr})
        if (root != nullptr) root->get_transform()->set_localPosition(OrvanEngine::Vector3::get_zero());
    const auto hook = [&self](const sr::Ref<OrvanEngine::Component>& button, void (AgeGateScreen::*handler)()) {
        if (button == nullptr) return;
        const sr::Ref<Panelkit::UIEventListener> listener = Panelkit::UIEventListener::GetOrAdd(button->get_gameObject());
        listener->onClick = sr::Combine(listener->onClick, Panelkit::UIEventListener::VoidDelegate::FromCallable(
                                                               [self, handler](sr::Ref<OrvanEngine::GameObject>) {
                                                                   if (self != nullptr) ((*self).*handler)();
                                                               }));
    };
    if (yesNoPanel != nullptr) {
        hook(yesNoPanel->yesButton, &AgeGateScreen::OnYes);
        hook(yesNoPanel->noButton, &AgeGateScreen::OnNo);
    }
    if (birthDatePanel != nullptr) hook(birthDatePanel->confirmButton, &AgeGateScreen::OnConfirmBirthDate);
    if (ageNumberPanel != nullptr) hook(ageNumberPanel->confirmButton, &AgeGateScreen::OnConfirmAge);
    if (ageListPanel != nullptr) hook(ageListPanel->confirmButton, &AgeGateScreen::OnConfirmListAge);
    for (const auto& links : {std::pair{ageNumberPanel != nullptr ? ageNumberPanel->privacyButton : nullptr,
                                        ageNumberPanel != nullptr ? ageNumberPanel->termsButton : nullptr},
                              {birthDatePanel != nullptr ? birthDatePanel->privacyButton : nullptr,
                               birthDatePanel != nullptr ? birthDatePanel->termsButton : nullptr}}) {
        hook(links.first, &AgeGateScreen::OnPrivacy);
        hook(links.second, &AgeGateScreen::OnTerms);
    }
}

void AgeGateScreen::ShowPanel() {
    if (gateKind < 0 || gateKind > 3) return;
    const sr::Ref<OrvanEngine::GameObject> roots[] = {birthDatePanel != nullptr ? birthDatePanel->root : nullptr,
                                                      ageNumberPanel != nullptr ? ageNumberPanel->root : nullptr,
                                                      yesNoPanel != nullptr ? yesNoPanel->root : nullptr,
                                                      ageListPanel != nullptr ? ageListPanel->root : nullptr};
    for (int32_t kind = 0; kind < 4; ++kind)
        if (roots[kind] != nullptr) roots[kind]->SetActive(kind == gateKind);
}

void AgeGateScreen::OnEnable() {
    ShowPanel();
    switch (gateKind) {
        case 0:
            if (birthDatePanel != nullptr) StartCoroutine(WatchConfirm(birthDatePanel->confirmButton));
            break;
        case 1:
            if (ageNumberPanel != nullptr) StartCoroutine(WatchConfirm(ageNumberPanel->confirmButton));
            break;
        case 3:
            if (ageListPanel != nullptr) StartCoroutine(WatchConfirm(ageListPanel->confirmButton));
            break;
        case 2:
            if (yesNoPanel != nullptr) ShowYesNoText(yesNoPanel->questionLabel);
            break;
        default: break;
    }
}

void AgeGateScreen::ShowYesNoText(const sr::Ref<Panelkit::UILabel>& label) {
    if (label == nullptr) return;
    if (const sr::Ref<LocalizedLabelRefresher> refresher = label->GetComponent<LocalizedLabelRefresher>();
        refresher != nullptr)
        refresher->set_enabled(false);
    const sr::Ref<LocalizedLabel> localized = label->GetComponent<LocalizedLabel>();
    if (localized == nullptr) return;
    const StringRef text = localized->GetText();
    std::string shown = text.get() != nullptr ? text->ToUtf8() : std::string();
    const sr::Ref<AgeGate> gate = AgeGate::get_Instance();
    const std::string age = std::to_string(gate != nullptr ? gate->get_MinimumAge() : 0);
    for (size_t at = shown.find(PromptNames::FormatPlaceholder); at != std::string::npos;
         at = shown.find(PromptNames::FormatPlaceholder, at + age.size()))
        shown.replace(at, PromptNames::FormatPlaceholder.size(), age);
    label->set_text(sr::Str(shown));
}

sr::Coro AgeGateScreen::WatchConfirm(sr::Ref<OrvanEngine::Collider> button) {
    if (button == nullptr) co_return;
    const auto widgets = button->get_gameObject()->GetComponentsInChildren<Panelkit::UIWidget>(false);
    for (;;) {
        Validate();
        button->set_enabled(targetAlpha == validAlpha);
        const float step = fadeSpeed * OrvanEngine::Time::get_deltaTime();
        for (const sr::Ref<Panelkit::UIWidget>& widget : *widgets)
            if (widget != nullptr) widget->set_alpha(OrvanEngine::Mathf::MoveTowards(widget->get_alpha(), targetAlpha, step));
        co_yield nullptr;
    }
}

void AgeGateScreen::Validate() {
    if (AgeGate::get_Instance() == nullptr) return;
    bool valid = false;
    switch (gateKind) {
        case 0: {
            System::DateTime date;
            valid = birthDatePanel != nullptr && birthDatePanel->dateEntry != nullptr &&
                    birthDatePanel->dateEntry->TryGetDate(date);
            break;
        }
        case 1: {
            int32_t age = 0;
            valid = ageNumberPanel != nullptr && ageNumberPanel->numberEntry != nullptr &&
                    ageNumberPanel->numberEntry->TryGetValue(age);
            break;
        }
        case 3: {
            const sr::Ref<ChoiceList> list = ageListPanel != nullptr ? ageListPanel->ageList : nullptr;
            valid = list != nullptr && list->get_HasSelection() && list->get_SelectedIndex() > 0;
            break;
        }
        default: return;
    }
    targetAlpha = valid ? validAlpha : invalidAlpha;
}

void AgeGateScreen::Answered() { StartCoroutine(CloseWhenShown()); }

sr::Coro AgeGateScreen::CloseWhenShown() {
    // The manager drops a close while the screen is still coming in: an
    // answer given then closes it once it has come.
    while (isShowing && MenuScreenManager::get_Exists()) {
        const sr::Ref<AnimatedPanel> shown = MenuScreenManager::instance->get_ShownPanel();
        if (shown != nullptr && !shown->get_IsBusy() &&
            shown->get_gameObject()->get_name() == PromptNames::AgeGateScreenName)
            MenuScreenManager::CloseScreen();
        if (!isShowing) co_return;
        co_yield nullptr;
    }
}

void AgeGateScreen::OnYes() {
    const sr::Ref<AgeGate> gate = AgeGate::get_Instance();
    if (gate == nullptr) return;
    gate->AnswerOldEnough(true);
    Answered();
}

void AgeGateScreen::OnNo() {
    const sr::Ref<AgeGate> gate = AgeGate::get_Instance();
    if (gate == nullptr) return;
    gate->AnswerOldEnough(false);
    Answered();
}

void AgeGateScreen::OnConfirmBirthDate() {
    const sr::Ref<AgeGate> gate = AgeGate::get_Instance();
    System::DateTime date;
    if (gate == nullptr || birthDatePanel == nullptr || birthDatePanel->dateEntry == nullptr ||
        !birthDatePanel->dateEntry->TryGetDate(date))
        return;
    gate->AnswerBirthDate(date);
    Answered();
}

void AgeGateScreen::OnConfirmAge() {
    const sr::Ref<AgeGate> gate = AgeGate::get_Instance();
    int32_t age = 0;
    if (gate == nullptr || ageNumberPanel == nullptr || ageNumberPanel->numberEntry == nullptr ||
        !ageNumberPanel->numberEntry->TryGetValue(age))
        return;
    gate->AnswerAge(age, sr::Str(Names::AgeGateSourceDefault));
    Answered();
}

void AgeGateScreen::OnConfirmListAge() {
    const sr::Ref<AgeGate> gate = AgeGate::get_Instance();
    const sr::Ref<ChoiceList> list = ageListPanel != nullptr ? ageListPanel->ageList : nullptr;
    if (gate == nullptr || list == nullptr || !list->get_HasSelection() || list->get_SelectedIndex() <= 0) return;
    // The index is the age.
    gate->AnswerAge(list->get_SelectedIndex(),
                    answerChoices != nullptr ? answerChoices->GetSelectionText() : sr::Str(Names::AgeGateSourceDefault));
    Answered();
}

void AgeGateScreen::OnPrivacy() {
    if (AgeGate::get_Instance() != nullptr) LegalLinks::OpenPrivacyPage();
}

void AgeGateScreen::OnTerms() {
    if (AgeGate::get_Instance() != nullptr) LegalLinks::OpenTermsPage();
}

}  // namespace Game
