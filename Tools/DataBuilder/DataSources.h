#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "Tools/DataBuilder/SceneSources.h"
#include "Tools/DataBuilder/TextValue.h"

struct GeneratedPixels;

// One object a source describes.
struct ObjectSource {
    std::string name;  // the local name references use; may be empty
    std::string className;
    int classID = -1;
    int localID = 0;
    int line = 0;
    const TextValue* fields = nullptr;  // null: the class's defaults
    const TextValue* mesh = nullptr;    // a Mesh's geometry (MeshSource.h); null: none
    const TextValue* skin = nullptr;    // a Mesh's skin and blend shapes (SkinnedMeshSource.h); null: none
    const TextValue* image = nullptr;   // a Texture2D's picture (TextureSource.h); null: none
    const TextValue* texels = nullptr;  // a Texture2D's or Cubemap's texels (TexelSource.h); null: none
    const TextValue* sprite = nullptr;  // a Sprite's quad mesh (SpriteSource.h); null: none
    const TextValue* heightmap = nullptr;  // a TerrainData's heights (TerrainSource.h); null: none
    const TextValue* details = nullptr;    // its detail patches' counts (TerrainSource.h); null: none
    const TextValue* navmesh = nullptr;    // a NavMesh's tile set (NavMeshSource.h); null: none
    const TextValue* occlusion = nullptr;  // a SceneSettings' baked occlusion data (CullingSources.h)
    const TextValue* combine = nullptr;    // a Mesh combined from game objects' meshes (CullingSources.h)
    const TextValue* sheet = nullptr;       // a Texture2D's frames in a grid (GeneratedSources.h)
    const TextValue* atlas = nullptr;       // a Texture2D's named pictures packed (GeneratedSources.h)
    const TextValue* bitmapFont = nullptr;  // a Font's glyphs baked at one size (GeneratedSources.h)
    std::shared_ptr<const GeneratedPixels> pixels = nullptr;  // a texture's pixels the builder laid out; null: none
    std::shared_ptr<const InstanceScope> scope = nullptr;  // a prefab instance's copy: where its names resolve
};

// One data file to write: what the sources say of it.
struct FileSource {
    std::string sourceFile;  // as named in the manifest, for messages
    std::string path;        // the logical path: what references and the player name it by
    std::string output;      // where it lands, relative to the data folder
    int line = 0;
    std::filesystem::path root;  // the folder its "$file" paths are in
    TextValue document;
    TextValue flatObjects;  // "objects" with the nested form expanded (ObjectSource points into it)
    std::vector<ObjectSource> objects;  // in source order
    // Values of the objects the builder added; each stays where it is, as
    // the objects point at them.
    std::vector<std::unique_ptr<TextValue>> generated;

    // The object of that local name, or null.
    const ObjectSource* Find(const std::string& name) const;
};

// One asset bundle the build packs from data files it wrote.
struct BundleSource {
    std::string output;              // where it lands, relative to the data folder
    bool compressed = true;          // "lzma", or "stored"
    std::vector<std::string> files;  // logical paths of built files, in directory order
    std::vector<int> fileLines;
    int line = 0;
};

// A path Resources.Load finds an object by.
struct ResourceSource {
    std::string path;  // as written
    std::string key;   // lower case, as the resource manager stores it
    const FileSource* file = nullptr;
    std::string object;  // local name in that file
    int line = 0;
};

// A file copied as it is into "Raw/" (the streaming assets), or a PNG
// picture drawn there from a drawing (width > 0: `from` is the drawing).
struct RawSource {
    std::string name;  // below "Raw"
    std::filesystem::path from;
    int line = 0;
    int width = 0;
    int height = 0;
};

// Raw files the game writes at build time from a source of its own: the
// generator the game registered under the name, and its source below the
// data folder.
struct GeneratedRawSource {
    std::string generator;
    std::string source;  // below the data folder, as written
    std::filesystem::path from;
    int line = 0;
};

// Everything under the data folder, parsed and checked for the faults that
// need no engine knowledge beyond the class registry: manifest, paths,
// names, local IDs and class names.
struct DataSources {
    std::filesystem::path root;
    std::vector<FileSource> files;
    std::vector<BundleSource> bundles;
    std::map<std::string, PrefabSource> prefabs;  // by name
    std::vector<ResourceSource> resources;        // sorted by key, equal keys in source order
    std::vector<RawSource> raw;
    // The bundle dictionary ("info": key and text pairs in source order),
    // written as "Info.plist" in the bundle folder that holds the data
    // folder; empty: none is written.
    std::vector<std::pair<std::string, std::string>> info;
    std::vector<GeneratedRawSource> generated;

    // Paths compare as the persistent manager compares them (ASCII case ignored).
    const FileSource* FindFile(const std::string& path) const;

private:
    // FindFile's index of the first m_IndexedFiles files: lower-cased path
    // to position.
    mutable std::unordered_map<std::string, size_t> m_FileIndex;
    mutable size_t m_IndexedFiles = 0;
};

// Reads "build.json" under the root and every source it lists ("shared"
// ones under the shared folder). Script classes that components of the
// nested form name are found through the lookup. Raises BuildError on the
// first fault.
DataSources LoadDataSources(const std::filesystem::path& root, const std::filesystem::path& sharedRoot = {},
                            const ScriptClassLookup& lookupScript = {});

// A path of a source (relative, "/"-separated) resolved inside the root, or
// BuildError when it is absolute, climbs out with "..", or leads out
// through a link.
std::filesystem::path ResolveInsideRoot(const std::filesystem::path& root, const std::string& relative,
                                        const std::string& sourceFile, int line);
// A path the builder writes (relative, no "." or ".." parts, no empty parts);
// BuildError otherwise.
void CheckOutputPath(const std::string& relative, const std::string& sourceFile, int line);

std::string LowerAscii(std::string text);
std::string ReadTextFile(const std::filesystem::path& path, const std::string& nameForMessages);
