/*
 * Keeps one process-wide map from type name to the functions that create and fill a component.
 * Both register templates end in Add, and lookups go through Find.
 */
#include "platform/assets/ComponentRegistry.h"

#include <map>

#include "platform/core/Log.h"

namespace crumble {
namespace {

// Built on first call, so registering during static initialisation works. The transparent
// std::less<> lets a string_view be looked up without making a string.
std::map<std::string, ComponentRegistry::Entry, std::less<>>& Entries() {
    static std::map<std::string, ComponentRegistry::Entry, std::less<>> entries;
    return entries;
}

}  // namespace

void ComponentRegistry::Add(std::string typeName, Entry entry) {
    auto& entries = Entries();
    if (entries.contains(typeName)) {
        Log::Warning("ComponentRegistry: \"", typeName, "\" is registered again; the new one wins");
    }
    entries.insert_or_assign(std::move(typeName), std::move(entry));
}

bool ComponentRegistry::Has(std::string_view typeName) {
    return Find(typeName) != nullptr;
}

const ComponentRegistry::Entry* ComponentRegistry::Find(std::string_view typeName) {
    const auto& entries = Entries();
    const auto found = entries.find(typeName);
    return found == entries.end() ? nullptr : &found->second;
}

}  // namespace crumble
