#include "Tools/DataBuilder/SceneSources.h"

#include <algorithm>
#include <deque>
#include <set>

#include "Runtime/Core/Objects/ClassIDs.h"
#include "Runtime/Core/Objects/Object.h"
#include "Tools/DataBuilder/AnimationSources.h"
#include "Tools/DataBuilder/BuildError.h"

namespace {

TextValue Text(const std::string& text, int line) { return TextValue::String(text, line); }

TextValue Compound(TextValue::Kind kind, int line) { return TextValue::OfKind(kind, line); }

// Replaces the member of that name, or appends it.
void Put(TextValue& object, const std::string& name, TextValue value) {
    for (auto& member : object.members)
        if (member.first == name) {
            member.second = std::move(value);
            return;
        }
    object.members.emplace_back(name, std::move(value));
}

void SetLines(TextValue& value, int line) {
    value.line = line;
    for (TextValue& element : value.elements) SetLines(element, line);
    for (auto& member : value.members) SetLines(member.second, line);
}

void RejectUnknown(const TextValue& entry, std::initializer_list<const char*> known, const std::string& file,
                   const char* what) {
    for (const auto& [name, value] : entry.members) {
        bool ok = false;
        for (const char* k : known) ok = ok || name == k;
        if (ok) continue;
        std::string list;
        for (const char* k : known) list += std::string(list.empty() ? "" : ", ") + k;
        throw BuildError(file, value.line, std::string(what) + " has no member \"" + name + "\" (known: " + list + ")");
    }
}

const TextValue* Member(const TextValue& entry, const char* name, TextValue::Kind kind, const std::string& file) {
    const TextValue* member = entry.Find(name);
    if (member && member->kind != kind)
        throw BuildError(file, member->line,
                         std::string("\"") + name + "\" must be " + TextValue::KindName(kind) + ", not " +
                             TextValue::KindName(member->kind));
    return member;
}

std::string NonEmptyText(const TextValue& entry, const char* name, const std::string& file) {
    const TextValue* member = Member(entry, name, TextValue::Kind::String, file);
    if (!member || member->text.empty())
        throw BuildError(file, member ? member->line : entry.line, std::string("\"") + name + "\" takes a non-empty name");
    return member->text;
}

const char* const kFilledFields[] = {"m_GameObject", "m_Father", "m_Children", "m_Component", "m_Name", "m_Script"};

// "$name": a prefab parameter's place.
bool IsParameterText(const TextValue& value, std::string& name) {
    if (value.kind != TextValue::Kind::String || value.text.size() < 2 || value.text[0] != '$') return false;
    for (size_t i = 1; i < value.text.size(); ++i) {
        const char c = value.text[i];
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
        if (!letter && !(i > 1 && c >= '0' && c <= '9')) return false;
    }
    name = value.text.substr(1);
    return true;
}

void CollectParameterTexts(const TextValue& value, std::vector<const TextValue*>& out) {
    std::string name;
    if (IsParameterText(value, name)) out.push_back(&value);
    for (const TextValue& element : value.elements) CollectParameterTexts(element, out);
    for (const auto& member : value.members) CollectParameterTexts(member.second, out);
}

// Where an entry's fields come from: the defaults that fill them and the
// parameters that their "$name" texts stand for.
struct Origin {
    const TextValue* defaults = nullptr;  // the "defaults" of the entry's file
    const TextValue* declared = nullptr;  // the prefab's "parameters"
    const TextValue* given = nullptr;     // the instance's "parameters"
};

void Substitute(TextValue& value, const Origin& origin, int line) {
    std::string name;
    if (origin.declared && IsParameterText(value, name)) {
        if (const TextValue* given = origin.given ? origin.given->Find(name) : nullptr) {
            value = *given;
            return;
        }
        if (const TextValue* fallback = origin.declared->Find(name)) {
            value = *fallback;
            SetLines(value, line);
            return;
        }
    }
    for (TextValue& element : value.elements) Substitute(element, origin, line);
    for (auto& member : value.members) Substitute(member.second, origin, line);
}

// A prefab instance being copied: names, placement and overrides.
struct Copy {
    std::shared_ptr<const InstanceScope> scope;
    const TextValue* instance = nullptr;  // the instance entry
    struct Override {
        const TextValue* fields;
        mutable bool used = false;  // an inner instance's copy may take it
    };
    std::map<std::string, Override> overrides;  // "Child/Path/Class" -> fields
    mutable std::set<std::string> children;     // the child paths the copy has
    Origin origin;                              // the prefab's defaults and parameters
    Origin ownOrigin;                           // those of the instance's own parts
    const Copy* outer = nullptr;                // the copy an instance inside a prefab is part of
    std::string outerPath;                      // that instance's child path in the outer copy
    std::string outerLocal;                     // and its local name in the outer copy's prefab
    int line = 0;                               // the line every entry of the copy takes

    std::string Rename(const std::string& name) const { return scope->Rename(name); }
};

class Expander {
public:
    Expander(const std::string& file, const std::map<std::string, PrefabSource>& prefabs,
             const ScriptClassLookup& lookup)
        : m_File(file), m_Prefabs(prefabs), m_Lookup(lookup) {}

