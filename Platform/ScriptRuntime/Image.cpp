#include "Platform/ScriptRuntime/Image.h"

#include <memory>
#include <mutex>

namespace sr {

namespace {

struct ImageRegistry {
    std::mutex mutex;
    std::vector<std::unique_ptr<Image>> images;
};

ImageRegistry& Registry() {
    static ImageRegistry* registry = new ImageRegistry;  // lives for the run
    return *registry;
}

std::string_view StripDll(std::string_view name) {
    constexpr std::string_view kExt = ".dll";
    if (name.size() > kExt.size() && name.substr(name.size() - kExt.size()) == kExt)
        return name.substr(0, name.size() - kExt.size());
    return name;
}

}  // namespace

// A class's full name as looked up: compared with the keys of an image's
// table in place, so a look-up copies no text.
struct ClassNameView {
    std::string_view nameSpace, name;
};
bool operator<(const std::pair<std::string, std::string>& key, const ClassNameView& wanted) {
    return key.first != wanted.nameSpace ? std::string_view(key.first) < wanted.nameSpace
                                         : std::string_view(key.second) < wanted.name;
}
bool operator<(const ClassNameView& wanted, const std::pair<std::string, std::string>& key) {
    return key.first != wanted.nameSpace ? wanted.nameSpace < std::string_view(key.first)
                                         : wanted.name < std::string_view(key.second);
}

struct ClassRegistryAccess {
    static bool SetImage(const Class* klass, const Image* image) {
        Class* c = const_cast<Class*>(klass);
        if (c->m_Image && c->m_Image != image) return false;
        c->m_Image = image;
        return true;
    }
};

Image::Image(std::string name) : m_Name(std::move(name)) {
    m_Assembly.image = this;
    m_Assembly.name = m_Name + ".dll";
}

const Class* Image::ClassFromName(std::string_view nameSpace, std::string_view name) const {
    auto it = m_ByName.find(ClassNameView{nameSpace, name});
    return it == m_ByName.end() ? nullptr : it->second;
}

bool Image::AddClass(const Class* klass) {
    if (!klass) return false;
    auto key = std::make_pair(klass->Namespace(), klass->Name());
    auto it = m_ByName.find(key);
    if (it != m_ByName.end()) return it->second == klass;
    if (!ClassRegistryAccess::SetImage(klass, this)) return false;
    m_ByName.emplace(std::move(key), klass);
    m_Classes.push_back(klass);
    return true;
}

Image* CreateImage(std::string_view name) {
    ImageRegistry& r = Registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    std::string_view bare = StripDll(name);
    for (auto& image : r.images)
        if (image->Name() == bare) return image.get();
    r.images.push_back(std::make_unique<Image>(std::string(bare)));
    return r.images.back().get();
}

Image* FindImage(std::string_view name) {
    ImageRegistry& r = Registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    std::string_view bare = StripDll(name);
    for (auto& image : r.images)
        if (image->Name() == bare || image->Name() == name) return image.get();
    return nullptr;
}

std::vector<Image*> GetImages() {
    ImageRegistry& r = Registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    std::vector<Image*> all;
    for (auto& image : r.images) all.push_back(image.get());
    return all;
}

const Class* FindClassByName(std::string_view typeName, std::string_view defaultImage) {
    auto trim = [](std::string_view text) {
        while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
        while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
        return text;
    };
    std::string_view name = typeName, assembly;
    if (const size_t comma = typeName.find(','); comma != std::string_view::npos) {
        name = typeName.substr(0, comma);
        assembly = typeName.substr(comma + 1);
        assembly = trim(assembly.substr(0, assembly.find(',')));
    }
    name = trim(name);
    if (name.empty()) return nullptr;
    const size_t dot = name.rfind('.');
    const std::string_view nameSpace = dot == std::string_view::npos ? std::string_view() : name.substr(0, dot);
    const std::string_view plain = dot == std::string_view::npos ? name : name.substr(dot + 1);
    auto in = [&](const Image* image) { return image ? image->ClassFromName(nameSpace, plain) : nullptr; };
    if (!assembly.empty()) return in(FindImage(assembly));
    if (!defaultImage.empty())
        if (const Class* found = in(FindImage(defaultImage))) return found;
    for (const Image* image : GetImages())
        if (const Class* found = in(image)) return found;
    return nullptr;
}

std::string AssemblyQualifiedName(const Class* klass) {
    if (!klass) return {};
    const Image* image = klass->GetImage();
    return klass->FullName() + ", " + (image ? image->Name() : std::string()) +
           ", Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
}

Image* AssemblyGetImage(const Assembly* assembly) { return assembly ? assembly->image : nullptr; }

Image* GetCorlibImage() {
    static Image* corlib = [] {
        RegisterImage_corlib();
        return FindImage("corlib");
    }();
    return corlib;
}

}  // namespace sr
