#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "Runtime/Core/Misc/EngineString.h"

class AssetBundle;
class Object;
class WebStream;
class WWW;
struct AssetInfo;

// What bundle loading asks of the script runtime: the serialization hash of
// a script class the running game contains. The scripting bridge installs
// its own; the default knows no script class (nothing is a mismatch).
class AssetBundleScripting {
public:
    virtual ~AssetBundleScripting() = default;
    // False when the game has no such class.
    virtual bool GetScriptSerializationHash(const char* assemblyName, const char* nameSpace, const char* className,
                                            uint32_t& outHash);
};
AssetBundleScripting& GetAssetBundleScripting();
// Null restores the default. Not owned.
void SetAssetBundleScripting(AssetBundleScripting* scripting);

// The bundle of a finished download (null while it runs); a cached
// download's own bundle; else the one extracted from its stream (checked).
AssetBundle* GetAssetBundleFromWWW(WWW& download);
// Takes the bundle out of a ready web stream: checks the file names,
// registers every file with the persistent manager from the stream's memory
// and loads the bundle object. Null, after the error, when refused.
AssetBundle* ExtractAssetBundle(WebStream* stream, const char* url, bool check);
// The bundle object of the main file (local ID 1 or 2), or a new empty one.
AssetBundle* LoadAssetBundle(const char* url, const char* mainFileName, std::vector<EngineString>* ownedFiles,
                             WebStream* stream, bool check);
bool TestAssetBundleCompatibility(AssetBundle& bundle, const char* url, EngineString& error);
// Destroys (unloadAll) or detaches the bundle's objects, closes its files
// and destroys the bundle; under the preload lock.
void UnloadAssetBundle(AssetBundle* bundle, bool unloadAllObjects);

// The first object under the name that is of the class (or a game object
// carrying such a component, each of its components of the class in turn)
// and that `accept` takes, when one is given (a script class: the classID
// is every script's, so a game object's first script need not be the one
// asked for); its preload list is loaded first. Null when none.
Object* LoadNamedObjectFromAssetBundle(AssetBundle& bundle, const char* name, int classID,
                                       const std::function<bool(Object*)>& accept = {});
// Every match, in container order.
void LoadAllObjectsFromAssetBundle(AssetBundle& bundle, int classID, std::vector<Object*>& out);
// Resolves the entry's preload list in order. A range outside the preload
// table is refused with its error and nothing is preloaded.
void PreloadAssetBundleEntry(AssetBundle& bundle, const AssetInfo& info, const char* entryName);
// The range check behind it (64-bit: index and size come from data files).
bool IsValidPreloadRange(const AssetBundle& bundle, int32_t index, int32_t size);
void ReportInvalidPreloadRange(const AssetBundle& bundle, const char* entryName);

// The test of step 4 and the built-in-path guard for each contained name.
bool IsAcceptedBundleFileName(const char* name);
