#include "Game/Texts/UnlocalizedLabelHighlighter.h"

#include "Game/Framework/EventBus.h"
#include "Game/Framework/Names.h"
#include "Game/Texts/LocalizedLabel.h"
#include "Kits/Panelkit/UILabel.h"
#include "Platform/ScriptRuntime/Regex.h"
#include "ScriptAPI/Object.h"

namespace Game {

void UnlocalizedLabelHighlighter::Start() {
    EventBus::Listen<Events::LabelHighlightToggled>(sr::Ref<UnlocalizedLabelHighlighter>(this));
}

void UnlocalizedLabelHighlighter::OnDestroy() {
    EventBus::Unlisten<Events::LabelHighlightToggled>(sr::Ref<UnlocalizedLabelHighlighter>(this));
}

sr::Ref<UnlocalizedLabelHighlighter> UnlocalizedLabelHighlighter::get_Instance() {
    if (instance == nullptr) instance = OrvanEngine::Object::FindObjectOfType<UnlocalizedLabelHighlighter>();
    return instance;
}

void UnlocalizedLabelHighlighter::HighlightLabels() {
    const auto exempt = System::Text::RegularExpressions::Regex::New(sr::Str(Names::UntranslatedTextPattern).get());
    for (const sr::Ref<Panelkit::UILabel>& label : *OrvanEngine::Object::FindObjectsOfType<Panelkit::UILabel>()) {
        if (label == nullptr || label->GetComponent<LocalizedLabel>() != nullptr) continue;
        const sr::Ref<System::String> text = label->get_text();
        if (exempt->IsMatch(text.get() != nullptr ? text.get() : sr::Str("").get())) continue;
        OrvanEngine::Color colour = highlightColour;
        colour.a = label->get_color().a;
        label->set_color(colour);
    }
}

}  // namespace Game
