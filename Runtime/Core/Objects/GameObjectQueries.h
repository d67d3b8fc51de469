#pragma once
#include <cstdint>
#include <vector>

#include "Runtime/Core/Misc/EngineString.h"

class MessageIdentifier;
class Object;
class ScriptBehaviour;
struct MessageData;
namespace Orvan {
class Component;
class GameObject;
}  // namespace Orvan

// Small operations over game objects and their hierarchies shared by the
// engine and the script API. Main thread only.

// To every game object active when the broadcast starts, in ascending
// instance-ID order, that still exists and is active at its turn.
void SendMessageToActiveGameObjects(const MessageIdentifier& message, MessageData& data);
// The active game objects with the tag, oldest link first; tag 0 and
// numbers above 65535 never match.
Orvan::GameObject* FindGameObjectWithTag(uint32_t tag);
void FindGameObjectsWithTag(uint32_t tag, std::vector<Orvan::GameObject*>& out);
// The first enabled Camera (exact class) of the game objects tagged
// "MainCamera", in that order; null when none.
Orvan::Component* FindMainCamera();
// By engine class (derived classes too), or for ScriptBehaviour (114) the
// first script component whose script instance's class is the script
// object's class or derives from it.
Orvan::Component* GetComponent(Orvan::GameObject& gameObject, int classID, Object* scriptAsset);
// Components of the class or derived classes from the game object and its
// descendants, depth first; inactive game objects (and so their
// descendants) are skipped unless includeInactive.
void GetComponentsInChildren(Orvan::GameObject& gameObject, bool includeInactive, int classID,
                             std::vector<Orvan::Component*>& out);
// Components of exactly the class, with no activity test.
void GetComponentsOfExactClassInChildren(Orvan::GameObject& gameObject, int classID,
                                         std::vector<Orvan::Component*>& out);
// "null", or "<name> (<type>)": the script's full class name for a script
// component, else "OrvanEngine." and the class name.
EngineString ObjectToString(Object* object);
// The object when its class derives from ScriptBehaviour, else null.
ScriptBehaviour* DynamicCastToScriptBehaviour(Object* object);
