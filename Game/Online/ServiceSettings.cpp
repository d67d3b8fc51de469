#include "Game/Online/ServiceSettings.h"

#include "Platform/ScriptRuntime/Box.h"
#include "Platform/ScriptRuntime/File.h"
#include "ScriptAPI/Application.h"
#include "ScriptAPI/Debug.h"

namespace Game {

namespace {

std::string StreamingAssets() {
    const sr::Ref<System::String> path = OrvanEngine::Application::get_streamingAssetsPath();
    return path.get() != nullptr ? path->ToUtf8() : std::string();
}

std::string Expanded(std::string text) {
    const std::string_view token = ServiceSettings::StreamingAssetsToken;
    for (size_t at = text.find(token); at != std::string::npos; at = text.find(token, at)) {
        const std::string folder = StreamingAssets();
        text.replace(at, token.size(), folder);
        at += folder.size();
    }
    return text;
}

}  // namespace

ServiceSettings::ServiceSettings(std::string_view file) {
    const std::string path = StreamingAssets() + "/" + std::string(Folder) + "/" + std::string(file);
    const sr::Ref<System::String> scriptPath = sr::Str(path);
    try {
        if (System::IO::File::Exists(scriptPath.get()))
            m_Values = DictionaryFromJson(System::IO::File::ReadAllText(scriptPath.get()));
    } catch (const sr::ScriptError&) {
        m_Values = nullptr;
    }
    if (m_Values.get() == nullptr)
        OrvanEngine::Debug::Log(sr::Str("Service settings " + std::string(file) + " missing or unreadable: defaults"));
}

sr::Ref<System::Object> ServiceSettings::Find(std::string_view key) const {
    sr::Ref<System::Object> value;
    if (m_Values.get() == nullptr || !m_Values->TryGetValue(sr::Str(key), value)) return nullptr;
    return value;
}

std::string ServiceSettings::Text(std::string_view key, std::string_view fallback) const {
    const sr::Ref<System::Object> value = Find(key);
    const auto* text = dynamic_cast<const System::String*>(value.get());
    return Expanded(text != nullptr ? text->ToUtf8() : std::string(fallback));
}

double ServiceSettings::Number(std::string_view key, double fallback) const {
    const sr::Ref<System::Object> value = Find(key);
    if (value.get() == nullptr || value->GetClass() != sr::ClassOf<double>()) return fallback;
    return sr::Unbox<double>(value);
}

std::vector<std::string> ServiceSettings::Texts(std::string_view key) const {
    std::vector<std::string> texts;
    const sr::Ref<System::Object> value = Find(key);
    if (const auto* list = dynamic_cast<const JsonArray*>(value.get()))
        for (const sr::Ref<System::Object>& item : *list)
            if (const auto* text = dynamic_cast<const System::String*>(item.get())) texts.push_back(Expanded(text->ToUtf8()));
    return texts;
}

}  // namespace Game
