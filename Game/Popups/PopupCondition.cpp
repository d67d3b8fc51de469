#include "Game/Popups/PopupCondition.h"

#include <cstdint>
#include <cstdio>

#include "Game/Framework/EventBus.h"
#include "Game/Framework/GameConfig.h"
#include "Game/Online/Analytics/NativeAnalytics.h"
#include "Game/Online/Analytics/NativeUtils.h"
#include "Game/Popups/PopupNames.h"
#include "Game/Popups/PopupTrigger.h"
#include "Game/Popups/PopupTriggerParts.h"
#include "Game/Progress/PlayerStats.h"
#include "Game/Save/InteractionBlocker.h"
#include "Game/Save/SaveData.h"
#include "Game/Save/SaveKeys.h"
#include "Game/Tutorial/TrackTutorial.h"
#include "Platform/ScriptRuntime/CultureInfo.h"
#include "ScriptAPI/SocialPlatforms/Social.h"

namespace Game {

using PopupTriggerParts::Utf8;

using StringRef = sr::Ref<System::String>;

void PopupCondition::Awake() {
    const sr::Ref<System::Object> self(this);
    if (!EventBus::IsSending<Events::ConfigLoaded>()) EventBus::Listen<Events::ConfigLoaded>(self);
    if (!EventBus::IsSending<Events::SaveRequested>()) EventBus::Listen<Events::SaveRequested>(self);
    // After the player's statistics.
    InteractionBlocker::Register(self, BlockerKind::PlayerStats, InteractionBlocker::KindArray::New(0));
    trigger = GetComponent<PopupTrigger>();
    if (trigger != nullptr) {
        triggerId = trigger->triggerId;
        configSection = trigger->configSection;
    }
}

void PopupCondition::Remove() { OrvanEngine::Object::Destroy(sr::Ref<OrvanEngine::Object>(this)); }

StringRef PopupCondition::SaveKey(std::string_view name) const {
    return sr::Str(std::string(name) + Utf8(triggerId));
}

StringRef PopupCondition::DateText(System::DateTime time) {
    return time.ToString(PopupNames::DateFormat, System::Globalization::CultureInfo::get_InvariantCulture().get());
}

bool PopupCondition::TryReadDate(const StringRef& text, System::DateTime& time) {
    if (text.get() == nullptr) return false;
    try {
        const System::DateTime read = System::DateTime::ParseExact(
            text.get(), sr::Str(PopupNames::DateFormat).get(), System::Globalization::CultureInfo::get_InvariantCulture().get());
        time = System::DateTime(read.get_Ticks(), System::DateTimeKind::Utc);
        return true;
    } catch (...) {
        return false;
    }
}

void PopupCondition::SaveLastShown(const PopupCondition* condition, bool loaded, System::DateTime lastShown) {
    if (loaded) SaveData::SetString(condition->SaveKey(SaveKeys::LastShownSaveKey), DateText(lastShown));
}

void PopupCondition::LoadLastShown(const PopupCondition* condition, const sr::Ref<SaveDataSection>& root, bool& loaded,
                                   System::DateTime& lastShown) {
    const StringRef key = condition->SaveKey(SaveKeys::LastShownSaveKey);
    if (root == nullptr || !root->HasKey(key)) lastShown = System::DateTime::get_UtcNow().AddYears(-1);
    else if (!TryReadDate(root->GetString(key), lastShown)) lastShown = System::DateTime::MinValue();
    loaded = true;
}

StringRef PopupCondition::FormatDateTime(System::DateTime time, const StringRef& format) {
    if (format.get() == nullptr) throw sr::Error<System::NullReferenceException>("no date template");
    StringRef text = format;
    const std::string_view tokens[] = {PopupNames::DayToken, PopupNames::MonthToken, PopupNames::YearToken,
                                       PopupNames::HourToken, PopupNames::MinuteToken};
    for (int32_t i = 0; i < 5; ++i)
        text = text->Replace(sr::Str(tokens[i]), sr::Str("{" + std::to_string(i) + "}"));
    const int32_t parts[] = {time.get_Day(), time.get_Month(), time.get_Year(), time.get_Hour(), time.get_Minute()};
    auto args = sr::Array<sr::Ref<System::Object>>::New(5);
    for (int32_t i = 0; i < 5; ++i) {
        char part[16];
        std::snprintf(part, sizeof part, i == 2 ? "%04d" : "%02d", parts[i]);
        (*args)[i] = sr::Str(part);
    }
    return System::String::Format(text, args);
}

StringRef PopupCondition::Describe(std::initializer_list<Setting> settings) {
    std::string text;
    for (const auto& [label, value] : settings)
        text += std::string(label) + ": " + value + std::string(PopupNames::DescriptionLineEnd);
    return sr::Str(text);
}

}  // namespace Game
