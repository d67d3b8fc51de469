#include "Game/Online/Downloads/DownloadProgressPanel.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "Game/Texts/LocalizedStringTable.h"
#include "Game/Online/Analytics/NativeUtils.h"
#include "Kits/Panelkit/Tweens/TweenAlpha.h"
#include "Kits/Panelkit/UIWidget.h"
#include "Platform/ScriptRuntime/Box.h"
#include "ScriptAPI/Coroutine.h"

namespace Game {
namespace {

// A text of each language: the default (slots 0, 1, 8, 9, 10) and the six
// translations of slots 2 to 7.
struct Translations {
    std::string_view fallback;
    std::array<std::string_view, 6> slots2To7;
};

sr::Ref<DownloadProgressPanel::Texts> MakeTexts(const Translations& texts) {
    auto result = DownloadProgressPanel::Texts::New(DownloadProgressPanel::LanguageSlots);
    for (int32_t slot = 0; slot < DownloadProgressPanel::LanguageSlots; ++slot)
        (*result)[slot] = sr::Str(slot >= 2 && slot <= 7 ? texts.slots2To7[slot - 2] : texts.fallback);
    return result;
}

constexpr Translations kPrompt{"New content is ready to download.",
                               {"Du nouveau contenu est prêt à être téléchargé.",
                                "Nuovi contenuti pronti da scaricare.",
                                "Neue Inhalte stehen zum Herunterladen bereit.",
                                "Hay contenido nuevo listo para descargar.",
                                "Há conteúdo novo pronto para transferir.",
                                "Há conteúdo novo pronto para baixar."}};
constexpr Translations kTitle{"Downloading content",
                              {"Téléchargement du contenu",
                               "Download dei contenuti",
                               "Inhalte werden geladen",
                               "Descargando contenido",
                               "A transferir conteúdo",
                               "Baixando conteúdo"}};
// Slots 5 and 6 repeat slot 2's form.
constexpr Translations kItem{"Item {0} of {1}",
                             {"{0} / {1}",
                              "Elemento {0} di {1}",
                              "Element {0} von {1}",
                              "{0} / {1}",
                              "{0} / {1}",
                              "Item {0} de {1}"}};
constexpr Translations kAlert{"The download failed. Please check your connection and try again later.",
                              {"Le téléchargement a échoué. Vérifiez votre connexion et réessayez plus tard.",
                               "Download non riuscito. Controlla la connessione e riprova più tardi.",
                               "Der Download ist fehlgeschlagen. Prüfe deine Verbindung und versuche es später erneut.",
                               "La descarga ha fallado. Comprueba tu conexión e inténtalo más tarde.",
                               "A transferência falhou. Verifique a ligação e tente mais tarde.",
                               "O download falhou. Verifique sua conexão e tente mais tarde."}};
constexpr Translations kButton{"OK", {"OK", "OK", "OK", "OK", "OK", "OK"}};

void SetText(const sr::Ref<Panelkit::UILabel>& label, const sr::Ref<System::String>& text) {
    if (label != nullptr) label->set_text(text);
}

}  // namespace

DownloadProgressPanel::DownloadProgressPanel() {
    promptTexts = MakeTexts(kPrompt);
    titleTexts = MakeTexts(kTitle);
    itemFormats = MakeTexts(kItem);
    alertTexts = MakeTexts(kAlert);
    buttonTexts = MakeTexts(kButton);
}

sr::Ref<System::String> DownloadProgressPanel::Pick(const sr::Ref<Texts>& texts) {
    const sr::Ref<LanguageInfo> language = Localization::get_Language();
    const int32_t slot = language == nullptr ? 0 : LanguageInfo::BitPosition(language->get_LanguageBit());
    return (*texts)[slot];
}

void DownloadProgressPanel::ShowAlertOnce() {
    if (alertShown) return;
    NativeUtils::ShowSimpleAlert(sr::Str(""), Pick(alertTexts), Pick(buttonTexts));
    alertShown = true;
}

void DownloadProgressPanel::ShowPrompt(bool visible) {
    if (!visible) {
        HideWidgets(promptPanel);
        return;
    }
    HideWidgets(progressPanel);
    ShowWidgets(promptPanel);
    SetText(promptLabel, Pick(promptTexts));
}

void DownloadProgressPanel::ShowProgress(bool visible) {
    if (!visible) {
        StartCoroutine(HideLater(progressPanel));
        return;
    }
    ShowWidgets(progressPanel);
    SetProgress(0.f);
    SetItem(0);
    SetText(titleLabel, Pick(titleTexts));
}

void DownloadProgressPanel::SetItem(int32_t index) {
    SetText(itemLabel, System::String::Format(Pick(itemFormats), sr::Box(std::min(index + 1, itemCount)),
                                              sr::Box(itemCount)));
}

void DownloadProgressPanel::SetProgress(float fraction) {
    if (progressBar != nullptr) progressBar->set_value(std::clamp(fraction, 0.f, 1.f));
}

void DownloadProgressPanel::HideAll() {
    HideWidgets(promptPanel);
    HideWidgets(progressPanel);
}

void DownloadProgressPanel::ShowWidgets(const GameObjectRef& root) {
    if (root == nullptr) return;
    for (const sr::Ref<Panelkit::UIWidget>& widget : *root->GetComponentsInChildren<Panelkit::UIWidget>(true))
        widget->set_enabled(true);
}

void DownloadProgressPanel::HideWidgets(const GameObjectRef& root) {
    if (root == nullptr) return;
    for (const sr::Ref<Panelkit::UIWidget>& widget : *root->GetComponentsInChildren<Panelkit::UIWidget>(true)) {
        widget->set_enabled(false);
        if (const auto fade = widget->GetComponent<Panelkit::TweenAlpha>(); fade != nullptr) fade->Sample(0.f, false);
    }
}

sr::Coro DownloadProgressPanel::HideLater(GameObjectRef panel) {
    co_yield sr::New<OrvanEngine::WaitForSeconds>(1.f);
    HideWidgets(panel);
}

}  // namespace Game
