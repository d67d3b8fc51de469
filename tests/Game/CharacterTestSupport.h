#pragma once
// The hero's tests: tags by name, registered for the test when the tag
// table does not know them.
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Core/Objects/TagManager.h"

namespace gametest {

inline int HeroTagNumber(const char* name) {
    static int next = kFirstUserTag + 731;
    int tag = StringToTag(name);
    if (tag < 0) {
        while (!TagToString(next).empty()) ++next;
        tag = next;
        RegisterDefaultTag(tag, name);
    }
    return tag;
}

// Tags the game object of the instance id.
inline void TagHeroObject(int instanceId, const char* tag) {
    static_cast<Orvan::GameObject*>(Object::FindLoadedObject(instanceId))->SetTag(HeroTagNumber(tag));
}

}  // namespace gametest
