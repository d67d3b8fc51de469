#include "Game/Texts/XmlStringTable.h"

#include "Game/Texts/LocalizedStringTable.h"
#include "Game/Texts/StringTableAsset.h"
#include "Platform/ScriptRuntime/CultureInfo.h"
#include "Platform/ScriptRuntime/Number.h"
#include "Platform/ScriptRuntime/Xml.h"

namespace Game {

namespace {

constexpr std::string_view kRootPath = "/strings";
constexpr std::string_view kCountAttribute = "count";
constexpr std::string_view kKeyAttribute = "key";
constexpr std::string_view kLanguagesPath = "languages";
constexpr std::string_view kLanguagePath = "text";
constexpr std::string_view kCodeAttribute = "lang";
constexpr std::string_view kCommentName = "#comment";
constexpr std::string_view kNotLoadedText = "#NOTLOADED";

// The document's root element and its entry count; null for an empty or
// unreadable document.
sr::Ref<System::Xml::XmlElement> OpenRoot(const sr::Ref<System::String>& text, int32_t& count) {
    count = 0;
    if (text.get() == nullptr) return nullptr;
    auto document = System::Xml::XmlDocument::New();
    document->set_PreserveWhitespace(true);
    try {
        document->LoadXml(text.get());
    } catch (const sr::Error<System::Xml::XmlException>&) {
        return nullptr;
    }
    const auto root = document->SelectSingleNode(sr::Str(kRootPath).get());
    auto* element = dynamic_cast<System::Xml::XmlElement*>(root.get());
    if (element == nullptr) return nullptr;
    if (!System::Int32::TryParse(element->GetAttribute(sr::Str(kCountAttribute).get()).get(), count) || count <= 0)
        return nullptr;
    return sr::Ref<System::Xml::XmlElement>(element);
}

// The entry's text in the language, or null.
sr::Ref<System::String> TextIn(const sr::Ref<System::Xml::XmlNode>& entry, const sr::Ref<System::String>& code) {
    const auto container = entry->SelectSingleNode(sr::Str(kLanguagesPath).get());
    if (container == nullptr) return nullptr;
    for (const auto& node : *container->SelectNodes(sr::Str(kLanguagePath).get())) {
        auto* language = dynamic_cast<System::Xml::XmlElement*>(node.get());
        if (language != nullptr && language->GetAttribute(sr::Str(kCodeAttribute).get())->View() == code->View())
            return language->get_InnerText();
    }
    return nullptr;
}

sr::Ref<System::String> LowerCode(const sr::Ref<System::String>& code) {
    return code.get() == nullptr ? sr::Str("") : sr::ToLower(code.get());
}

}  // namespace

sr::Ref<System::String> XmlStringTable::CleanKey(const StringRef& key) { return StringTableAsset::NormalizeKey(key); }

bool XmlStringTable::Load(const sr::Ref<OrvanEngine::TextAsset>& asset, const StringRef& languageCode, bool append) {
    return asset != nullptr && LoadText(asset->get_text(), languageCode, append);
}

bool XmlStringTable::LoadText(const StringRef& text, const StringRef& languageCode, bool append) {
    int32_t count = 0;
    const auto root = OpenRoot(text, count);
    if (root.get() == nullptr) return false;
    if (!append || table.get() == nullptr) table = EntryMap::New();
    const StringRef code = LowerCode(languageCode);
    for (const auto& node : *root->get_ChildNodes()) {
        auto* entry = dynamic_cast<System::Xml::XmlElement*>(node.get());
        if (entry == nullptr || entry->get_Name()->View() == sr::Str(kCommentName)->View()) continue;
        const StringRef value = TextIn(node, code);
        if (value.get() == nullptr || value->Length() == 0) continue;
        table->Set(StringTableAsset::HashKey(entry->GetAttribute(sr::Str(kKeyAttribute).get())), value);
    }
    return true;
}

bool XmlStringTable::LoadPairs(const sr::Ref<OrvanEngine::TextAsset>& asset, const StringRef& languageCode,
                               sr::Ref<StringArray>& keys, sr::Ref<StringArray>& values) {
    int32_t count = 0;
    const auto root = asset == nullptr ? nullptr : OpenRoot(asset->get_text(), count);
    if (root.get() == nullptr) return false;
    keys = StringArray::New(count);
    values = StringArray::New(count);
    const StringRef code = LowerCode(languageCode);
    int32_t at = 0;
    for (const auto& node : *root->get_ChildNodes()) {
        if (at >= count) break;
        if (dynamic_cast<System::Xml::XmlElement*>(node.get()) == nullptr) continue;
        const StringRef value = TextIn(node, code);
        (*keys)[at] = node->get_Name();
        (*values)[at] = value.get() == nullptr ? sr::Str("") : value;
        ++at;
    }
    return true;
}

sr::Ref<System::String> XmlStringTable::GetText(const StringRef& key) const {
    if (table.get() == nullptr) return sr::Str(kNotLoadedText);
    StringRef text;
    return table->TryGetValue(StringTableAsset::HashKey(key), text) ? text : sr::Str("");
}

}  // namespace Game
