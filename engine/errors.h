#pragma once

#include <QString>
#include <stdexcept>

namespace ostrivel {

// An error that ends a command and is shown to the user as its message followed by ".".
class EngineError : public std::runtime_error {
  public:
    explicit EngineError(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const { return message_; }

  private:
    QString message_;
};

inline const char* const kPrintingInProgress = "Printing in progress";
inline const char* const kPrinterNotValid = "Printer selected is not valid";

}  // namespace ostrivel
