#include "Game/Framework/DictionaryWrapper.h"

#include "Platform/ScriptRuntime/CollectionSupport.h"
#include "Platform/ScriptRuntime/SystemExceptions.h"

namespace Game {

sr::Ref<DictionaryWrapper> DictionaryWrapper::New(int32_t capacity) {
    if (capacity < 0) throw sr::Error<System::ArgumentOutOfRangeException>("Non-negative number required.");
    sr::Ref<DictionaryWrapper> table = New();
    table->entries.reserve(static_cast<size_t>(capacity));
    return table;
}

int32_t DictionaryWrapper::Find(const sr::Ref<System::Object>& key) const {
    if (!key.get()) sr::ThrowNullArgument("key");
    for (size_t i = 0; i < entries.size(); ++i) {
        const System::Object* held = entries[i].first.get();
        if (held == key.get() || held->Equals(key.get())) return static_cast<int32_t>(i);
    }
    return -1;
}

int32_t DictionaryWrapper::FindText(std::string_view key) const {
    for (size_t i = 0; i < entries.size(); ++i) {
        auto* text = dynamic_cast<System::String*>(entries[i].first.get());
        if (text && sr::Ref<System::String>(text) == key) return static_cast<int32_t>(i);
    }
    return -1;
}

void DictionaryWrapper::Store(int32_t at, const sr::Ref<System::Object>& key, sr::Ref<System::Object> value) {
    if (at >= 0) entries[static_cast<size_t>(at)].second = std::move(value);
    else entries.emplace_back(key, std::move(value));
    ++version;
}

void DictionaryWrapper::Add(const sr::Ref<System::Object>& key, sr::Ref<System::Object> value) {
    if (Find(key) >= 0)
        throw sr::Error<System::ArgumentException>("An element with the same key already exists in the table.");
    Store(-1, key, std::move(value));
}

void DictionaryWrapper::Set(const sr::Ref<System::Object>& key, sr::Ref<System::Object> value) {
    Store(Find(key), key, std::move(value));
}

void DictionaryWrapper::Set(std::string_view key, sr::Ref<System::Object> value) {
    const int32_t at = FindText(key);
    Store(at, at >= 0 ? nullptr : sr::Ref<System::Object>(sr::Str(key)), std::move(value));
}

void DictionaryWrapper::Remove(const sr::Ref<System::Object>& key) {
    const int32_t at = Find(key);
    if (at < 0) return;
    entries.erase(entries.begin() + at);
    ++version;
}

void DictionaryWrapper::Remove(std::string_view key) {
    const int32_t at = FindText(key);
    if (at < 0) return;
    entries.erase(entries.begin() + at);
    ++version;
}

sr::Ref<System::Object> DictionaryWrapper::TryGet(const sr::Ref<System::Object>& key) const {
    const int32_t at = Find(key);
    return at < 0 ? nullptr : entries[static_cast<size_t>(at)].second;
}

sr::Ref<System::Object> DictionaryWrapper::TryGet(std::string_view key) const {
    const int32_t at = FindText(key);
    return at < 0 ? nullptr : entries[static_cast<size_t>(at)].second;
}

void DictionaryWrapper::Clear() {
    entries.clear();
    ++version;
}

sr::Ref<DictionaryWrapper::ObjectList> DictionaryWrapper::get_Keys() const {
    auto keys = ObjectList::New();
    for (const Entry& entry : entries) keys->Add(entry.first);
    return keys;
}

sr::Ref<DictionaryWrapper::ObjectList> DictionaryWrapper::get_Values() const {
    auto values = ObjectList::New();
    for (const Entry& entry : entries) values->Add(entry.second);
    return values;
}

sr::Ref<DictionaryWrapper> DictionaryWrapper::Copy() const {
    sr::Ref<DictionaryWrapper> copy = New(get_Count());
    copy->entries = entries;
    return copy;
}

const DictionaryWrapper::Entry& DictionaryWrapper::Iterator::operator*() const { return table->entries[index]; }

DictionaryWrapper::Iterator& DictionaryWrapper::Iterator::operator++() {
    if (version != table->version)
        throw sr::Error<System::InvalidOperationException>("The table was changed; the walk cannot go on.");
    ++index;
    return *this;
}

bool DictionaryWrapper::Iterator::operator!=(const Iterator& other) const { return index != other.index; }

void DictionaryWrapper::VisitReferences(sr::RefVisitor& visitor) const {
    System::Object::VisitReferences(visitor);
    for (const Entry& entry : entries) {
        if (entry.first) visitor.Visit(entry.first.get());
        if (entry.second) visitor.Visit(entry.second.get());
    }
}

}  // namespace Game
