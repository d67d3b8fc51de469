#include "Game/Save/SaveDataSection.h"

#include <climits>
#include <cmath>
#include <string>
#include "Game/Save/SaveData.h"
#include "Platform/ScriptRuntime/CultureInfo.h"
#include "Platform/ScriptRuntime/Number.h"
#include "Platform/ScriptRuntime/SystemExceptions.h"
#include "ScriptAPI/Debug.h"

namespace Game {

namespace {

const System::Globalization::CultureInfo* SectionInvariant() {
    return System::Globalization::CultureInfo::get_InvariantCulture().get();
}

bool SameWordIgnoringCase(std::u16string_view text, std::u16string_view word) {
    if (text.size() != word.size()) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        char16_t c = text[i];
        if (c >= u'A' && c <= u'Z') c = char16_t(c - u'A' + u'a');
        char16_t w = word[i];
        if (w >= u'A' && w <= u'Z') w = char16_t(w - u'A' + u'a');
        if (c != w) return false;
    }
    return true;
}

}  // namespace

SaveDataEntry::SaveDataEntry(sr::Ref<System::String> key, sr::Ref<System::String> value)
    : key(std::move(key)), value(std::move(value)) {
    keyHash = SaveData::KeyHash(this->key);
}

sr::Ref<SaveDataEntry> SaveDataSection::FindEntry(const StringRef& key) const {
    if (key.get() == nullptr || entries.get() == nullptr) return nullptr;
    return SaveData::FindEntry(*entries, key);
}

SaveDataSection::StringRef SaveDataSection::GetString(const StringRef& key, const StringRef& fallback) const {
    const sr::Ref<SaveDataEntry> entry = FindEntry(key);
    return entry.get() != nullptr ? entry->value : fallback;
}

// A saved value that does not read as its kind: the read's default, and a
// line that names the key.
template<class T>
T Refused(const sr::Ref<SaveDataEntry>& entry, std::string_view kind, T fallback) {
    std::string text = entry->value->ToUtf8();
    if (text.size() > 40) text = text.substr(0, 40) + "...";
    OrvanEngine::Debug::LogWarning(sr::Str("SaveData: the saved value \"" + text + "\" of \"" + entry->key->ToUtf8() +
                                           "\" is not " + std::string(kind) + "; its default is used"));
    return fallback;
}

int32_t SaveDataSection::GetInt(const StringRef& key, int32_t fallback) const {
    return GetInt(key, fallback, INT32_MIN, INT32_MAX);
}

int32_t SaveDataSection::GetInt(const StringRef& key, int32_t fallback, int32_t least, int32_t most) const {
    const sr::Ref<SaveDataEntry> entry = FindEntry(key);
    if (entry.get() == nullptr) return fallback;
    if (entry->value.get() == nullptr) return 0;
    int32_t value = 0;
    if (!System::Int32::TryParse(entry->value.get(), System::NumberStyles::Integer, SectionInvariant(), value))
        return Refused(entry, "a 32-bit integer", fallback);
    if (value < least || value > most)
        return Refused(entry, "from " + std::to_string(least) + " to " + std::to_string(most), fallback);
    return value;
}

int64_t SaveDataSection::GetLong(const StringRef& key, int64_t fallback) const {
    const sr::Ref<SaveDataEntry> entry = FindEntry(key);
    if (entry.get() == nullptr) return fallback;
    if (entry->value.get() == nullptr) return 0;
    int64_t value = 0;
    if (!System::Int64::TryParse(entry->value.get(), System::NumberStyles::Integer, SectionInvariant(), value))
        return Refused(entry, "a 64-bit integer", fallback);
    return value;
}

float SaveDataSection::GetFloat(const StringRef& key, float fallback) const {
    const sr::Ref<SaveDataEntry> entry = FindEntry(key);
    if (entry.get() == nullptr) return fallback;
    if (entry->value.get() == nullptr) return 0.f;
    float value = 0.f;
    if (!System::Single::TryParse(entry->value.get(), System::kFloatStyle, SectionInvariant(), value) || !std::isfinite(value))
        return Refused(entry, "a finite number", fallback);
    return value;
}

double SaveDataSection::GetDouble(const StringRef& key) const {
    const sr::Ref<SaveDataEntry> entry = FindEntry(key);
    if (entry.get() == nullptr || entry->value.get() == nullptr) return 0.0;
    double value = 0.0;
    if (!System::Double::TryParse(entry->value.get(), System::kFloatStyle, SectionInvariant(), value) || !std::isfinite(value))
        return Refused(entry, "a finite number", 0.0);
    return value;
}

bool SaveDataSection::GetBool(const StringRef& key) const {
    const sr::Ref<SaveDataEntry> entry = FindEntry(key);
    if (entry.get() == nullptr || entry->value.get() == nullptr) return false;
    const std::u16string_view text = entry->value->Trim()->View();
    if (SameWordIgnoringCase(text, u"true")) return true;
    if (SameWordIgnoringCase(text, u"false")) return false;
    return Refused(entry, "True or False", false);
}

System::DateTime SaveDataSection::GetDateTime(const StringRef& key) const {
    const sr::Ref<SaveDataEntry> entry = FindEntry(key);
    System::DateTime result;
    if (entry.get() == nullptr || entry->value.get() == nullptr) return result;
    if (!System::DateTime::TryParse(entry->value.get(), SectionInvariant(), result)) return System::DateTime::MinValue();
    return result;
}

int32_t SaveDataSection::get_Count() const {
    if (entries.get() == nullptr) throw sr::Error<System::NullReferenceException>();
    return entries->Count();
}

sr::Ref<System::String> SaveDataSection::ToString() const {
    std::string text = "SaveDataSection origin: " + sr::EnumToString(origin)->ToUtf8();
    text += ", new: " + System::Boolean::ToString(isNew)->ToUtf8();
    text += ", from cloud: " + System::Boolean::ToString(SaveData::get_RestoredFromCloud())->ToUtf8();
    text += ", entries: " + std::to_string(entries.get() != nullptr ? entries->Count() : 0);
    return sr::Str(text);
}

}  // namespace Game
