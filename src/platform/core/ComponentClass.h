#pragma once

#include <cstddef>
#include <vector>

namespace crumble {

// What the engine knows of one component class, so that asking a component
// "are you a T?" costs an index and a compare instead of a dynamic_cast
// (which compares type names along the class tree on every ask).
//
// Every class has one record, and every type that is asked about has one
// small number. The record keeps, per number, the answer once known: whether
// the class is a T and where the T part sits inside the object. The first
// ask per class and type is a real dynamic_cast on the component at hand;
// since the answer depends on the class alone, every later ask about any
// component of that class reuses it. This covers bases (GetComponent<Graphic>
// finds an Image) and interfaces a component implements beside Component
// (the pointer handlers).
class ComponentClass {
public:
    template <class T>
    static const ComponentClass& Of() {
        static const ComponentClass record;
        return record;
    }

    // A tag that names the type T (for the world's per-type lists).
    template <class T>
    static const void* TagOf() {
        static const char tag = 0;
        return &tag;
    }

    // The T part of `object`, or null when its class is not a T. `object` must
    // be of this record's class.
    template <class T, class From>
    T* Cast(From& object) const {
        const std::size_t id = NumberOf<T>();
        if (id < answers_.size() && answers_[id].known) {
            return answers_[id].is ? At<T>(object, answers_[id].offset) : nullptr;
        }
        T* found = dynamic_cast<T*>(&object);
        if (id >= answers_.size()) answers_.resize(id + 1);
        answers_[id] = {found ? Offset(found, &object) : 0, true, found != nullptr};
        return found;
    }

private:
    struct Answer {
        std::ptrdiff_t offset = 0;  // of the T part from the start of the object
        bool known = false;
        bool is = false;
    };

    template <class T>
    static std::size_t NumberOf() {
        static const std::size_t number = NextNumber();
        return number;
    }
    static std::size_t NextNumber() {
        static std::size_t next = 0;
        return next++;
    }

    template <class T, class From>
    static T* At(From& object, std::ptrdiff_t offset) {
        return reinterpret_cast<T*>(reinterpret_cast<char*>(&object) + offset);
    }
    static std::ptrdiff_t Offset(const void* part, const void* whole) {
        return static_cast<const char*>(part) - static_cast<const char*>(whole);
    }

    mutable std::vector<Answer> answers_;
};

}  // namespace crumble
