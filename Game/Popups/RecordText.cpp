#include "Game/Popups/RecordText.h"

#include "Game/Online/ContentPacks/PlayerRecord.h"
#include "Game/Framework/Names.h"
#include "Game/Texts/LanguageInfo.h"
#include "Game/Texts/LocalizedLabel.h"
#include "Game/Texts/LocalizedStringTable.h"

namespace Game {

using StringRef = sr::Ref<System::String>;

namespace {

bool IsEmptyText(const StringRef& text) { return text.get() == nullptr || text->Length() == 0; }

}  // namespace

void RecordTextTable::Load(const StringRef& text, const StringRef& language) {
    rows = nullptr;
    const ConfigParser::Sections sections = ConfigParser::Parse(text);
    if (sections.get() == nullptr || sections->Length() == 0) return;
    if (!IsEmptyText(language)) rows = ConfigParser::FindSection(sections, language);
    if (rows.get() == nullptr) rows = (*sections)[0]->entries;
}

StringRef RecordTextTable::GetText(const StringRef& key) const {
    StringRef text;
    if (rows.get() != nullptr) ConfigParser::TryGetString(ConfigParser::FindKey(rows, key), text);
    return text.get() != nullptr ? text : System::String::Empty();
}

StringRef RecordText::BuildKey(const StringRef& id, RecordTextSlot slot) {
    const StringRef part = IsEmptyText(id) ? sr::Str(Names::DefaultRecordId) : sr::ToUpper(id.get());
    return part + sr::Str(Names::RecordKeySeparator) + sr::EnumToString(slot);
}

StringRef RecordText::CurrentLanguage() {
    const sr::Ref<LanguageInfo> language = Localization::get_Language();
    if (language == nullptr) return System::String::Empty();
    return sr::ToLowerInvariant(sr::EnumToString(language->get_LanguageBit()).get());
}

void RecordText::LoadTable(const PlayerRecord* record) {
    table->Load(record->Text, CurrentLanguage());
    tableRecordName = record->Id;
    ++loads;
}

StringRef RecordText::GetText(const PlayerRecord* record, const StringRef& key) {
    if (record == nullptr || IsEmptyText(record->Text)) return nullptr;
    if (!(tableRecordName == record->Id)) table = nullptr;
    bool created = false;
    if (table.get() == nullptr) {
        table = sr::New<RecordTextTable>();
        loadedLanguages = TextList::New();
        created = true;
    }
    const StringRef language = CurrentLanguage();
    if (created || !loadedLanguages->Contains(language)) {
        loadedLanguages->Add(language);
        LoadTable(record);
    }
    return table->GetText(key);
}

bool RecordText::HasText(const PlayerRecord* record, RecordTextSlot slot) {
    return record != nullptr && !IsEmptyText(GetText(record, BuildKey(record->Id, slot)));
}

void RecordText::SetLabel(const PlayerRecord* record, const sr::Ref<Panelkit::UILabel>& label, RecordTextSlot slot,
                          const ArgumentArray& arguments) {
    if (label == nullptr || record == nullptr) return;
    const StringRef key = BuildKey(record->Id, slot);
    StringRef text = GetText(record, key);
    const bool formatted = arguments.get() != nullptr && arguments->Length() > 0;
    if (IsEmptyText(text)) {
        const sr::Ref<LocalizedLabel> localized = label->get_gameObject()->GetComponent<LocalizedLabel>();
        if (localized == nullptr) return;
        text = localized->SetKey(key);
        if (text.get() != nullptr && text->Contains(sr::Str(Names::MissingTextMarker)))
            text = localized->SetKey(BuildKey(nullptr, slot));
        if (text.get() == nullptr) return;
        if (formatted) text = System::String::Format(text, arguments);
        localized->ShowText(text);
        return;
    }
    if (formatted) text = System::String::Format(text, arguments);
    label->set_text(text);
}

}  // namespace Game
