#include "Platform/ScriptRuntime/Collections.h"

#include "Platform/ScriptRuntime/Box.h"

namespace System::Collections {

namespace {
bool SameKey(const Object* a, const Object* b) { return a == b || (a && b && a->Equals(b)); }
}  // namespace

int32_t Hashtable::Find(const Object* key) const {
    for (size_t i = 0; i < m_Entries.size(); ++i)
        if (SameKey(m_Entries[i].first.get(), key)) return int32_t(i);
    return -1;
}

void Hashtable::Add(sr::Ref<Object> key, sr::Ref<Object> value) {
    if (!key) throw sr::Error<ArgumentNullException>("Value cannot be null.\nParameter name: key");
    if (Find(key.get()) >= 0) throw sr::Error<ArgumentException>("Item has already been added.");
    m_Entries.emplace_back(std::move(key), std::move(value));
}

sr::Ref<Object> Hashtable::get_Item(const Object* key) const {
    if (!key) throw sr::Error<ArgumentNullException>("Value cannot be null.\nParameter name: key");
    const int32_t i = Find(key);
    return i < 0 ? sr::Ref<Object>() : m_Entries[size_t(i)].second;
}

void Hashtable::set_Item(sr::Ref<Object> key, sr::Ref<Object> value) {
    if (!key) throw sr::Error<ArgumentNullException>("Value cannot be null.\nParameter name: key");
    const int32_t i = Find(key.get());
    if (i >= 0) m_Entries[size_t(i)].second = std::move(value);
    else m_Entries.emplace_back(std::move(key), std::move(value));
}

void Hashtable::VisitReferences(sr::RefVisitor& visitor) const {
    for (const Entry& e : m_Entries) {
        if (e.first) visitor.Visit(e.first.get());
        if (e.second) visitor.Visit(e.second.get());
    }
}

sr::Ref<Object> ArrayList::get_Item(int32_t index) const {
    if (index < 0 || index >= int32_t(m_Items.size()))
        throw sr::Error<ArgumentOutOfRangeException>("Index is less than 0 or more than or equal to the list count.");
    return m_Items[size_t(index)];
}

void ArrayList::VisitReferences(sr::RefVisitor& visitor) const {
    for (const sr::Ref<Object>& item : m_Items)
        if (item) visitor.Visit(item.get());
}

}  // namespace System::Collections

namespace System::Collections::Generic {

int32_t StringDictionary::Find(const String* key) const {
    if (!key) throw sr::Error<ArgumentNullException>("Value cannot be null.\nParameter name: key");
    for (size_t i = 0; i < m_Pairs.size(); ++i)
        if (m_Pairs[i].first->Equals(key)) return int32_t(i);
    return -1;
}

std::vector<Entry> StringDictionary::Entries() const {
    std::vector<Entry> out;
    out.reserve(m_Pairs.size());
    for (const Pair& p : m_Pairs) out.emplace_back(p.first, p.second);
    return out;
}

void StringDictionary::Add(sr::Ref<Object> key, sr::Ref<Object> value) {
    auto* keyText = dynamic_cast<String*>(key.get());
    auto* valueText = dynamic_cast<String*>(value.get());
    if ((key && !keyText) || (value && !valueText)) throw sr::Error<ArgumentException>("The value is of the wrong type.");
    Add(sr::Ref<String>(keyText), sr::Ref<String>(valueText));
}

void StringDictionary::Add(sr::Ref<String> key, sr::Ref<String> value) {
    if (Find(key.get()) >= 0)
        throw sr::Error<ArgumentException>("An element with the same key already exists in the dictionary.");
    m_Pairs.emplace_back(std::move(key), std::move(value));
}

sr::Ref<String> StringDictionary::get_Item(const String* key) const {
    const int32_t i = Find(key);
    if (i < 0) throw sr::Error<KeyNotFoundException>();
    return m_Pairs[size_t(i)].second;
}

void StringDictionary::set_Item(sr::Ref<String> key, sr::Ref<String> value) {
    const int32_t i = Find(key.get());
    if (i >= 0) m_Pairs[size_t(i)].second = std::move(value);
    else m_Pairs.emplace_back(std::move(key), std::move(value));
}

bool StringDictionary::TryGetValue(const String* key, sr::Ref<String>& value) const {
    const int32_t i = Find(key);
    if (i < 0) return false;
    value = m_Pairs[size_t(i)].second;
    return true;
}

void StringDictionary::VisitReferences(sr::RefVisitor& visitor) const {
    for (const Pair& p : m_Pairs) {
        if (p.first) visitor.Visit(p.first.get());
        if (p.second) visitor.Visit(p.second.get());
    }
}

}  // namespace System::Collections::Generic
