#include "Tools/DataBuilder/DataBuilder.h"

#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <set>
#include <unordered_map>

#include "Classes/GameDataBuild.h"
#include "Platform/Host/PropertyList.h"
#include "Platform/ScriptRuntime/Image.h"
#include "Runtime/Core/Logging/LogMessage.h"
#include "Tools/DataBuilder/NavMeshSource.h"
#include "Tools/DataBuilder/VectorArt.h"
#include "Runtime/Graphics/Image/ImageEncoding.h"
#include "Runtime/Graphics/Image/ImageReference.h"
#include "Runtime/Graphics/Image/TextureFormat.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Objects/Object.h"
#include "Runtime/Core/Objects/ScriptBehaviour.h"
#include "Runtime/Core/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Core/Serialize/InstanceIDConversion.h"
#include "Runtime/Core/Serialize/MemoryCacheWriter.h"
#include "Runtime/Core/Serialize/RemapTransfer.h"
#include "Runtime/Core/Serialize/TransferFlags.h"
#include "Runtime/Serialize/PathNamePersistentManager.h"
#include "Runtime/Serialize/SerializeUtility.h"
#include "Runtime/Serialize/SerializedFile.h"
#include "Runtime/Serialize/SerializedFileFormat.h"
#include "Runtime/Serialize/SerializedFileWriter.h"
#include "Runtime/Scripting/Components/ScriptAsset.h"
#include "Runtime/Scripting/Components/ScriptBehaviourScripting.h"
#include "Runtime/Scripting/ScriptAssetCache.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Scripting/ScriptRuntimeManager.h"
#include "Runtime/Scripting/ScriptingFacade.h"
#include "Runtime/Scripting/ScriptingObjectLink.h"
#include "Runtime/Scripting/ScriptFieldRenames.h"
#include "Runtime/Scripting/Serialization/ScriptFieldCommand.h"
#include "Runtime/Scripting/Serialization/ScriptFieldSerialization.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Core/Web/FileStream.h"
#include "Runtime/Core/Web/WebStream.h"
#include "Runtime/Core/Misc/Hash.h"
#include "Runtime/Network/NetworkView.h"
#include "Runtime/Resources/ResourceManager.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"
#include "Tools/BundlePacker/BundlePacker.h"
#include "Tools/DataBuilder/AnimationSources.h"
#include "Tools/DataBuilder/AnimatorSources.h"
#include "Tools/DataBuilder/BuildError.h"
#include "Tools/DataBuilder/DataComparison.h"
#include "Tools/DataBuilder/DataSources.h"
#include "Tools/DataBuilder/FieldWriter.h"
#include "Tools/DataBuilder/GeneratedSources.h"
#include "Tools/DataBuilder/CullingSources.h"
#include "Tools/DataBuilder/MeshSource.h"
#include "Tools/DataBuilder/SkinnedMeshSource.h"
#include "Tools/DataBuilder/SpriteSource.h"
#include "Tools/DataBuilder/TerrainSource.h"
#include "Tools/DataBuilder/ShaderSources.h"
#include "Tools/DataBuilder/TexelSource.h"
#include "Tools/DataBuilder/TextureSource.h"
#include "Platform/ProcTex/ProcTexKit.h"
#include "Tools/DataBuilder/ToneSource.h"

namespace fs = std::filesystem;

namespace {

// Errors the engine logs while the builder drives it: any of them fails the
// build, with the engine's own text.
class EngineErrorCapture {
public:
    EngineErrorCapture() : m_Previous(GetLogEntryCallback()) {
        s_Active = this;
        SetLogEntryCallback(&Record);
    }
    ~EngineErrorCapture() {
        SetLogEntryCallback(m_Previous);
        s_Active = nullptr;
    }
    // Raises the first error logged since the last check.
    void Check(const std::string& file, int line, const std::string& what) {
        if (m_Errors.empty()) return;
        std::string first = m_Errors.front();
        m_Errors.clear();
        while (!first.empty() && first.back() == '\n') first.pop_back();
        throw BuildError(file, line, what + ": " + first);
    }

private:
    static void Record(const char* fullText, int errorNum, const char* file, int line, int mode, int instanceID,
                       int identifier) {
        if (s_Active) {
            if (mode & (kLogError | kLogAssert | kLogFatal)) s_Active->m_Errors.push_back(fullText ? fullText : "");
            if (s_Active->m_Previous)
                s_Active->m_Previous(fullText, errorNum, file, line, mode, instanceID, identifier);
        }
    }

    static inline EngineErrorCapture* s_Active = nullptr;
    LogEntryCallback m_Previous;
    std::vector<std::string> m_Errors;
};

// The script runtime manager names, as it wakes, the script API types it
// does not find; the player says so at its own start, the builder need not.
class QuietScriptManagerWake {
public:
    QuietScriptManagerWake() : m_Output(GetLogOutputCallback()), m_Entry(GetLogEntryCallback()) {
        SetLogOutputCallback([](int, const char*, va_list) { return 0; });
        SetLogEntryCallback([](const char*, int, const char*, int, int, int, int) {});
    }
    ~QuietScriptManagerWake() {
        SetLogEntryCallback(m_Entry);
        SetLogOutputCallback(m_Output);
    }

private:
    LogOutputCallback m_Output;
    LogEntryCallback m_Entry;
};

std::vector<uint8_t> ToVector(const DynamicArray<uint8_t>& data) {
    return std::vector<uint8_t>(data.data(), data.data() + data.size());
}

std::vector<uint8_t> Serialize(Object& object) {
    DynamicArray<uint8_t> data(kMemSerialization);
    WriteObjectToVector(object, data);
    return ToVector(data);
}


// The fields of a new element of a script array or list of class type, as
// its class's constructor leaves them: what the reader starts an element
// from, and what its load-time callbacks expect (an event's type name).
bool NewScriptElementBytes(ScriptingClassPtr sequenceClass, std::vector<uint8_t>& out) {
    if (!sequenceClass) return false;
    ScriptingClassPtr element = nullptr;
    if (ScriptingTypePtr type = ScriptingClassGetElementType(sequenceClass)) element = ScriptingClassFromType(type);
    else if (ScriptingFieldPtr items = GetGenericListItemsField(sequenceClass))
        element = ScriptingTypeGetClassOrElementClass(ScriptingFieldGetType(items));
    if (!element || ScriptingClassIsValueType(element) || !IsSerializableNestedClass(element)) return false;
    // Unreferenced: it lives until the next safe point, after this write.
    ScriptingObjectPtr instance = ScriptingObjectNew(element);
    if (!instance) return false;
    RunDefaultConstructorLoggingException(instance);
    DynamicArray<uint8_t> data(kMemSerialization);
    MemoryCacheWriter sink(data);
    BinaryWriteTransfer transfer(0);
    transfer.GetCachedWriter().InitWrite(sink);
    TransferScriptFields(transfer, instance, element, nullptr);
    transfer.GetCachedWriter().CompleteWriting();
    out = ToVector(data);
    return true;
}

void DeleteObject(Object* object) {
    if (!object) return;
    ObjectCreationLock lock;
    Object::DeleteObject(object);
}

// A script class by "Namespace.Class" or by its plain name, in any image
// but the core library; null when none or more than one image has it.
ScriptingClassPtr FindScriptClass(const std::string& name, std::string& assembly) {
    const size_t dot = name.rfind('.');
    const std::string nameSpace = dot == std::string::npos ? "" : name.substr(0, dot);
    const std::string plain = dot == std::string::npos ? name : name.substr(dot + 1);
    ScriptingClassPtr found = nullptr;
    for (sr::Image* image : sr::GetImages()) {
        if (image == sr::GetCorlibImage()) continue;
        for (const sr::Class* klass : image->Classes()) {
            if (plain != ScriptingClassGetName(klass)) continue;
            if (dot != std::string::npos && nameSpace != ScriptingClassGetNamespace(klass)) continue;
            if (found && found != klass) return nullptr;
            found = klass;
            assembly = image->Name() + ".dll";
        }
    }
    return found;
}

// The references an object's remap transfer passes, each as it is.
struct ReferenceLister final : GenerateIDFunctor {
    std::vector<int> ids;
    int MapID(int instanceID, int) override {
        if (instanceID) ids.push_back(instanceID);
        return instanceID;
    }
};

// The objects the builder made, and where each of them is stored.
struct BuiltObject {
    const FileSource* file;
    const ObjectSource* source;
    Object* object;
};

// Converts references while a written file is read back: each (file ID,
// path ID) becomes a stand-in instance ID that remembers which file and
// local ID it named, so that the comparison can check it.
class ReadBackConversion final : public InstanceIDConversion {
public:
    // Finds the object the builder made under a key, or 0.
    using BuiltLookup = std::function<int(const std::string& key)>;

