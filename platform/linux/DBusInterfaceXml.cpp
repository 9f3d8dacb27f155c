#include "platform/linux/DBusInterfaceXml.h"

namespace orbo::linux_os {

namespace {

// The value of the attribute in one tag of introspection XML; empty when it has none.
std::string attributeOf(std::string_view tag, std::string_view attribute) {
    const std::string opening = std::string(attribute) + "=\"";
    for (std::size_t at = tag.find(opening); at != std::string_view::npos;
         at = tag.find(opening, at + 1)) {
        if (at == 0 || (tag[at - 1] != ' ' && tag[at - 1] != '\t' && tag[at - 1] != '\n'))
            continue;
        const std::size_t start = at + opening.size();
        const std::size_t end = tag.find('"', start);
        return end == std::string_view::npos ? std::string()
                                             : std::string(tag.substr(start, end - start));
    }
    return {};
}

} // namespace

std::optional<PropertyTypes> introspectedProperties(std::string_view xml,
                                                    std::string_view interface) {
    std::size_t at = 0;
    while ((at = xml.find("<interface", at)) != std::string_view::npos) {
        const std::size_t tagEnd = xml.find('>', at);
        const std::size_t end = xml.find("</interface>", at);
        if (tagEnd == std::string_view::npos)
            return std::nullopt;
        const std::string_view tag = xml.substr(at, tagEnd - at);
        if (attributeOf(tag, "name") != interface) {
            at = tagEnd;
            continue;
        }
        const std::string_view body = xml.substr(
            tagEnd, end == std::string_view::npos ? std::string_view::npos : end - tagEnd);
        PropertyTypes properties;
        for (std::size_t p = body.find("<property"); p != std::string_view::npos;
             p = body.find("<property", p + 1)) {
            const std::string_view property = body.substr(p, body.find('>', p) - p);
            properties[attributeOf(property, "name")] = attributeOf(property, "type");
        }
        return properties;
    }
    return std::nullopt;
}

} // namespace orbo::linux_os
