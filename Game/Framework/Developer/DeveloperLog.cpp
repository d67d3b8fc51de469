#include "Game/Framework/Developer/DeveloperLog.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "Platform/ScriptRuntime/CultureInfo.h"
#include "Platform/ScriptRuntime/DateTime.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Mathf.h"

namespace Game {

// --- DeveloperLog -----------------------------------------------------------------

DeveloperLog::EntryList& DeveloperLog::Entries() {
    if (entries.get() == nullptr) entries = EntryList::New();
    return *entries;
}

void DeveloperLog::Insert(std::string_view mark, const StringRef& message) {
    auto entry = sr::New<DeveloperLogEntry>();
    const sr::Ref<System::String> now = System::DateTime::get_Now().ToString(
        sr::Str(LogTimeFormat).get(), System::Globalization::CultureInfo::get_InvariantCulture().get());
    entry->time = mark.empty() ? now : sr::Str(std::string(mark) + now->ToUtf8());
    entry->message = message;
    EntryList& list = Entries();
    list.Insert(0, entry);
    // Bounded only while its screen exists: without one nothing trims.
    if (DeveloperLogView::get_Instance() == nullptr) return;
    while (list.get_Count() > std::max(maxEntries, 0)) list.RemoveAt(list.get_Count() - 1);
}

void DeveloperLog::Add(const StringRef& message) { Insert({}, message); }

namespace {

sr::Ref<System::String> TextOf(const sr::Ref<System::Object>& value) {
    return value.get() != nullptr ? value->ToString() : sr::Str("");
}

}  // namespace

void DeveloperLog::AddObject(const sr::Ref<System::Object>& value) { Insert({}, TextOf(value)); }
void DeveloperLog::AddMarkedA(const sr::Ref<System::Object>& value) { Insert(LogMarkA, TextOf(value)); }
void DeveloperLog::AddMarkedB(const sr::Ref<System::Object>& value) { Insert(LogMarkB, TextOf(value)); }

sr::Ref<DeveloperLog::EntryList> DeveloperLog::GetEntries() {
    if (Entries().get_Count() > 0) return entries;
    auto placeholder = sr::New<DeveloperLogEntry>();
    placeholder->time = sr::Str(EmptyLogTime);
    placeholder->message = sr::Str(EmptyLogMessage);
    const sr::Ref<EntryList> one = EntryList::New();
    one->Add(placeholder);
    return one;
}

DeveloperLog::StringRef DeveloperLog::Dump() {
    std::string text;
    for (const sr::Ref<DeveloperLogEntry>& entry : Entries())
        text += TextOf(entry->time)->ToUtf8() + std::string(LogDumpSeparator) + TextOf(entry->message)->ToUtf8() +
                std::string(LineEnd);
    return sr::Str(text);
}

void DeveloperLog::Clear() { Entries().Clear(); }

// --- DeveloperLogView -------------------------------------------------------------

std::string DeveloperLogView::Hex(const OrvanEngine::Color& colour) {
    std::string text;
    for (float c : {colour.r, colour.g, colour.b}) {
        char digits[3];
        std::snprintf(digits, sizeof digits, "%02X", std::clamp(int(c * 255.f), 0, 255));
        text += digits;
    }
    return text;
}

sr::Ref<System::String> DeveloperLogView::BuildText() const {
    const sr::Ref<DeveloperLog::EntryList> list = DeveloperLog::GetEntries();
    const int32_t count = list->get_Count();
    if (count == 0) return sr::Str("");
    const int32_t n = std::min(gradientLength, count);
    std::string text;
    for (int32_t i = 0; i < count; ++i) {
        const float x = n > 0 ? OrvanEngine::Mathf::Clamp01(1.f - float(i) / float(n)) : 0.f;
        const sr::Ref<DeveloperLogEntry>& entry = (*list)[i];
        text += std::string(ColourTagOpen) + Hex(OrvanEngine::Color::Lerp(oldestTimeColour, newestTimeColour, x)) +
                std::string(ColourTagClose) + TextOf(entry->time)->ToUtf8() + std::string(LogColumnSeparator) +
                Hex(OrvanEngine::Color::Lerp(oldestMessageColour, newestMessageColour, x)) +
                std::string(ColourTagClose) + TextOf(entry->message)->ToUtf8() + std::string(ColourTagEnd) +
                std::string(DeveloperLog::LineEnd);
    }
    return sr::Str(text);
}

void DeveloperLogView::Refresh() {
    if (logLabel != nullptr) logLabel->set_text(BuildText());
    Relayout();
}

void DeveloperLogView::Relayout() {
    if (container == nullptr) return;
    for (const sr::Ref<Panelkit::UIWidget>& widget : *container->GetComponentsInChildren<Panelkit::UIWidget>(true))
        widget->MarkAsChanged();
}

void DeveloperLogView::IncreaseFontSize() {
    if (logLabel != nullptr && logLabel->get_fontSize() < kLargestFont)
        logLabel->set_fontSize(logLabel->get_fontSize() + 2);
    Relayout();
}

void DeveloperLogView::DecreaseFontSize() {
    if (logLabel != nullptr && logLabel->get_fontSize() > kSmallestFont)
        logLabel->set_fontSize(logLabel->get_fontSize() - 2);
    Relayout();
}

// --- DevLog -----------------------------------------------------------------------

void DevLog::Log(const ObjectRef& message) { OrvanEngine::Debug::Log(message); }
void DevLog::LogWithContext(const ObjectRef& message, const sr::Ref<OrvanEngine::Object>& context) {
    OrvanEngine::Debug::Log(message, context);
}
void DevLog::LogWarning(const ObjectRef& message) { OrvanEngine::Debug::LogWarning(message); }
void DevLog::LogWarningWithContext(const ObjectRef& message, const sr::Ref<OrvanEngine::Object>& context) {
    OrvanEngine::Debug::LogWarning(message, context);
}
void DevLog::LogError(const ObjectRef& message) { OrvanEngine::Debug::LogError(message); }
void DevLog::LogErrorWithContext(const ObjectRef& message, const sr::Ref<OrvanEngine::Object>& context) {
    OrvanEngine::Debug::LogError(message, context);
}

}  // namespace Game
