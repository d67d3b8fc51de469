// The build's preparation of tween presets: a source writes each argument
// as one readable "key=value" text in keys, and the build turns them into
// the stored arrays. Numbers are written as in the data ("4", "0.5"),
// vectors and colours as their components joined by commas, a point list
// as its points joined by semicolons, enumeration members by name; object
// references cannot be written this way.
#include <charconv>
#include <string>
#include <vector>

#include "Game/Tween/TweenPreset.h"
#include "Platform/ScriptRuntime/Box.h"
#include "Platform/ScriptRuntime/Enum.h"

namespace Game {

namespace {

using ObjectRef = sr::Ref<System::Object>;

std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    size_t from = 0;
    for (size_t at = text.find(separator); at != std::string::npos; at = text.find(separator, from)) {
        parts.push_back(text.substr(from, at - from));
        from = at + 1;
    }
    parts.push_back(text.substr(from));
    return parts;
}

float Number(const std::string& text) {
    float value = 0.0f;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        throw sr::Error<System::ArgumentException>("not a number: \"" + text + "\"");
    return value;
}

std::vector<float> Numbers(const std::string& text, size_t count) {
    const std::vector<std::string> parts = Split(text, ',');
    if (parts.size() != count)
        throw sr::Error<System::ArgumentException>("expected " + std::to_string(count) + " numbers: \"" + text + "\"");
    std::vector<float> values;
    for (const std::string& part : parts) values.push_back(Number(part));
    return values;
}

OrvanEngine::Vector3 Point(const std::string& text) {
    const std::vector<float> v = Numbers(text, 3);
    return {v[0], v[1], v[2]};
}

template<class E>
ObjectRef Member(const std::string& text) {
    return sr::Box(sr::EnumParse<E>(sr::Str(text)->View(), false));
}

ObjectRef PointsOrName(const std::string& text) {
    if (text.find(',') == std::string::npos) return sr::Str(text);
    const std::vector<std::string> parts = Split(text, ';');
    auto points = sr::Array<OrvanEngine::Vector3>::New(static_cast<int32_t>(parts.size()));
    for (size_t i = 0; i < parts.size(); ++i) (*points)[static_cast<int32_t>(i)] = Point(parts[i]);
    return points;
}

ObjectRef ValueFromText(TweenValueType type, const std::string& text) {
    switch (type) {
    case TweenValueType::Float: return sr::Box(Number(text));
    case TweenValueType::Bool: return sr::Box(text == "true");
    case TweenValueType::String: return sr::Str(text);
    case TweenValueType::Vector3:
    case TweenValueType::Vector3OrTransform: return sr::Box(Point(text));
    case TweenValueType::Color: {
        const std::vector<float> c = Numbers(text, 4);
        return sr::Box(OrvanEngine::Color(c[0], c[1], c[2], c[3]));
    }
    case TweenValueType::Space: return Member<OrvanEngine::Space>(text);
    case TweenValueType::EasingKind: return Member<EasingKind>(text);
    case TweenValueType::LoopMode: return Member<LoopMode>(text);
    case TweenValueType::PathPointsOrName: return PointsOrName(text);
    default: break;
    }
    throw sr::Error<System::ArgumentException>("an object reference cannot be written as text");
}

}  // namespace

void TweenPreset::PrepareForBuild() {
    if (!keys.get() || keys->Length() == 0) return;
    // Arrays stored already (no readable entry) stay as they are.
    for (int32_t i = 0; i < keys->Length(); ++i)
        if (!(*keys)[i].get() || (*keys)[i]->ToUtf8().find('=') == std::string::npos) return;
    auto values = ArgumentValues::New();
    for (int32_t i = 0; i < keys->Length(); ++i) {
        const std::string entry = (*keys)[i]->ToUtf8();
        const size_t at = entry.find('=');
        const sr::Ref<System::String> key = sr::Str(entry.substr(0, at));
        values->Add(key, ValueFromText(TweenArgumentTable::ValueTypeOf(presetKind, key), entry.substr(at + 1)));
    }
    SetValues(values);
    argumentValues = nullptr;
}

}  // namespace Game