    std::vector<FlatEntry> Run(const TextValue& document) {
        const TextValue* objects = Member(document, "objects", TextValue::Kind::Array, m_File);
        m_Origin.defaults = Member(document, "defaults", TextValue::Kind::Object, m_File);
        if (m_Origin.defaults) CheckDefaults(*m_Origin.defaults, m_File);
        if (const TextValue* parameters = document.Find("parameters"); parameters && !document.Find("prefab"))
            throw BuildError(m_File, parameters->line, "\"parameters\" belong to a prefab source");
        if (const TextValue* prefab = document.Find("prefab"))
            for (const auto& [name, source] : m_Prefabs)
                if (source.root == prefab) m_Origin.declared = source.parameters;
        // Instances placed under a game object of this file by "parent".
        if (objects)
            for (const TextValue& entry : objects->elements)
                if (entry.kind == TextValue::Kind::Object && entry.Find("prefab"))
                    if (const TextValue* parent = Member(entry, "parent", TextValue::Kind::String, m_File))
                        m_Placed[parent->text].push_back(&entry);
        if (const TextValue* prefab = document.Find("prefab")) {
            m_InPrefab = true;
            GameObject(*prefab, LocalName(*prefab, ""), "", nullptr, "");
        }
        if (objects)
            for (const TextValue& entry : objects->elements) {
                if (const TextValue* when = entry.kind == TextValue::Kind::Object ? entry.Find("when") : nullptr)
                    throw BuildError(m_File, when->line, "\"when\" belongs to the children of a prefab with parameters");
                if (entry.kind != TextValue::Kind::Object) {
                    m_Out.push_back(FlatEntry{entry, nullptr});
                } else if (entry.Find("prefab")) {
                    if (!entry.Find("parent")) Instance(entry, "", "");
                } else if (entry.Find("gameObject")) {
                    GameObject(entry, LocalName(entry, ""), "", nullptr, "");
                } else {
                    m_Out.push_back(FlatEntry{entry, nullptr});
                }
            }
        for (const auto& [parent, entries] : m_Placed)
            if (!m_Parents.count(parent))
                throw BuildError(m_File, entries.front()->Find("parent")->line,
                                 "\"parent\": no game object of this file's nested form is called \"" + parent + "\"");
        if (m_Origin.defaults)
            for (const auto& [key, fields] : m_Origin.defaults->members)
                if (!m_UsedDefaults.count(key))
                    throw BuildError(m_File, fields.line,
                                     "the defaults for \"" + key + "\" fill nothing: no entry of this file's nested form has one");
        AppendScriptAssets();
        return std::move(m_Out);
    }

private:
    // A game object's local name: its "name", else its parent's local name
    // and its own "gameObject" name (an instance's: the name it gives its
    // copy's root, else the prefab's).
    std::string LocalName(const TextValue& entry, const std::string& parentLocal) const {
        if (const TextValue* name = Member(entry, "name", TextValue::Kind::String, m_File)) {
            if (name->text.empty()) throw BuildError(m_File, name->line, "\"name\" must be a non-empty string");
            return name->text;
        }
        const std::string own = entry.Find("prefab") && !entry.Find("gameObject") ? NonEmptyText(entry, "prefab", m_File)
                                                                                   : NonEmptyText(entry, "gameObject", m_File);
        return parentLocal.empty() ? own : parentLocal + "/" + own;
    }

    int LineOf(const TextValue& value, const Copy* copy) const { return copy ? copy->line : value.line; }

    // The source's fields as a copy of them (lines moved to the instance's),
    // with the defaults of its file for `key` and its parameters filled in.
    TextValue FieldsOf(const TextValue& entry, const Copy* copy, const char* what, const std::string& key,
                       const Origin& origin) {
        const TextValue* fields = Member(entry, "fields", TextValue::Kind::Object, m_File);
        TextValue out = fields ? *fields : Compound(TextValue::Kind::Object, entry.line);
        if (fields)
            for (const char* filled : kFilledFields)
                if (const TextValue* given = fields->Find(filled);
                    given && (std::string(filled) != "m_Name" || std::string(what) == "a game object"))
                    throw BuildError(m_File, given->line,
                                     std::string(filled) + " of " + what + " in the nested form is filled by the builder");
        if (origin.defaults)
            if (const TextValue* defaults = origin.defaults->Find(key)) {
                if (origin.defaults == m_Origin.defaults) m_UsedDefaults.insert(key);
                for (const auto& [name, value] : defaults->members)
                    if (!out.Find(name)) out.members.emplace_back(name, value);
            }
        Substitute(out, origin, copy ? copy->line : entry.line);
        if (copy) SetLines(out, copy->line);
        return out;
    }

    // The origin of a copy's own entries, or of this file's.
    const Origin& OriginOf(const Copy* copy) const { return copy ? copy->origin : m_Origin; }

    static void CheckDefaults(const TextValue& defaults, const std::string& file) {
        for (const auto& [key, fields] : defaults.members) {
            if (fields.kind != TextValue::Kind::Object)
                throw BuildError(file, fields.line, "the defaults for \"" + key + "\" are an object of fields");
            for (const char* filled : kFilledFields)
                if (const TextValue* given = fields.Find(filled))
                    throw BuildError(file, given->line, std::string(filled) + " is filled by the builder and takes no default");
        }
    }

    // The copy's override of the part, then those of the copies it lies
    // in (an instance of the prefab that holds this instance names the
    // part by the inner instance's path first), the outermost last.
    void ApplyOverride(TextValue& fields, const std::string& key, const Copy* copy) const {
        std::string path = key;
        for (const Copy* at = copy; at; path = at->outerPath + "/" + path, at = at->outer) {
            auto found = at->overrides.find(path);
            if (found == at->overrides.end()) continue;
            found->second.used = true;
            for (const auto& [name, value] : found->second.fields->members) {
                for (const char* filled : kFilledFields)
                    if (name == filled && name != "m_Name")
                        throw BuildError(m_File, value.line, name + " is filled by the builder and takes no override");
                Put(fields, name, value);
            }
        }
    }

