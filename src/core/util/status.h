#pragma once

#include <QString>
#include <optional>
#include <utility>

namespace sonabrel {

// Outcome of an operation that returns nothing but may fail with a message for the user.
class [[nodiscard]] Status {
public:
    static Status success() { return Status(); }
    static Status failure(QString message) { return Status(std::move(message)); }

    bool ok() const { return !error_.has_value(); }
    explicit operator bool() const { return ok(); }
    QString error() const { return error_.value_or(QString()); }

private:
    Status() = default;
    explicit Status(QString message) : error_(std::move(message)) {}
    std::optional<QString> error_;
};

}  // namespace sonabrel
