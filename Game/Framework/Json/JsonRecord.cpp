#include "Game/Framework/Json/JsonRecord.h"

#include <cfenv>
#include <cmath>

#include "Game/Framework/Json/JsonText.h"
#include "Platform/ScriptRuntime/Box.h"
#include "Platform/ScriptRuntime/CultureInfo.h"
#include "Platform/ScriptRuntime/Number.h"

namespace Game {

namespace {

// As a conversion to a 32-bit integer does it.
int32_t ToInt32(const sr::Ref<System::Object>& value) {
    if (!value) return 0;
    const sr::Class* klass = value->GetClass();
    if (klass == sr::ClassOf<double>()) {
        const double rounded = std::nearbyint(sr::Unbox<double>(value));  // halves to even
        if (!(rounded >= -2147483648.0 && rounded <= 2147483647.0))
            throw sr::Error<System::OverflowException>("Value was either too large or too small for an Int32.");
        return int32_t(rounded);
    }
    if (klass == sr::ClassOf<bool>()) return sr::Unbox<bool>(value) ? 1 : 0;
    if (auto* text = dynamic_cast<System::String*>(value.get()))
        return System::Int32::Parse(text, System::CultureInfo::get_InvariantCulture().get());
    throw sr::Error<System::InvalidCastException>("The value cannot be read as an integer.");
}

sr::Ref<System::String> ToText(const sr::Ref<System::Object>& value) {
    if (!value) return nullptr;
    if (auto* text = dynamic_cast<System::String*>(value.get())) return sr::Ref<System::String>(text);
    return value->ToString();
}

}  // namespace

sr::Ref<JsonRecord> JsonRecord::FromJson(const sr::Ref<System::String>& text) {
    const sr::Ref<JsonObject> object = DictionaryFromJson(text);
    if (!object) return nullptr;
    sr::Ref<System::Object> values[5];
    const std::string_view keys[5] = {kValue1Key, kValue2Key, kValue3Key, kValue4Key, kLabelKey};
    for (int i = 0; i < 5; ++i)
        if (!object->TryGetValue(sr::Str(keys[i]), values[i])) return nullptr;
    return sr::New<JsonRecord>(ToInt32(values[0]), ToInt32(values[1]), ToInt32(values[2]), ToInt32(values[3]),
                               ToText(values[4]));
}

}  // namespace Game
