#pragma once
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Platform/ScriptRuntime/Class.h"

namespace sr {

class Image;

// An assembly as the domain opens it; one per image.
struct Assembly {
    Image* image = nullptr;
    std::string name;  // "OrvanEngine.dll"
};

// A loaded image: the classes of one assembly, registered by its
// RegisterImage_... function (explicit lists, nothing the linker can drop).
class Image {
public:
    explicit Image(std::string name);
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    // "OrvanEngine"; the assembly file is the name with ".dll".
    const std::string& Name() const { return m_Name; }
    const Assembly* GetAssembly() const { return &m_Assembly; }

    // Null when the image has no such class; "" is the global namespace.
    const Class* ClassFromName(std::string_view nameSpace, std::string_view name) const;
    // The registered classes in registration order.
    const std::vector<const Class*>& Classes() const { return m_Classes; }

    // Describes T (fields, methods, attributes in declaration order) and
    // enters its class; call it for every class of the image, in the
    // image's RegisterImage_... function. Defined in ClassBuilder.h.
    template<class T>
    const Class* Add();

    // Enters a class that is already described. False when it belongs to
    // another image or its full name is taken.
    bool AddClass(const Class* klass);

private:
    std::string m_Name;
    Assembly m_Assembly;
    std::vector<const Class*> m_Classes;
    std::map<std::pair<std::string, std::string>, const Class*, std::less<>> m_ByName;
};

// The image of that name, made on first request.
Image* CreateImage(std::string_view name);
// By image name ("OrvanEngine") or assembly name ("OrvanEngine.dll").
Image* FindImage(std::string_view name);
std::vector<Image*> GetImages();
Image* AssemblyGetImage(const Assembly* assembly);

// A class by its type name as reflection takes it: "Namespace.Class",
// optionally followed by ", Assembly" and the assembly's display fields
// ("Version=...", ...). Without an assembly the class is looked for in the
// image named defaultImage first (when given), then in every image in
// registration order. Null when nothing has it.
const Class* FindClassByName(std::string_view typeName, std::string_view defaultImage = {});
// "Namespace.Class, Assembly, Version=0.0.0.0, Culture=neutral,
// PublicKeyToken=null", the name FindClassByName reads back.
std::string AssemblyQualifiedName(const Class* klass);

// The core class library, registered on first request.
Image* GetCorlibImage();
void RegisterImage_corlib();

}  // namespace sr
