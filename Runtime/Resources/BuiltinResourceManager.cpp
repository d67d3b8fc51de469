#include "Runtime/Resources/BuiltinResourceManager.h"

#include <algorithm>
#include <cstring>

#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Objects/Object.h"
#include "Runtime/Core/Objects/PPtr.h"
#include "Runtime/Core/Objects/PersistentManager.h"
#include "Runtime/Serialize/PathNamePersistentManager.h"

namespace {

constexpr const char* kResourceFilePath = "Library/orvan default resources";

struct Row {
    int localFileID;
    const char* name;
    const char* className;
};

// In registration order.
constexpr Row kRows[] = {
    {17, "Internal-ErrorShader.shader", "Shader"},
    {60, "Shadow-ScreenBlur.shader", "Shader"},
    {61, "Camera-DepthTexture.shader", "Shader"},
    {62, "Camera-DepthNormalTexture.shader", "Shader"},
    {63, "Internal-PrePassLighting.shader", "Shader"},
    {64, "Internal-PrePassCollectShadows.shader", "Shader"},
    {65, "Internal-CombineDepthNormals.shader", "Shader"},
    {66, "Internal-BlitCopy.shader", "Shader"},
    {67, "Shadow-ScreenBlurRotated.shader", "Shader"},
    {68, "Internal-Clear.shader", "Shader"},
    {102, "Internal-Flare.shader", "Shader"},
    {105, "Internal-Halo.shader", "Shader"},
    {10001, "Soft.psd", "Texture2D"},
    {9000, "Internal-GUITextureClip.shader", "Shader"},
    {9001, "Internal-GUITextureClipText.shader", "Shader"},
    {9002, "Internal-GUITexture.shader", "Shader"},
    {9003, "Internal-GUITextureBlit.shader", "Shader"},
    {10100, "Arial.ttf", "Material"},
    {10101, "Font.shader", "Shader"},
    {10102, "Arial.ttf", "Font"},
    {10103, "Arial.ttf", "Texture2D"},
    {10202, "Cube.fbx", "Mesh"},
    {10206, "New-Cylinder.fbx", "Mesh"},
    {10207, "New-Sphere.fbx", "Mesh"},
    {10208, "New-Capsule.fbx", "Mesh"},
    {10209, "New-Plane.fbx", "Mesh"},
    {10210, "Quad.fbx", "Mesh"},
    {10211, "icosphere.fbx", "Mesh"},
    {10212, "icosahedron.fbx", "Mesh"},
    {10213, "pyramid.fbx", "Mesh"},
    {10200, "Sphere.fbx", "Mesh"},
    {10203, "Cylinder.fbx", "Mesh"},
    {10204, "Plane.fbx", "Mesh"},
    {10205, "Capsule.fbx", "Mesh"},
    {10401, "EscToExit_back.png", "Texture2D"},
    {10402, "EscToExit_text.png", "Texture2D"},
    {10411, "WarningSign.psd", "Texture2D"},
    {10753, "Sprites-Default.shader", "Shader"},
    {10754, "Sprites-Default.mat", "Material"},
    {11000, "GameSkin/GameSkin.guiskin", "ScriptBehaviour"},
    {11001, "GameSkin/box.png", "Texture2D"},
    {11002, "GameSkin/button active.png", "Texture2D"},
    {11003, "GameSkin/button hover.png", "Texture2D"},
    {11004, "GameSkin/button on hover.png", "Texture2D"},
    {11005, "GameSkin/button on.png", "Texture2D"},
    {11006, "GameSkin/button.png", "Texture2D"},
    {11007, "GameSkin/horizontal scrollbar thumb.png", "Texture2D"},
    {11008, "GameSkin/horizontal scrollbar.png", "Texture2D"},
    {11009, "GameSkin/horizontalslider.png", "Texture2D"},
    {11010, "GameSkin/slider thumb active.png", "Texture2D"},
    {11011, "GameSkin/slider thumb.png", "Texture2D"},
    {11012, "GameSkin/slidert humb hover.png", "Texture2D"},
    {11013, "GameSkin/toggle active.png", "Texture2D"},
    {11014, "GameSkin/toggle hover.png", "Texture2D"},
    {11015, "GameSkin/toggle on hover.png", "Texture2D"},
    {11016, "GameSkin/toggle on.png", "Texture2D"},
    {11017, "GameSkin/toggle on active.png", "Texture2D"},
    {11018, "GameSkin/toggle.png", "Texture2D"},
    {11019, "GameSkin/vertical scrollbar thumb.png", "Texture2D"},
    {11020, "GameSkin/vertical scrollbar.png", "Texture2D"},
    {11021, "GameSkin/verticalslider.png", "Texture2D"},
    {11022, "GameSkin/window on.png", "Texture2D"},
    {11023, "GameSkin/window.png", "Texture2D"},
    {11024, "GameSkin/textfield.png", "Texture2D"},
    {11025, "GameSkin/textfield on.png", "Texture2D"},
    {11026, "GameSkin/textfield hover.png", "Texture2D"},
    {11998, "DeveloperConsole", "ScriptAsset"},
    {11999, "UserAuthorizationDialog", "ScriptAsset"},
    {12000, "Terrain", "ScriptAsset"},
    {12001, "GUISkin", "ScriptAsset"},
};
static_assert(sizeof(kRows) / sizeof(kRows[0]) == 70);

// The names looked up before the registry is initialised.
constexpr const char* kEarlyNames[] = {"Internal-Halo.shader", "Internal-GUITexture.shader", "UI/UI-Default.shader",
                                       "UI/UI-DefaultFont.shader", "Normal-Diffuse.shader"};

bool EntryLess(const BuiltinResourceManager::Entry& a, const BuiltinResourceManager::Entry& b) {
    const int byName = std::strcmp(a.name, b.name);
    return byName != 0 ? byName < 0 : a.classID < b.classID;
}

}  // namespace

