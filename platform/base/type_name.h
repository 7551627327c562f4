// Readable type names, for error messages.
#pragma once

#include <string>
#include <typeinfo>

namespace platform {

// As written in the source, without namespaces.
std::string NameOf(const std::type_info& type);

}  // namespace platform
