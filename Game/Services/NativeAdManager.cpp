#include "Game/Services/NativeAdManager.h"

#include <string>

#include "ScriptAPI/Debug.h"

namespace Game {

namespace {

std::string TextOf(const sr::Ref<System::Object>& value) {
    return value.get() != nullptr ? value->ToString()->ToUtf8() : std::string();
}

void Log(const std::string& text) { OrvanEngine::Debug::Log(sr::Str("NativeAdManager: " + text)); }

}  // namespace

sr::Ref<NativeAdManager::FieldTable> NativeAdManager::ParseAdFields(const StringRef& text) {
    auto table = FieldTable::New();
    const std::string all = text.get() != nullptr ? text->ToUtf8() : std::string();
    size_t from = 0;
    while (from < all.size()) {
        size_t end = all.find('|', from);
        if (end == std::string::npos) end = all.size();
        const std::string pair = all.substr(from, end - from);
        const size_t eq = pair.find('=');
        if (eq != std::string::npos) {
            const StringRef key = sr::Str(pair.substr(0, eq));
            if (!table->ContainsKey(key.get())) table->Add(key, sr::Str(pair.substr(eq + 1)));
        }
        from = end + 1;
    }
    return table;
}

void NativeAdManager::OnNativeAdReceived(const sr::Ref<System::Object>& text) {
    ++received;
    fields = ParseAdFields(sr::Str(TextOf(text)));
    Log("advert received, " + std::to_string(fields->get_Count()) + " fields");  // never the fields themselves
}

void NativeAdManager::OnNativeAdShow(const sr::Ref<System::Object>& text) {
    const std::string request = TextOf(text);
    if ((request != "REFRESH" && !request.empty()) || fields.get() == nullptr) return;
    ++showRequests;
    Log("advert to show");
}

}  // namespace Game
