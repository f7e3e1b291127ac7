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
    ReportAboutBox(DesktopServices& desktop, bool embeddedMode,
                   const std::function<QString(const QString&)>& guiStr, QWidget* parent = nullptr);

    static constexpr char WebAddress[] = "https://rootweave.example";
};

} // namespace rw