    // A reference as this file writes it: names inside a copy are the
    // prefab's, which the instance's scope maps to the copies.
    static TextValue Reference(const std::string& name, int line) { return Text(name, line); }

    std::string Emitted(const std::string& name, const Copy* copy) const { return copy ? copy->Rename(name) : name; }

    std::string ComponentName(const TextValue& component, const std::string& local, std::string& key) {
        const TextValue* klass = Member(component, "class", TextValue::Kind::String, m_File);
        const TextValue* script = Member(component, "script", TextValue::Kind::String, m_File);
        if (!!klass == !!script)
            throw BuildError(m_File, component.line, "a component gives its \"class\" or its \"script\", one of them");
        key = klass ? klass->text : script->text;
        if (const size_t dot = key.rfind('.'); script && dot != std::string::npos) key = key.substr(dot + 1);
        if (const TextValue* name = Member(component, "name", TextValue::Kind::String, m_File)) return name->text;
        return local + "/" + key;
    }

    static bool IsTransformClass(const TextValue& component) {
        const TextValue* klass = component.Find("class");
        if (!klass || klass->kind != TextValue::Kind::String) return false;
        const int id = Object::StringToClassID(klass->text.c_str());
        return id >= 0 && Object::IsDerivedFromClassID(id, kClassTransform);
    }

    // A component of a game object; `own` marks an instance's own.
    struct Part {
        const TextValue* entry;
        bool own;
    };
    // A child: the node's own, an instance placed under it, or an
    // instance's own child (`own`, of this file).
    struct Child {
        const TextValue* entry;
        std::string local;
        bool own = false;
    };

    // The node's components but its transform (returned), with an
    // instance's own at the prefab's insert place.
    const TextValue* GatherComponents(const TextValue& node, bool prefabRoot, const TextValue* instance,
                                      std::vector<Part>& components) const {
        const TextValue* componentList = Member(node, "components", TextValue::Kind::Array, m_File);
        const TextValue* transform = nullptr;
        bool inserted = false;
        if (componentList)
            for (const TextValue& component : componentList->elements) {
                if (component.kind != TextValue::Kind::Object)
                    throw BuildError(m_File, component.line, "a component in the nested form is an object");
                if (InsertPlace(component, "components", prefabRoot, inserted)) {
                    if (const TextValue* given = instance ? Member(*instance, "components", TextValue::Kind::Array, m_File) : nullptr)
                        for (const TextValue& own : given->elements) {
                            if (own.kind != TextValue::Kind::Object)
                                throw BuildError(m_File, own.line, "a component in the nested form is an object");
                            if (IsTransformClass(own))
                                throw BuildError(m_File, own.line, "an instance's own components do not include its transform");
                            components.push_back(Part{&own, true});
                        }
                } else if (IsTransformClass(component)) {
                    if (transform) throw BuildError(m_File, component.line, "a game object has one transform");
                    transform = &component;
                } else {
                    components.push_back(Part{&component, false});
                }
            }
        if (const TextValue* given = instance ? instance->Find("components") : nullptr; given && !inserted)
            throw BuildError(m_File, given->line, "the prefab \"" + NonEmptyText(*instance, "prefab", m_File) +
                                                      "\" has no place for an instance's components");
        return transform;
    }

    // The node's children, an instance's own at the prefab's insert place,
    // then the instances placed under it.
    void GatherChildren(const TextValue& node, const std::string& local, const Copy* copy, bool prefabRoot,
                        const TextValue* instance, std::vector<Child>& children) {
        bool inserted = false;
        if (const TextValue* list = Member(node, "children", TextValue::Kind::Array, m_File))
            for (const TextValue& child : list->elements) {
                if (child.kind == TextValue::Kind::Object && InsertPlace(child, "children", prefabRoot, inserted)) {
                    if (const TextValue* given = instance ? Member(*instance, "children", TextValue::Kind::Array, m_File) : nullptr)
                        for (const TextValue& own : given->elements) {
                            CheckChild(own);
                            if (const TextValue* when = own.Find("when"))
                                throw BuildError(m_File, when->line, "\"when\" belongs to a prefab's own children, not an instance's");
                            children.push_back(Child{&own, LocalName(own, copy->scope->instanceRoot), true});
                        }
                    continue;
                }
                CheckChild(child);
                if (!Present(child, copy)) continue;
                const TextValue* entry = child.Find("prefab") ? Placed(child, OriginOf(copy), LineOf(child, copy)) : &child;
                children.push_back(Child{entry, LocalName(*entry, local)});
            }
        if (const TextValue* given = instance ? instance->Find("children") : nullptr; given && !inserted)
            throw BuildError(m_File, given->line, "the prefab \"" + NonEmptyText(*instance, "prefab", m_File) +
                                                      "\" has no place for an instance's children");
        if (!copy)
            if (auto placed = m_Placed.find(local); placed != m_Placed.end())
                for (const TextValue* placedInstance : placed->second) {
                    if (m_InPrefab)
                        throw BuildError(m_File, placedInstance->line, "a prefab lists its instances among its children, not by \"parent\"");
                    children.push_back(Child{placedInstance, LocalName(*placedInstance, "")});
                }
    }

