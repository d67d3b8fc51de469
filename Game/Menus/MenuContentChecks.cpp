#include "Game/Menus/MenuContentChecks.h"

#include <set>
#include <string>

#include "Game/Menus/MenuActions.h"
#include "Game/Menus/MenuButtons.h"
#include "Game/Menus/TournamentPlayButton.h"
#include "Game/Menus/MenuScreenManager.h"
#include "Game/Panels/AnimatedPanel.h"
#include "Kits/Panelkit/Tools/UIMessageTrigger.h"
#include "Platform/ScriptRuntime/Reflection.h"
#include "ScriptAPI/Component.h"
#include "ScriptAPI/GameObject.h"

namespace Game {

namespace {

using Views = std::vector<BuiltObjectView>;
using Faults = std::vector<DataBuildFault>;

std::string Utf8(const System::String* text) { return text ? text->ToUtf8() : std::string(); }

bool HasMethod(const sr::Class* klass, const std::string& name) {
    return sr::GetMethod(klass, name, sr::BindingFlags::kInstanceAnyAccess) != nullptr;
}

// The classes of the components on a game object.
std::vector<const sr::Class*> ComponentClasses(OrvanEngine::GameObject& object) {
    std::vector<const sr::Class*> classes;
    for (const auto& component : *object.GetComponents<OrvanEngine::Component>())
        if (component != nullptr) classes.push_back(component->GetClass());
    return classes;
}

// The classes a message to the singleton of `klass` reaches: every
// component of each object that holds one in the content, or the class
// alone when the content holds none.
std::vector<const sr::Class*> SingletonReceivers(const Views& objects, const sr::Class* klass) {
    std::vector<const sr::Class*> classes;
    for (const BuiltObjectView& built : objects) {
        auto* component = dynamic_cast<OrvanEngine::Component*>(built.object.get());
        if (!component || !component->GetClass()->IsSubclassOf(klass)) continue;
        for (const sr::Class* each : ComponentClasses(*component->get_gameObject())) classes.push_back(each);
    }
    if (classes.empty()) classes.push_back(klass);
    return classes;
}

// A fault when `method` is set and no receiver has it.
void CheckMethod(const BuiltObjectView& built, const char* field, const System::String* method,
                 const std::vector<const sr::Class*>& receivers, const std::string& where, Faults& faults) {
    const std::string name = Utf8(method);
    if (name.empty()) return;
    for (const sr::Class* receiver : receivers)
        if (HasMethod(receiver, name)) return;
    faults.push_back(DataBuildFault{built.file, built.name, built.line,
                                    std::string(field) + " '" + name + "' is no method of " + where});
}

// A fault when the value button's method, found on a receiver, takes other
// than one number (one switch with AsSwitch): the value would reach no
// parameter.
void CheckValueMethod(const BuiltObjectView& built, const MenuActionsValueButton& button,
                      const std::vector<const sr::Class*>& receivers, Faults& faults) {
    const std::string name = Utf8(button.MethodName.get());
    if (name.empty()) return;
    const std::string wanted = button.AsSwitch ? "System.Boolean" : "System.Int32";
    for (const sr::Class* receiver : receivers) {
        const sr::Method* method = sr::GetMethod(receiver, name, sr::BindingFlags::kInstanceAnyAccess);
        if (method == nullptr) continue;
        if (method->ParamCount() == 1 && method->ParamType(0)->Name() == wanted) return;
        faults.push_back(DataBuildFault{built.file, built.name, built.line,
                                        "MethodName '" + name + "' takes no " + (button.AsSwitch ? "switch" : "number") +
                                            " (a value button's method takes one " + wanted + ")"});
        return;
    }
}

}  // namespace

void CheckMessageNames(const Views& objects, Faults& faults) {
    const std::vector<const sr::Class*> actions = SingletonReceivers(objects, MenuActions::StaticClass());
    const std::vector<const sr::Class*> screens = SingletonReceivers(objects, MenuScreenManager::StaticClass());
    for (const BuiltObjectView& built : objects) {
        System::Object* object = built.object.get();
        if (!object) continue;
        if (auto* button = dynamic_cast<MenuActionsButton*>(object))
            CheckMethod(built, "MethodName", button->MethodName.get(), actions, "MenuActions", faults);
        else if (auto* button = dynamic_cast<MenuActionsValueButton*>(object)) {
            const size_t before = faults.size();
            CheckMethod(built, "MethodName", button->MethodName.get(), actions, "MenuActions", faults);
            if (faults.size() == before) CheckValueMethod(built, *button, actions, faults);
        }
        else if (auto* button = dynamic_cast<ScreenManagerButton*>(object))
            CheckMethod(built, "MethodName", button->MethodName.get(), screens, "MenuScreenManager", faults);
        else if (auto* play = dynamic_cast<TournamentPlayButton*>(object)) {
            CheckMethod(built, "NormalMethod", play->NormalMethod.get(), actions, "MenuActions", faults);
            CheckMethod(built, "TournamentMethod", play->TournamentMethod.get(), actions, "MenuActions", faults);
        } else if (auto* trigger = dynamic_cast<Panelkit::UIMessageTrigger*>(object)) {
            if (trigger->target == nullptr) continue;  // the code sets the target at run time
            CheckMethod(built, "method", trigger->method.get(), ComponentClasses(*trigger->target),
                        "a component of its target '" + Utf8(trigger->target->get_name().get()) + "'", faults);
        }
    }
}

void CheckPanelKeys(const Views& objects, Faults& faults) {
    std::set<std::string> keys;
    for (const BuiltObjectView& built : objects)
        if (auto* panel = dynamic_cast<AnimatedPanel*>(built.object.get())) keys.insert(Utf8(panel->key.get()));
    for (const BuiltObjectView& built : objects) {
        auto* button = dynamic_cast<PanelButton*>(built.object.get());
        if (!button) continue;
        const std::string key = Utf8(button->PanelKey.get());
        if (key.empty() || keys.count(key)) continue;
        faults.push_back(DataBuildFault{built.file, built.name, built.line,
                                        "PanelKey '" + key + "' is the key of no AnimatedPanel of the content"});
    }
}

void AddMenuContentChecks() {
    DataBuildHooks& hooks = GetDataBuildHooks();
    hooks.AddCheck("message names", CheckMessageNames);
    hooks.AddCheck("panel keys", CheckPanelKeys);
}

}  // namespace Game
