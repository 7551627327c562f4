/*
 * Demangles a type's name and strips each `word::` from it, inside template arguments too; if
 * demangling fails, the raw name is used.
 */
#include "base/type_name.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "base/regex.h"

namespace platform {

std::string NameOf(const std::type_info& type) {
    const std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr),
                                                      std::free);
    return Regex(R"((\w+|\(anonymous namespace\))::)").Replace(name ? name.get() : type.name(), "");
}

}  // namespace platform