    ReadBackConversion(const SerializedFile& file, const std::string& path, BuiltLookup built)
        : m_File(file), m_Path(path), m_Built(std::move(built)) {}

    // A script component binds to its script asset as it reads, and its
    // script's references live in script objects that only real engine
    // objects have: while one reads, references name the builder's own
    // objects instead of stand-ins.
    void SetResolveToBuiltObjects(bool resolve) { m_ResolveToBuilt = resolve; }

    void InstanceIDToFileAndPathID(int, FileAndPathID& out) override { out = FileAndPathID{}; }
    void FileAndPathIDToInstanceID(const FileAndPathID& id, int& outInstanceID) override {
        if (id.m_PathID == 0) {
            outInstanceID = 0;
            return;
        }
        std::string path;
        if (id.m_FileID == 0) {
            path = m_Path;
        } else if (id.m_FileID > 0 && size_t(id.m_FileID) <= m_File.GetExternalCount()) {
            path = m_File.GetExternalReference(size_t(id.m_FileID) - 1).pathName.c_str();
        } else {
            path = "<file ID " + std::to_string(id.m_FileID) + ">";
        }
        const std::string key = LowerAscii(path) + ":" + std::to_string(id.m_PathID);
        if (m_ResolveToBuilt && m_Built) {
            if (const int built = m_Built(key)) {
                outInstanceID = built;
                m_Keys[built] = key;
                return;
            }
        }
        outInstanceID = kFirstStandIn + 2 * int(m_Keys.size());
        m_Keys[outInstanceID] = key;
    }
    std::string Key(int instanceID) const {
        if (instanceID == 0) return "nothing";
        auto it = m_Keys.find(instanceID);
        return it == m_Keys.end() ? "instance " + std::to_string(instanceID) : it->second;
    }

private:
    static constexpr int kFirstStandIn = 1 << 29;
    const SerializedFile& m_File;
    std::string m_Path;
    BuiltLookup m_Built;
    bool m_ResolveToBuilt = false;
    std::map<int, std::string> m_Keys;
};

// A raw file a generator of the game wrote.
struct GeneratedFile {
    std::string name;  // below "Raw"
    std::string text;
};

class Builder {
public:
    Builder(const DataBuildOptions& options, DataSources& sources, PathNamePersistentManager& manager)
        : m_Options(options), m_Sources(sources), m_Manager(manager) {}

    ~Builder() {
        if (m_ScriptManagerInstalled) SetManagerByIndex(kManagerScriptRuntime, m_PreviousScriptManager);
        for (BuiltObject& built : m_Objects) DeleteObject(built.object);
    }

    int Run() {
        CheckMainData();
        CheckLevels();
        CreateObjects();
        for (BuiltObject& built : m_Objects)
            if (built.source->classID != kClassScriptBehaviour) Fill(built);
        // A script component's fields are its script's: the script runtime
        // the data names, then the script asset, come before them. Every
        // component has its instance before any fields are filled, as a
        // field may name a component that comes later.
        InstallScriptRuntimeManager();
        for (BuiltObject& built : m_Objects)
            if (built.source->classID == kClassScriptBehaviour) BindScript(built);
        for (BuiltObject& built : m_Objects)
            if (built.source->classID == kClassScriptBehaviour) Fill(built);
        RunBuildHooks();
        GenerateRaw();
        CheckNetworkViews();
        CombineStaticBatches();
        BuildShaderObjects();
        FillResourceDependencies();
        RunGameChecks();
        RunGameTextChecks();

        const fs::path staging = StagingFolder();
        std::error_code error;
        fs::remove_all(staging, error);
        try {
            fs::create_directories(staging);
            for (const FileSource& file : m_Sources.files) Write(file, staging);
            for (const FileSource& file : m_Sources.files) Verify(file, staging / file.output);
            for (const RawSource& raw : m_Sources.raw) CopyRaw(raw, staging);
            for (const GeneratedFile& file : m_Generated) WriteGenerated(file, staging);
            for (const BundleSource& bundle : m_Sources.bundles) WriteBundle(bundle, staging);
            Commit(staging);
            WriteBundleDictionary();
        } catch (...) {
            fs::remove_all(staging, error);
            throw;
        }
        return int(m_Sources.files.size());
    }

private:
    fs::path StagingFolder() const {
        fs::path out = m_Options.outputFolder;
        if (out.filename().empty()) out = out.parent_path();
        return out.parent_path() / (out.filename().string() + ".building");
    }

    // "mainData" holds one of each global manager, first and in the order
    // of the manager table, as the player's start-up reads them.
    void CheckMainData() {
        const FileSource* mainData = m_Sources.FindFile("mainData");
        if (!mainData) throw BuildError("build.json", 0, "no source describes \"mainData\"");
        size_t position = 0;
        for (int slot = 0; slot < kGlobalManagerCount; ++slot) {
            const int classID = GetManagerClassID(slot);
            if (classID < 0) continue;
            const ObjectSource* found = nullptr;
            for (const ObjectSource& object : mainData->objects) {
                if (object.classID != classID) continue;
                if (found)
                    throw BuildError(mainData->sourceFile, object.line,
                                     "mainData holds a second " + object.className);
                found = &object;
            }
            if (!found)
                throw BuildError(mainData->sourceFile, mainData->document.line,
                                 std::string("mainData lacks the global manager ") + Object::ClassIDToString(classID));
            if (position >= mainData->objects.size() || &mainData->objects[position] != found)
                throw BuildError(mainData->sourceFile,
                                 position < mainData->objects.size() ? mainData->objects[position].line : found->line,
                                 "the global managers must come first in mainData, in the order of the manager table; "
                                 "expected " + std::string(Object::ClassIDToString(classID)) + " here");
            ++position;
        }
        for (size_t i = position; i < mainData->objects.size(); ++i)
            if (Object::IsDerivedFromClassID(mainData->objects[i].classID, kClassGlobalGameManager))
                throw BuildError(mainData->sourceFile, mainData->objects[i].line,
                                 "the global managers must come first in mainData, in the order of the manager table");
        for (const FileSource& file : m_Sources.files) {
            if (&file == mainData) continue;
            for (const ObjectSource& object : file.objects)
                if (Object::IsDerivedFromClassID(object.classID, kClassGlobalGameManager))
                    throw BuildError(file.sourceFile, object.line, "global managers belong in mainData only");
        }
    }

