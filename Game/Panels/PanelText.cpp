#include "Game/Panels/PanelText.h"

#include "Game/Texts/LocalizedStringTable.h"
#include "ScriptAPI/Debug.h"

namespace Game {

PanelText::StringRef PanelText::Get(const StringRef& key) {
    const sr::Ref<LocalizedStringTable> table = Localization::get_StringTable();
    if (table == nullptr) return key;
    const StringRef text = table->GetText(key);
    return text.get() != nullptr ? text : key;
}

PanelText::StringRef PanelText::Format(const StringRef& key, const ObjectRef& argument) {
    const StringRef text = Get(key);
    try {
        return System::String::Format(text, argument);
    } catch (const sr::ScriptError&) {
        if (loggedKeys.get() == nullptr) loggedKeys = KeySet::New();
        if (loggedKeys->Add(key))
            OrvanEngine::Debug::LogWarning(sr::Str("PanelText: the text of \"" + key->ToUtf8() +
                                                   "\" is no format for its value; shown as it is"));
        return text;
    }
}

}  // namespace Game
