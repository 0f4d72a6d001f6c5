#pragma once
// The outcome of a save-file operation: a value, or a message saying which file and what went wrong.

#include <optional>
#include <string>
#include <utility>

namespace fw {

template <typename T>
class [[nodiscard]] SaveResult {
public:
    SaveResult(T value) : value_(std::move(value)) {}  // NOLINT: implicit on purpose, as in `return data;`
    static SaveResult Failure(std::string error) {
        SaveResult r;
        r.error_ = std::move(error);
        return r;
    }

    bool ok() const { return value_.has_value(); }
    explicit operator bool() const { return ok(); }
    T& value() { return *value_; }
    const T& value() const { return *value_; }
    T& operator*() { return *value_; }
    const T& operator*() const { return *value_; }
    T* operator->() { return &*value_; }
    const T* operator->() const { return &*value_; }
    // Empty when ok.
    const std::string& error() const { return error_; }

private:
    SaveResult() = default;
    std::optional<T> value_;
    std::string error_;
};

template <>
class [[nodiscard]] SaveResult<void> {
public:
    SaveResult() = default;
    static SaveResult Failure(std::string error) {
        SaveResult r;
        r.failed_ = true;
        r.error_ = std::move(error);
        return r;
    }

    bool ok() const { return !failed_; }
    explicit operator bool() const { return ok(); }
    const std::string& error() const { return error_; }

private:
    bool failed_ = false;
    std::string error_;
};

}  // namespace fw