    // Level i of BuildSettings.levels is stored in "mainData" (i = 0) or
    // "level<i-1>": each entry needs its scene's source, each scene source
    // an entry, and no scene name is listed twice (the player would only
    // ever find the first by name).
    void CheckLevels() const {
        const FileSource* mainData = m_Sources.FindFile("mainData");
        const TextValue* levels = nullptr;
        for (const ObjectSource& object : mainData->objects)
            if (object.className == "BuildSettings" && object.fields) levels = object.fields->Find("levels");
        std::vector<const TextValue*> entries;
        if (levels && levels->kind == TextValue::Kind::Array)
            for (const TextValue& entry : levels->elements) entries.push_back(&entry);
        std::map<std::string, const TextValue*> names;
        for (size_t i = 0; i < entries.size(); ++i) {
            const TextValue& entry = *entries[i];
            if (entry.kind != TextValue::Kind::String) continue;  // the field writer names it
            std::string name = entry.text.substr(entry.text.rfind('/') + 1);
            if (const size_t dot = name.rfind('.'); dot != std::string::npos) name.erase(dot);
            if (auto [it, added] = names.emplace(LowerAscii(name), &entry); !added)
                throw BuildError(mainData->sourceFile, entry.line,
                                 "BuildSettings.levels lists the scene \"" + name + "\" twice (first at line " +
                                     std::to_string(it->second->line) + ")");
            const std::string file = i == 0 ? "mainData" : "level" + std::to_string(i - 1);
            if (!m_Sources.FindFile(file))
                throw BuildError(mainData->sourceFile, entry.line,
                                 "level " + std::to_string(i) + " (\"" + entry.text + "\") has no scene: no source describes \"" +
                                     file + "\"");
        }
        const size_t count = std::max<size_t>(entries.size(), 1);
        for (const FileSource& file : m_Sources.files) {
            const std::string path = LowerAscii(file.path);
            if (path.size() <= 5 || path.size() > 14 || path.compare(0, 5, "level") != 0 ||
                path.find_first_not_of("0123456789", 5) != std::string::npos || (path[5] == '0' && path.size() > 6))
                continue;
            const size_t index = std::stoul(path.substr(5)) + 1;
            if (index >= count)
                throw BuildError(file.sourceFile, file.document.Find("file")->line,
                                 "the scene \"" + file.path + "\" is level " + std::to_string(index) +
                                     ", which BuildSettings.levels does not list");
        }
    }

    // The game's build hooks, on each script component of their classes,
    // once every component holds its fields.
    void RunBuildHooks() {
        for (BuiltObject& built : m_Objects) {
            if (built.source->classID != kClassScriptBehaviour) continue;
            auto* instance = static_cast<System::Object*>(static_cast<ScriptBehaviour&>(*built.object).GetCachedScriptWrapper());
            EngineErrorCapture capture;
            std::string className;
            try {
                if (!Game::RunDataBuildHook(instance, className)) continue;
            } catch (const std::exception& error) {
                throw BuildError(built.file->sourceFile, built.source->line,
                                 "the build hook of " + className + " failed: " + error.what());
            }
            capture.Check(built.file->sourceFile, built.source->line, "the build hook of " + className);
        }
    }

    // The game's checks over the built game objects and components.
    void RunGameChecks() {
        std::vector<Game::DataBuildCheckedObject> objects;
        for (const BuiltObject& built : m_Objects)
            if (built.source->classID == kClassGameObject || Object::IsDerivedFromClassID(built.source->classID, kClassComponent))
                if (ScriptingObjectPtr wrapper = GetOrCreateScriptingWrapper(built.object))
                    objects.push_back(Game::DataBuildCheckedObject{
                        built.file->path, built.source->name, built.source->line, wrapper,
                        built.source->scope ? built.source->scope->prefabFile
                                            : PrefabSourceIn(*built.file) ? built.file->path : std::string()});
        Game::DataBuildCheckFault fault;
        try {
            if (Game::RunDataBuildChecks(objects, fault)) return;
        } catch (const std::exception& error) {
            throw BuildError("build.json", 0, std::string("a check of the game failed: ") + error.what());
        }
        // The check names the line: the object's entry, as the builder gave it.
        const FileSource* file = m_Sources.FindFile(fault.file);
        throw BuildError(file ? file->sourceFile : fault.file, fault.line,
                         "the check \"" + fault.check + "\" refuses \"" + fault.object + "\" of " + fault.file + ": " +
                             fault.message);
    }

    // The raw files the game's generators write from their sources: each
    // name relative below "Raw" and written once, by one entry.
    void GenerateRaw() {
        // A generator may make objects of the game's classes as it works:
        // the script assets they bring are none of the data's.
        auto* scripting = dynamic_cast<ScriptingManager*>(GetManagerByIndex(kManagerScriptRuntime));
        const std::set<int> listedScripts = scripting ? scripting->GetScripts() : std::set<int>{};
        struct RestoreScripts {
            ScriptingManager* manager;
            const std::set<int>& listed;
            ~RestoreScripts() {
                if (manager) manager->GetScripts() = listed;
            }
        } restoreScripts{scripting, listedScripts};
        std::set<std::string> written;
        for (const RawSource& raw : m_Sources.raw) written.insert(LowerAscii(raw.name));
        for (const GeneratedRawSource& source : m_Sources.generated) {
            std::ifstream in(source.from, std::ios::binary);
            const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            std::vector<std::pair<std::string, std::string>> files;
            Game::DataBuildCheckFault fault;
            bool made = false;
            {
                EngineErrorCapture capture;
                try {
                    made = Game::RunDataBuildGenerator(source.generator, source.source, text, files, fault);
                } catch (const std::exception& error) {
                    throw BuildError(source.source, 0, "the generator \"" + source.generator + "\" failed: " + error.what());
                }
                capture.Check(source.source, 0, "the generator \"" + source.generator + "\"");
            }
            if (!made)
                throw BuildError(fault.line > 0 ? source.source : std::string("build.json"), fault.line > 0 ? fault.line : source.line,
                                 "the generator \"" + source.generator + "\" refuses " + source.source + ": " + fault.message);
            for (auto& [name, body] : files) {
                const bool relative = !name.empty() && name.front() != '/' && name.find('\\') == std::string::npos &&
                                      ("/" + name + "/").find("/../") == std::string::npos &&
                                      ("/" + name + "/").find("/./") == std::string::npos;
                if (!relative)
                    throw BuildError("build.json", source.line,
                                     "the generator \"" + source.generator + "\" writes \"" + name + "\", which would leave \"Raw\"");
                if (!written.insert(LowerAscii(name)).second)
                    throw BuildError("build.json", source.line, "two entries write \"Raw/" + name + "\"");
                m_Generated.push_back(GeneratedFile{name, std::move(body)});
            }
        }
    }

    void WriteGenerated(const GeneratedFile& file, const fs::path& staging) const {
        const fs::path target = staging / "Raw" / file.name;
        fs::create_directories(target.parent_path());
        std::ofstream out(target, std::ios::binary | std::ios::trunc);
        out << file.text;
        if (!out) throw BuildError("build.json", 0, "cannot write the raw file \"" + file.name + "\"");
    }

    // The game's checks over the raw texts, which are copied as they are.
    void RunGameTextChecks() {
        for (const GeneratedFile& generated : m_Generated) {
            const std::string file = "Raw/" + generated.name;
            Game::DataBuildCheckFault fault;
            if (Game::RunDataBuildTextChecks(file, generated.text, fault)) continue;
            throw BuildError(file, fault.line, "the check \"" + fault.check + "\" refuses " + file + ": " + fault.message);
        }
        for (const RawSource& raw : m_Sources.raw) {
            if (raw.width > 0) continue;  // a picture drawn here, no text
            const std::string file = "Raw/" + raw.name;
            std::ifstream in(raw.from, std::ios::binary);
            const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            Game::DataBuildCheckFault fault;
            try {
                if (Game::RunDataBuildTextChecks(file, text, fault)) continue;
            } catch (const std::exception& error) {
                throw BuildError(file, 0, std::string("a check of the game failed: ") + error.what());
            }
            throw BuildError(file, fault.line, "the check \"" + fault.check + "\" refuses " + file + ": " + fault.message);
        }
    }

