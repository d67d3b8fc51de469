#pragma once
#include <cstdint>

#include "Platform/ScriptRuntime/Dictionary.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/TextAsset.h"

namespace Game {

// Texts of one language from a string document in which each entry holds
// its texts for several languages:
//
//     <strings count="1">
//       <entry key="Title"><languages><text lang="en">Hello</text></languages></entry>
//     </strings>
//
// Keys are found as the string tables find theirs, whatever their case and
// trailing line break; a language code in the document is compared with the
// requested code lower-cased.
class XmlStringTable : public System::Object {
    SR_CLASS(XmlStringTable, System::Object);

public:
    using StringRef = sr::Ref<System::String>;
    using StringArray = sr::Array<StringRef>;
    using EntryMap = System::Collections::Generic::Dictionary<uint32_t, StringRef>;

    SR_NONSERIALIZED_FIELD(sr::Ref<EntryMap>, table);

    // False for an empty or unreadable document; append keeps the texts
    // already loaded.
    bool Load(const sr::Ref<OrvanEngine::TextAsset>& asset, const StringRef& languageCode, bool append);
    bool LoadText(const StringRef& text, const StringRef& languageCode, bool append);
    // Each entry's element name and its text in the language (empty without one).
    bool LoadPairs(const sr::Ref<OrvanEngine::TextAsset>& asset, const StringRef& languageCode,
                   sr::Ref<StringArray>& keys, sr::Ref<StringArray>& values);
    // The key's text, empty when the table lacks it.
    StringRef GetText(const StringRef& key) const;
    static StringRef CleanKey(const StringRef& key);
};

}  // namespace Game
