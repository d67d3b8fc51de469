#pragma once
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Platform/ScriptRuntime/Ref.h"
#include "Platform/ScriptRuntime/String.h"

namespace sr {

// Ordinal comparison without regard to case: each character compared by its
// code after simple case folding (the runtime has no cultures). Folds the
// basic Latin, Latin-1, Greek and Cyrillic letters.
char16_t FoldCaseOrdinal(char16_t c) noexcept;
std::u16string FoldCaseOrdinal(std::u16string_view text);
bool EqualsOrdinalIgnoreCase(std::u16string_view a, std::u16string_view b) noexcept;

// A dictionary from strings to values under that comparison: storing under
// a key equal to an existing one replaces its value (the first key's text is
// kept). A null key is refused with ArgumentNullException.
template<class V>
class OrdinalIgnoreCaseDictionary {
public:
    void Set(const System::String* key, V value) {
        std::u16string folded = Fold(key);
        auto it = m_Index.find(folded);
        if (it == m_Index.end()) {
            m_Index.emplace(std::move(folded), m_Entries.size());
            m_Entries.push_back(Entry{Ref<System::String>(const_cast<System::String*>(key)), std::move(value)});
        } else {
            m_Entries[it->second].value = std::move(value);
        }
    }
    // Null when there is no entry.
    const V* Find(const System::String* key) const {
        auto it = m_Index.find(Fold(key));
        return it == m_Index.end() ? nullptr : &m_Entries[it->second].value;
    }
    int Count() const noexcept { return static_cast<int>(m_Entries.size()); }
    void Clear() {
        m_Index.clear();
        m_Entries.clear();
    }
    // In the order the keys were first stored.
    template<class F>
    void ForEachValue(F&& visit) const {
        for (const Entry& entry : m_Entries) visit(entry.value);
    }

private:
    struct Entry {
        Ref<System::String> key;
        V value;
    };
    static std::u16string Fold(const System::String* key);
    std::unordered_map<std::u16string, size_t> m_Index;
    std::vector<Entry> m_Entries;
};

namespace detail {
[[noreturn]] void ThrowNullDictionaryKey();
}

template<class V>
std::u16string OrdinalIgnoreCaseDictionary<V>::Fold(const System::String* key) {
    if (!key) detail::ThrowNullDictionaryKey();
    return FoldCaseOrdinal(key->View());
}

}  // namespace sr
