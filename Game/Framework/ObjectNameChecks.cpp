#include "Game/Framework/ObjectNameChecks.h"

#include <set>
#include <string>

#include "Game/Framework/ObjectNames.h"
#include "ScriptAPI/GameObject.h"

namespace Game {

namespace {

bool IsOfClass(const System::Object& object, std::string_view className) {
    for (const sr::Class* klass = object.GetClass(); klass; klass = klass->Parent())
        if (klass->Name() == className) return true;
    return false;
}

}  // namespace

void CheckObjectNames(const std::vector<BuiltObjectView>& objects, std::vector<DataBuildFault>& faults) {
    std::set<std::string> names;
    for (const BuiltObjectView& built : objects)
        if (auto* object = dynamic_cast<OrvanEngine::GameObject*>(built.object.get()))
            names.insert(object->get_name()->ToUtf8());
    for (const ObjectNames::Row& row : ObjectNames::kRows) {
        const std::string text(row.text);
        if (row.origin == ObjectNames::Origin::Game) {
            for (const BuiltObjectView& built : objects) {
                auto* object = dynamic_cast<OrvanEngine::GameObject*>(built.object.get());
                if (object && object->get_name()->ToUtf8() == text)
                    faults.push_back(DataBuildFault{built.file, built.name, built.line,
                                                    "the game makes the object '" + text + "' (" +
                                                        std::string(row.looker) +
                                                        "); the content holds none of that name"});
            }
            continue;
        }
        if (row.origin != ObjectNames::Origin::Content || names.count(text)) continue;
        for (const BuiltObjectView& built : objects)
            if (built.object.get() && IsOfClass(*built.object, row.looker)) {
                faults.push_back(DataBuildFault{built.file, built.name, built.line,
                                                "the " + std::string(row.looker) + " finds the object '" + text +
                                                    "' by name, and the content holds none"});
                break;
            }
    }
}

void AddObjectNameChecks() { GetDataBuildHooks().AddCheck("object names", CheckObjectNames); }

}  // namespace Game
