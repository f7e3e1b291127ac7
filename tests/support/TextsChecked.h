// Turns on the window checks' texts check (ui/base/WindowChecks.h, TextsChecked) while it lives:
// each window a test shoots then fails on a text left in English or a column head cut short, in
// every language the checks look at, as `make screenshots` checks every window. For the tests of
// windows known to pass it.
#pragma once

#include <QByteArray>
#include <QtGlobal>

namespace rw::testing {

class TextsChecked {
public:
    TextsChecked() : was_(qgetenv(Name)), had_(qEnvironmentVariableIsSet(Name))
    {
        qputenv(Name, "1");
    }
    ~TextsChecked()
    {
        if (had_)
            qputenv(Name, was_);
        else
            qunsetenv(Name);
    }
    TextsChecked(const TextsChecked&) = delete;
    TextsChecked& operator=(const TextsChecked&) = delete;

private:
    static constexpr char Name[] = "RW_CHECK_TEXTS";
    QByteArray was_;
    bool had_;
};

} // namespace rw::testing
