#include "Game/Utilities/UtilityWrappers.h"
#include "Game/Utilities/XmlNodeWrapper.h"

#include "Platform/ScriptRuntime/Image.h"
#include "Platform/ScriptRuntime/Path.h"

namespace Game {

namespace {

constexpr std::string_view kAnyPrefix = "//";
constexpr std::string_view kAttributeOpen = "[@";
constexpr std::string_view kAttributeEquals = "='";
constexpr std::string_view kAttributeClose = "']";

}  // namespace

sr::Ref<XmlAttributeWrapper> XmlAttributesWrapper::get_Item(const sr::Ref<System::String>& name) const {
    if (attributes.get() == nullptr) return nullptr;
    const auto attribute = attributes->get_ItemOf(name.get());
    if (attribute.get() == nullptr) return nullptr;
    auto wrapper = sr::New<XmlAttributeWrapper>();
    wrapper->attribute = attribute;
    return wrapper;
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
