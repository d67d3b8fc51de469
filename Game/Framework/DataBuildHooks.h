#pragma once
#include <functional>
#include <string>
#include <vector>

#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/Object.h"
#include "ScriptAPI/ScriptBehaviour.h"

// What the game asks of the data builder: preparation its classes run on
// their components while the content is built, and checks over the built
// content. The image function registers them as it enters the classes; the
// builder runs them, the player never does.
namespace Game {

// An object the builder made, as the game's checks see it.
struct BuiltObjectView {
    std::string file;    // the data file's logical path ("mainData", "level0", ...)
    std::string name;    // the object's local name in its source
    int line = 0;        // the line its entry starts on in its source (0: none)
    sr::Ref<OrvanEngine::Object> object;  // a game object or a component
    // The prefab it is a copy of, or whose source it is part of ("Prefabs/TextButton"); "": written where it
    // stands.
    std::string prefab;
};

// A fault a check found: the build fails at the source line, naming the
// file and the object. A check passes on the line of the object it faults.
struct DataBuildFault {
    std::string file;
    std::string object;
    int line = 0;
    std::string message;
};

using DataBuildHook = std::function<void(OrvanEngine::ScriptBehaviour& component)>;
using DataBuildCheck =
    std::function<void(const std::vector<BuiltObjectView>& objects, std::vector<DataBuildFault>& faults)>;
// A check over one text file the build copies as it is: its path below the
// data folder ("Raw/...") and its text. A fault's line is the text's own.
using DataBuildTextCheck =
    std::function<void(const std::string& file, const std::string& text, std::vector<DataBuildFault>& faults)>;

// A text file the build writes below "Raw/", made by a generator of the
// game from a source file: its path below "Raw" and its text.
struct GeneratedRawFile {
    std::string name;
    std::string text;
};
// A generator: the source's path below the data folder and its text; the
// files it writes, or the faults of the source (their lines the source's).
using DataBuildGenerator = std::function<void(const std::string& source, const std::string& text,
                                              std::vector<GeneratedRawFile>& files, std::vector<DataBuildFault>& faults)>;

class DataBuildHooks {
public:
    // One hook per class; a second registration for a class replaces none
    // and throws InvalidOperationException.
    void AddHook(const sr::Class* klass, DataBuildHook hook);
    void AddCheck(std::string name, DataBuildCheck check);
    void AddTextCheck(std::string name, DataBuildTextCheck check);
    // One generator per name; a second one throws InvalidOperationException.
    void AddGenerator(std::string name, DataBuildGenerator generator);
    const DataBuildGenerator* FindGenerator(const std::string& name) const;

    // The hook of the class, or of its nearest base that has one; null when none.
    const DataBuildHook* FindHook(const sr::Class* klass) const;
    struct NamedCheck {
        std::string name;
        DataBuildCheck check;
    };
    const std::vector<NamedCheck>& Checks() const { return m_Checks; }
    struct NamedTextCheck {
        std::string name;
        DataBuildTextCheck check;
    };
    const std::vector<NamedTextCheck>& TextChecks() const { return m_TextChecks; }

private:
    std::vector<std::pair<const sr::Class*, DataBuildHook>> m_Hooks;
    std::vector<NamedCheck> m_Checks;
    std::vector<NamedTextCheck> m_TextChecks;
    std::vector<std::pair<std::string, DataBuildGenerator>> m_Generators;
};

DataBuildHooks& GetDataBuildHooks();

// Registers T's member function as the build hook of its class: the builder
// calls it on each built T after its fields are set; what it changes in
// T's serialized fields is what the file stores.
template<class T>
void AddDataBuildHook(void (T::*prepare)()) {
    GetDataBuildHooks().AddHook(T::StaticClass(), [prepare](OrvanEngine::ScriptBehaviour& component) {
        (static_cast<T&>(component).*prepare)();
    });
}

}  // namespace Game