    // An instance a prefab places, with the prefab's parameters filled in
    // (its name, its own parameters, ...): the values its own instance
    // gives, else the defaults; as written elsewhere.
    const TextValue* Placed(const TextValue& instance, const Origin& origin, int line) {
        if (!origin.declared) return &instance;
        m_Placements.push_back(instance);
        Substitute(m_Placements.back(), origin, line);
        return &m_Placements.back();
    }

    // A prefab's child with "when": "$name" is part of the prefab only while
    // that parameter (a boolean: the instance's value, else the default) is
    // true, so that a copy can leave out a part it has no use for.
    bool Present(const TextValue& child, const Copy* copy) const {
        const TextValue* when = child.Find("when");
        if (!when) return true;
        const Origin& origin = OriginOf(copy);
        std::string name;
        if (!(copy || m_InPrefab) || !origin.declared)
            throw BuildError(m_File, when->line, "\"when\" belongs to the children of a prefab with parameters");
        if (!IsParameterText(*when, name))
            throw BuildError(m_File, when->line, "\"when\" names a parameter of the prefab (\"$name\")");
        const TextValue* given = origin.given ? origin.given->Find(name) : nullptr;
        const TextValue* value = given ? given : origin.declared->Find(name);
        if (!value || value->kind != TextValue::Kind::Bool) {
            // At the value's line where this file gives it, else where this
            // file places the copy (a copy inside another's, or a default).
            const int line = copy && (copy->outer || !given) ? copy->line : value ? value->line : when->line;
            throw BuildError(m_File, line, "\"when\": the parameter \"" + name + "\" must be true or false");
        }
        return value->boolean;
    }

    void CheckChild(const TextValue& child) const {
        if (child.kind != TextValue::Kind::Object || (!child.Find("gameObject") && !child.Find("prefab")))
            throw BuildError(m_File, child.line, "a child is a nested game object or a prefab instance");
        // The prefab an instance copies is fixed where it is written, so
        // that the cycle check sees every placing.
        if (std::string name; child.Find("prefab") && IsParameterText(*child.Find("prefab"), name))
            throw BuildError(m_File, child.Find("prefab")->line, "an instance names its prefab, not a parameter (\"$" + name + "\")");
        if (child.Find("prefab") && child.Find("parent"))
            throw BuildError(m_File, child.Find("parent")->line, "a child's parent is the game object it is listed in");
    }

