// RTPSProcRep, "GEDCOM Processing Log": the notices of a load, shown before the load goes on.
// Proceed (or the close box) goes on, Stop! gives the load up, Log File writes "RTPS.log" beside
// the GEDCOM file and opens it in the desktop's text editor, the dialog staying open.
#pragma once

#include <QDialog>
#include <QStringList>

#include <functional>

namespace rw {

class DesktopServices;

class ProcessingLogDialog : public QDialog {
    Q_OBJECT
public:
    ProcessingLogDialog(QStringList lines, QString gedcomFile, DesktopServices& desktop,
                        const std::function<QString(const QString&)>& guiStr,
                        QWidget* parent = nullptr);

    // True once Stop! was pressed.
    bool stopped() const { return stopped_; }

private:
    void writeLogFile();

    QStringList lines_;
    QString gedcomFile_;
    DesktopServices& desktop_;
    std::function<QString(const QString&)> guiStr_;
    bool stopped_ = false;
};

} // namespace rw
