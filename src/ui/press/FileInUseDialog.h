// RTPSPDFInUse, "File In Use": asked when the report's file cannot be opened. It names the file
// and a free alternative and offers Retry, Alternative, Browse... and Cancel; closing it any
// other way (the close box, Escape) answers Cancel. What each answer makes of the next attempt
// is FileInUseFlow's (press/FileInUse.h).
#pragma once

#include "press/FileInUse.h"
#include "ui/base/Relabelling.h"

#include <QDialog>

class QLabel;

namespace rw {

class FileInUseDialog : public QDialog, public Relabelling {
    Q_OBJECT
public:
    // The captions go through guiStr, the interface language's translation.
    FileInUseDialog(const QString& existingName, const QString& alternativeName,
                    const std::function<QString(const QString&)>& guiStr,
                    QWidget* parent = nullptr);

    FileInUseChoice choice() const { return choice_; }
    // The two names' captions in the language now in force.
    void relabel(const Translation& now) override;

protected:
    void reject() override; // the close box and Escape: Cancel

private:
    FileInUseChoice choice_ = FileInUseChoice::Cancel;
    QString existingName_, alternativeName_;
    QLabel* existing_ = nullptr;
    QLabel* alternative_ = nullptr;
};

} // namespace rw