    // Emits the game object, its components and its children; returns its
    // transform's local name (prefab-space inside a copy).
    std::string GameObject(const TextValue& node, const std::string& local, const std::string& fatherTransform, const Copy* copy,
                           const std::string& childPath) {
        if (node.kind != TextValue::Kind::Object)
            throw BuildError(m_File, node.line, "a game object in the nested form is an object");
        RejectUnknown(node, {"gameObject", "name", "fields", "position", "rotation", "scale", "components", "children", "when"},
                      m_File, "a game object");
        const std::string objectName = NonEmptyText(node, "gameObject", m_File);
        if (!copy) m_Parents.insert(local);
        if (copy) copy->children.insert(childPath);
        const int line = LineOf(node, copy);
        const std::string prefix = childPath.empty() ? "" : childPath + "/";
        // A prefab's root takes an instance's own components and children
        // at its "insert" places.
        const bool prefabRoot = childPath.empty() && (copy || (m_InPrefab && fatherTransform.empty()));
        const TextValue* instance = copy && childPath.empty() ? copy->instance : nullptr;
        std::vector<Part> components;
        const TextValue* transform = GatherComponents(node, prefabRoot, instance, components);
        std::string transformKey = "Transform";
        const std::string transformName = transform ? ComponentName(*transform, local, transformKey) : local + "/Transform";
        const std::string transformClass = transform ? transform->Find("class")->text : "Transform";
        std::vector<Child> children;
        GatherChildren(node, local, copy, prefabRoot, instance, children);

        // The game object.
        TextValue goFields = FieldsOf(node, copy, "a game object", "GameObject", OriginOf(copy));
        if (instance)
            if (const TextValue* given = Member(*instance, "fields", TextValue::Kind::Object, m_File))
                for (const auto& [fieldName, value] : given->members) {
                    for (const char* filled : kFilledFields)
                        if (fieldName == filled)
                            throw BuildError(m_File, value.line, fieldName + " of a game object in the nested form is filled by the builder");
                    Put(goFields, fieldName, value);
                }
        std::string name = objectName;
        if (copy && childPath.empty())
            if (const TextValue* rename = Member(*copy->instance, "gameObject", TextValue::Kind::String, m_File))
                name = rename->text;
        Put(goFields, "m_Name", Text(name, line));
        if (!goFields.Find("m_IsActive")) Put(goFields, "m_IsActive", TextValue::Boolean(true, line));
        TextValue componentPairs = Compound(TextValue::Kind::Array, line);
        auto addPair = [&](const std::string& className, const std::string& componentName) {
            TextValue pair = Compound(TextValue::Kind::Array, line);
            pair.elements.push_back(TextValue::Int(Object::StringToClassID(className.c_str()), line));
            pair.elements.push_back(Reference(componentName, line));
            componentPairs.elements.push_back(std::move(pair));
        };
        addPair(transformClass, transformName);
        std::vector<std::string> componentNames, componentKeys;
        for (const Part& part : components) {
            const TextValue* component = part.entry;
            std::string key;
            componentNames.push_back(ComponentName(*component, local, key));
            componentKeys.push_back(key);
            const TextValue* klass = component->Find("class");
            if (klass && Object::StringToClassID(klass->text.c_str()) < 0)
                throw BuildError(m_File, klass->line, "unknown class \"" + klass->text + "\"");
            addPair(klass ? klass->text : "ScriptBehaviour", componentNames.back());
        }
        Put(goFields, "m_Component", std::move(componentPairs));
        Emit(local, "GameObject", std::move(goFields), nullptr, line, copy);

        // The transform, with its place in the hierarchy.
        TextValue transformFields = transform ? FieldsOf(*transform, copy, "a transform", transformKey, OriginOf(copy))
                                              : Compound(TextValue::Kind::Object, line);
        Put(transformFields, "m_GameObject", Reference(local, line));
        if (!fatherTransform.empty()) Put(transformFields, "m_Father", Reference(fatherTransform, line));
        std::vector<std::string> childTransforms;
        for (const Child& child : children) childTransforms.push_back(ChildTransformName(*child.entry, child.local));
        if (!childTransforms.empty()) {
            TextValue list = Compound(TextValue::Kind::Array, line);
            for (const std::string& childTransform : childTransforms) list.elements.push_back(Reference(childTransform, line));
            Put(transformFields, "m_Children", std::move(list));
        }
        Place(transformFields, node, copy);
        if (copy && childPath.empty()) Place(transformFields, *copy->instance, nullptr);
        ApplyOverride(transformFields, prefix + transformKey, copy);
        Emit(transformName, transformClass, std::move(transformFields), transform, line, copy);

        // The other components; an instance's own are this file's entries,
        // named and resolved as the copy's.
        for (size_t i = 0; i < components.size(); ++i) {
            const TextValue& component = *components[i].entry;
            const bool own = components[i].own;
            RejectUnknown(component, {"class", "script", "name", "fields", "mesh", "skin", "image", "texels", "sprite",
                                      "combine", "navmesh", "heightmap", "details", "strings", "stringsFrom"},
                          m_File, "a component");
            const Copy* from = own ? copy->outer : copy;  // where the entry was written
            TextValue fields = FieldsOf(component, from, "a component", componentKeys[i], own ? copy->ownOrigin : OriginOf(copy));
            const int componentLine = LineOf(component, from);
            FillStrings(fields, component, from);
            Put(fields, "m_GameObject", Reference(local, componentLine));
            std::string className = "ScriptBehaviour";
            if (const TextValue* klass = component.Find("class")) className = klass->text;
            else Put(fields, "m_Script", Reference(ScriptAssetName(*component.Find("script"), from), componentLine));
            ApplyOverride(fields, prefix + componentKeys[i], copy);
            Emit(componentNames[i], className, std::move(fields), &component, componentLine, copy, own);
        }

        for (const Child& child : children) {
            if (child.own && copy->outer) {
                // An instance inside a prefab: its own children are the outer
                // copy's, written in that prefab, so they are named, resolved,
                // filled and overridden as the outer copy's parts are, under
                // the copy's root there.
                const InstanceScope inner{copy->scope->prefabRoot, copy->outerLocal, ""};
                const std::string father = inner.Rename(transformName);
                const std::string ownLocal = LocalName(*child.entry, copy->outerLocal);
                const std::string ownPath = copy->outerPath + "/" + (child.entry->Find("prefab") && !child.entry->Find("gameObject")
                                                                         ? FindPrefab(*child.entry).name
                                                                         : NonEmptyText(*child.entry, "gameObject", m_File));
                if (child.entry->Find("prefab")) Instance(*child.entry, father, ownLocal, copy->outer, ownPath);
                else GameObject(*child.entry, ownLocal, father, copy->outer, ownPath);
            } else if (child.own) {
                // Placed under the copy's root by its name in this file.
                const std::string father = copy->Rename(transformName);
                if (child.entry->Find("prefab")) Instance(*child.entry, father, child.local);
                else GameObject(*child.entry, child.local, father, nullptr, "");
            } else if (child.entry->Find("prefab")) {
                // Inside a copy, the inner copy's path there: its root's
                // name, the instance's or the prefab's.
                const TextValue* name = child.entry->Find("gameObject");
                const std::string rootName =
                    name && name->kind == TextValue::Kind::String ? name->text : FindPrefab(*child.entry).name;
                Instance(*child.entry, copy ? copy->Rename(transformName) : transformName, child.local, copy,
                         copy ? prefix + rootName : std::string());
            } else {
                const std::string path = prefix + NonEmptyText(*child.entry, "gameObject", m_File);
                GameObject(*child.entry, child.local, transformName, copy, copy ? path : "");
            }
        }
        return transformName;
    }

    // A string table's keyed form: "strings" (key -> text) and, for a
    // regional table, "stringsFrom" (the prefab of the table it starts
    // from, whose keys it keeps in their order, giving only the texts that
    // differ) fill its "keys" and "texts".
    using KeyedTexts = std::vector<std::pair<TextValue, TextValue>>;

    void FillStrings(TextValue& fields, const TextValue& component, const Copy* copy) {
        if (!component.Find("strings") && !component.Find("stringsFrom")) return;
        for (const char* filled : {"keys", "texts"})
            if (const TextValue* given = fields.Find(filled))
                throw BuildError(m_File, given->line, std::string("\"") + filled + "\" of a table in the keyed form come from its \"strings\"");
        std::set<std::string> seen;
        const KeyedTexts table = Strings(component, seen);
        TextValue keys = Compound(TextValue::Kind::Array, component.line), texts = keys;
        for (const auto& [key, text] : table) {
            keys.elements.push_back(key);
            texts.elements.push_back(text);
        }
        if (copy) {
            SetLines(keys, copy->instance->line);
            SetLines(texts, copy->instance->line);
        }
        Put(fields, "keys", std::move(keys));
        Put(fields, "texts", std::move(texts));
    }

