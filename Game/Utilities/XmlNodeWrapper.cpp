#include "Game/Utilities/XmlNodeWrapper.h"

#include "Game/Utilities/UtilityWrappers.h"
#include "Platform/ScriptRuntime/Image.h"
#include "Platform/ScriptRuntime/Path.h"

namespace Game {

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

}  // namespace Game
