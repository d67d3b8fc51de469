#include "Game/Texts/NumberFormatter.h"

#include <string>

#include "Game/Framework/Names.h"
#include "Game/Texts/LocalizedStringTable.h"
#include "Game/Texts/StringTableAsset.h"
#include "Platform/ScriptRuntime/CultureInfo.h"
#include "Platform/ScriptRuntime/Number.h"

namespace Game {

void NumberFormatter::BuildFormat() {
    const sr::Ref<LocalizedStringTable> table = Localization::get_StringTable();
    if (table == nullptr || table->tableNames.get() == nullptr || table->tableNames->Length() == 0) return;
    sr::Ref<System::String> separator = table->GetText(sr::Str(Names::GroupSeparatorKey));
    if (separator.get() == nullptr) return;
    // A table without the key answers with its missing text: no separator to show.
    if (separator->View() == sr::Str(Names::GroupSeparatorPlaceholder)->View() || StringTableAsset::IsMissing(separator))
        separator = sr::Str(Names::GroupSeparatorReplacement);
    numberFormat = separator;
}

sr::Ref<System::String> NumberFormatter::Format(int64_t value) {
    if (numberFormat.get() == nullptr) BuildFormat();
    if (numberFormat.get() == nullptr) return System::Int64::ToString(value);
    // The invariant culture groups with ",": each one becomes the separator.
    const sr::Ref<System::String> grouped =
        System::Int64::ToString(value, "N0", System::Globalization::CultureInfo::get_InvariantCulture().get());
    std::u16string text;
    for (char16_t c : grouped->View()) {
        if (c == u',') text.append(numberFormat->View());
        else text += c;
    }
    return System::String::New(text);
}

sr::Ref<System::String> NumberFormatter::ToTitleCase(const sr::Ref<System::String>& text) {
    if (text.get() == nullptr) return nullptr;
    std::u16string lower = sr::ToLowerInvariant(text->View());
    bool wordStart = true;
    for (char16_t& c : lower) {
        const bool letter = sr::ToUpperInvariant(std::u16string_view(&c, 1)) != sr::ToLowerInvariant(std::u16string_view(&c, 1));
        if (wordStart && letter) c = sr::ToUpperInvariant(std::u16string_view(&c, 1))[0];
        wordStart = !letter;
    }
    return System::String::New(lower);
}

}  // namespace Game