    KeyedTexts Strings(const TextValue& component, std::set<std::string>& seen) const {
        const TextValue* strings = Member(component, "strings", TextValue::Kind::Object, m_File);
        if (!strings) throw BuildError(m_File, component.line, "a table in the keyed form gives its \"strings\"");
        for (const auto& [key, text] : strings->members)
            if (text.kind != TextValue::Kind::String)
                throw BuildError(m_File, text.line, "the text of \"" + key + "\" must be a string");
        KeyedTexts table;
        const TextValue* from = Member(component, "stringsFrom", TextValue::Kind::String, m_File);
        if (!from) {
            for (const auto& [key, text] : strings->members) table.emplace_back(TextValue::String(key, text.line), text);
            return table;
        }
        auto base = m_Prefabs.find(from->text);
        if (base == m_Prefabs.end())
            throw BuildError(m_File, from->line, "no prefab source declares the string table \"" + from->text + "\"");
        if (!seen.insert(from->text).second)
            throw BuildError(m_File, from->line, "the string table \"" + from->text + "\" starts from itself");
        const TextValue* baseComponent = nullptr;
        if (const TextValue* list = base->second.root->Find("components"); list && list->kind == TextValue::Kind::Array)
            for (const TextValue& candidate : list->elements)
                if (candidate.kind == TextValue::Kind::Object && candidate.Find("strings")) baseComponent = &candidate;
        if (!baseComponent)
            throw BuildError(m_File, from->line, "the prefab \"" + from->text + "\" has no table in the keyed form");
        table = Strings(*baseComponent, seen);
        for (const auto& [key, text] : strings->members) {
            const std::string& name = key;  // a lambda may not capture a structured binding in every compiler
            auto found = std::find_if(table.begin(), table.end(), [&](const auto& entry) { return entry.first.text == name; });
            if (found == table.end())
                throw BuildError(m_File, text.line, "the string table \"" + from->text + "\" has no key \"" + key +
                                                        "\": a regional table gives only texts that differ from its base's");
            if (found->second.text == text.text)
                throw BuildError(m_File, text.line, "the text of \"" + key + "\" is the string table \"" + from->text +
                                                        "\"'s: a regional table gives only texts that differ");
            found->second = text;
        }
        return table;
    }

    // { "insert": what }: the place of an instance's own components or
    // children, once, at a prefab's root.
    bool InsertPlace(const TextValue& entry, const char* what, bool prefabRoot, bool& seen) const {
        const TextValue* insert = entry.Find("insert");
        if (!insert) return false;
        if (insert->kind != TextValue::Kind::String || insert->text != what || entry.members.size() != 1)
            throw BuildError(m_File, insert->line, std::string("an insert place among the ") + what + " is { \"insert\": \"" + what + "\" }");
        if (!prefabRoot)
            throw BuildError(m_File, insert->line, "an insert place belongs to a prefab's root");
        if (seen) throw BuildError(m_File, insert->line, std::string("a prefab has one insert place for ") + what);
        seen = true;
        return true;
    }

    std::string ChildTransformName(const TextValue& child, const std::string& childLocal) const {
        const TextValue* root = &child;
        if (child.Find("prefab")) {
            // The copy's root transform, as the instance's scope names it.
            const PrefabSource& prefab = FindPrefab(child);
            return PrefabRootTransform(prefab, childLocal);
        }
        if (const TextValue* list = root->Find("components"); list && list->kind == TextValue::Kind::Array)
            for (const TextValue& component : list->elements)
                if (component.kind == TextValue::Kind::Object && IsTransformClass(component))
                    if (const TextValue* name = component.Find("name"); name && name->kind == TextValue::Kind::String)
                        return name->text;
        return childLocal + "/Transform";
    }

    std::string PrefabRootTransform(const PrefabSource& prefab, const std::string& instanceLocal) const {
        const std::string prefabRoot = PrefabRootName(prefab);
        std::string transformName = prefabRoot + "/Transform";
        if (const TextValue* list = prefab.root->Find("components"); list && list->kind == TextValue::Kind::Array)
            for (const TextValue& component : list->elements)
                if (component.kind == TextValue::Kind::Object && IsTransformClass(component))
                    if (const TextValue* name = component.Find("name"); name && name->kind == TextValue::Kind::String)
                        transformName = name->text;
        Copy copy;
        copy.scope = std::make_shared<InstanceScope>(InstanceScope{prefabRoot, instanceLocal, prefab.file});
        return copy.Rename(transformName);
    }

    static std::string PrefabRootName(const PrefabSource& prefab) {
        const TextValue* name = prefab.root->Find("name");
        return name && name->kind == TextValue::Kind::String ? name->text : prefab.name;
    }

    const PrefabSource& FindPrefab(const TextValue& instance) const {
        const std::string name = NonEmptyText(instance, "prefab", m_File);
        auto found = m_Prefabs.find(name);
        if (found == m_Prefabs.end())
            throw BuildError(m_File, instance.Find("prefab")->line, "no prefab source declares the prefab \"" + name + "\"");
        return found->second;
    }

