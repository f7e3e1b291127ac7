// RTPSAbout, "About Rootpress": the program's version and build, the mode it runs in, links to
// its web site and its support address, and the acknowledgement of the picture library and the
// program's copyright.
#pragma once

#include "ui/base/Relabelling.h"

#include <QDialog>

#include <functional>

class QLabel;

namespace rw {

class DesktopServices;

class ReportAboutBox : public QDialog, public Relabelling {
    Q_OBJECT
public:
    // embeddedMode: the report engine runs inside the editor with no report program installed
    // beside it ("Embedded Mode" is shown).
    // emailSupport opens the support e-mail window from the e-mail link; an empty
    // supportAddress reads that none is set.
    ReportAboutBox(DesktopServices& desktop, bool embeddedMode,
                   const std::function<QString(const QString&)>& guiStr,
                   std::function<void()> emailSupport, const QString& supportAddress,
                   QWidget* parent = nullptr);

    // The build and picture library lines in the language now in force.
    void relabel(const Translation& now) override;

    static constexpr char WebAddress[] = "https://rootweave.example";

private:
    QLabel* build_ = nullptr;
    QLabel* library_ = nullptr; // the picture library and its licence, with its version
};

} // namespace rw
