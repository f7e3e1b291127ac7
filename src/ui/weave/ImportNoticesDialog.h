// ImportNoticesDialog ("ImportNotices"): what the reader noticed in a GEDCOM file just imported
// or opened (lines kept or left out by tag, identifiers renamed, a missing trailer, links to
// records that are not there, characters removed or read in another encoding), one notice a row,
// as rwcli prints them. Copy puts every notice on the clipboard, one a line; OK closes. It
// opens without blocking, over a main window that is usable again.
#pragma once

#include "ui/base/Form.h"

#include <QStringList>

class QListView;
class QPushButton;

namespace rw {

struct EditorWindows;

class ImportNoticesDialog : public Form {
    Q_OBJECT
public:
    ImportNoticesDialog(const EditorWindows& windows, QStringList notices, QWidget* parent);

    QListView* list() const { return list_; }
    QPushButton* copyButton() const { return copy_; }
    QPushButton* okButton() const { return ok_; }

    // Shows the notices of a load over parent, when there are any; the dialog closes and goes
    // by itself.
    static ImportNoticesDialog* ShowFor(const EditorWindows& windows, const QStringList& notices,
                                        QWidget* parent);

private:
    QStringList notices_;
    const EditorWindows& windows_;
    QListView* list_ = nullptr;
    QPushButton* copy_ = nullptr;
    QPushButton* ok_ = nullptr;
};

} // namespace rw
