#include "Game/Utilities/UtilityWrappers.h"

#include "Platform/ScriptRuntime/File.h"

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

sr::Ref<XmlNodeWrapper> XmlNodeWrapper::Wrap(const sr::Ref<System::Xml::XmlNode>& node) {
    if (node.get() == nullptr) return nullptr;
    auto wrapper = sr::New<XmlNodeWrapper>();
    wrapper->node = node;
    return wrapper;
}

sr::Ref<XmlNodeListWrapper> XmlNodeWrapper::SelectNodes(const StringRef& xpath) const {
    return XmlNodeListWrapper::Wrap(node->SelectNodes(xpath.get()));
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
