// A desktop for the window benchmarks: a message goes to standard error and takes its default
// button, and nothing else is shown or started.
#pragma once

#include "ui/base/DesktopServices.h"

#include <cstdio>

namespace rw::bench {

class QuietDesktop : public DesktopServices {
public:
    int message(QWidget*, const QString& text, const QString&, int buttons, int) override
    {
        std::fprintf(stderr, "message: %s\n", qPrintable(text));
        return buttons == 4 ? MessageBoxAnswer::Yes : MessageBoxAnswer::Ok;
    }
    QString fileDialog(QWidget*, const FileDialogRequest&) override { return {}; }
    QString folderDialog(QWidget*, const FolderDialogRequest&) override { return {}; }
    using DesktopServices::openFile;
    bool openFile(const QString&, const QObject*, std::function<void()>) override { return true; }
    bool openWebAddress(const QString&) override { return true; }
    int runAndWait(const QString&, const QStringList&, const QStringList&) override { return 0; }
    QStringList printers() override { return {}; }
    QString defaultPrinter() override { return {}; }
    EmailHandOff composeEmail(const EmailMessage&, const EmailHandOffOptions&) override
    {
        return {}; // nothing is handed on: the hand-off failed
    }
    void showHelp(int) override {}
};

} // namespace rw::bench
