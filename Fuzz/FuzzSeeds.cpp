// The fuzzers' seed inputs, made by the project's own writers (the
// serialized-file writer, the bundle packer, the cache's writers, the
// property-list writer and the small font writer of FontWriter.h) or, for the text
// formats without a writer, given here and taken from Data/. Every seed is
// a few hundred bytes to a few kilobytes, and the same on every run.
#include <filesystem>
#include <fstream>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "Fuzz/FontWriter.h"
#include "Fuzz/FuzzEngine.h"
#include "Fuzz/FuzzTargets.h"
#include "Platform/Host/PropertyList.h"
#include "Platform/ProcTex/ProcTexKit.h"
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/AssetBundles/AssetBundle.h"
#include "Runtime/Core/Misc/DynamicArray.h"
#include "Runtime/Core/Objects/ClassIDs.h"
#include "Runtime/Core/Objects/ClassTable.h"
#include "Runtime/Core/Objects/ComponentRequirements.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Core/Objects/Object.h"
#include "Runtime/Core/Objects/PersistentManager.h"
#include "Runtime/Core/Serialize/InstanceIDConversion.h"
#include "Runtime/Core/Serialize/TransferFlags.h"
#include "Runtime/Core/Web/Cache.h"
#include "Runtime/Core/Web/CacheInfo.h"
#include "Runtime/Serialize/PathNamePersistentManager.h"
#include "Runtime/Serialize/SerializeUtility.h"
#include "Runtime/Serialize/SerializedFileWriter.h"
#include "Tools/BundlePacker/BundlePacker.h"

namespace {

FuzzBytes ToBytes(const std::string& text) { return FuzzBytes(text.begin(), text.end()); }

// Writes files with a manager of its own, so that the objects written are
// bound to nothing the fuzzed files are loaded under; the objects go with it
// and the installed manager is put back.
class SeedFileWriter {
public:
    SeedFileWriter()
        : m_Installed(&GetPersistentManager()),
          m_Conversion(&GetInstanceIDConversion()),
          m_Manager(std::make_unique<PathNamePersistentManager>(2)) {}
    ~SeedFileWriter() {
        for (Object* object : m_Objects) DestroySingleObject(object);
        m_Manager.reset();
        SetPersistentManager(m_Installed);
        SetInstanceIDConversion(m_Conversion);
    }
    SeedFileWriter(const SeedFileWriter&) = delete;
    SeedFileWriter& operator=(const SeedFileWriter&) = delete;

