#pragma once
#include <vector>

#include "Game/Framework/DataBuildHooks.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/Color.h"
#include "ScriptAPI/ScriptBehaviour.h"
#include "ScriptAPI/Vector3.h"

namespace Game {

class TweenPath;

// The game's own index of the path components, by their names exactly as
// written (a later path of a name replaces the earlier one).
class TweenPathRegistry : public System::Object {
    SR_CLASS(TweenPathRegistry, System::Object);

public:
    using PathTable = System::Collections::Generic::Dictionary<sr::Ref<System::String>, sr::Ref<TweenPath>>;

    static void RegisterPath(const sr::Ref<TweenPath>& path);
    // The path of the exact name; none when there is none.
    static sr::Ref<TweenPath> FindPath(const sr::Ref<System::String>& name);
    // Drops the entry of the path's name when it is this path.
    static void UnregisterPath(const sr::Ref<TweenPath>& path);
    static PathTable& Paths();

    SR_STATIC_FIELD(sr::Ref<PathTable>, paths);  // made at first use
};

// A named path for tweens, placed in a scene: a tween given the name
// instead of points travels the path's nodes. Names are looked up in
// lower case; two live paths whose names agree in lower case clash (the
// later one is refused with an ArgumentException, the first stays). A
// destroyed path leaves both registries, so a reloaded scene registers
// its paths anew.
class TweenPath : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(TweenPath, OrvanEngine::ScriptBehaviour);

public:
    using NodeList = System::Collections::Generic::List<OrvanEngine::Vector3>;
    using PathTable = TweenPathRegistry::PathTable;

    SR_FIELD(sr::Ref<System::String>, lookupName);
    SR_FIELD(OrvanEngine::Color, gizmoColor) = OrvanEngine::Color(0.0f, 1.0f, 1.0f, 1.0f);
    SR_FIELD(sr::Ref<NodeList>, nodes);  // two zero points in a new path
    SR_FIELD(sr::Ref<System::String>, secondName);

    // A copy of the nodes of the path registered under the name (any
    // letter case), or none. A null name is an ArgumentNullException.
    static sr::Ref<sr::Array<OrvanEngine::Vector3>> GetPathNodes(const sr::Ref<System::String>& name);
    static void ResetRegistry() { registry = PathTable::New(); }
    static PathTable& Registry();

    SR_STATIC_FIELD(sr::Ref<PathTable>, registry);  // lower-cased names; made at first use

    void Construct() override;

    // The build's check: two paths of one file whose names agree in lower
    // case would clash as the scene wakes.
    static void CheckBuiltNames(const std::vector<BuiltObjectView>& objects, std::vector<DataBuildFault>& faults);

protected:
    // Both registrations, before any preset starts and looks the path up;
    // the exact-name one also when the other is refused.
    SR_METHOD(Awake);
    void Awake();
    SR_METHOD(OnDestroy);
    void OnDestroy();
    SR_METHOD(OnDrawGizmos);
    void OnDrawGizmos();
};

}  // namespace Game
