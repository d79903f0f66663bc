#pragma once

#include <memory>

namespace crumble {

// Gives an object an identity that weak handles can watch. A copy is a new
// identity: copying an object never makes old handles point at the copy.
class Lifetime {
public:
    Lifetime() : token_(std::make_shared<char>(0)) {}
    Lifetime(const Lifetime&) : token_(std::make_shared<char>(0)) {}
    Lifetime& operator=(const Lifetime&) { return *this; }
    ~Lifetime() = default;

    const std::shared_ptr<char>& lifetimeToken() const { return token_; }

protected:
    // Every handle reads empty from here on, though the memory may live a
    // little longer (the world frees what a hook destroyed after the hook).
    void EndLifetime() { token_.reset(); }

private:
    std::shared_ptr<char> token_;
};

// A weak handle to a GameObject or Component. It reads empty once its target
// has been destroyed, so code that keeps an object across frames holds one of
// these and checks it on every use.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}           // NOLINT: lets `Ref<T> r = nullptr;` read naturally
    Ref(T* target) : ptr_(target) {  // NOLINT: a raw pointer converts implicitly
        if (target) token_ = target->lifetimeToken();
    }
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.get()) {}  // NOLINT

    T* get() const { return token_.expired() ? nullptr : ptr_; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() {
        ptr_ = nullptr;
        token_.reset();
    }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

private:
    T* ptr_ = nullptr;
    std::weak_ptr<char> token_;
};

}  // namespace crumble
