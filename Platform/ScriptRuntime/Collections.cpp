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

namespace System {

DateTime::DateTime(int64_t t, DateTimeKind k) : ticks(t), kind(k) {
    if (t < 0 || t > kMaxTicks)
        throw sr::Error<ArgumentOutOfRangeException>(
            "Ticks must be between DateTime.MinValue.Ticks and DateTime.MaxValue.Ticks.\nParameter name: ticks");
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind k) : kind(k) {
    // Days from 0001-01-01 by the proleptic Gregorian calendar.
    static constexpr int kBefore[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > 31)
        throw sr::Error<ArgumentOutOfRangeException>("Year, Month, and Day parameters describe an un-representable DateTime.");
    const int64_t y = year - 1;
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    int64_t days = y * 365 + y / 4 - y / 100 + y / 400 + kBefore[month - 1] + (leap && month > 2 ? 1 : 0) + day - 1;
    ticks = ((days * 24 + hour) * 60 + minute) * 60 * 10000000LL + int64_t(second) * 10000000LL;
}

}  // namespace System
