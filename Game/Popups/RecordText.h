#pragma once
// A record's own texts: its Text, in the configuration format, one section
// per language (the first section when the language has none), keyed by
// BuildKey. One record's table is kept at a time, each language loaded
// into it once. A slot the record lacks falls back to the string table
// through the label's LocalizedLabel: the record's key, then the default
// record's. Static; main thread only.
#include <cstdint>

#include "Game/Utilities/ConfigParser.h"
#include "Kits/Panelkit/UILabel.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/EnumDeclaration.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace Game {

class PlayerRecord;

// The text slots of a record's own texts; their names end the texts' keys.
SR_ENUM_CLASS(RecordTextSlot, int32_t, "", Title = 0, StartedBody = 1, ProgressBody = 2, CompletedBody = 3,
              ActivatedBody = 4, EventTierBody = 5, TierBody = 6, TierDetail = 7, RewardsBody = 8,
              RewardsDetail = 9, PanelTitle = 10, FixedTimer = 11, PanelCountdown = 12);

// One language's texts of a record: the rows of its section.
class RecordTextTable : public System::Object {
    SR_CLASS(RecordTextTable, System::Object);

public:
    using StringRef = sr::Ref<System::String>;
    // Replaces the rows by the language's section of the text (the first
    // section when it has none).
    void Load(const StringRef& text, const StringRef& language);
    // The row's text; "" for a key without a row.
    StringRef GetText(const StringRef& key) const;
    SR_NONSERIALIZED_FIELD(ConfigParser::Entries, rows);
};

class RecordText : public System::Object {
    SR_CLASS(RecordText, System::Object);

public:
    using StringRef = sr::Ref<System::String>;
    using ArgumentArray = sr::Ref<sr::Array<sr::Ref<System::Object>>>;
    using TextList = System::Collections::Generic::List<StringRef>;

    // The id upper-cased (DefaultRecordId when empty), the separator, the slot's name.
    static StringRef BuildKey(const StringRef& id, RecordTextSlot slot);
    // Null without a record or its texts.
    static StringRef GetText(const PlayerRecord* record, const StringRef& key);
    static bool HasText(const PlayerRecord* record, RecordTextSlot slot);
    static void SetLabel(const PlayerRecord* record, const sr::Ref<Panelkit::UILabel>& label, RecordTextSlot slot,
                         const ArgumentArray& arguments = nullptr);

    SR_STATIC_FIELD(sr::Ref<RecordTextTable>, table);
    SR_STATIC_FIELD(StringRef, tableRecordName);
    SR_STATIC_FIELD(sr::Ref<TextList>, loadedLanguages);
    // How many times a table was loaded, for the checks of the cache.
    SR_STATIC_FIELD(int32_t, loads) = 0;

private:
    static StringRef CurrentLanguage();
    static void LoadTable(const PlayerRecord* record);
};

}  // namespace Game
