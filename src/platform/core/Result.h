#pragma once

#include <optional>
#include <string>
#include <utility>

namespace crumble {

// A value or the reason there is none. Readers of outside input (files, saves,
// messages, dates) return one of these so the caller decides what happens next.
template <class T>
class Result {
public:
    Result(T value) : value_(std::move(value)) {}  // NOLINT: a value converts implicitly
    static Result Failure(std::string error) { return Result(std::move(error), 0); }

    bool ok() const { return value_.has_value(); }
    explicit operator bool() const { return ok(); }
    const T& value() const& { return *value_; }
    T& value() & { return *value_; }
    T&& value() && { return std::move(*value_); }
    const T* operator->() const { return &*value_; }
    const T& operator*() const { return *value_; }
    T value_or(T fallback) const { return ok() ? *value_ : std::move(fallback); }
    const std::string& error() const { return error_; }

private:
    Result(std::string error, int) : error_(std::move(error)) {}
    std::optional<T> value_;
    std::string error_;
};

// For operations that return nothing but can fail.
class Status {
public:
    Status() = default;
    static Status Failure(std::string error) { return Status(std::move(error)); }
    bool ok() const { return error_.empty(); }
    explicit operator bool() const { return ok(); }
    const std::string& error() const { return error_; }

private:
    explicit Status(std::string error) : error_(error.empty() ? "failed" : std::move(error)) {}
    std::string error_;
};

}  // namespace crumble
