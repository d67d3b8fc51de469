#include "Game/Menus/DebugLogPanel.h"

#include "Game/Menus/MenuNames.h"
#include "Platform/ScriptRuntime/Number.h"
#include "Platform/ScriptRuntime/StringBuilder.h"
#include "ScriptAPI/Debug.h"

namespace Game {

void DebugLogPanel::Start() {
    Log(sr::Str(MenuNames::DebugStartLineA));
    Log(sr::Str(MenuNames::DebugStartLineB));
}

void DebugLogPanel::Log(const sr::Ref<System::String>& text) {
    OrvanEngine::Debug::Log(text);
    if (lines.get() == nullptr) lines = LineQueue::New();
    lines->Enqueue(text);
    while (lines->get_Count() > kMaxLines) {
        lines->Dequeue();
        ++firstLineNumber;
    }
    Refresh();
}

sr::Ref<System::String> DebugLogPanel::Text() {
    auto text = sr::New<System::Text::StringBuilder>();
    int32_t number = firstLineNumber;
    if (lines.get() != nullptr)
        for (const sr::Ref<System::String>& line : *lines) {
            text->Append(System::Int32::ToString(number++));
            text->Append(sr::Str(MenuNames::DebugLineSeparator));
            text->Append(line);
            text->Append(sr::Str(MenuNames::DebugLineEnd));
        }
    return text->ToString();
}

void DebugLogPanel::Refresh() {
    if (label != nullptr) label->set_text(Text());
}

}  // namespace Game
