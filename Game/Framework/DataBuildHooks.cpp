#include "Game/Framework/DataBuildHooks.h"

#include "Game/GameImage.h"
#include "Platform/ScriptRuntime/SystemExceptions.h"

namespace Game {

void DataBuildHooks::AddHook(const sr::Class* klass, DataBuildHook hook) {
    for (const auto& [known, unused] : m_Hooks)
        if (known == klass)
            throw sr::Error<System::InvalidOperationException>("a class registers one data build hook");
    m_Hooks.emplace_back(klass, std::move(hook));
}

void DataBuildHooks::AddCheck(std::string name, DataBuildCheck check) {
    m_Checks.push_back(NamedCheck{std::move(name), std::move(check)});
}

void DataBuildHooks::AddTextCheck(std::string name, DataBuildTextCheck check) {
    m_TextChecks.push_back(NamedTextCheck{std::move(name), std::move(check)});
}

void DataBuildHooks::AddGenerator(std::string name, DataBuildGenerator generator) {
    if (FindGenerator(name))
        throw sr::Error<System::InvalidOperationException>("a raw file generator is registered once");
    m_Generators.emplace_back(std::move(name), std::move(generator));
}

const DataBuildGenerator* DataBuildHooks::FindGenerator(const std::string& name) const {
    for (const auto& [known, generator] : m_Generators)
        if (known == name) return &generator;
    return nullptr;
}

const DataBuildHook* DataBuildHooks::FindHook(const sr::Class* klass) const {
    for (const sr::Class* c = klass; c; c = c->Parent())
        for (const auto& [known, hook] : m_Hooks)
            if (known == c) return &hook;
    return nullptr;
}

DataBuildHooks& GetDataBuildHooks() {
    static DataBuildHooks hooks;
    return hooks;
}

bool RunDataBuildHook(System::Object* component, std::string& className) {
    if (!component) return false;
    const DataBuildHook* hook = GetDataBuildHooks().FindHook(component->GetClass());
    if (!hook) return false;
    className = component->GetClass()->Name();
    (*hook)(*static_cast<OrvanEngine::ScriptBehaviour*>(component));
    return true;
}

bool RunDataBuildChecks(const std::vector<DataBuildCheckedObject>& objects, DataBuildCheckFault& fault) {
    const auto& checks = GetDataBuildHooks().Checks();
    if (checks.empty()) return true;
    std::vector<BuiltObjectView> views;
    for (const DataBuildCheckedObject& object : objects)
        views.push_back(BuiltObjectView{object.file, object.name, object.line,
                                        sr::Ref<OrvanEngine::Object>(static_cast<OrvanEngine::Object*>(object.wrapper)),
                                        object.prefab});
    for (const auto& [name, check] : checks) {
        std::vector<DataBuildFault> faults;
        check(views, faults);
        if (faults.empty()) continue;
        const DataBuildFault& first = faults.front();
        fault = DataBuildCheckFault{name, first.file, first.object, first.line, first.message};
        return false;
    }
    return true;
}

bool RunDataBuildTextChecks(const std::string& file, const std::string& text, DataBuildCheckFault& fault) {
    for (const auto& [name, check] : GetDataBuildHooks().TextChecks()) {
        std::vector<DataBuildFault> faults;
        check(file, text, faults);
        if (faults.empty()) continue;
        const DataBuildFault& first = faults.front();
        fault = DataBuildCheckFault{name, first.file, first.object, first.line, first.message};
        return false;
    }
    return true;
}

bool RunDataBuildGenerator(const std::string& generator, const std::string& source, const std::string& text,
                           std::vector<std::pair<std::string, std::string>>& files, DataBuildCheckFault& fault) {
    const DataBuildGenerator* found = GetDataBuildHooks().FindGenerator(generator);
    if (!found) {
        fault = DataBuildCheckFault{generator, source, source, 0, "no generator of the game is called so"};
        return false;
    }
    std::vector<GeneratedRawFile> made;
    std::vector<DataBuildFault> faults;
    (*found)(source, text, made, faults);
    if (!faults.empty()) {
        const DataBuildFault& first = faults.front();
        fault = DataBuildCheckFault{generator, first.file, first.object, first.line, first.message};
        return false;
    }
    for (GeneratedRawFile& file : made) files.emplace_back(std::move(file.name), std::move(file.text));
    return true;
}

}  // namespace Game
