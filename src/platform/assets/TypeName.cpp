/*
 * Demangles a type's runtime name, falling back to the raw name when that fails.
 */
#include "platform/assets/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace crumble {

std::string TypeName(std::type_index type) {
    int status = 0;
    // The demangler returns a buffer from malloc, so std::free must release it, not delete.
    const std::unique_ptr<char, void (*)(void*)> readable(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && readable ? std::string(readable.get()) : std::string(type.name());
}

}  // namespace crumble
