#include "Tools/DataBuilder/DataSources.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

#include "Runtime/Core/Objects/Object.h"
#include "Tools/DataBuilder/BuildError.h"
#include "Tools/DataBuilder/PatternSource.h"

namespace fs = std::filesystem;

std::string LowerAscii(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return text;
}

std::string ReadTextFile(const fs::path& path, const std::string& nameForMessages) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw BuildError(nameForMessages, 0, "cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

const ObjectSource* FileSource::Find(const std::string& name) const {
    for (const ObjectSource& object : objects)
        if (!object.name.empty() && object.name == name) return &object;
    return nullptr;
}

const FileSource* DataSources::FindFile(const std::string& path) const {
    // Files are only ever added at the end: the ones added since the last
    // look are indexed, the first of a path keeping it.
    if (m_IndexedFiles > files.size()) {
        m_FileIndex.clear();
        m_IndexedFiles = 0;
    }
    for (; m_IndexedFiles < files.size(); ++m_IndexedFiles)
        m_FileIndex.emplace(LowerAscii(files[m_IndexedFiles].path), m_IndexedFiles);
    const auto it = m_FileIndex.find(LowerAscii(path));
    return it == m_FileIndex.end() ? nullptr : &files[it->second];
}

namespace {

// Parts of a relative "/" path; empty when the text is not one.
bool SplitRelative(const std::string& relative, std::vector<std::string>& parts, bool allowDots) {
    if (relative.empty() || relative[0] == '/' || relative.find('\\') != std::string::npos ||
        relative.find('\0') != std::string::npos)
        return false;
    size_t start = 0;
    while (start <= relative.size()) {
        const size_t slash = relative.find('/', start);
        const std::string part = relative.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (part.empty()) return false;
        if (part == "..") return false;
        if (part == "." && !allowDots) return false;
        if (part != ".") parts.push_back(part);
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return !parts.empty();
}

const TextValue& Require(const TextValue& object, const char* name, TextValue::Kind kind, const std::string& file) {
    const TextValue* member = object.Find(name);
    if (!member) throw BuildError(file, object.line, std::string("\"") + name + "\" is missing");
    if (member->kind != kind)
        throw BuildError(file, member->line,
                         std::string("\"") + name + "\" must be " + TextValue::KindName(kind) + ", not " +
                             TextValue::KindName(member->kind));
    return *member;
}

void RejectUnknownMembers(const TextValue& object, std::initializer_list<const char*> known, const std::string& file,
                          const char* what) {
    for (const auto& [name, value] : object.members) {
        bool ok = false;
        for (const char* k : known) ok = ok || name == k;
        if (!ok) {
            std::string list;
            for (const char* k : known) list += std::string(list.empty() ? "" : ", ") + k;
            throw BuildError(file, value.line, std::string(what) + " has no member \"" + name + "\" (known: " + list + ")");
        }
    }
}

void ParseObjects(FileSource& file, const std::vector<std::shared_ptr<const InstanceScope>>& scopes) {
    const TextValue& list = file.flatObjects;
    std::set<int> ids;
    std::set<std::string> names;
    int highest = 0;
    for (size_t index = 0; index < list.elements.size(); ++index) {
        const TextValue& entry = list.elements[index];
        if (entry.kind != TextValue::Kind::Object)
            throw BuildError(file.sourceFile, entry.line, "an object entry must be an object, not " +
                                                              std::string(TextValue::KindName(entry.kind)));
        RejectUnknownMembers(entry, {"class", "name", "id", "fields", "mesh", "skin", "image", "texels", "sprite", "occlusion", "combine", "heightmap", "details", "navmesh", "sheet", "atlas", "bitmapFont"},
                             file.sourceFile, "an object entry");
        ObjectSource object;
        object.line = entry.line;
        object.scope = scopes[index];
        const TextValue& className = Require(entry, "class", TextValue::Kind::String, file.sourceFile);
        object.className = className.text;
        object.classID = Object::StringToClassID(object.className.c_str());
        if (object.classID < 0)
            throw BuildError(file.sourceFile, className.line, "unknown class \"" + object.className + "\"");
        const ClassInfo* info = Object::GetClassInfo(object.classID);
        if (!info || info->isAbstract || !info->factory)
            throw BuildError(file.sourceFile, className.line,
                             "the class \"" + object.className + "\" is abstract and cannot be created");
        if (const TextValue* name = entry.Find("name")) {
            if (name->kind != TextValue::Kind::String || name->text.empty())
                throw BuildError(file.sourceFile, name->line, "\"name\" must be a non-empty string");
            if (!names.insert(name->text).second)
                throw BuildError(file.sourceFile, name->line, "the name \"" + name->text + "\" is used twice in this file");
            object.name = name->text;
        }
        if (const TextValue* id = entry.Find("id")) {
            if (id->kind != TextValue::Kind::Integer && id->kind != TextValue::Kind::Unsigned)
                throw BuildError(file.sourceFile, id->line, "\"id\" must be a positive integer");
            if (id->integer <= 0 || id->integer > INT32_MAX)
                throw BuildError(file.sourceFile, id->line, "\"id\" must be a positive 32-bit integer");
            object.localID = int(id->integer);
        } else {
            if (highest == INT32_MAX) throw BuildError(file.sourceFile, entry.line, "no local ID is left");
            object.localID = highest + 1;
        }
        if (!ids.insert(object.localID).second)
            throw BuildError(file.sourceFile, entry.line, "the local ID " + std::to_string(object.localID) +
                                                              " is used twice in this file");
        if (object.localID > highest) highest = object.localID;
        if (const TextValue* fields = entry.Find("fields")) {
            if (fields->kind != TextValue::Kind::Object)
                throw BuildError(file.sourceFile, fields->line, "\"fields\" must be an object");
            object.fields = fields;
        }
        if (const TextValue* mesh = entry.Find("mesh")) {
            if (object.classID != kClassMesh)
                throw BuildError(file.sourceFile, mesh->line, "\"mesh\" is given for objects of class Mesh only");
            if (mesh->kind != TextValue::Kind::Object)
                throw BuildError(file.sourceFile, mesh->line, "\"mesh\" must be an object");
            object.mesh = mesh;
        }
        if (const TextValue* skin = entry.Find("skin")) {
            if (object.classID != kClassMesh || !object.mesh)
                throw BuildError(file.sourceFile, skin->line, "\"skin\" is given for objects of class Mesh with a \"mesh\"");
            if (skin->kind != TextValue::Kind::Object)
                throw BuildError(file.sourceFile, skin->line, "\"skin\" must be an object");
            object.skin = skin;
        }
        if (const TextValue* image = entry.Find("image")) {
            if (object.classID != kClassTexture2D)
                throw BuildError(file.sourceFile, image->line, "\"image\" is given for objects of class Texture2D only");
            if (image->kind != TextValue::Kind::Object)
                throw BuildError(file.sourceFile, image->line, "\"image\" must be an object");
            object.image = image;
        }
        if (const TextValue* texels = entry.Find("texels")) {
            if (object.classID != kClassTexture2D && object.classID != kClassCubemap)
                throw BuildError(file.sourceFile, texels->line,
                                 "\"texels\" is given for objects of class Texture2D or Cubemap only");
            if (texels->kind != TextValue::Kind::Object)
                throw BuildError(file.sourceFile, texels->line, "\"texels\" must be an object");
            if (object.image)
                throw BuildError(file.sourceFile, texels->line, "a texture has an \"image\" or \"texels\", not both");
            object.texels = texels;
        }
        if (const TextValue* sprite = entry.Find("sprite")) {
            if (object.classID != kClassSprite)
                throw BuildError(file.sourceFile, sprite->line, "\"sprite\" is given for objects of class Sprite only");
            if (sprite->kind != TextValue::Kind::Object)
                throw BuildError(file.sourceFile, sprite->line, "\"sprite\" must be an object");
            object.sprite = sprite;
        }
        if (const TextValue* heightmap = entry.Find("heightmap")) {
            if (object.classID != kClassTerrainData)
                throw BuildError(file.sourceFile, heightmap->line, "\"heightmap\" is given for objects of class TerrainData only");
            if (heightmap->kind != TextValue::Kind::Object)
                throw BuildError(file.sourceFile, heightmap->line, "\"heightmap\" must be an object");
            object.heightmap = heightmap;
        }
        if (const TextValue* details = entry.Find("details")) {
            if (object.classID != kClassTerrainData)
                throw BuildError(file.sourceFile, details->line, "\"details\" is given for objects of class TerrainData only");
            if (details->kind != TextValue::Kind::Object)
                throw BuildError(file.sourceFile, details->line, "\"details\" must be an object");
            object.details = details;
        }
        if (const TextValue* navmesh = entry.Find("navmesh")) {
            if (object.classID != kClassNavMesh)
                throw BuildError(file.sourceFile, navmesh->line, "\"navmesh\" is given for objects of class NavMesh only");
            if (navmesh->kind != TextValue::Kind::Object)
                throw BuildError(file.sourceFile, navmesh->line, "\"navmesh\" must be an object");
            object.navmesh = navmesh;
        }
        if (const TextValue* occlusion = entry.Find("occlusion")) {
            if (object.classID != kClassSceneSettings)
                throw BuildError(file.sourceFile, occlusion->line, "\"occlusion\" is given for objects of class SceneSettings only");
            if (occlusion->kind != TextValue::Kind::Object)
                throw BuildError(file.sourceFile, occlusion->line, "\"occlusion\" must be an object");
            object.occlusion = occlusion;
        }
        if (const TextValue* combine = entry.Find("combine")) {
            if (object.classID != kClassMesh || object.mesh)
                throw BuildError(file.sourceFile, combine->line, "\"combine\" is given for objects of class Mesh without a \"mesh\"");
            object.combine = combine;
        }
        const auto generator = [&](const char* member, int classID, const char* className) -> const TextValue* {
            const TextValue* value = entry.Find(member);
            if (!value) return nullptr;
            if (object.classID != classID)
                throw BuildError(file.sourceFile, value->line,
                                 std::string("\"") + member + "\" is given for objects of class " + className + " only");
            if (value->kind != TextValue::Kind::Object)
                throw BuildError(file.sourceFile, value->line, std::string("\"") + member + "\" must be an object");
            if (object.image || object.texels)
                throw BuildError(file.sourceFile, value->line,
                                 std::string("a texture with \"") + member + "\" has no \"image\" or \"texels\"");
            if (object.name.empty())
                throw BuildError(file.sourceFile, value->line,
                                 std::string("an object with \"") + member + "\" needs a \"name\": the objects it adds are named after it");
            return value;
        };
        object.sheet = generator("sheet", kClassTexture2D, "Texture2D");
        object.atlas = generator("atlas", kClassTexture2D, "Texture2D");
        object.bitmapFont = generator("bitmapFont", kClassFont, "Font");
        if (object.sheet && object.atlas)
            throw BuildError(file.sourceFile, object.atlas->line, "a texture has a \"sheet\" or an \"atlas\", not both");
        file.objects.push_back(std::move(object));
    }
}

void ParseBundles(const TextValue& list, DataSources& sources, std::set<std::string>& outputs,
                  const std::string& manifestName) {
    if (list.kind != TextValue::Kind::Array)
        throw BuildError(manifestName, list.line, "\"bundles\" must be a list");
    for (const TextValue& entry : list.elements) {
        if (entry.kind != TextValue::Kind::Object)
            throw BuildError(manifestName, entry.line, "each entry of \"bundles\" must be an object");
        RejectUnknownMembers(entry, {"bundle", "form", "files"}, manifestName, "a bundle");
        BundleSource bundle;
        bundle.line = entry.line;
        const TextValue& output = Require(entry, "bundle", TextValue::Kind::String, manifestName);
        CheckOutputPath(output.text, manifestName, output.line);
        if (!outputs.insert(LowerAscii(output.text)).second)
            throw BuildError(manifestName, output.line, "two entries write \"" + output.text + "\"");
        bundle.output = output.text;
        const TextValue& form = Require(entry, "form", TextValue::Kind::String, manifestName);
        if (form.text != "stored" && form.text != "lzma")
            throw BuildError(manifestName, form.line, "\"form\" is \"stored\" or \"lzma\", not \"" + form.text + "\"");
        bundle.compressed = form.text == "lzma";
        const TextValue& files = Require(entry, "files", TextValue::Kind::Array, manifestName);
        if (files.elements.empty()) throw BuildError(manifestName, files.line, "a bundle packs at least one file");
        std::set<std::string> packed;
        for (const TextValue& file : files.elements) {
            if (file.kind != TextValue::Kind::String)
                throw BuildError(manifestName, file.line, "each entry of a bundle's \"files\" is a built file's name");
            const FileSource* built = sources.FindFile(file.text);
            if (!built) throw BuildError(manifestName, file.line, "no source describes the file \"" + file.text + "\"");
            if (!packed.insert(LowerAscii(built->path)).second)
                throw BuildError(manifestName, file.line, "the bundle packs \"" + file.text + "\" twice");
            bundle.files.push_back(built->path);
            bundle.fileLines.push_back(file.line);
        }
        sources.bundles.push_back(std::move(bundle));
    }
}

}  // namespace

fs::path ResolveInsideRoot(const fs::path& root, const std::string& relative, const std::string& sourceFile, int line) {
    std::vector<std::string> parts;
    if (!SplitRelative(relative, parts, true))
        throw BuildError(sourceFile, line,
                         "the path \"" + relative + "\" must be relative to the data folder and stay inside it");
    fs::path joined = root;
    for (const std::string& part : parts) joined /= part;
    // Links may point anywhere: what counts is where the path really leads.
    std::error_code error;
    const fs::path realRoot = fs::canonical(root, error);
    const fs::path realPath = fs::weakly_canonical(joined, error);
    if (error) throw BuildError(sourceFile, line, "the path \"" + relative + "\" cannot be resolved");
    auto r = realRoot.begin();
    auto p = realPath.begin();
    for (; r != realRoot.end(); ++r, ++p)
        if (p == realPath.end() || *p != *r)
            throw BuildError(sourceFile, line, "the path \"" + relative + "\" leads out of the data folder");
    return realPath;
}

void CheckOutputPath(const std::string& relative, const std::string& sourceFile, int line) {
    std::vector<std::string> parts;
    if (!SplitRelative(relative, parts, false))
        throw BuildError(sourceFile, line,
                         "the output path \"" + relative + "\" must be relative, without \".\" or \"..\" parts");
}

namespace {

FileSource ReadSource(const fs::path& root, const TextValue& entry, const std::string& manifestName,
                      std::set<std::string>& sourceNames) {
    if (entry.kind != TextValue::Kind::String)
        throw BuildError(manifestName, entry.line, "each entry of \"files\" must be a source path");
    const fs::path sourcePath = ResolveInsideRoot(root, entry.text, manifestName, entry.line);
    if (!sourceNames.insert(sourcePath.string()).second)
        throw BuildError(manifestName, entry.line, "the source \"" + entry.text + "\" is listed twice");
    FileSource file;
    file.sourceFile = entry.text;
    file.line = entry.line;
    file.root = root;
    file.document = ParseTextDocument(ReadTextFile(sourcePath, entry.text), entry.text);
    if (file.document.kind != TextValue::Kind::Object)
        throw BuildError(entry.text, file.document.line, "a source must be an object");
    RejectUnknownMembers(file.document, {"file", "output", "objects", "prefab", "resources", "defaults", "parameters"}, entry.text, "a source");
    const TextValue& path = Require(file.document, "file", TextValue::Kind::String, entry.text);
    CheckOutputPath(path.text, entry.text, path.line);
    file.path = path.text;
    file.output = path.text;
    if (const TextValue* output = file.document.Find("output")) {
        if (output->kind != TextValue::Kind::String)
            throw BuildError(entry.text, output->line, "\"output\" must be a string");
        CheckOutputPath(output->text, entry.text, output->line);
        file.output = output->text;
    }
    if (!file.document.Find("prefab")) Require(file.document, "objects", TextValue::Kind::Array, entry.text);
    return file;
}

// The "resources" entries of a source: {"path": "Game/Ring", "object": name}
// ("object" defaults to a prefab source's root).
void ReadResources(const FileSource& file, const PrefabSource* prefab, std::vector<ResourceSource>& out) {
    const TextValue* list = file.document.Find("resources");
    if (!list) return;
    if (list->kind != TextValue::Kind::Array)
        throw BuildError(file.sourceFile, list->line, "\"resources\" must be a list");
    for (const TextValue& entry : list->elements) {
        if (entry.kind != TextValue::Kind::Object)
            throw BuildError(file.sourceFile, entry.line, "a resources entry is {\"path\": ..., \"object\": ...}");
        RejectUnknownMembers(entry, {"path", "object"}, file.sourceFile, "a resources entry");
        const TextValue& path = Require(entry, "path", TextValue::Kind::String, file.sourceFile);
        std::vector<std::string> parts;
        if (!SplitRelative(path.text, parts, false))
            throw BuildError(file.sourceFile, path.line,
                             "the resources path \"" + path.text + "\" must be relative, without \".\" or \"..\" parts: "
                             "it would leave the content folder");
        ResourceSource resource;
        resource.path = path.text;
        resource.key = LowerAscii(path.text);
        resource.file = &file;
        resource.line = entry.line;
        if (const TextValue* object = entry.Find("object")) {
            if (object->kind != TextValue::Kind::String || object->text.empty())
                throw BuildError(file.sourceFile, object->line, "\"object\" names an object of this source");
            resource.object = object->text;
        } else if (prefab) {
            const TextValue* rootName = prefab->root->Find("name");
            resource.object = rootName && rootName->kind == TextValue::Kind::String ? rootName->text : prefab->name;
        } else {
            Require(entry, "object", TextValue::Kind::String, file.sourceFile);
        }
        for (const ResourceSource& other : out)
            if (other.key == resource.key)
                throw BuildError(file.sourceFile, path.line,
                                 "the resources path \"" + path.text + "\" is given twice (first in " +
                                     other.file->sourceFile + ":" + std::to_string(other.line) + ")");
        out.push_back(std::move(resource));
    }
}

// Each entry of "raw" names a file below "Raw" copied as it is; an entry
// { "file": NAME, "shared": PATH } writes "Raw/NAME" from PATH in the shared
// folder, so one file can be handed out by two data folders without a copy;
// { "file": NAME, "art": PATH, "width": W, "height": H } writes "Raw/NAME"
// as a PNG picture of W x H pixels drawn from the drawing PATH of the shared
// folder.
void ReadRaw(const TextValue& list, DataSources& sources, std::set<std::string>& outputs, const std::string& manifestName,
             const fs::path& sharedRoot) {
    if (list.kind != TextValue::Kind::Array) throw BuildError(manifestName, list.line, "\"raw\" must be a list");
    for (const TextValue& entry : list.elements) {
        const TextValue* name = &entry;
        const TextValue* shared = nullptr;
        int width = 0, height = 0;
        if (entry.kind == TextValue::Kind::Object) {
            RejectUnknownMembers(entry, {"file", "shared", "art", "width", "height"}, manifestName, "a raw entry");
            name = &Require(entry, "file", TextValue::Kind::String, manifestName);
            if (entry.Find("art")) {
                shared = &Require(entry, "art", TextValue::Kind::String, manifestName);
                for (auto [key, side] : {std::pair<const char*, int*>{"width", &width}, {"height", &height}}) {
                    const TextValue* value = entry.Find(key);
                    if (!value) throw BuildError(manifestName, entry.line, std::string("\"") + key + "\" is missing");
                    *side = SourceInteger(*value, 1, 1024, std::string("\"") + key + "\"", manifestName);
                }
            } else {
                shared = &Require(entry, "shared", TextValue::Kind::String, manifestName);
            }
            if (sharedRoot.empty())
                throw BuildError(manifestName, shared->line, "a shared raw file needs the builder's shared folder (--shared)");
        } else if (entry.kind != TextValue::Kind::String) {
            throw BuildError(manifestName, entry.line, "each entry of \"raw\" is a file name below \"Raw\"");
        }
        std::vector<std::string> parts;
        if (!SplitRelative(name->text, parts, false))
            throw BuildError(manifestName, name->line,
                             "the raw file \"" + name->text + "\" must be relative, without \".\" or \"..\" parts: "
                             "it would leave \"Raw\"");
        RawSource raw;
        raw.name = name->text;
        raw.line = name->line;
        raw.width = width;
        raw.height = height;
        if (shared) {
            raw.from = ResolveInsideRoot(sharedRoot, shared->text, manifestName, shared->line);
            if (!fs::is_regular_file(raw.from))
                throw BuildError(manifestName, shared->line, "the shared file \"" + shared->text + "\" cannot be read");
        } else {
            raw.from = ResolveInsideRoot(sources.root / "Raw", name->text, manifestName, name->line);
            if (!fs::is_regular_file(raw.from))
                throw BuildError(manifestName, name->line, "the raw file \"Raw/" + name->text + "\" cannot be read");
        }
        if (!outputs.insert(LowerAscii("Raw/" + name->text)).second)
            throw BuildError(manifestName, name->line, "two entries write \"Raw/" + name->text + "\"");
        sources.raw.push_back(std::move(raw));
    }
}

void ReadGenerated(const TextValue& list, DataSources& sources, const std::string& manifestName) {
    if (list.kind != TextValue::Kind::Array) throw BuildError(manifestName, list.line, "\"generated\" must be a list");
    for (const TextValue& entry : list.elements) {
        if (entry.kind != TextValue::Kind::Object)
            throw BuildError(manifestName, entry.line, "each entry of \"generated\" names its generator (\"by\") and source (\"from\")");
        RejectUnknownMembers(entry, {"by", "from"}, manifestName, "an entry of \"generated\"");
        GeneratedRawSource generated;
        generated.generator = Require(entry, "by", TextValue::Kind::String, manifestName).text;
        generated.source = Require(entry, "from", TextValue::Kind::String, manifestName).text;
        generated.line = entry.line;
        generated.from = ResolveInsideRoot(sources.root, generated.source, manifestName, entry.line);
        if (!fs::is_regular_file(generated.from))
            throw BuildError(manifestName, entry.line, "the source \"" + generated.source + "\" cannot be read");
        sources.generated.push_back(std::move(generated));
    }
}

// A reference to the object of that name in the resource's file.
TextValue Reference(const ResourceSource& resource, const std::string& object) {
    TextValue reference = TextValue::OfKind(TextValue::Kind::Object, resource.line);
    reference.members.emplace_back("file", TextValue::String(resource.file->path, resource.line));
    reference.members.emplace_back("object", TextValue::String(object, resource.line));
    return reference;
}

// mainData's resource manager lists every "resources" entry.
void FillResourceContainer(DataSources& sources) {
    if (sources.resources.empty()) return;
    FileSource* mainData = nullptr;
    for (FileSource& file : sources.files)
        if (LowerAscii(file.path) == "maindata") mainData = &file;
    const ResourceSource& first = sources.resources.front();
    if (!mainData) throw BuildError(first.file->sourceFile, first.line, "resources need mainData's ResourceManager");
    for (TextValue& entry : mainData->flatObjects.elements) {
        const TextValue* klass = entry.Find("class");
        if (!klass || klass->text != "ResourceManager") continue;
        TextValue* fields = nullptr;
        for (auto& member : entry.members)
            if (member.first == "fields") fields = &member.second;
        if (!fields) {
            entry.members.emplace_back("fields", TextValue::OfKind(TextValue::Kind::Object, entry.line));
            fields = &entry.members.back().second;
        }
        if (const TextValue* given = fields->Find("m_Container"))
            throw BuildError(mainData->sourceFile, given->line, "m_Container is filled from the sources' \"resources\"");
        TextValue container = TextValue::OfKind(TextValue::Kind::Array, entry.line);
        for (const ResourceSource& resource : sources.resources) {
            TextValue pair = TextValue::OfKind(TextValue::Kind::Array, resource.line);
            pair.elements.push_back(TextValue::String(resource.key, resource.line));
            pair.elements.push_back(Reference(resource, resource.object));
            container.elements.push_back(std::move(pair));
        }
        fields->members.emplace_back("m_Container", std::move(container));
        // The builder lists what each resource needs (DataBuilder.cpp).
        if (const TextValue* given = fields->Find("m_DependentAssets"))
            throw BuildError(mainData->sourceFile, given->line, "m_DependentAssets is filled from the sources' \"resources\"");
        return;
    }
    throw BuildError(mainData->sourceFile, 0, "resources need mainData's ResourceManager");
}

}  // namespace

DataSources LoadDataSources(const fs::path& root, const fs::path& sharedRoot, const ScriptClassLookup& lookupScript) {
    DataSources sources;
    sources.root = root;
    const std::string manifestName = "build.json";
    const TextValue manifest = ParseTextDocument(ReadTextFile(root / manifestName, manifestName), manifestName);
    if (manifest.kind != TextValue::Kind::Object)
        throw BuildError(manifestName, manifest.line, "the manifest must be an object");
    RejectUnknownMembers(manifest, {"files", "shared", "bundles", "raw", "generated", "info"}, manifestName, "the manifest");
    const TextValue& list = Require(manifest, "files", TextValue::Kind::Array, manifestName);

    std::set<std::string> outputs;
    std::set<std::string> sourceNames;
    std::vector<std::pair<const TextValue*, fs::path>> entries;
    for (const TextValue& entry : list.elements) entries.emplace_back(&entry, root);
    if (const TextValue* shared = manifest.Find("shared")) {
        if (shared->kind != TextValue::Kind::Array)
            throw BuildError(manifestName, shared->line, "\"shared\" must be a list");
        if (sharedRoot.empty() && !shared->elements.empty())
            throw BuildError(manifestName, shared->line, "\"shared\" sources need the builder's shared folder (--shared)");
        for (const TextValue& entry : shared->elements) entries.emplace_back(&entry, sharedRoot);
    }
    for (const auto& [entry, folder] : entries) {
        FileSource file = ReadSource(folder, *entry, manifestName, sourceNames);
        if (sources.FindFile(file.path))
            throw BuildError(file.sourceFile, file.document.Find("file")->line,
                             "the file \"" + file.path + "\" is described twice");
        if (!outputs.insert(LowerAscii(file.output)).second)
            throw BuildError(file.sourceFile, file.document.Find("file")->line, "two sources write \"" + file.output + "\"");
        sources.files.push_back(std::move(file));
    }

    // Prefabs first: scenes of any file may instance them.
    for (const FileSource& file : sources.files) {
        PrefabSource prefab;
        if (!ReadPrefabSource(file.document, file.sourceFile, file.path, prefab)) continue;
        if (auto found = sources.prefabs.find(prefab.name); found != sources.prefabs.end())
            throw BuildError(file.sourceFile, prefab.root->line,
                             "the prefab \"" + prefab.name + "\" is declared twice (first in " + found->second.sourceFile + ")");
        sources.prefabs.emplace(prefab.name, prefab);
    }
    CheckPrefabCycles(sources.prefabs);
    std::vector<std::vector<std::shared_ptr<const InstanceScope>>> scopes;
    for (FileSource& file : sources.files) {
        std::vector<FlatEntry> flat = ExpandSceneEntries(file.document, file.sourceFile, sources.prefabs, lookupScript);
        file.flatObjects = TextValue::OfKind(TextValue::Kind::Array, file.document.line);
        scopes.emplace_back();
        for (FlatEntry& entry : flat) {
            file.flatObjects.elements.push_back(std::move(entry.entry));
            scopes.back().push_back(std::move(entry.scope));
        }
        auto prefab = sources.prefabs.find(file.document.Find("prefab") ? file.document.Find("prefab")->Find("gameObject")->text : "");
        ReadResources(file, prefab != sources.prefabs.end() ? &prefab->second : nullptr, sources.resources);
    }
    std::stable_sort(sources.resources.begin(), sources.resources.end(),
                     [](const ResourceSource& a, const ResourceSource& b) { return a.key < b.key; });
    FillResourceContainer(sources);
    for (size_t i = 0; i < sources.files.size(); ++i) ParseObjects(sources.files[i], scopes[i]);
    for (const ResourceSource& resource : sources.resources)
        if (!resource.file->Find(resource.object))
            throw BuildError(resource.file->sourceFile, resource.line,
                             "the resources entry names \"" + resource.object + "\", which this source does not describe");
    if (const TextValue* raw = manifest.Find("raw")) ReadRaw(*raw, sources, outputs, manifestName, sharedRoot);
    if (const TextValue* generated = manifest.Find("generated")) ReadGenerated(*generated, sources, manifestName);
    if (const TextValue* bundles = manifest.Find("bundles")) ParseBundles(*bundles, sources, outputs, manifestName);
    if (const TextValue* info = manifest.Find("info")) {
        if (info->kind != TextValue::Kind::Object)
            throw BuildError(manifestName, info->line, "\"info\" must be an object of texts");
        for (const auto& [key, value] : info->members) {
            if (value.kind != TextValue::Kind::String)
                throw BuildError(manifestName, value.line, "the bundle dictionary's \"" + key + "\" must be a text");
            sources.info.emplace_back(key, value.text);
        }
    }
    return sources;
}
