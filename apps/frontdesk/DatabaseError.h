#pragma once

#include <QString>
#include <stdexcept>

namespace ebron::frontdesk {

/// A practice-database operation that failed; the message names the operation and carries the
/// database's own error text.
class DatabaseError : public std::runtime_error {
  public:
    explicit DatabaseError(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}

    const QString& message() const { return message_; }

  private:
    QString message_;
};

}  // namespace ebron::frontdesk
