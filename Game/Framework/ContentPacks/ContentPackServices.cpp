#include "Game/Framework/ContentPacks/ContentPackServices.h"

#include <algorithm>

#include "Game/Framework/ConfigParser.h"
#include "Game/Framework/ContentPacks/BundleManager.h"
#include "Game/Framework/ContentPacks/OfferPriceButton.h"
#include "Game/Framework/ContentPacks/PackPanel.h"
#include "Game/Framework/ContentPacks/PlayerRecord.h"
#include "Game/Framework/Names.h"
#include "Game/HUD/LanguageInfo.h"
#include "Game/HUD/LocalizedLabel.h"
#include "Game/HUD/LocalizedStringTable.h"
#include "Game/Menus/MenuScreenManager.h"
#include "Game/Services/AnalyticsEvents.h"
#include "Platform/ScriptRuntime/Number.h"

namespace Game {

using StringRef = sr::Ref<System::String>;

namespace {

bool Empty(const StringRef& text) { return text.get() == nullptr || text->Length() == 0; }

// The body text of a pop-up kind.
RecordTextSlot BodySlot(int32_t kind) {
    switch (kind) {
        case 1:
            return RecordTextSlot::StartedBody;
        case 2:
            return RecordTextSlot::ProgressBody;
        case 3:
            return RecordTextSlot::CompletedBody;
        default:
            return RecordTextSlot::ActivatedBody;
    }
}

}  // namespace

// --- Record texts.

StringRef RecordText::BuildKey(const StringRef& id, RecordTextSlot slot) {
    const StringRef part = Empty(id) ? sr::Str(Names::DefaultRecordId) : sr::ToUpper(id.get());
    return part + sr::Str(Names::RecordKeySeparator) + sr::EnumToString(slot);
}

StringRef RecordText::GetText(const PlayerRecord* record, const StringRef& key) {
    if (record == nullptr || Empty(record->Text)) return nullptr;
    const ConfigParser::Sections sections = ConfigParser::Parse(record->Text);
    if (sections.get() == nullptr || sections->Length() == 0) return nullptr;
    ConfigParser::Entries entries;
    if (const sr::Ref<LanguageInfo> language = Localization::get_Language(); language != nullptr)
        entries = ConfigParser::FindSection(sections, sr::ToLowerInvariant(sr::EnumToString(language->get_LanguageBit()).get()));
    if (entries.get() == nullptr) entries = (*sections)[0]->entries;
    StringRef text;
    ConfigParser::TryGetString(ConfigParser::FindKey(entries, key), text);
    return text.get() != nullptr ? text : System::String::Empty();
}

bool RecordText::HasText(const PlayerRecord* record, RecordTextSlot slot) {
    return record != nullptr && !Empty(GetText(record, BuildKey(record->Id, slot)));
}

void RecordText::SetLabel(const PlayerRecord* record, const sr::Ref<Panelkit::UILabel>& label, RecordTextSlot slot,
                          const ArgumentArray& arguments) {
    if (label == nullptr || record == nullptr) return;
    const StringRef key = BuildKey(record->Id, slot);
    StringRef text = GetText(record, key);
    const bool formatted = arguments.get() != nullptr && arguments->Length() > 0;
    if (Empty(text)) {
        const sr::Ref<LocalizedLabel> localized = label->get_gameObject()->GetComponent<LocalizedLabel>();
        if (localized == nullptr) return;
        text = localized->SetKey(key);
        if (text.get() != nullptr && text->Contains(sr::Str(Names::MissingTextMarker)))
            text = localized->SetKey(BuildKey(nullptr, slot));
        if (text.get() == nullptr) return;
        if (formatted) text = System::String::Format(text, arguments);
        localized->ShowText(text);
        return;
    }
    if (formatted) text = System::String::Format(text, arguments);
    label->set_text(text);
}

// --- The pop-up queue.

PopupQueue::RequestQueue& PopupQueue::Pending() {
    if (pending.get() == nullptr) pending = RequestQueue::New();
    return *pending;
}

void PopupQueue::Show(int32_t kind, const sr::Ref<PlayerRecord>& record) {
    auto request = sr::New<PopupRequest>(kind, record);
    if (!isShowing) {
        ShowNow(request);
        return;
    }
    if (current.get() != nullptr && current->Same(*request)) return;
    for (const sr::Ref<PopupRequest>& waiting : Pending())
        if (waiting->Same(*request)) return;
    Pending().Enqueue(request);
}

void PopupQueue::ShowNow(const sr::Ref<PopupRequest>& request) {
    if (current.get() != nullptr && current->Same(*request)) return;
    current = request;
    if (const sr::Ref<PopupQueue> queue = get_Instance(); queue != nullptr) queue->Refresh();
    isShowing = true;
    if (shown.get() == nullptr) shown = ShownList::New();
    shown->Add(System::Int32::ToString(request->kind) + sr::Str(" ") +
               (request->record.get() != nullptr && request->record->Id.get() != nullptr ? request->record->Id
                                                                                           : System::String::Empty()));
    if (MenuScreenManager::get_Exists()) MenuScreenManager::FindScreen(sr::Str(Names::PopupScreenName));
}

void PopupQueue::ShowNext() {
    if (Pending().get_Count() == 0) {
        if (current.get() != nullptr) current->kind = 0;
        return;
    }
    ShowNow(Pending().Dequeue());
}

void PopupQueue::OnPopupClosed() {
    isShowing = false;
    ShowNext();
}

void PopupQueue::Refresh() {
    if (current.get() == nullptr || current->record.get() == nullptr || current->kind == 0) return;
    const PlayerRecord* record = current->record.get();
    RecordText::SetLabel(record, titleLabel, RecordTextSlot::Title);
    RecordText::SetLabel(record, bodyLabel, BodySlot(current->kind));
    if (packPanel != nullptr) packPanel->SetPack(current->record);
    if (priceButton != nullptr) priceButton->Setup(record, nullptr);
}

// --- Platform prices and the pack event.

StringRef PlatformPrices::GetPriceText(const sr::Ref<StoreItem>& item) {
    StringRef text;
    if (prices.get() != nullptr && item.get() != nullptr && item->id.get() != nullptr) prices->TryGetValue(item->id.get(), text);
    return text;
}

void PackAnalytics::LogPackEvent(std::string_view category, std::string_view action, std::string_view label) {
    auto values = sr::New<AnalyticsValues>();
    values->SetText(Names::PackEventAction, action);
    values->SetText(Names::PackEventLabel, label);
    if (const sr::Ref<BundleManager> manager = BundleManager::get_Instance();
        manager != nullptr && manager->Current.get() != nullptr) {
        const auto text = [](const StringRef& value) { return value.get() != nullptr ? value->ToUtf8() : std::string(); };
        values->SetText(Names::PackEventPackId, text(manager->Current->Id));
        values->SetText(Names::PackEventPackKey, text(manager->Current->Key));
    }
    EventAnalyticsService::LogEvent(category, values);
}

}  // namespace Game