    Object* New(int classID, const char* name) {
        Object* object = Object::CreateByClassID(classID);
        object->Reset();
        if (name) object->SetName(name);
        m_Objects.push_back(object);
        return object;
    }
    Orvan::GameObject* NewGameObject(const char* name) {
        auto* gameObject = static_cast<Orvan::GameObject*>(New(kClassGameObject, name));
        AddComponent(*gameObject, kClassTransform, nullptr, nullptr);
        return gameObject;
    }
    FuzzBytes Write(const char* path, std::initializer_list<SerializedFileObject> objects) {
        DynamicArray<uint8_t> out;
        SerializedFileWriter::WriteToMemory(*m_Manager, path, std::span(objects.begin(), objects.size()), out);
        return FuzzBytes(out.begin(), out.end());
    }

private:
    PersistentManager* m_Installed;
    InstanceIDConversion* m_Conversion;
    std::unique_ptr<PathNamePersistentManager> m_Manager;
    std::vector<Object*> m_Objects;
};

std::vector<FuzzBytes> SerializedFileSeeds() {
    EnsureFuzzEngine();
    std::vector<FuzzBytes> seeds;
    {
        SeedFileWriter writer;
        Orvan::GameObject* gameObject = writer.NewGameObject("Seed");
        seeds.push_back(writer.Write("seed-scene.assets", {{gameObject, 1}, {gameObject->GetComponentAtIndex(0), 2}}));
    }
    {
        SeedFileWriter writer;
        seeds.push_back(writer.Write("seed-assets.assets", {{writer.New(kClassMaterial, "SeedMaterial"), 1},
                                                            {writer.New(kClassTextAsset, "SeedText"), 2},
                                                            {writer.New(kClassMesh, "SeedMesh"), 5}}));
    }
    {
        // A clip stored with compressed rotations: three packed vectors
        // whose counts the reader checks against their bytes.
        SeedFileWriter writer;
        auto* clip = static_cast<AnimationClip*>(writer.New(kClassAnimationClip, "SeedClip"));
        clip->m_Compressed = true;
        QuaternionCurve rotation;
        rotation.path = "Pivot";
        const QuaternionKeyframe keys[2] = {
            QuaternionKeyframe(0.0f, Quaternionf(0, 0, 0, 1), Quaternionf(0, 0, 0, 0), Quaternionf(0, 0, 0, 0)),
            QuaternionKeyframe(0.5f, Quaternionf(0, 0.6f, 0, 0.8f), Quaternionf(0, 0, 0, 0), Quaternionf(0, 0, 0, 0))};
        rotation.curve.Assign(keys, keys + 2);
        clip->m_RotationCurves.push_back(rotation);
        seeds.push_back(writer.Write("seed-clip.assets", {{clip, 1}}));
    }
    return seeds;
}

// Each producible class's default object, behind its class ID.
std::vector<FuzzBytes> ClassTransferSeeds() {
    EnsureFuzzEngine();
    std::vector<FuzzBytes> seeds;
    for (const ClassTableEntry& row : GetClassTable()) {
        const ClassInfo* info = Object::GetClassInfo(row.classID);
        if (row.isAbstract || !info || !info->factory) continue;
        Object* object = Object::CreateByClassID(row.classID);
        if (!object) continue;
        object->Reset();
        DynamicArray<uint8_t> written;
        WriteObjectToVector(*object, written, kTransferReadWriteFromSerializedFile);
        DestroySingleObject(object);
        FuzzBytes seed = {uint8_t(row.classID), uint8_t(row.classID >> 8)};
        seed.insert(seed.end(), written.begin(), written.end());
        seeds.push_back(std::move(seed));
    }
    return seeds;
}

std::vector<FuzzBytes> Packed(const std::vector<bundlepacker::BundleFile>& files) {
    std::vector<FuzzBytes> seeds;
    for (bool compressed : {false, true}) {
        bundlepacker::PackOptions options;
        options.compressed = compressed;
        seeds.push_back(bundlepacker::Pack(files, options).bytes);
    }
    return seeds;
}

std::vector<FuzzBytes> WebStreamSeeds() {
    return Packed({{"first", ToBytes("the first contained file")}, {"second", FuzzBytes(300, 0x5A)}});
}

// A bundle offering one text asset under "seed", its preload list the asset itself.
std::vector<FuzzBytes> AssetBundleSeeds() {
    EnsureFuzzEngine();
    FuzzBytes file;
    {
        SeedFileWriter writer;
        Object* text = writer.New(kClassTextAsset, "seed");
        auto* bundle = static_cast<AssetBundle*>(writer.New(kClassAssetBundle, nullptr));
        bundle->m_PreloadTable = {PPtr<Object>(text)};
        bundle->AddEntry("seed", AssetInfo{0, 1, PPtr<Object>(text)});
        file = writer.Write("CAB-seed", {{bundle, 1}, {text, 2}});
    }
    return Packed({{"CAB-seed", file}});
}

// An entry used a day before the cache clock.
constexpr int64_t kSeedTime = kFuzzCacheTime - 86400;

// The entry's "__info" as the cache writes it, in the folder given.
FuzzBytes WriteSeedEntryInfo(const std::string& folder) {
    std::filesystem::create_directories(folder);
    WriteEntryInfo(folder, {"data", "sub/more"}, kSeedTime);
    return ReadFuzzFile(folder + "/__info");
}

std::vector<FuzzBytes> CacheEntryInfoSeeds() {
    EnsureFuzzEngine();
    return {WriteSeedEntryInfo(GetFuzzScratchFolder() + "/seed-entry")};
}

// The cache's "__info" after indexing one entry, then that entry's.
std::vector<FuzzBytes> CacheIndexSeeds() {
    EnsureFuzzEngine();
    const std::string folder = GetCachePath("SeedCache", true).c_str();
    const FuzzBytes entryInfo = WriteSeedEntryInfo(folder + "/entry");
    FuzzBytes cacheInfo;
    {
        Cache cache;
        cache.Init("SeedCache", false);
        cache.AddEntry(folder + "/entry", 3);
        cache.WriteCacheInfo(true);
        cacheInfo = ReadFuzzFile(folder + "/__info");
    }
    std::filesystem::remove_all(folder);
    FuzzBytes seed = {uint8_t(cacheInfo.size()), uint8_t(cacheInfo.size() >> 8)};
    seed.insert(seed.end(), cacheInfo.begin(), cacheInfo.end());
    seed.insert(seed.end(), entryInfo.begin(), entryInfo.end());
    return {seed};
}

std::vector<FuzzBytes> InputScriptSeeds() {
    return {ToBytes("# a tap, a drag and the life cycle\n"
                    "frame 1 touch began id=1 x=10 y=20 tap=1\n"
                    "frame 2 touch moved id=1 x=15.5 y=25 view=main\n"
                    "frame 3 touch ended id=1 x=15.5 y=25\n"
                    "frame 3 touch vanish id=2\n"
                    "frame 4 accel 0 -1 0.5\n"
                    "frame 5 key space down\n"
                    "frame 6 keyboard text \"he said \\\"hi\\\" \\\\\"\n"
                    "frame 6 keyboard done\n"
                    "frame 7 orientation landscapeLeft\n"
                    "frame 8 app background\n"
                    "frame 8 app memwarn\n"
                    "frame 9 screen connect id=2 640x480 scale=2\n"
                    "frame 10 screen disconnect id=2\n"
                    "frame 11 quit\n")};
}

// The game's own top-level sources. A source longer than a seed may be (the
// first level, with its grids of objects) gives its lines up to that size:
// the fuzzer grows its inputs from small seeds, and the whole sources are
// read by the data builder's own tests.
std::vector<FuzzBytes> DataTextSeeds() {
    constexpr size_t kLargestSeed = 16384;
    std::vector<FuzzBytes> seeds;
    for (const char* name : {"build.json", "exampleBundle.json", "level0.json", "mainData.json", "sharedassets0.json"}) {
        std::ifstream in(std::filesystem::path(ORVAN_DATA_SOURCE_DIR) / name, std::ios::binary);
        FuzzBytes text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        if (text.size() > kLargestSeed) {
            size_t end = kLargestSeed;
            while (end > 0 && text[end - 1] != '\n') --end;
            text.resize(end > 0 ? end : kLargestSeed);
        }
        seeds.push_back(std::move(text));
    }
    return seeds;
}

std::vector<FuzzBytes> PropertyListSeeds() {
    using host::Value;
    const Value value = Value::MakeDictionary({
        {"flag", Value::Bool(true)},
        {"count", Value::Int32(-7)},
        {"big", Value::UInt64(18446744073709551615ull)},
        {"ratio", Value::Double(0.25)},
        {"name", Value::String("Orvan \xc3\xa9t\xc3\xa9")},
        {"bytes", Value::MakeData({0, 1, 2, 254, 255})},
        {"when", Value::MakeDate(1700000000.5)},
        {"list", Value::MakeArray({Value::Int64(1), Value::String("two"), Value::MakeDictionary({})})},
    });
    std::vector<FuzzBytes> seeds;
    for (host::PropertyListFormat format : {host::PropertyListFormat::Xml, host::PropertyListFormat::Binary})
        seeds.push_back(ToBytes(host::SerializePropertyList(value, format)));
    return seeds;
}

// Shaders of the built-in data, the small ones.
std::vector<FuzzBytes> ShaderTextSeeds() {
    std::vector<FuzzBytes> seeds;
    for (const char* name : {"Internal-ErrorShader.shader", "Camera-DepthTexture.shader", "Internal-BlitCopy.shader",
                             "Font.shader", "Normal-Diffuse.shader"}) {
        std::ifstream in(std::filesystem::path(ORVAN_DATA_SOURCE_DIR) / "Shaders" / name, std::ios::binary);
        seeds.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return seeds;
}

// Packages the kit's assembler writes from the first level's tiles and from
// a graph of every generator, each behind the source output it is fuzzed with.
std::vector<FuzzBytes> ProceduralPackageSeeds() {
    std::ifstream in(std::filesystem::path(ORVAN_DATA_SOURCE_DIR) / "Procedural" / "Tiles.ptx", std::ios::binary);
    const std::string tiles{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // Small outputs of every generator, an image input among the inputs.
    const std::string every = "graph Every\n"
                              "  input 1 $outputsize int2 4 3\n"
                              "  input 2 $randomseed int 5\n"
                              "  input 3 low float4 0 0.25 0.5 1\n"
                              "  input 4 high float3 1 0.5 0\n"
                              "  input 5 cells int 3 range 1 8\n"
                              "  input 6 picture image 0\n"
                              "  input 7 scale float 0.5 range 0 1\n"
                              "  output 10 flat solid 3\n"
                              "  output 11 ramp gradient 3 4\n"
                              "  output 12 board checker 3 4 5\n"
                              "  output 13 grain noise 3 4 5\n"
                              "  output 14 copy image 6 1\n"
                              "end\n";
    std::vector<FuzzBytes> seeds;
    const struct {
        const std::string* text;
        uint32_t source;
    } packages[] = {{&tiles, 10}, {&every, 11}, {&every, 13}, {&every, 14}};
    for (const auto& package : packages) {
        std::vector<uint8_t> bytes;
        if (!proctex::Assemble(*package.text, bytes, nullptr)) continue;
        FuzzBytes seed(4);
        std::memcpy(seed.data(), &package.source, 4);
        seed.insert(seed.end(), bytes.begin(), bytes.end());
        seeds.push_back(std::move(seed));
    }
    return seeds;
}

std::vector<FuzzBytes> FontFaceSeeds() { return {WriteSeedTrueTypeFont()}; }

FuzzBytes WithZeros(std::initializer_list<std::string_view> pieces) {
    FuzzBytes bytes;
    for (std::string_view piece : pieces) {
        if (!bytes.empty()) bytes.push_back(0);
        bytes.insert(bytes.end(), piece.begin(), piece.end());
    }
    return bytes;
}

// Entries as the store writes them: a balance, a date, a flag, a count, a
// text; the same file as it stands on disk (its checksum with it) and as the
// lines the fuzzer's own writing finishes.
std::vector<FuzzBytes> SaveFileSeeds() {
    const std::string entries = "ring balance\n120\nlast login\n01/02/2026 10:00:00\ntutorial done\nTrue\n"
                                "map history length\n3\nname\nRunner\n";
    FuzzBytes lines{1};
    lines.insert(lines.end(), entries.begin(), entries.end());
    return {lines, SavedFileSeed(entries)};
}

std::vector<FuzzBytes> GameJsonSeeds() {
    return {ToBytes("{\"rings\": 120, \"best\": [1, 2.5, -3e2], \"name\": \"Runner \\\"one\\\"\",\n"
                    " \"flags\": {\"music\": true, \"sound\": false, \"none\": null},}")};
}

std::vector<FuzzBytes> ConfigTextSeeds() {
    return {ToBytes("free text before any section\n"
                    "section = Tuning\n{\n  Speed = Fast\n  Quoted = \"b = c\"\n  speed-ios-1.2 = Faster\n}\n"
                    "section = \"Odd = name\"\n{\n\"key = one\" = value\n}\n")};
}

std::vector<FuzzBytes> XmlStringTableSeeds() {
    return {ToBytes("EN\n<strings count=\"2\">\n"
                    "  <entry key=\"Title\"><languages><text lang=\"en\">Hello &amp; welcome</text>"
                    "<text lang=\"fr\">Bonjour</text></languages></entry>\n"
                    "  <entry key=\"Play\n\"><languages><text lang=\"en\"><![CDATA[PLAY]]></text></languages></entry>\n"
                    "</strings>\n")};
}

std::vector<FuzzBytes> StringTableSeeds() {
    return {WithZeros({"PLAY", "Play", " Score \n", "Score: {0}", "play", "Play again", "lonely key"})};
}

std::vector<FuzzBytes> TextFormatSeeds() {
    return {WithZeros({"{0} rings, {1,5} and {2:N0} ({{literal}})", "12", "runner", "-7"}),
            WithZeros({"{0:D3}/{1,-4}|{0:X}", "255", "ab"})};
}

std::vector<FuzzBytes> InputScriptFileSeeds() {
    FuzzBytes seeds = InputScriptSeeds()[0];
    const std::string lines = "frame 12 app active\nframe 13 wait-object \"Play Button\" 30\nframe 1 tap 10 20\n";
    seeds.insert(seeds.end(), lines.begin(), lines.end());
    return {seeds};
}

const FuzzTarget kTargets[] = {
    {"serialized-file-memory", &FuzzSerializedFileMemory, &SerializedFileSeeds},
    {"serialized-file-disk", &FuzzSerializedFileDisk, &SerializedFileSeeds},
    {"class-transfer", &FuzzClassTransfer, &ClassTransferSeeds},
    {"web-stream", &FuzzWebStream, &WebStreamSeeds},
    {"asset-bundle", &FuzzAssetBundle, &AssetBundleSeeds},
    {"cache-entry-info", &FuzzCacheEntryInfo, &CacheEntryInfoSeeds},
    {"cache-index", &FuzzCacheIndex, &CacheIndexSeeds},
    {"input-script", &FuzzInputScript, &InputScriptSeeds},
    {"data-text", &FuzzDataText, &DataTextSeeds},
    {"property-list", &FuzzPropertyList, &PropertyListSeeds},
    {"font-face", &FuzzFontFace, &FontFaceSeeds},
    {"network-messages", &FuzzNetworkMessages, &NetworkMessageSeeds},
    {"image-load", &FuzzImageLoad, &ImageLoadSeeds},
    {"shader-text", &FuzzShaderText, &ShaderTextSeeds},
    {"procedural-package", &FuzzProceduralPackage, &ProceduralPackageSeeds},
    {"audio-clip", &FuzzAudioClip, &AudioClipSeeds},
    {"save-file", &FuzzSaveFile, &SaveFileSeeds},
    {"game-json", &FuzzGameJson, &GameJsonSeeds},
    {"config-text", &FuzzConfigText, &ConfigTextSeeds},
    {"xml-string-table", &FuzzXmlStringTable, &XmlStringTableSeeds},
    {"string-table", &FuzzStringTable, &StringTableSeeds},
    {"text-format", &FuzzTextFormat, &TextFormatSeeds},
    {"input-script-file", &FuzzInputScriptFile, &InputScriptFileSeeds},
};

}  // namespace

std::span<const FuzzTarget> GetFuzzTargets() { return kTargets; }
