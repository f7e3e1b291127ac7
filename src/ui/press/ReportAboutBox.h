// RTPSAbout, "About Rootpress": the program's version and build, the mode it runs in, and links
// to its web site and its support address.
#pragma once

#include <QDialog>

#include <functional>

namespace rw {

class DesktopServices;

class ReportAboutBox : public QDialog {
    Q_OBJECT
public:
    // embeddedMode: the report engine runs inside the editor with no report program installed
    // beside it ("Embedded Mode" is shown).
    // emailSupport opens the support e-mail window from the e-mail link.
    ReportAboutBox(DesktopServices& desktop, bool embeddedMode,
                   const std::function<QString(const QString&)>& guiStr,
                   std::function<void()> emailSupport, QWidget* parent = nullptr);

    static constexpr char WebAddress[] = "https://rootweave.example";
};

} // namespace rw
