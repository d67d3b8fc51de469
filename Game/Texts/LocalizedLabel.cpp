#include "Game/Texts/LocalizedLabel.h"

#include <string>

#include "Game/Texts/LocalizedStringTable.h"
#include "Game/Texts/StringTableAsset.h"
#include "Platform/ScriptRuntime/CultureInfo.h"
#include "Platform/ScriptRuntime/Number.h"
#include "Platform/ScriptRuntime/SystemExceptions.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/OrvanException.h"
#include "ScriptAPI/Time.h"

namespace Game {

sr::Ref<System::String> LocalizedLabel::GetText() const {
    if (key.get() == nullptr || key->Length() == 0) return nullptr;
    const sr::Ref<LocalizedStringTable> table = Localization::get_StringTable();
    if (table == nullptr) return nullptr;
    const StringRef text = table->GetText(key);
    if (text.get() == nullptr) return nullptr;
    if (caseMode == 0) return sr::ToUpper(text.get());
    if (caseMode == 1) return sr::ToLower(text.get());
    return text;
}

sr::Ref<System::String> LocalizedLabel::SetKey(const StringRef& value) {
    key = value;
    return GetText();
}

void LocalizedLabel::EnsureLabel() {
    if (label != nullptr) return;
    label = GetComponent<Panelkit::UILabel>();
    if (label == nullptr)
        throw sr::Error<OrvanEngine::OrvanException>("LocalizedLabel on " + get_gameObject()->get_name()->ToUtf8() +
                                                     " finds no UILabel");
}

void LocalizedLabelAdjuster::Start() {
    if (localizedLabel == nullptr) localizedLabel = GetComponent<LocalizedLabel>();
    if (localizedLabel == nullptr)
        throw sr::Error<OrvanEngine::OrvanException>("LocalizedLabelAdjuster on " +
                                                     get_gameObject()->get_name()->ToUtf8() + " finds no LocalizedLabel");
    started = true;
    Apply(false);
}

void LocalizedLabel::ShowText(const StringRef& text) {
    EnsureLabel();
    if (text.get() == nullptr || label == nullptr) return;
    // A key the tables lack leaves the label's own text (the content's) on
    // the screen instead of the missing-text marker; the log names the key.
    if (StringTableAsset::IsMissing(sr::ToUpper(text.get()))) {
        OrvanEngine::Debug::LogWarning(sr::Str("LocalizedLabel on " + get_gameObject()->get_name()->ToUtf8() +
                                               ": no text for the key \"" +
                                               (key.get() != nullptr ? key->ToUtf8() : std::string()) + "\""));
        return;
    }
    label->set_text(text);
}

sr::Ref<LocalizedLabel> LocalizedLabel::FindOn(const sr::Ref<OrvanEngine::GameObject>& target) {
    if (target == nullptr) return nullptr;
    const auto found = target->GetComponentsInChildren(sr::GetSystemType<LocalizedLabel>(), true);
    if (found.get() == nullptr || found->Length() == 0) return nullptr;
    return sr::Ref<LocalizedLabel>(dynamic_cast<LocalizedLabel*>((*found)[0].get()));
}

void LocalizedLabel::SetKeyOn(const sr::Ref<OrvanEngine::GameObject>& target, const StringRef& value) {
    if (const sr::Ref<LocalizedLabel> found = FindOn(target); found != nullptr) found->SetKeyAndShow(value);
}

void LocalizedLabel::RefreshOn(const sr::Ref<OrvanEngine::GameObject>& target) {
    if (const sr::Ref<LocalizedLabel> found = FindOn(target); found != nullptr) found->ShowText(found->GetText());
}

void VariantLabelKey::ApplyVariant(int32_t variant) {
    if (localizedLabel == nullptr || entries.get() == nullptr) return;
    for (const sr::Ref<VariantLabelKeyEntry>& entry : *entries)
        if (entry->variant == variant && entry->key.get() != nullptr && entry->key->Length() > 0)
            localizedLabel->SetKey(entry->key);
}

void LocalizedLabelRefresher::Refresh() {
    if (localizedLabel != nullptr) localizedLabel->ShowText(localizedLabel->GetText());
}

void LocalizedTimeLabel::Update() {
    if (localizedLabel == nullptr) return;
    const sr::Ref<System::String> format = localizedLabel->GetText();
    if (format.get() == nullptr) return;
    try {
        localizedLabel->ShowText(System::String::Format(
            format, System::Single::ToString(OrvanEngine::Time::get_time(), "F1",
                                             System::Globalization::CultureInfo::get_InvariantCulture().get())));
    } catch (const sr::Error<System::FormatException>& error) {
        if (badFormatKey.get() == nullptr || badFormatKey->View() != localizedLabel->key->View()) {
            badFormatKey = localizedLabel->key;
            OrvanEngine::Debug::LogError(sr::Str("LocalizedTimeLabel: the text of \"" + localizedLabel->key->ToUtf8() +
                                                 "\" is no format: " + error.what()));
        }
        localizedLabel->ShowText(format);
    }
}

}  // namespace Game
