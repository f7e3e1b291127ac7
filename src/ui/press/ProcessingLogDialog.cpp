/*
 * Shows the notices of a load in a scrolling list and lets the user go on, stop, or write them to
 * a log file. The constructor builds the window and wires the buttons; writeLogFile uses the same
 * lines the list shows and leaves the dialog open whether or not it succeeds. The caller learns of
 * a stop from stopped(), not from the dialog's result code.
 */
#include "ui/press/ProcessingLogDialog.h"

#include "press/ProcessingLog.h"
#include "ui/base/DesktopServices.h"
#include "ui/base/TextLinesModel.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QVBoxLayout>

namespace rw {

ProcessingLogDialog::ProcessingLogDialog(QStringList lines, QString gedcomFile,
                                         DesktopServices& desktop,
                                         const std::function<QString(const QString&)>& guiStr,
                                         QWidget* parent)
    : QDialog(parent), lines_(std::move(lines)), gedcomFile_(std::move(gedcomFile)),
      desktop_(desktop), guiStr_(guiStr)
{
    // An empty function would throw when called, so English passes through unchanged instead. This
    // has to come before the first use of tr; writeLogFile relies on it too and calls guiStr_
    // without a check.
    if (!guiStr_)
        guiStr_ = [](const QString& english) { return english; };
    const auto tr = [this](const char* english) { return guiStr_(QLatin1String(english)); };
    setObjectName(QStringLiteral("RTPSProcRep"));
    setWindowTitle(tr("GEDCOM Processing Log"));
    auto* layout = new QVBoxLayout(this);
    auto* caption = new QLabel(
        tr("The following were encountered during the processing of the GEDCOM file:..."), this);
    caption->setObjectName(QStringLiteral("Label1"));
    layout->addWidget(caption);
    // A list model: a large file may bring thousands of lines. Every row is as wide as the
    // widest line, measured once, so that the list scrolls to the end of any line.
    auto* list = new QListView(this);
    list->setObjectName(QStringLiteral("List1"));
    // The list is the model's parent and so deletes it; setModel alone would not take ownership.
    auto* model = new TextLinesModel(lines_, list);
    model->setRowSize(WidestLine(lines_, list->fontMetrics()));
    list->setModel(model);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The view measures one row and takes its size for the rest, which holds because the model
    // gives every row the same size.
    list->setUniformItemSizes(true);
    list->setMinimumSize(640, 300);
    layout->addWidget(list, 1);

    auto* row = new QHBoxLayout;
    auto* logFile = new QPushButton(tr("Log File"), this);
    logFile->setObjectName(QStringLiteral("Command3"));
    auto* proceed = new QPushButton(tr("Proceed"), this);
    proceed->setObjectName(QStringLiteral("Command1"));
    proceed->setDefault(true);
    auto* stop = new QPushButton(tr("Stop!"), this);
    stop->setObjectName(QStringLiteral("Command2"));
    row->addWidget(logFile);
    row->addStretch();
    row->addWidget(proceed);
    row->addStretch();
    row->addWidget(stop);
    layout->addLayout(row);
    connect(logFile, &QPushButton::clicked, this, &ProcessingLogDialog::writeLogFile);
    connect(proceed, &QPushButton::clicked, this, &QDialog::accept);
    // The flag is set before reject(), so that whoever reacts to the dialog closing already sees
    // it. The close box and Escape also reject but leave it false, which is how they count as
    // going on.
    connect(stop, &QPushButton::clicked, this, [this] {
        stopped_ = true;
        reject();
    });
    proceed->setFocus();
}

void ProcessingLogDialog::writeLogFile()
{
    const QString path = ProcessingLogPath(gedcomFile_);
    const WriteResult written = WriteProcessingLog(path, lines_);
    if (!written) {
        // Path and reason go in with a single arg call, so a path that itself contains "%2" is not
        // filled in a second time.
        desktop_.message(this,
                         guiStr_(QStringLiteral("The log file %1 could not be written: %2"))
                             .arg(QDir::toNativeSeparators(path), written.message),
                         windowTitle(), 0, 16);
        return;
    }
    // Holds its own copy of path, so it can still name the file if it is called after this
    // function has returned.
    const auto sayWhere = [this, path] {
        desktop_.message(this,
                         guiStr_(QStringLiteral("The log file was written to:")) +
                             QStringLiteral("\r\n\r\n") + QDir::toNativeSeparators(path),
                         windowTitle(), 0, 64);
    };
    // The message with the file's place serves both as the callback handed to openFile and as the
    // answer when openFile returns false.
    if (!desktop_.openFile(path, this, sayWhere))
        sayWhere();
}

} // namespace rw
