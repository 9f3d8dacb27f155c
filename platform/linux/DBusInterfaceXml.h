#pragma once
// Reading an object's introspection XML as a service returns it: only the properties of one
// interface are wanted, so this is a scanner for the few tags and attributes that say them, not
// an XML reader. The text comes from whoever owns the name on the bus.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace orbo::linux_os {

// The property names of one interface of an object, with their D-Bus types.
using PropertyTypes = std::map<std::string, std::string, std::less<>>;

// The properties the introspection gives the interface; nothing when it has no such interface.
std::optional<PropertyTypes> introspectedProperties(std::string_view xml,
                                                    std::string_view interface);

} // namespace orbo::linux_os
