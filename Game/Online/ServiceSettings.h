#pragma once
// The platform services' settings, read at run time: one JSON object text a
// service in the "services" folder of the streaming assets. A missing or
// unreadable file gives an empty set (each value its default) and one log
// line. "{streamingAssets}" in a text stands for the streaming assets'
// folder, so a setting can name a file shipped with the game.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Game/Framework/Json/JsonText.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace Game {

class ServiceSettings {
public:
    static inline constexpr std::string_view Folder = "services";
    static inline constexpr std::string_view StreamingAssetsToken = "{streamingAssets}";

    explicit ServiceSettings(std::string_view file);

    bool IsLoaded() const { return m_Values.get() != nullptr; }
    std::string Text(std::string_view key, std::string_view fallback = {}) const;
    double Number(std::string_view key, double fallback) const;
    // A list of texts (a missing key or another kind: empty).
    std::vector<std::string> Texts(std::string_view key) const;

private:
    sr::Ref<System::Object> Find(std::string_view key) const;
    sr::Ref<JsonObject> m_Values;
};

}  // namespace Game