    // "position", "rotation" and "scale" of an entry into the transform's
    // fields (inside a copy, at the instance's line).
    void Place(TextValue& transformFields, const TextValue& entry, const Copy* copy) const {
        const std::pair<const char*, const char*> shortcuts[] = {
            {"position", "m_LocalPosition"}, {"rotation", "m_LocalRotation"}, {"scale", "m_LocalScale"}};
        for (const auto& [shortcut, field] : shortcuts) {
            const TextValue* value = entry.Find(shortcut);
            if (!value) continue;
            TextValue given = std::string(shortcut) == "rotation" ? RotationValue(*value, m_File) : *value;
            if (copy) SetLines(given, copy->line);
            Put(transformFields, field, std::move(given));
        }
    }

    // An instance; inside the copy `outer` when a prefab holds it (its names
    // are then that copy's prefab-space names).
    void Instance(const TextValue& entry, const std::string& fatherTransform, const std::string& local,
                  const Copy* outer = nullptr, const std::string& outerPath = "") {
        RejectUnknown(entry, {"prefab", "name", "gameObject", "position", "rotation", "scale", "parent", "overrides", "fields",
                              "parameters", "components", "children", "when"},
                      m_File, "a prefab instance");
        const PrefabSource& prefab = FindPrefab(entry);
        const std::string instanceLocal = local.empty() ? LocalName(entry, "") : local;
        Copy copy;
        copy.instance = &entry;
        copy.outer = outer;
        copy.outerPath = outerPath;
        if (outer) copy.outerLocal = instanceLocal;
        copy.line = outer ? outer->line : entry.line;
        copy.ownOrigin = outer ? outer->origin : m_Origin;
        copy.origin = Origin{prefab.defaults, prefab.parameters, Member(entry, "parameters", TextValue::Kind::Object, m_File)};
        if (copy.origin.given)
            for (const auto& [name, value] : copy.origin.given->members)
                if (!prefab.parameters || !prefab.parameters->Find(name)) {
                    std::string known;
                    if (prefab.parameters)
                        for (const auto& [declared, fallback] : prefab.parameters->members)
                            known += (known.empty() ? "" : ", ") + declared;
                    throw BuildError(m_File, value.line, "the prefab \"" + prefab.name + "\" takes no parameter \"" + name +
                                                             "\" (it takes: " + (known.empty() ? "none" : known) + ")");
                }
        copy.scope = std::make_shared<InstanceScope>(InstanceScope{PrefabRootName(prefab),
                                                                   outer ? outer->Rename(instanceLocal) : instanceLocal,
                                                                   prefab.file, outer ? outer->scope : nullptr});
        if (const TextValue* overrides = Member(entry, "overrides", TextValue::Kind::Object, m_File))
            for (const auto& [key, fields] : overrides->members) {
                if (fields.kind != TextValue::Kind::Object)
                    throw BuildError(m_File, fields.line, "the override \"" + key + "\" gives an object of fields");
                copy.overrides.emplace(key, Copy::Override{&fields});
            }
        GameObject(*prefab.root, copy.scope->prefabRoot, fatherTransform, &copy, "");
        for (const auto& [key, entryOverride] : copy.overrides) {
            if (entryOverride.used) continue;
            const size_t slash = key.rfind('/');
            const std::string child = slash == std::string::npos ? "" : key.substr(0, slash);
            const std::string component = slash == std::string::npos ? key : key.substr(slash + 1);
            const int line = entryOverride.fields->line;
            if (!copy.children.count(child))
                throw BuildError(m_File, line, "the prefab \"" + prefab.name + "\" has no child \"" + child + "\"");
            throw BuildError(m_File, line,
                             "the prefab \"" + prefab.name + "\"" + (child.empty() ? "" : "'s child \"" + child + "\"") +
                                 " has no component \"" + component + "\"");
        }
    }

    std::string ScriptAssetName(const TextValue& script, const Copy* copy) {
        ScriptClassName klass;
        if (!m_Lookup || !m_Lookup(script.text, klass))
            throw BuildError(m_File, script.line,
                             "no script image holds the class \"" + script.text +
                                 "\" (or more than one does: give its namespace)");
        const std::string asset = klass.className + "/ScriptAsset";
        // A copy's components use the prefab file's asset.
        if (copy) return asset;
        auto [it, added] = m_Scripts.emplace(asset, std::make_pair(klass, script.line));
        if (!added && (it->second.first.nameSpace != klass.nameSpace || it->second.first.assembly != klass.assembly))
            throw BuildError(m_File, script.line, "two script classes called \"" + klass.className + "\" in one file");
        return asset;
    }

    void AppendScriptAssets() {
        std::set<std::string> names;
        for (const FlatEntry& flat : m_Out)
            if (const TextValue* name = flat.entry.Find("name"); name && name->kind == TextValue::Kind::String)
                names.insert(name->text);
        for (const auto& [asset, script] : m_Scripts) {
            if (names.count(asset)) continue;
            const auto& [klass, line] = script;
            TextValue fields = Compound(TextValue::Kind::Object, line);
            Put(fields, "m_Name", Text(klass.className, line));
            Put(fields, "m_ClassName", Text(klass.className, line));
            Put(fields, "m_Namespace", Text(klass.nameSpace, line));
            Put(fields, "m_AssemblyName", Text(klass.assembly, line));
            Emit(asset, "ScriptAsset", std::move(fields), nullptr, line, nullptr);
        }
    }