    // Resources.Load loads what a resource needs before it hands the
    // resource out: every object of this build reachable from it, but the
    // built-in resources. Without the list, an asset of a file the level
    // did not load (a prefab's material) would be drawn before it is awake.
    void FillResourceDependencies() {
        if (m_Sources.resources.empty()) return;
        const FileSource* mainData = m_Sources.FindFile("mainData");
        ResourceManager* manager = nullptr;
        std::map<int, const BuiltObject*> byID;
        for (const BuiltObject& built : m_Objects) {
            byID[built.object->GetInstanceID()] = &built;
            if (built.file == mainData && built.source->classID == kClassResourceManager)
                manager = static_cast<ResourceManager*>(built.object);
        }
        if (!manager) return;
        std::set<int> listed;
        for (const ResourceSource& resource : m_Sources.resources) {
            const ObjectSource* target = resource.file->Find(resource.object);
            const BuiltObject* built = BuiltFrom(target);
            if (!built || !listed.insert(built->object->GetInstanceID()).second) continue;
            // Every reference, followed or not, through the built objects.
            std::set<int> reached;
            std::vector<int> pending{built->object->GetInstanceID()};
            while (!pending.empty()) {
                const int id = pending.back();
                pending.pop_back();
                auto found = byID.find(id);
                if (found == byID.end() || !reached.insert(id).second) continue;
                ReferenceLister lister;
                RemapTransfer transfer(kTransferNoOptions, false);
                transfer.SetGenerateIDFunctor(&lister);
                found->second->object->TransferRemap(transfer);
                pending.insert(pending.end(), lister.ids.rbegin(), lister.ids.rend());
            }
            std::vector<int> needed;
            for (int id : reached) {
                const std::string path = LowerAscii(byID[id]->file->path);
                if (id != built->object->GetInstanceID() && !IsBuiltinResourcesPath(path.c_str()) &&
                    path != "resources/orvan_builtin_extra")
                    needed.push_back(id);
            }
            if (!needed.empty()) manager->AddDependencies(built->object->GetInstanceID(), needed);
        }
    }

    void CopyRaw(const RawSource& raw, const fs::path& staging) const {
        const fs::path target = staging / "Raw" / raw.name;
        fs::create_directories(target.parent_path());
        if (raw.width > 0) {
            std::ifstream in(raw.from, std::ios::binary);
            const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            std::vector<uint8_t> rgba;
            DrawVectorArt(ReadVectorArt(text, raw.from.filename().string()), raw.width, raw.height, rgba);
            const ImageReference image(raw.width, raw.height, raw.width * 4, kTexFormatRGBA32, rgba.data());
            if (!EncodePNGToFile(image, target.c_str()))
                throw BuildError("build.json", raw.line, "cannot write the raw picture \"" + raw.name + "\"");
            return;
        }
        std::error_code error;
        fs::copy_file(raw.from, target, fs::copy_options::overwrite_existing, error);
        if (error) throw BuildError("build.json", raw.line, "cannot copy the raw file \"" + raw.name + "\": " + error.message());
    }

    // {"$assetGUID": "Name"} on a GUID field: the asset GUID of the object of
    // that name, derived from its place under Data/ ("<source file>/<name>"),
    // so a network manager's prefab table needs no GUIDs written by hand.
    bool ExpandAssetGUID(const FileSource& file, const TypeTree& node, const TextValue* value, const std::string& path,
                         std::vector<uint8_t>& out) const {
        if (!value || value->kind != TextValue::Kind::Object || value->members.size() != 1) return false;
        const TextValue* name = value->Find("$assetGUID");
        if (!name) return false;
        if (node.m_Type != "GUID")
            throw BuildError(file.sourceFile, value->line, path + ": {\"$assetGUID\": ...} gives a GUID field");
        if (name->kind != TextValue::Kind::String)
            throw BuildError(file.sourceFile, name->line, path + ": \"$assetGUID\" takes an object's name");
        const FileSource* owner = nullptr;
        for (const FileSource& candidate : m_Sources.files)
            if (candidate.Find(name->text)) owner = &candidate;
        if (!owner) throw BuildError(file.sourceFile, name->line, path + ": no object is called \"" + name->text + "\"");
        const std::string key = owner->sourceFile + "/" + name->text;
        out.clear();
        for (uint32_t seed = 1; seed <= 4; ++seed) {
            const uint32_t word = MurmurHash2A(key.data(), key.size(), seed);
            for (int b = 0; b < 4; ++b) out.push_back(uint8_t(word >> (8 * b)));
        }
        return true;
    }

    // Scene view IDs are the builder's: every network view of a file carries
    // a scene ID of its own.
    void CheckNetworkViews() const {
        for (const FileSource& file : m_Sources.files) {
            std::map<uint32_t, const ObjectSource*> seen;
            for (const BuiltObject& built : m_Objects) {
                if (built.file != &file || built.source->classID != kClassNetworkView) continue;
                const NetworkViewID& id = static_cast<const NetworkView*>(built.object)->GetViewID();
                const std::string name = "\"" + built.source->name + "\"";
                if (id.m_Type != NetworkViewID::kScene || id.m_ID < 1)
                    throw BuildError(file.sourceFile, built.source->line,
                                     "the NetworkView " + name + " needs a scene view ID: \"m_ViewID\" with \"m_Type\" 1 "
                                     "and \"m_ID\" 1 or more");
                auto [it, added] = seen.emplace(id.m_ID, built.source);
                if (!added)
                    throw BuildError(file.sourceFile, built.source->line,
                                     "the NetworkViews \"" + it->second->name + "\" and " + name +
                                         " share the scene view ID " + std::to_string(id.m_ID));
            }
        }
    }

    void CreateObjects() {
        EngineErrorCapture capture;
        for (const FileSource& file : m_Sources.files) {
            for (const ObjectSource& source : file.objects) {
                Object* object = Object::CreateByClassID(source.classID);
                if (!object) throw BuildError(file.sourceFile, source.line, "cannot create a " + source.className);
                m_BySource.emplace(&source, m_Objects.size());
                m_ByInstanceID.emplace(object->GetInstanceID(), m_Objects.size());
                m_Objects.push_back(BuiltObject{&file, &source, object});
                object->Reset();
                if (!m_Manager.BindInstanceIDToPath(object->GetInstanceID(), file.path.c_str(), source.localID))
                    throw BuildError(file.sourceFile, source.line, "cannot store the object under its local ID");
                const std::string key = LowerAscii(file.path) + ":" + std::to_string(source.localID);
                m_Keys[object->GetInstanceID()] = key;
                // The lowest instance ID stored under a key answers for it.
                const auto [known, added] = m_InstanceIDs.emplace(key, object->GetInstanceID());
                if (!added && object->GetInstanceID() < known->second) known->second = object->GetInstanceID();
                capture.Check(file.sourceFile, source.line, "creating a " + source.className);
            }
        }
    }

    // mainData's script runtime manager, awake, stands for the player's while
    // scripts are bound: its assembly list is where script classes are found.
    void InstallScriptRuntimeManager() {
        bool any = false;
        for (const BuiltObject& built : m_Objects) any = any || built.source->classID == kClassScriptBehaviour;
        if (!any) return;
        const FileSource* mainData = m_Sources.FindFile("mainData");
        ScriptRuntimeManager* manager = nullptr;
        for (BuiltObject& built : m_Objects)
            if (built.file == mainData && built.source->classID == kClassScriptRuntimeManager)
                manager = static_cast<ScriptRuntimeManager*>(built.object);
        if (!manager) throw BuildError(mainData->sourceFile, 0, "script components need mainData's ScriptRuntimeManager");
        m_PreviousScriptManager = GetManagerByIndex(kManagerScriptRuntime);
        SetManagerByIndex(kManagerScriptRuntime, manager);
        m_ScriptManagerInstalled = true;
        QuietScriptManagerWake quiet;
        manager->OnAfterLoad(kAfterLoadFromFile);
    }

