#include "Game/Popups/DateWindowCondition.h"

#include "Game/Framework/EventBus.h"
#include "Game/Framework/GameConfig.h"
#include "Game/Online/Analytics/NativeAnalytics.h"
#include "Game/Online/Analytics/NativeUtils.h"
#include "Game/Popups/PopupCondition.h"
#include "Game/Popups/PopupNames.h"
#include "Game/Popups/PopupTriggerParts.h"
#include "Game/Save/SaveData.h"
#include "Game/Tutorial/TrackTutorial.h"
#include "Platform/ScriptRuntime/CultureInfo.h"
#include "ScriptAPI/SocialPlatforms/Social.h"

namespace Game {

using PopupTriggerParts::Utf8;

using StringRef = sr::Ref<System::String>;

namespace {

System::DateTime MinDate() { return System::DateTime::MinValue(); }

}  // namespace

void DateWindowCondition::Construct() {
    PopupCondition::Construct();
    startText = sr::Str(PopupNames::DefaultWindowStart);
    endText = sr::Str(PopupNames::DefaultWindowEnd);
    format = sr::Str(PopupNames::DefaultWindowFormat);
}

bool DateWindowCondition::IsSatisfied() {
    Parse();
    const System::DateTime now = System::DateTime::get_UtcNow();
    return now >= start && now <= end;
}

bool DateWindowCondition::ReadConfig() {
    startText = GameConfig::GetString(startText, configSection, sr::Str(PopupNames::WindowStartKey));
    endText = GameConfig::GetString(endText, configSection, sr::Str(PopupNames::WindowEndKey));
    return Parse();
}

bool DateWindowCondition::Parse() {
    if (System::String::IsNullOrEmpty(startText) || System::String::IsNullOrEmpty(endText)) return false;
    const auto read = [this](const StringRef& text, System::DateTime& bound) {
        try {
            const System::DateTime parsed = System::DateTime::ParseExact(
                text.get(), format.get(), System::Globalization::CultureInfo::get_InvariantCulture().get());
            bound = System::DateTime(parsed.get_Ticks(), System::DateTimeKind::Utc);
            return true;
        } catch (...) {
            bound = MinDate();
            return false;
        }
    };
    return read(startText, start) && read(endText, end);
}

StringRef DateWindowCondition::ToString() const {
    return Describe({{"start", Utf8(FormatDateTime(start, format))}, {"end", Utf8(FormatDateTime(end, format))}});
}

}  // namespace Game
