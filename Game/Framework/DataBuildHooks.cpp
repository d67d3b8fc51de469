#include "Game/Framework/DataBuildHooks.h"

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

}  // namespace Game