    // Binds the component to the class its script asset names, so that its
    // type tree holds the script's serialized fields.
    void BindScript(BuiltObject& built) {
        const FileSource& file = *built.file;
        const ObjectSource& source = *built.source;
        const TextValue* script = source.fields ? source.fields->Find("m_Script") : nullptr;
        if (!script || script->kind == TextValue::Kind::Null)
            throw BuildError(file.sourceFile, source.line, "a ScriptBehaviour needs \"m_Script\", its script asset");
        const int scriptID = ResolveReference(file, *script, "PPtr<ScriptAsset>", "m_Script", &source);
        const auto made = m_ByInstanceID.find(scriptID);
        ScriptAsset* asset = made == m_ByInstanceID.end() ? nullptr : DynamicCastToScriptAsset(m_Objects[made->second].object);
        if (!asset) throw BuildError(file.sourceFile, script->line, "internal: the script asset was not made");
        EngineErrorCapture capture;
        if (!asset->GetClass()) asset->LookUpClassAndBuildCache();
        capture.Check(file.sourceFile, script->line, "looking up the script class");
        const std::string className = asset->GetFullClassName().c_str();
        if (!asset->GetClass())
            throw BuildError(file.sourceFile, script->line,
                             "the script asset names the class \"" + className + "\" of \"" +
                                 asset->GetAssemblyName().c_str() +
                                 "\", which no assembly of the ScriptRuntimeManager holds");
        if (!IsValidScriptType(asset->GetScriptType()))
            throw BuildError(file.sourceFile, script->line,
                             GetScriptTypeErrorMessage(asset->GetScriptType(), className.c_str()).c_str());
        auto& behaviour = static_cast<ScriptBehaviour&>(*built.object);
        AssignScript(behaviour, scriptID, nullptr);
        capture.Check(file.sourceFile, source.line, "making the " + className + " instance");
        if (!behaviour.GetCachedScriptWrapper())
            throw BuildError(file.sourceFile, source.line, "no instance of " + className + " could be made");
    }

    // The object made from a source, or null: every source of every file
    // makes one object, in CreateObjects, before any reference is resolved.
    const BuiltObject* BuiltFrom(const ObjectSource* source) const {
        const auto it = m_BySource.find(source);
        return it == m_BySource.end() ? nullptr : &m_Objects[it->second];
    }

    // Asked for every reference of every object read back: by key, not by a
    // walk over all the objects made.
    int BuiltInstanceID(const std::string& key) const {
        const auto it = m_InstanceIDs.find(key);
        return it == m_InstanceIDs.end() ? 0 : it->second;
    }

    // The prefab whose source the file is, or null.
    const PrefabSource* PrefabSourceIn(const FileSource& file) const {
        for (const auto& [name, prefab] : m_Sources.prefabs)
            if (prefab.file == file.path) return &prefab;
        return nullptr;
    }

    static std::string PrefabRootLocalName(const PrefabSource& prefab) {
        const TextValue* name = prefab.root->Find("name");
        return name && name->kind == TextValue::Kind::String ? name->text : prefab.name;
    }

    std::string ExpectedKey(int instanceID) const {
        if (instanceID == 0) return "nothing";
        auto it = m_Keys.find(instanceID);
        return it == m_Keys.end() ? "instance " + std::to_string(instanceID) : it->second;
    }

    // A name inside a prefab instance's copy names, first, the copy of the
    // prefab's object of that name, then the prefab file's object, then
    // (for an instance a prefab holds) the same in the copy holding it, then
    // this file's.
    int ResolveReference(const FileSource& file, const TextValue& value, const std::string& type,
                         const std::string& path, const ObjectSource* from = nullptr) {
        if (value.kind == TextValue::Kind::Null) return 0;
        const FileSource* targetFile = &file;
        const TextValue* nameValue = &value;
        if (value.kind == TextValue::Kind::Object) {
            const TextValue* fileName = value.Find("file");
            nameValue = value.Find("object");
            if (!fileName || fileName->kind != TextValue::Kind::String || !nameValue ||
                nameValue->kind != TextValue::Kind::String || value.members.size() != 2)
                throw BuildError(file.sourceFile, value.line,
                                 path + ": a reference to another file is {\"file\": path, \"object\": name}");
            targetFile = m_Sources.FindFile(fileName->text);
            if (!targetFile)
                throw BuildError(file.sourceFile, fileName->line,
                                 path + ": no source describes the file \"" + fileName->text + "\"");
        } else if (value.kind != TextValue::Kind::String) {
            throw BuildError(file.sourceFile, value.line,
                             path + " is a reference: give an object's name, {\"file\": ..., \"object\": ...} or null, not " +
                                 TextValue::KindName(value.kind));
        }
        const ObjectSource* target = nullptr;
        // An instance inside a prefab's copy tries its own scope, then that
        // copy's.
        if (from && value.kind == TextValue::Kind::String)
            for (const InstanceScope* scope = from->scope.get(); scope && !target; scope = scope->outer.get()) {
                target = file.Find(scope->Rename(nameValue->text));
                const FileSource* prefabFile = m_Sources.FindFile(scope->prefabFile);
                if (!target && prefabFile && (target = prefabFile->Find(nameValue->text))) targetFile = prefabFile;
            }
        if (!target) target = targetFile->Find(nameValue->text);
        // A prefab source names its own parts as its copies do: a name it
        // does not hold is under its root ("UIButton" is the root's), so
        // that a click written in the prefab targets the button itself in
        // the source and in every copy alike.
        if (!target && value.kind == TextValue::Kind::String && (!from || !from->scope))
            if (const PrefabSource* prefab = PrefabSourceIn(file))
                target = file.Find(PrefabRootLocalName(*prefab) + "/" + nameValue->text);
        if (!target)
            throw BuildError(file.sourceFile, nameValue->line,
                             path + ": there is no object named \"" + nameValue->text + "\" in " + targetFile->path);
        const std::string wanted = ReferenceTargetClass(type);
        const int wantedID = Object::StringToClassID(wanted.c_str());
        if (wantedID >= 0 && !Object::IsDerivedFromClassID(target->classID, wantedID))
            throw BuildError(file.sourceFile, nameValue->line,
                             path + " takes a " + wanted + "; \"" + nameValue->text + "\" is a " + target->className);
        if (const BuiltObject* built = BuiltFrom(target)) return built->object->GetInstanceID();
        throw BuildError(file.sourceFile, nameValue->line, "internal: the object \"" + nameValue->text + "\" was not made");
    }

    // A procedural package: its text description in the data folder, put
    // together by the kit's own assembler.
    std::vector<uint8_t> AssembleProceduralPackage(const FileSource& file, const TextValue& name, const std::string& path) {
        if (name.kind != TextValue::Kind::String)
            throw BuildError(file.sourceFile, name.line, path + ": \"$package\" takes a path in the data folder");
        const fs::path where = ResolveInsideRoot(file.root, name.text, file.sourceFile, name.line);
        std::ifstream in(where, std::ios::binary);
        if (!in || !fs::is_regular_file(where))
            throw BuildError(file.sourceFile, name.line, path + ": cannot read " + where.string());
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::vector<uint8_t> bytes;
        std::string error;
        if (!proctex::Assemble(text, bytes, &error))
            throw BuildError(file.sourceFile, name.line, path + ": " + name.text + ", " + error);
        return bytes;
    }

