#include "Game/Utilities/UtilityWrappers.h"

#include "Platform/ScriptRuntime/Image.h"
#include "Platform/ScriptRuntime/Path.h"

namespace Game {

namespace {

constexpr std::string_view kAnyPrefix = "//";
constexpr std::string_view kAttributeOpen = "[@";
constexpr std::string_view kAttributeEquals = "='";
constexpr std::string_view kAttributeClose = "']";

}  // namespace

bool FileUtil::Exists(const StringRef& path) { return System::IO::File::Exists(path.get()); }

bool FileUtil::DirectoryExists(const StringRef& path) { return System::IO::Directory::Exists(path.get()); }

FileUtil::StringRef FileUtil::ReadAllText(const StringRef& path) { return System::IO::File::ReadAllText(path.get()); }

void FileUtil::WriteAllText(const StringRef& path, const StringRef& text) {
    System::IO::File::WriteAllText(path.get(), text.get());
}

sr::Ref<sr::Array<FileUtil::StringRef>> FileUtil::ReadAllLines(const StringRef& path) {
    return System::IO::File::ReadAllLines(path.get());
}

void FileUtil::WriteAllLines(const StringRef& path, const sr::Ref<sr::Array<StringRef>>& lines) {
    System::IO::File::WriteAllLines(path.get(), lines.get());
}

sr::Ref<System::IO::StreamReader> FileUtil::OpenText(const StringRef& path) {
    return System::IO::File::OpenText(path.get());
}

sr::Ref<sr::Array<sr::Ref<FileEntry>>> FileUtil::ListFiles(const StringRef& folder) {
    const auto paths = System::IO::Directory::GetFiles(folder.get(), sr::Str(kFileListPattern).get());
    auto entries = sr::Array<sr::Ref<FileEntry>>::New(paths->Length());
    for (int32_t i = 0; i < paths->Length(); ++i) {
        auto entry = sr::New<FileEntry>();
        entry->fullPath = (*paths)[i];
        entry->name = System::IO::Path::GetFileName((*paths)[i].get());
        (*entries)[i] = entry;
    }
    return entries;
}

sr::Ref<ReflectedType> ReflectedType::New(const sr::Class* type) {
    if (type == nullptr) return nullptr;
    auto wrapper = sr::New<ReflectedType>();
    wrapper->type = type;
    return wrapper;
}

sr::Ref<ReflectedType> ReflectedType::FindType(const StringRef& name) {
    if (name.get() == nullptr) return nullptr;
    const sr::Class* found = sr::FindClassByName(name->ToUtf8(), ConstantTexts::ConstantTextA);
    if (found == nullptr || found->GetImage() != sr::FindImage(ConstantTexts::ConstantTextA)) return nullptr;
    return New(found);
}

const sr::Method* ReflectedType::GetMethod(const StringRef& name, uint32_t bindingFlags) const {
    return name.get() != nullptr ? sr::GetMethod(type, name->ToUtf8(), bindingFlags) : nullptr;
}

const sr::Field* ReflectedType::GetField(const StringRef& name) const {
    return name.get() != nullptr ? type->FieldFromName(name->ToUtf8()) : nullptr;
}

std::vector<const sr::Field*> ReflectedType::GetFields(uint32_t bindingFlags) const {
    std::vector<const sr::Field*> fields;
    for (const sr::Class* klass = type; klass != nullptr; klass = klass->Parent()) {
        for (const sr::Field* field : klass->Fields()) {
            const bool kindAdmitted = field->IsStatic() ? (bindingFlags & sr::BindingFlags::kStatic) != 0
                                                        : (bindingFlags & sr::BindingFlags::kInstance) != 0;
            const bool accessAdmitted = field->IsPublic() ? (bindingFlags & sr::BindingFlags::kPublic) != 0
                                                          : (bindingFlags & sr::BindingFlags::kNonPublic) != 0;
            if (kindAdmitted && accessAdmitted) fields.push_back(field);
        }
        if ((bindingFlags & sr::BindingFlags::kDeclaredOnly) != 0) break;
    }
    return fields;
}

bool ReflectedType::IsAssignableFrom(const sr::Ref<ReflectedType>& other) const {
    return other.get() != nullptr && other->type->IsSubclassOf(type);
}

ReflectedType::StringRef ReflectedType::get_Name() const { return sr::Str(type->Name()); }

ReflectedType::StringRef ReflectedType::get_FullName() const { return sr::Str(type->FullName()); }

sr::Ref<XmlAttributeWrapper> XmlAttributesWrapper::get_Item(const sr::Ref<System::String>& name) const {
    if (attributes.get() == nullptr) return nullptr;
    const auto attribute = attributes->get_ItemOf(name.get());
    if (attribute.get() == nullptr) return nullptr;
    auto wrapper = sr::New<XmlAttributeWrapper>();
    wrapper->attribute = attribute;
    return wrapper;
}

sr::Ref<XmlNodeWrapper> XmlNodeWrapper::Wrap(const sr::Ref<System::Xml::XmlNode>& node) {
    if (node.get() == nullptr) return nullptr;
    auto wrapper = sr::New<XmlNodeWrapper>();
    wrapper->node = node;
    return wrapper;
}

sr::Ref<XmlNodeListWrapper> XmlNodeWrapper::SelectNodes(const StringRef& xpath) const {
    return XmlNodeListWrapper::Wrap(node->SelectNodes(xpath.get()));
}

sr::Ref<XmlNodeListWrapper> XmlNodeWrapper::get_ChildNodes() const {
    return XmlNodeListWrapper::Wrap(node->get_ChildNodes());
}

sr::Ref<XmlAttributesWrapper> XmlNodeWrapper::get_Attributes() const {
    auto wrapper = sr::New<XmlAttributesWrapper>();
    wrapper->attributes = node->get_Attributes();
    return wrapper;
}

void XmlNodeWrapper::SetAttribute(const StringRef& name, const StringRef& value) const {
    if (auto* element = dynamic_cast<System::Xml::XmlElement*>(node.get()); element != nullptr)
        element->SetAttribute(name.get(), value.get());
}

XmlNodeWrapper::StringRef XmlNodeWrapper::GetAttribute(const StringRef& name) const {
    const auto* element = dynamic_cast<const System::Xml::XmlElement*>(node.get());
    return element != nullptr ? element->GetAttribute(name.get()) : nullptr;
}

sr::Ref<XmlNodeListWrapper> XmlNodeListWrapper::Wrap(const sr::Ref<System::Xml::XmlNodeList>& list) {
    auto wrapper = sr::New<XmlNodeListWrapper>();
    wrapper->nodes = NodeList::New();
    for (int32_t i = 0; list.get() != nullptr && i < list->get_Count(); ++i)
        wrapper->nodes->Add(XmlNodeWrapper::Wrap(list->Item(i)));
    wrapper->count = wrapper->nodes->Count();
    return wrapper;
}

void XmlDocumentWrapper::Load(const StringRef& text) {
    document = System::Xml::XmlDocument::New();
    document->LoadXml(text.get());
}

void XmlDocumentWrapper::LoadFrom(const sr::Ref<System::IO::TextReader>& reader) {
    document = System::Xml::XmlDocument::New();
    document->Load(reader.get());
}

sr::Ref<XmlNodeListWrapper> XmlDocumentWrapper::SelectByTag(const StringRef& tag) const {
    return SelectNodes(sr::Str(std::string(kAnyPrefix) + tag->ToUtf8()));
}

sr::Ref<XmlNodeWrapper> XmlDocumentWrapper::SelectByAttribute(const StringRef& tag, const StringRef& attribute,
                                                              const StringRef& value) const {
    return SelectSingleNode(sr::Str(std::string(kAnyPrefix) + tag->ToUtf8() + std::string(kAttributeOpen) +
                                    attribute->ToUtf8() + std::string(kAttributeEquals) + value->ToUtf8() +
                                    std::string(kAttributeClose)));
}

}  // namespace Game
