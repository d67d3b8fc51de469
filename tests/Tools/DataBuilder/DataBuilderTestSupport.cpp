#include "DataBuilderTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace databuilder_test {

std::string Quote(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) {
        if (c == '\'') quoted += "'\\''";
        else quoted += c;
    }
    return quoted + "'";
}

RunResult RunCommand(const std::string& commandLine) {
    RunResult result;
    FILE* pipe = popen((commandLine + " 2>&1").c_str(), "r");
    if (!pipe) return result;
    char buffer[4096];
    size_t count;
    while ((count = fread(buffer, 1, sizeof buffer, pipe)) > 0) result.output.append(buffer, count);
    const int status = pclose(pipe);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

TempFolder::TempFolder(const std::string& name) {
    const char* root = std::getenv("ORVAN_TEST_TMP");
    fs::path base = root && *root ? fs::path(root) : fs::temp_directory_path();
    m_Path = base / ("databuilder-" + name + "-" + std::to_string(getpid()));
    fs::remove_all(m_Path);
    fs::create_directories(m_Path);
}

TempFolder::~TempFolder() {
    std::error_code error;
    fs::remove_all(m_Path, error);
}

void TempFolder::Write(const std::string& relative, const std::string& text) const {
    const fs::path path = m_Path / relative;
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

std::string CameraAndSunEntries() {
    return R"(
    { "name": "Camera", "class": "GameObject",
      "fields": { "m_Name": "Camera", "m_Component": [[4, "Camera/Transform"], [20, "Camera/Camera"]], "m_IsActive": true } },
    { "name": "Camera/Transform", "class": "Transform",
      "fields": { "m_GameObject": "Camera", "m_LocalPosition": [0, 0, -4], "m_LocalRotation": [0, 0, 0, 1], "m_LocalScale": [1, 1, 1] } },
    { "name": "Camera/Camera", "class": "Camera",
      "fields": { "m_GameObject": "Camera", "m_Enabled": 1, "m_ClearFlags": 2,
                  "m_BackGroundColor": { "r": 0, "g": 0, "b": 0, "a": 1 },
                  "m_NormalizedViewPortRect": [0, 0, 1, 1], "near clip plane": 0.3, "far clip plane": 100,
                  "field of view": 60, "m_Depth": -1 } },
    { "name": "Sun", "class": "GameObject",
      "fields": { "m_Name": "Sun", "m_Component": [[4, "Sun/Transform"], [108, "Sun/Light"]], "m_IsActive": true } },
    { "name": "Sun/Transform", "class": "Transform",
      "fields": { "m_GameObject": "Sun", "m_LocalPosition": [0, 0, -10], "m_LocalRotation": [0, 0, 0, 1], "m_LocalScale": [1, 1, 1] } },
    { "name": "Sun/Light", "class": "Light",
      "fields": { "m_GameObject": "Sun", "m_Enabled": 1, "m_Type": 1, "m_Color": [1, 1, 1, 1], "m_Intensity": 0.5 } },
    )";
}

std::string GlobalManagerEntries(int levelCount) {
    static const char* const kManagers[] = {
        "PlayerSettings", "InputManager", "TagManager", "AudioManager", "ScriptMapper", "ScriptRuntimeManager",
        "GraphicsSettings", "TimeManager", "DelayedCallManager", "PhysicsManager", "BuildSettings",
        "QualitySettings", "ResourceManager", "NetworkManager", "MasterServerInterface", "NavMeshLayers",
        "Physics2DSettings"};
    std::string text;
    for (const char* name : kManagers) {
        text += std::string(text.empty() ? "" : ",\n") + "{\"class\": \"" + name + "\"";
        // Script components of the showcase's image are found through this list.
        if (std::string(name) == "ScriptRuntimeManager")
            text += ", \"fields\": {\"m_AssemblyNames\": [\"OrvanEngine.dll\", \"Showcase.dll\"]}";
        // Every scene file of the build is a level.
        if (std::string(name) == "BuildSettings" && levelCount > 1) {
            text += ", \"fields\": {\"levels\": [";
            for (int i = 0; i < levelCount; ++i) text += (i ? ", \"Level" : "\"Level") + std::to_string(i) + "\"";
            text += "]}";
        }
        text += "}";
    }
    return text;
}

void WriteSources(const TempFolder& folder, const std::map<std::string, std::string>& sources,
                  const std::string& scene) {
    std::string list;
    bool hasMain = false;
    for (const auto& [name, text] : sources) {
        folder.Write(name, text);
        hasMain = hasMain || name == "mainData.json";
    }
    if (!hasMain) {
        int levels = 1;
        for (const auto& [name, text] : sources)
            for (int k = 0; k < 8; ++k)
                if (text.find("\"file\": \"level" + std::to_string(k) + "\"") != std::string::npos) levels = std::max(levels, k + 2);
        folder.Write("mainData.json",
                     "{\"file\": \"mainData\", \"objects\": [\n" + GlobalManagerEntries(levels) + scene + "\n]}\n");
        list = "\"mainData.json\"";
    }
    for (const auto& [name, text] : sources) list += std::string(list.empty() ? "" : ", ") + "\"" + name + "\"";
    folder.Write("build.json", "{\"files\": [" + list + "]}\n");
}

RunResult RunBuilder(const fs::path& source, const fs::path& out) {
    return RunCommand(Quote(ORVAN_DATABUILDER_PATH) + " --source " + Quote(source.string()) + " --out " +
               Quote(out.string()) + " --fonts " + Quote(ORVAN_FONT_DIR));
}

void ExpectRefused(const RunResult& result, const std::string& error, const fs::path& unwritten) {
    EXPECT_EQ(result.status, 1) << result.output;
    EXPECT_NE(result.output.find(error), std::string::npos) << result.output;
    EXPECT_FALSE(fs::exists(unwritten));
}

std::map<std::string, std::string> Snapshot(const fs::path& folder) {
    std::map<std::string, std::string> files;
    if (!fs::exists(folder)) return files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        files[fs::relative(entry.path(), folder).string()] = bytes.str();
    }
    return files;
}

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace databuilder_test