    std::vector<uint8_t> LoadBytes(const FileSource& file, const TextValue& value, const std::string& path) {
        const TextValue* fromFile = value.Find("$file");
        const TextValue* fromFont = value.Find("$font");
        if (const TextValue* tone = value.Find("$tone"); tone && value.members.size() == 1)
            return MakeToneBytes(file.sourceFile, *tone, path);
        if (const TextValue* package = value.Find("$package"); package && value.members.size() == 1)
            return AssembleProceduralPackage(file, *package, path);
        if (value.members.size() != 1 || (!fromFile && !fromFont) ||
            (fromFile ? fromFile : fromFont)->kind != TextValue::Kind::String)
            throw BuildError(file.sourceFile, value.line,
                             path + ": bytes are given as {\"$file\": path in the data folder}, {\"$font\": font file name}, {\"$tone\": ...} or {\"$package\": path of a procedural package description}");
        fs::path where;
        if (fromFile) {
            where = ResolveInsideRoot(file.root, fromFile->text, file.sourceFile, fromFile->line);
        } else {
            const std::string& name = fromFont->text;
            if (name.empty() || name.find('/') != std::string::npos || name == "." || name == "..")
                throw BuildError(file.sourceFile, fromFont->line, path + ": \"$font\" takes a plain file name");
            if (m_Options.fontFolder.empty())
                throw BuildError(file.sourceFile, fromFont->line, path + ": no font folder was given to the builder");
            where = m_Options.fontFolder / name;
        }
        std::ifstream in(where, std::ios::binary);
        if (!in || !fs::is_regular_file(where))
            throw BuildError(file.sourceFile, value.line, path + ": cannot read " + where.string());
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    void Fill(BuiltObject& built) {
        const FileSource& file = *built.file;
        const ObjectSource& source = *built.source;
        Object& object = *built.object;
        EngineErrorCapture capture;

        TypeTree tree;
        GenerateTypeTree(object, tree);
        const std::vector<uint8_t> defaults = Serialize(object);
        capture.Check(file.sourceFile, source.line, "preparing a " + source.className);

        FieldWriter::Hooks hooks;
        hooks.resolveReference = [&](const TextValue& value, const std::string& type, const std::string& path) {
            return ResolveReference(file, value, type, path, &source);
        };
        hooks.loadBytes = [&](const TextValue& value, const std::string& path) { return LoadBytes(file, value, path); };
        AnimatorFieldExpander animator(
            file.sourceFile, source.fields,
            [&](const TextValue& name, const std::string& path) {
                return ResolveReference(file, name, "PPtr<AnimationClip>", path);
            },
            [&file](const std::string& name) { return file.Find(name); });
        hooks.expandField = [&](const TypeTree& node, const TextValue* value, const std::string& path,
                                std::vector<uint8_t>& out) {
            return ExpandAssetGUID(file, node, value, path, out) || animator.Expand(node, value, path, out);
        };
        // The script class behind each compound of a script component's
        // fields, so that fields of nested values take their former names
        // too.
        std::map<const TypeTree*, ScriptingClassPtr> scriptClasses;
        if (source.classID == kClassScriptBehaviour)
            if (auto* instance = static_cast<ScriptingObjectPtr>(static_cast<ScriptBehaviour&>(object).GetCachedScriptWrapper())) {
                const auto mapClasses = [&scriptClasses](const auto& self, const TypeTree& node, ScriptingClassPtr klass) -> void {
                    scriptClasses[&node] = klass;
                    for (const TypeTree& child : node.m_Children)
                        if (ScriptingClassPtr inner = GetScriptFieldClass(klass, std::string(child.m_Name.data(), child.m_Name.size())))
                            self(self, child, inner);
                };
                mapClasses(mapClasses, tree, ScriptingObjectGetClass(instance));
                hooks.formerNames = [&scriptClasses](const TypeTree& owner, const std::string& field) {
                    const auto found = scriptClasses.find(&owner);
                    return found != scriptClasses.end() ? GetFormerScriptFieldNames(found->second, field)
                                                        : std::vector<std::string>();
                };
            }
        hooks.newElement = [&scriptClasses](const TypeTree& element, std::vector<uint8_t>& out) {
            if (NewTerrainRecordBytes(std::string(element.m_Type.data(), element.m_Type.size()), out)) return true;
            // An element of a script array or list field (the field's node
            // holds "Array", which holds the element).
            const TypeTree* field = element.m_Father ? element.m_Father->m_Father : nullptr;
            const auto found = field ? scriptClasses.find(field) : scriptClasses.end();
            return found != scriptClasses.end() && NewScriptElementBytes(found->second, out);
        };
        FieldWriter writer(file.sourceFile, source.className, hooks);
        std::vector<uint8_t> data;
        try {
            data = writer.Apply(tree, defaults, source.fields);
        } catch (const BuildError& error) {
            if (!error.GetFile().empty()) throw;
            throw BuildError(file.sourceFile, source.line, error.what());
        }

        DynamicArray<uint8_t> input(kMemSerialization);
        input.Reserve(data.size());
        for (uint8_t byte : data) input.push_back(byte);
        ReadObjectFromVector(object, input);
        capture.Check(file.sourceFile, source.line, "the " + source.className + " could not read its fields");

        // A class that changes a value as it reads it would store something
        // other than the source says: name the field.
        const std::vector<uint8_t> kept = Serialize(object);
        const ReferenceKey key = [this](int32_t id) { return ExpectedKey(id); };
        const std::string difference = CompareSerializedData(tree, data, key, kept, key);
        if (!difference.empty())
            throw BuildError(file.sourceFile, source.line,
                             "the " + source.className + " does not keep its fields as given: " + difference);
        FinishAnimationSource(object, source.fields, file.sourceFile);
        // Geometry goes through the mesh's own setters, after its fields.
        if (source.mesh) {
            ApplyMeshSource(object, *source.mesh, file.sourceFile);
            capture.Check(file.sourceFile, source.mesh->line, "the mesh refused its geometry");
        }
        if (source.skin) {
            ApplySkinSource(object, *source.skin, file.sourceFile);
            capture.Check(file.sourceFile, source.skin->line, "the mesh refused its skin");
        }
        // Pixels come from an encoded file loaded back, after the fields.
        if (source.image) {
            ApplyTextureSource(object, *source.image, file.sourceFile);
            capture.Check(file.sourceFile, source.image->line, "the texture refused its image");
        }
        if (source.texels) {
            ApplyTexelSource(object, *source.texels, file.sourceFile);
            capture.Check(file.sourceFile, source.texels->line, "the texture refused its texels");
        }
        // Sheets, atlases and glyph textures the builder laid out.
        if (source.pixels) {
            ApplyGeneratedPixels(object, *source.pixels, file.sourceFile, source.line);
            capture.Check(file.sourceFile, source.line, "the texture refused its laid-out pixels");
        }
        // The occlusion data is baked over the renderers the fields list.
        if (source.occlusion) {
            ApplyOcclusionSource(object, *source.occlusion, file.sourceFile);
            capture.Check(file.sourceFile, source.occlusion->line, "baking the occlusion data");
        }
        // Heights and their patch data come after the fields.
        if (source.heightmap) {
            ApplyTerrainSource(object, *source.heightmap, file.sourceFile, file.root);
            capture.Check(file.sourceFile, source.heightmap->line, "the terrain data refused its heights");
        }
        if (source.details) ApplyDetailSource(object, *source.details, file.sourceFile);
        // The tile set replaces whatever the fields gave the mesh data.
        if (source.navmesh) {
            ApplyNavMeshSource(object, *source.navmesh, file.sourceFile, file.root);
            capture.Check(file.sourceFile, source.navmesh->line, "the navigation mesh refused its tile set");
        }
        // A sprite's quad is made from its rectangle, after the fields.
        if (source.sprite) {
            ApplySpriteSource(object, *source.sprite, file.sourceFile);
            capture.Check(file.sourceFile, source.sprite->line, "the sprite refused its mesh");
        }
    }

    // Meshes combined from other objects' meshes, once every object holds its fields.
    void CombineStaticBatches() {
        for (BuiltObject& built : m_Objects) {
            if (!built.source->combine) continue;
            const FileSource& file = *built.file;
            EngineErrorCapture capture;
            ApplyStaticBatchSource(*built.object, *built.source->combine, file.sourceFile, [&](const std::string& name) -> Object* {
                for (const BuiltObject& other : m_Objects)
                    if (other.file == &file && other.source->name == name) return other.object;
                return nullptr;
            });
            capture.Check(file.sourceFile, built.source->combine->line, "combining the static batch");
        }
    }

    // The shaders' texts are parsed as the player will parse them, and every
    // shader enters mainData's script mapper under the name it declares.
    void BuildShaderObjects() {
        const FileSource* mainData = m_Sources.FindFile("mainData");
        const int mapperClass = GetManagerClassID(kManagerScriptMapper);
        ScriptMapper* mapper = nullptr;
        std::vector<ShaderToBuild> shaders;
        for (BuiltObject& built : m_Objects) {
            const ObjectSource& source = *built.source;
            if (built.file == mainData && source.classID == mapperClass) mapper = static_cast<ScriptMapper*>(built.object);
            if (source.classID != kClassShader) continue;
            ShaderToBuild entry;
            entry.shader = static_cast<Shader*>(built.object);
            entry.textFile = built.file->sourceFile;
            entry.firstLine = source.line;
            const TextValue* script = source.fields ? source.fields->Find("m_Script") : nullptr;
            const TextValue* fromFile = script && script->kind == TextValue::Kind::Object ? script->Find("$file") : nullptr;
            if (fromFile && fromFile->kind == TextValue::Kind::String) {
                entry.textFile = fromFile->text;
                entry.firstLine = 1;
            } else if (script) {
                entry.firstLine = script->line;
            }
            shaders.push_back(entry);
        }
        if (shaders.empty()) return;
        if (!mapper) throw BuildError("build.json", 0, "internal: mainData has no script mapper");
        EngineErrorCapture capture;
        BuildShaders(shaders, *mapper, [&capture](const ShaderToBuild& entry) {
            capture.Check(entry.textFile, entry.firstLine, "parsing the shader");
        });
    }

    void Write(const FileSource& file, const fs::path& staging) {
        EngineErrorCapture capture;
        std::vector<SerializedFileObject> objects;
        for (const BuiltObject& built : m_Objects)
            if (built.file == &file) objects.push_back(SerializedFileObject{built.object, built.source->localID});
        DynamicArray<uint8_t> bytes(kMemSerialization);
        const bool written = SerializedFileWriter::WriteToMemory(m_Manager, file.path.c_str(), objects, bytes);
        capture.Check(file.sourceFile, 0, "writing " + file.path);
        if (!written) throw BuildError(file.sourceFile, 0, "writing " + file.path + " failed");

        const fs::path target = staging / file.output;
        const fs::path part = target.string() + ".part";
        fs::create_directories(target.parent_path());
        {
            std::ofstream out(part, std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
            out.flush();
            if (!out) throw BuildError(file.sourceFile, 0, "cannot write " + part.string());
        }
        fs::rename(part, target);
    }

    void Verify(const FileSource& file, const fs::path& written) {
        EngineErrorCapture capture;
        SerializedFile reader;
        const uint32_t options = IsBuiltinResourcesPath(file.path.c_str()) ? kTransferBuiltinResourcesFile : 0;
        const bool opened = reader.InitializeRead(written.c_str(), ResourceImageGroup{}, kSerializedFileDiskBlockSize, 2,
                                                  options, 0);
        capture.Check(file.sourceFile, 0, "reading " + file.path + " back");
        if (!opened) throw BuildError(file.sourceFile, 0, "the engine cannot open the written " + file.path);

        std::vector<int32_t> loadable;
        reader.GetLoadableLocalIDs(loadable);
        std::vector<const BuiltObject*> expected;
        for (const BuiltObject& built : m_Objects)
            if (built.file == &file) expected.push_back(&built);
        if (loadable.size() != expected.size())
            throw BuildError(file.sourceFile, 0,
                             file.path + " reads back with " + std::to_string(loadable.size()) + " objects, not " +
                                 std::to_string(expected.size()));

        ReadBackConversion conversion(reader, file.path, [this](const std::string& key) { return BuiltInstanceID(key); });
        InstanceIDConversion& previous = GetInstanceIDConversion();
        SetInstanceIDConversion(&conversion);
        struct Restore {
            InstanceIDConversion& previous;
            ~Restore() { SetInstanceIDConversion(&previous); }
        } restore{previous};

        for (const BuiltObject* built : expected) {
            const ObjectSource& source = *built->source;
            if (!reader.IsAvailable(source.localID) || reader.GetClassID(source.localID) != source.classID)
                throw BuildError(file.sourceFile, source.line,
                                 file.path + " does not read back the " + source.className + " at local ID " +
                                     std::to_string(source.localID));
            // A new script manager takes the manager slot as it is made; the
            // scripts still bind through the one the builder woke.
            Object* scriptManager = GetManagerByIndex(kManagerScriptRuntime);
            Object* copy = Object::CreateByClassID(source.classID);
            SetManagerByIndex(kManagerScriptRuntime, scriptManager);
            if (!copy) throw BuildError(file.sourceFile, source.line, "cannot create a " + source.className);
            std::vector<uint8_t> actual;
            try {
                copy->Reset();
                conversion.SetResolveToBuiltObjects(source.classID == kClassScriptBehaviour);
                reader.ReadObject(source.localID, copy->GetInstanceID(), kLoadOnMainThread, false, copy);
                conversion.SetResolveToBuiltObjects(false);
                capture.Check(file.sourceFile, source.line, file.path + " does not read back its " + source.className);
                // Without conversion options: references come out as the stand-ins.
                actual = Serialize(*copy);
            } catch (...) {
                DeleteObject(copy);
                throw;
            }
            DeleteObject(copy);

            TypeTree tree;
            GenerateTypeTree(*built->object, tree);
            const std::vector<uint8_t> original = Serialize(*built->object);
            const ReferenceKey expectedKey = [this](int32_t id) { return ExpectedKey(id); };
            const ReferenceKey actualKey = [&conversion](int32_t id) { return conversion.Key(id); };
            const std::string difference = CompareSerializedData(tree, original, expectedKey, actual, actualKey);
            if (!difference.empty())
                throw BuildError(file.sourceFile, source.line,
                                 file.path + ": the " + source.className + " reads back differently: " + difference);
        }
    }

    // Packs the verified files as written, then reads the bundle back through
    // the engine's web-stream reader: it must come out whole, with the CRC
    // the packer gave and every file under its name and size.
    void WriteBundle(const BundleSource& bundle, const fs::path& staging) {
        std::vector<bundlepacker::BundleFile> files;
        for (const std::string& path : bundle.files) {
            const FileSource* file = m_Sources.FindFile(path);
            std::ifstream in(staging / file->output, std::ios::binary);
            if (!in) throw BuildError("build.json", bundle.line, "cannot read the written " + path);
            files.push_back(bundlepacker::BundleFile{
                path, std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>())});
        }
        bundlepacker::PackOptions options;
        options.compressed = bundle.compressed;
        const fs::path target = staging / bundle.output;
        const fs::path part = target.string() + ".part";
        fs::create_directories(target.parent_path());
        bundlepacker::PackResult packed;
        if (!bundlepacker::PackToFile(files, options, part.string(), packed))
            throw BuildError("build.json", bundle.line, "packing " + bundle.output + " failed: " + packed.error);
        fs::rename(part, target);
        VerifyBundle(bundle, target, files, packed.crc);
    }

    void VerifyBundle(const BundleSource& bundle, const fs::path& written,
                      const std::vector<bundlepacker::BundleFile>& files, uint32_t crc) {
        std::ifstream in(written, std::ios::binary);
        const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (bytes.empty()) throw BuildError("build.json", bundle.line, "cannot read the written " + bundle.output);

        EngineErrorCapture capture;
        WebStream* stream = ORVAN_NEW(WebStream, kMemFile, "", 0, crc);
        stream->Retain();
        struct Release {
            WebStream* stream;
            ~Release() { stream->Release(); }
        } release{stream};
        stream->FeedData(bytes.data(), bytes.size(), true);
        stream->WaitAndUpdate();
        const std::string what = bundle.output + " does not read back";
        if (stream->IsFailed())
            throw BuildError("build.json", bundle.line, what + ": " + stream->GetError().c_str());
        capture.Check("build.json", bundle.line, what);
        FileStream* body = stream->GetFileStream();
        if (!stream->IsFinished() || !body) throw BuildError("build.json", bundle.line, what + ": the stream is incomplete");
        const std::vector<FileEntry> entries = body->CopyEntries();
        if (entries.size() != files.size())
            throw BuildError("build.json", bundle.line,
                             what + ": it lists " + std::to_string(entries.size()) + " files, not " +
                                 std::to_string(files.size()));
        for (size_t i = 0; i < files.size(); ++i)
            if (files[i].name != entries[i].name.c_str() || entries[i].end - entries[i].start != files[i].data.size())
                throw BuildError("build.json", bundle.fileLines[i], what + ": " + files[i].name + " differs");
    }

    // "Info.plist" beside the data folder, at the top of the bundle that
    // holds it, where the player reads its versions and identifier.
    void WriteBundleDictionary() const {
        if (m_Sources.info.empty()) return;
        fs::path out = m_Options.outputFolder;
        if (out.filename().empty()) out = out.parent_path();
        host::Value info = host::Value::MakeDictionary();
        for (const auto& [key, text] : m_Sources.info) info.set(key, host::Value::String(text));
        const fs::path path = out.parent_path() / "Info.plist";
        if (!host::WritePropertyListFileAtomically(path.string(), info))
            throw BuildError("build.json", 0, "cannot write the bundle dictionary " + path.string());
    }

    void Commit(const fs::path& staging) {
        fs::path out = m_Options.outputFolder;
        if (out.filename().empty()) out = out.parent_path();
        const fs::path old = out.parent_path() / (out.filename().string() + ".old");
        std::error_code error;
        fs::remove_all(old, error);
        if (fs::exists(out)) fs::rename(out, old);
        fs::rename(staging, out);
        fs::remove_all(old, error);
    }

    const DataBuildOptions& m_Options;
    DataSources& m_Sources;
    PathNamePersistentManager& m_Manager;
    std::vector<BuiltObject> m_Objects;
    std::vector<GeneratedFile> m_Generated;
    std::map<int, std::string> m_Keys;
    std::unordered_map<std::string, int> m_InstanceIDs;
    // Where in m_Objects each source's object, and each instance ID's, is.
    std::unordered_map<const ObjectSource*, size_t> m_BySource;
    std::unordered_map<int, size_t> m_ByInstanceID;
    Object* m_PreviousScriptManager = nullptr;
    bool m_ScriptManagerInstalled = false;
};

}  // namespace

int BuildDataFolder(const DataBuildOptions& options) {
    PathNamePersistentManager* manager = GetPathNamePersistentManager();
    if (!manager) throw BuildError("", 0, "the persistent manager is not installed");
    {
        // The output folder is replaced as a whole: it must not hold the sources.
        std::error_code error;
        const fs::path source = fs::weakly_canonical(options.sourceFolder, error);
        const fs::path out = fs::weakly_canonical(options.outputFolder, error);
        auto within = [](const fs::path& inner, const fs::path& outer) {
            auto o = outer.begin();
            auto i = inner.begin();
            for (; o != outer.end(); ++o, ++i)
                if (i == inner.end() || *i != *o) return false;
            return true;
        };
        if (error || out.empty() || within(source, out))
            throw BuildError("", 0, "the output folder must not be or contain the source folder");
    }
    const ScriptClassLookup lookup = [](const std::string& name, ScriptClassName& out) {
        ScriptingClassPtr klass = FindScriptClass(name, out.assembly);
        if (!klass) return false;
        out.className = ScriptingClassGetName(klass);
        out.nameSpace = ScriptingClassGetNamespace(klass);
        return true;
    };
    DataSources sources = LoadDataSources(options.sourceFolder, options.sharedFolder, lookup);
    ExpandGeneratedSources(sources, options.fontFolder);
    Builder builder(options, sources, *manager);
    try {
        return builder.Run();
    } catch (const fs::filesystem_error& error) {
        throw BuildError("", 0, error.what());
    }
}

namespace {

void DescribeNode(const TypeTree& node, int depth, std::string& out) {
    const std::string name(node.m_Name.data(), node.m_Name.size());
    const std::string type(node.m_Type.data(), node.m_Type.size());
    if (depth > 0 && name == "Base" && !node.m_IsArray && !IsBasicNode(node)) {
        for (const TypeTree& child : node.m_Children) DescribeNode(child, depth, out);
        return;
    }
    if (depth > 0) {
        out.append(size_t(depth - 1) * 2, ' ');
        out += name + ": " + type + "\n";
    }
    if (IsReferenceNode(node) || type == "string") return;
    for (const TypeTree& child : node.m_Children) DescribeNode(child, depth + 1, out);
}

// The serialized fields of a script component or script object of the
// class, as a ScriptBehaviour bound to it lays them out.
std::string DescribeScriptClassFields(const std::string& className) {
    std::string assembly;
    ScriptingClassPtr klass = FindScriptClass(className, assembly);
    if (!klass) throw BuildError("", 0, "no class \"" + className + "\" can be created");

    auto* manager = static_cast<ScriptRuntimeManager*>(Object::CreateByClassID(kClassScriptRuntimeManager));
    auto* behaviour = static_cast<ScriptBehaviour*>(Object::CreateByClassID(kClassScriptBehaviour));
    Object* previous = GetManagerByIndex(kManagerScriptRuntime);
    struct CleanUp {
        ScriptRuntimeManager* manager;
        ScriptBehaviour* behaviour;
        Object* previous;
        ~CleanUp() {
            DeleteObject(behaviour);
            SetManagerByIndex(kManagerScriptRuntime, previous);
            DeleteObject(manager);
        }
    } cleanUp{manager, behaviour, previous};
    manager->Reset();
    ScriptRuntimeManager::StringList names;
    names.emplace_back("OrvanEngine.dll");
    if (assembly != "OrvanEngine.dll") names.emplace_back(assembly.c_str());
    manager->SetAssemblyNames(std::move(names));
    SetManagerByIndex(kManagerScriptRuntime, manager);
    {
        QuietScriptManagerWake quiet;
        manager->OnAfterLoad(kAfterLoadFromFile);
    }

    behaviour->Reset();
    AssignScriptClass(*behaviour, klass, nullptr);
    if (!behaviour->GetCachedScriptWrapper())
        throw BuildError("", 0, "\"" + className + "\" is no script component or script object class");
    TypeTree tree;
    GenerateTypeTree(*behaviour, tree);
    std::string full = ScriptingClassGetNamespace(klass);
    full += (full.empty() ? "" : ".") + std::string(ScriptingClassGetName(klass));
    std::string out = full + " (script class of " + assembly + ", stored as a ScriptBehaviour)\n";
    DescribeNode(tree, 0, out);
    return out;
}

}  // namespace

std::string DescribeClassFields(const std::string& className) {
    const int classID = Object::StringToClassID(className.c_str());
    const ClassInfo* info = classID >= 0 ? Object::GetClassInfo(classID) : nullptr;
    if (classID < 0) return DescribeScriptClassFields(className);
    if (!info || info->isAbstract || !info->factory)
        throw BuildError("", 0, "no class \"" + className + "\" can be created");
    Object* object = Object::CreateByClassID(classID);
    if (!object) throw BuildError("", 0, "cannot create a " + className);
    object->Reset();
    TypeTree tree;
    GenerateTypeTree(*object, tree);
    DeleteObject(object);
    std::string out = className + " (class ID " + std::to_string(classID) + ")\n";
    DescribeNode(tree, 0, out);
    return out;
}
