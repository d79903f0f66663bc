#pragma once

#include <cstddef>
#include <vector>

namespace crumble {

// What the engine knows of one component class, so that asking a component
// "are you a T?" costs a few pointer compares instead of a dynamic_cast (which
// compares type names along the class tree on every ask).
//
// Every class has one record, made the first time a component of it is
// added, and every type that is asked about has one tag. The record keeps the
// answer for each tag it was asked about: whether the class is a T and where
// the T part sits inside the object. The first ask per class and type is a
// real dynamic_cast on the component at hand; since the answer depends on the
// class alone, every later ask about any component of that class reuses it.
// This covers bases (GetComponent<Graphic> finds an Image) and interfaces a
// component implements beside Component (the pointer handlers).
class ComponentClass {
public:
    template <class T>
    static const ComponentClass& Of() {
        static const ComponentClass record;
        return record;
    }

    template <class T>
    static const void* TagOf() {
        static const char tag = 0;
        return &tag;
    }

    // The T part of `object`, or null when its class is not a T. `object` must
    // be of this record's class.
    template <class T, class From>
    T* Cast(From& object) const {
        const void* tag = TagOf<T>();
        for (const Answer& answer : answers_) {
            if (answer.tag == tag) return answer.is ? At<T>(object, answer.offset) : nullptr;
        }
        T* found = dynamic_cast<T*>(&object);
        answers_.push_back({tag, found ? Offset(found, &object) : 0, found != nullptr});
        return found;
    }

private:
    struct Answer {
        const void* tag;
        std::ptrdiff_t offset;  // of the T part from the start of the object
        bool is;
    };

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