    // One flat entry: the component's other members (geometry, pictures)
    // come along.
    void Emit(const std::string& local, const std::string& className, TextValue fields, const TextValue* from, int line,
              const Copy* copy, bool own = false) {
        TextValue entry = Compound(TextValue::Kind::Object, line);
        Put(entry, "name", Text(Emitted(local, copy), line));
        Put(entry, "class", Text(className, from && from->Find("class") ? from->Find("class")->line : line));
        Put(entry, "fields", std::move(fields));
        if (from)
            for (const auto& [name, value] : from->members) {
                if (name == "class" || name == "script" || name == "name" || name == "fields" || name == "strings" ||
                    name == "stringsFrom")
                    continue;
                TextValue member = value;
                if (copy && !own) SetLines(member, line);
                if (own && copy->outer) SetLines(member, copy->outer->line);
                Put(entry, name, std::move(member));
            }
        m_Out.push_back(FlatEntry{std::move(entry), copy ? copy->scope : nullptr});
    }

    const std::string& m_File;
    const std::map<std::string, PrefabSource>& m_Prefabs;
    const ScriptClassLookup& m_Lookup;
    bool m_InPrefab = false;
    Origin m_Origin;                       // this file's defaults (and its parameters' defaults, in a prefab source)
    std::set<std::string> m_UsedDefaults;  // the keys of this file's defaults that filled an entry
    std::vector<FlatEntry> m_Out;
    std::deque<TextValue> m_Placements;  // the instances prefabs place, their parameters filled in
    std::map<std::string, std::vector<const TextValue*>> m_Placed;  // parent local name -> instances
    std::set<std::string> m_Parents;
    std::map<std::string, std::pair<ScriptClassName, int>> m_Scripts;  // asset local name -> class, first line
};

}  // namespace

std::vector<FlatEntry> ExpandSceneEntries(const TextValue& document, const std::string& sourceFile,
                                          const std::map<std::string, PrefabSource>& prefabs,
                                          const ScriptClassLookup& lookupScript) {
    Expander expander(sourceFile, prefabs, lookupScript);
    return expander.Run(document);
}

namespace {

// The prefab instances among a nested game object's children, depth first,
// and among the children an instance gives of its own.
void CollectInstances(const TextValue& node, std::vector<const TextValue*>& out) {
    const TextValue* children = node.Find("children");
    if (!children || children->kind != TextValue::Kind::Array) return;
    for (const TextValue& child : children->elements) {
        if (child.kind != TextValue::Kind::Object) continue;
        if (child.Find("prefab")) out.push_back(&child);
        CollectInstances(child, out);
    }
}

// Walks the prefabs `name` places, depth first; `path` holds the prefabs
// being walked, `done` those whose every placing is known to end.
void WalkPlacings(const std::map<std::string, PrefabSource>& prefabs, const std::string& name,
                  std::vector<std::string>& path, std::set<std::string>& done) {
    const PrefabSource& prefab = prefabs.at(name);
    path.push_back(name);
    std::vector<const TextValue*> instances;
    CollectInstances(*prefab.root, instances);
    for (const TextValue* instance : instances) {
        const TextValue* used = instance->Find("prefab");
        if (used->kind != TextValue::Kind::String || !prefabs.count(used->text)) continue;  // the expansion names it
        if (done.count(used->text)) continue;
        if (auto at = std::find(path.begin(), path.end(), used->text); at != path.end()) {
            std::string chain;
            for (; at != path.end(); ++at) chain += *at + " > ";
            throw BuildError(prefab.sourceFile, used->line,
                             "the prefab \"" + used->text + "\" would place itself: " + chain + used->text);
        }
        WalkPlacings(prefabs, used->text, path, done);
    }
    path.pop_back();
    done.insert(name);
}

}  // namespace

void CheckPrefabCycles(const std::map<std::string, PrefabSource>& prefabs) {
    std::set<std::string> done;
    for (const auto& [name, prefab] : prefabs) {
        if (done.count(name)) continue;
        std::vector<std::string> path;
        WalkPlacings(prefabs, name, path, done);
    }
}

bool ReadPrefabSource(const TextValue& document, const std::string& sourceFile, const std::string& filePath,
                      PrefabSource& out) {
    const TextValue* root = document.Find("prefab");
    if (!root) return false;
    if (root->kind != TextValue::Kind::Object || !root->Find("gameObject"))
        throw BuildError(sourceFile, root->line, "\"prefab\" is one game object in the nested form");
    out.name = NonEmptyText(*root, "gameObject", sourceFile);
    out.file = filePath;
    out.sourceFile = sourceFile;
    out.root = root;
    out.defaults = Member(document, "defaults", TextValue::Kind::Object, sourceFile);
    out.parameters = Member(document, "parameters", TextValue::Kind::Object, sourceFile);
    if (out.parameters) {
        // Each "$name" of the prefab names a parameter, and each parameter
        // has its place.
        std::vector<const TextValue*> places;
        CollectParameterTexts(*root, places);
        if (out.defaults) CollectParameterTexts(*out.defaults, places);
        std::set<std::string> used;
        for (const TextValue* place : places) {
            std::string name;
            IsParameterText(*place, name);
            if (!out.parameters->Find(name))
                throw BuildError(sourceFile, place->line, "\"" + place->text + "\": the prefab declares no parameter \"" + name + "\"");
            used.insert(name);
        }
        for (const auto& [name, fallback] : out.parameters->members)
            if (!used.count(name))
                throw BuildError(sourceFile, fallback.line, "the parameter \"" + name + "\" has no place in the prefab");
    }
    return true;
}
