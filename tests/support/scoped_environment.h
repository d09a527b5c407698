// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <optional>

namespace ostrivel::testing {

// Sets an environment variable for its lifetime, then gives the variable back the value it had
// before, or unsets it if it had none: a test that points TMPDIR at its own folder leaves the
// TMPDIR of the tests after it as it found it.
class ScopedEnvironment {
  public:
    ScopedEnvironment(const char* name, const QByteArray& value) : name_(name) {
        if (qEnvironmentVariableIsSet(name)) {
            earlier_ = qgetenv(name);
        }
        qputenv(name, value);
    }
    ~ScopedEnvironment() {
        if (earlier_) {
            qputenv(name_, *earlier_);
        } else {
            qunsetenv(name_);
        }
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

  private:
    const char* name_;
    std::optional<QByteArray> earlier_;
};

}  // namespace ostrivel::testing