void BuiltinResourceManager::RegisterResource(int localFileID, const char* name, const char* className) {
    // The ID is reserved without reading the file.
    PathNamePersistentManager* manager = GetPathNamePersistentManager();
    const int instanceID = manager ? manager->PathAndLocalIDToInstanceID(m_ResourcePath.c_str(), localFileID)
                                   : GetPersistentManager().GetInstanceIDOfObject(m_ResourcePath.c_str(), localFileID);
    Entry entry{name, Object::StringToClassID(className), localFileID, instanceID};
    m_Entries.push_back(entry);
}

void BuiltinResourceManager::InitializeResources() {
    m_ResourcePath = kResourceFilePath;
    m_Initialized = true;
    m_Entries.clear();
    m_Entries.reserve(sizeof(kRows) / sizeof(kRows[0]));
    for (const Row& row : kRows) RegisterResource(row.localFileID, row.name, row.className);
    std::sort(m_Entries.begin(), m_Entries.end(), EntryLess);
}

Object* BuiltinResourceManager::GetResource(int classID, const char* name) {
    if (!name) return nullptr;
    if (!m_Initialized) {
        bool early = false;
        for (const char* known : kEarlyNames) early = early || std::strcmp(known, name) == 0;
        if (!early) return nullptr;
    }
    const Entry key{name, classID, 0, 0};
    auto it = std::lower_bound(m_Entries.begin(), m_Entries.end(), key, EntryLess);
    if (it == m_Entries.end() || std::strcmp(it->name, name) != 0 || it->classID != classID) return nullptr;
    Object* object = PPtr<Object>::Resolve(it->instanceID);
    if (object && Object::IsDerivedFrom(object, classID)) return object;
    LogMessage(EngineString("The resource ") + name + " could not be loaded from the resource file!", 0, "", 0,
               kLogError, 0, 0);
    return nullptr;
}

void BuiltinResourceManager::Reset() {
    m_ResourcePath.clear();
    m_Entries.clear();
    m_Initialized = false;
}

BuiltinResourceManager& GetBuiltinResourceManager() {
    static BuiltinResourceManager manager;
    return manager;
}

void InitializeBuiltinResources() { GetBuiltinResourceManager().InitializeResources(); }
