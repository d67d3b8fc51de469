#include "Game/Tutorial/PlayKindLabel.h"

#include "Game/Texts/LocalizedStringTable.h"
#include "Game/Tutorial/TrackTutorial.h"
#include "ScriptAPI/OrvanException.h"

namespace Game {

void PlayKindLabel::EnsureLabel() {
    if (Label != nullptr) return;
    Label = GetComponent<Panelkit::UILabel>();
    if (Label == nullptr)
        throw sr::Error<OrvanEngine::OrvanException>(
            System::String::Format(sr::Str(PlayLabelMissingError), sr::Ref<System::Object>(get_gameObject()->get_name()))
                ->ToUtf8());
}

void PlayKindLabel::Refresh() {
    const StringRef text = LocalizedText();
    if (text.get() != nullptr) SetText(text);
}

PlayKindLabel::StringRef PlayKindLabel::LocalizedText() {
    if (const sr::Ref<TrackTutorial> state = TrackTutorial::get_Instance(); state != nullptr) {
        switch (state->get_PlayKind()) {
        case 0: CurrentKey = KeyForKind0; break;
        case 1: CurrentKey = KeyForKind1; break;
        case 2: CurrentKey = KeyForKind2; break;
        default: break;
        }
    }
    if (System::String::IsNullOrEmpty(CurrentKey)) return nullptr;
    return Localization::ShownText(CurrentKey, nullptr);
}

void PlayKindLabel::SetText(const StringRef& text) {
    if (Label == nullptr) EnsureLabel();
    if (!(Label->get_text() == text)) Label->set_text(text);
}

}  // namespace Game
