#include "Game/Tween/TweenPath.h"

#include <map>
#include <string>
#include <utility>

#include "Game/Tween/TweenEngine.h"
#include "Platform/ScriptRuntime/CultureInfo.h"

namespace Game {

namespace {

sr::Ref<System::String> LowerCased(const sr::Ref<System::String>& name) {
    if (!name.get()) throw sr::Error<System::ArgumentNullException>("name");
    return sr::ToLowerInvariant(name.get());
}

// Whether the table holds the path under the key (and so may drop it).
bool PathHolds(const TweenPathRegistry::PathTable& table, const sr::Ref<System::String>& key,
           const sr::Ref<TweenPath>& path) {
    const sr::Ref<TweenPath>* entry = table.Find(key);
    return entry && entry->get() == path.get();
}

}  // namespace

TweenPathRegistry::PathTable& TweenPathRegistry::Paths() {
    if (!paths.get()) paths = PathTable::New();
    return *paths;
}

void TweenPathRegistry::RegisterPath(const sr::Ref<TweenPath>& path) { Paths().Set(path->lookupName, path); }

sr::Ref<TweenPath> TweenPathRegistry::FindPath(const sr::Ref<System::String>& name) {
    const sr::Ref<TweenPath>* entry = Paths().Find(name);
    return entry ? *entry : nullptr;
}

void TweenPathRegistry::UnregisterPath(const sr::Ref<TweenPath>& path) {
    if (PathHolds(Paths(), path->lookupName, path)) Paths().Remove(path->lookupName);
}

TweenPath::PathTable& TweenPath::Registry() {
    if (!registry.get()) ResetRegistry();
    return *registry;
}

void TweenPath::Construct() {
    ScriptBehaviour::Construct();
    lookupName = sr::Str("");
    secondName = sr::Str("");
    nodes = NodeList::New();
    nodes->Add(OrvanEngine::Vector3::get_zero());
    nodes->Add(OrvanEngine::Vector3::get_zero());
}

sr::Ref<sr::Array<OrvanEngine::Vector3>> TweenPath::GetPathNodes(const sr::Ref<System::String>& name) {
    const sr::Ref<TweenPath>* entry = Registry().Find(LowerCased(name));
    if (!entry) return nullptr;
    return (*entry)->nodes->ToArray();
}

void TweenPath::Awake() {
    const sr::Ref<TweenPath> self(this);
    const sr::Ref<System::String> key = LowerCased(lookupName);
    const sr::Ref<TweenPath>* held = Registry().Find(key);
    // A destroyed path's entry goes to its successor; a live one stays.
    const bool refused = held && *held != nullptr;
    if (!refused) Registry().Set(key, self);
    TweenPathRegistry::RegisterPath(self);
    if (refused) Registry().Add(key, self);  // the duplicate-key ArgumentException
}

void TweenPath::OnDestroy() {
    const sr::Ref<TweenPath> self(this);
    const sr::Ref<System::String> key = LowerCased(lookupName);
    if (PathHolds(Registry(), key, self)) Registry().Remove(key);
    TweenPathRegistry::UnregisterPath(self);
}

void TweenPath::CheckBuiltNames(const std::vector<BuiltObjectView>& objects, std::vector<DataBuildFault>& faults) {
    std::map<std::pair<std::string, std::string>, std::string> seen;  // (file, lower-cased name) to the first path
    for (const BuiltObjectView& built : objects) {
        auto* path = dynamic_cast<TweenPath*>(built.object.get());
        if (!path || !path->lookupName.get()) continue;
        const std::string key = sr::ToLowerInvariant(path->lookupName.get())->ToUtf8();
        const auto [first, added] = seen.emplace(std::make_pair(built.file, key), built.name);
        if (!added)
            faults.push_back(DataBuildFault{built.file, built.name, built.line,
                                            "the tween path name \"" + path->lookupName->ToUtf8() +
                                                "\" is taken (in any letter case) by " + first->second});
    }
}

void TweenPath::OnDrawGizmos() {
    if (!get_enabled() || nodes->get_Count() == 0) return;
    TweenEngine::DrawPathCurve(nodes->ToArray(), gizmoColor);
}

}  // namespace Game
