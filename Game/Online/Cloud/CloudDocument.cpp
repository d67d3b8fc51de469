#include "Game/Online/Cloud/CloudDocument.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "Game/Framework/ObjectNames.h"
#include "Platform/ScriptRuntime/Number.h"
#include "Platform/ScriptRuntime/TimeSpan.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/RunSummary.h"
#include "ScriptAPI/Transform.h"

namespace Game {

using StringRef = sr::Ref<System::String>;
using ObjectRef = sr::Ref<System::Object>;

namespace {

std::string DocumentTextOf(const ObjectRef& value) {
    if (value.get() == nullptr) return {};
    const StringRef text = value->ToString();
    return text.get() ? text->ToUtf8() : std::string();
}

bool ParseBoolean(const ObjectRef& value) {
    if (value.get() != nullptr && value->GetClass() == sr::ClassOf<bool>()) return sr::Unbox<bool>(value);
    std::string text = DocumentTextOf(value);
    const auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
    text.erase(text.begin(), std::find_if_not(text.begin(), text.end(), blank));
    text.erase(std::find_if_not(text.rbegin(), text.rend(), blank).base(), text.end());
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    if (text == "true") return true;
    if (text == "false") return false;
    throw sr::Error<System::FormatException>("String was not recognized as a valid Boolean.");
}

// Seconds since 1970 as a date-time, rounded to the nearest tick (a half
// tick to the even one); false for a value outside the date range.
bool DateOfSeconds(const ObjectRef& value, System::DateTime& date) {
    double seconds = 0;
    if (value.get() != nullptr && value->GetClass() == sr::ClassOf<double>())
        seconds = sr::Unbox<double>(value);
    else if (!System::Double::TryParse(value.get() ? value->ToString().get() : nullptr, seconds))
        throw sr::Error<System::FormatException>("Input string was not in a correct format.");
    if (!std::isfinite(seconds)) return false;
    constexpr int64_t kEpoch = System::DateTime::kUnixEpochTicks;
    const double offset = std::nearbyint(seconds * double(System::TimeSpan::kTicksPerSecond));
    if (offset < -double(kEpoch) || offset > double(System::DateTime::kMaxTicks - kEpoch)) return false;
    date = System::DateTime(static_cast<int64_t>(offset) + kEpoch, System::DateTimeKind::Utc);
    return true;
}

}  // namespace

CloudDocument::CloudDocument(const sr::Ref<JsonObject>& record) {
    ObjectRef value;
    if (record->TryGetValue(sr::Str("filename"), value)) FileName = value.get() ? value->ToString() : nullptr;
    if (record->TryGetValue(sr::Str("isDownloaded"), value)) IsDownloaded = ParseBoolean(value);
    if (record->TryGetValue(sr::Str("contentChangedDate"), value) && !DateOfSeconds(value, ContentChangedDate))
        OrvanEngine::Debug::LogWarning(sr::Str("A cloud document's change date is out of range: " + DocumentTextOf(value)));
}

sr::Ref<CloudDocument::DocumentList> CloudDocument::FromJsonList(const StringRef& json) {
    const sr::Ref<JsonArray> records = ListFromJson(json);
    if (records.get() == nullptr) {
        OrvanEngine::Debug::LogError(sr::Str("The cloud's document list is not a JSON array"));
        return nullptr;
    }
    auto documents = sr::New<DocumentList>();
    try {
        for (int32_t i = 0; i < records->get_Count(); ++i) {
            const ObjectRef item = (*records)[i];
            if (item.get() == nullptr || item->GetClass() != sr::ClassOf<JsonObject>())
                throw sr::Error<System::InvalidCastException>("A cloud document record is not a dictionary");
            documents->Add(sr::New<CloudDocument>(sr::Ref<JsonObject>(static_cast<JsonObject*>(item.get()))));
        }
    } catch (const sr::ScriptError& error) {
        OrvanEngine::Debug::LogError(sr::Str("The cloud's document list is malformed: " + error.Exception()->MessageUtf8()));
        return nullptr;
    }
    return documents;
}

StringRef CloudDocument::ToString() const {
    return sr::Str("CloudDocument " + (FileName.get() ? FileName->ToUtf8() : std::string()) +
                   " downloaded=" + (IsDownloaded ? "True" : "False") + " changed=" +
                   DocumentTextOf(sr::Box(ContentChangedDate)));
}

}  // namespace Game
