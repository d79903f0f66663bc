#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/core/GameObject.h"

namespace crumble {

class TemplateFields;

// The component types a template may name, each with the reader of its fields.
// Game libraries register theirs at start-up; an object template then says
// { "type": "Name", field: value, ... } and gets an AddComponent<T>() whose
// fields the reader sets before the component wakes.
class ComponentRegistry {
public:
    using CreateFn = Component* (*)(GameObject& object);
    using ReadFn = std::function<void(Component& component, TemplateFields& fields)>;
    struct Entry {
        CreateFn create = nullptr;
        ReadFn read;  // may be empty: a component without fields
    };

    // Registering a name again replaces it (and is logged: two types answering
    // to one name is a bug).
    template <class T>
    static void Register(std::string typeName, std::function<void(T&, TemplateFields&)> readFields);
    // A Transform subclass (RectTransform): naming it in a template replaces
    // the object's transform, keeping its place and values, then reads its fields.
    template <class T>
    static void RegisterTransform(std::string typeName,
                                  std::function<void(T&, TemplateFields&)> readFields);
    static bool Has(std::string_view typeName);
    // Null for a name nobody registered.
    static const Entry* Find(std::string_view typeName);

private:
    static void Add(std::string typeName, Entry entry);
};

template <class T>
void ComponentRegistry::Register(std::string typeName,
                                 std::function<void(T&, TemplateFields&)> readFields) {
    static_assert(std::is_base_of_v<Component, T>, "a template component is a Component");
    static_assert(!std::is_base_of_v<Transform, T>, "every object has its transform already");
    Entry entry;
    entry.create = [](GameObject& object) -> Component* { return object.AddComponent<T>(); };
    if (readFields) {
        entry.read = [read = std::move(readFields)](Component& component, TemplateFields& fields) {
            read(static_cast<T&>(component), fields);
        };
    }
    Add(std::move(typeName), std::move(entry));
}

template <class T>
void ComponentRegistry::RegisterTransform(std::string typeName,
                                          std::function<void(T&, TemplateFields&)> readFields) {
    static_assert(std::is_base_of_v<Transform, T>, "RegisterTransform takes a Transform subclass");
    Entry entry;
    entry.create = [](GameObject& object) -> Component* { return object.ReplaceTransform<T>(); };
    if (readFields) {
        entry.read = [read = std::move(readFields)](Component& component, TemplateFields& fields) {
            read(static_cast<T&>(component), fields);
        };
    }
    Add(std::move(typeName), std::move(entry));
}

}  // namespace crumble
