// ImportNoticesDialog ("ImportNotices"): what the reader noticed in a GEDCOM file just imported
// or opened (lines kept or left out by tag, identifiers renamed, a missing trailer, links to
// records that are not there, characters removed or read in another encoding), one notice a row,
// as rwcli prints them, in the interface language in force (again after a language switch). Copy
// puts every notice on the clipboard as shown, one a line; OK closes. It opens without blocking,
// over a main window that is usable again.
#pragma once

#include "core/Notice.h"
#include "ui/base/Form.h"
#include "ui/base/Relabelling.h"

#include <QStringList>

class QListView;
class QStringListModel;
class QPushButton;

namespace rw {

struct EditorWindows;

class ImportNoticesDialog : public Form, public Relabelling {
    Q_OBJECT
public:
    ImportNoticesDialog(const EditorWindows& windows, Notices notices, QWidget* parent);

    QListView* list() const { return list_; }
    QPushButton* copyButton() const { return copy_; }
    QPushButton* okButton() const { return ok_; }

    // Shows the notices of a load over parent, when there are any; the dialog closes and goes
    // by itself.
    static ImportNoticesDialog* ShowFor(const EditorWindows& windows, const Notices& notices,
                                        QWidget* parent);

    void relabel(const Translation& now) override;

private:
    void showNotices(const TextLookup& text);

    Notices notices_;
    QStringListModel* shown_ = nullptr;
    const EditorWindows& windows_;
    QListView* list_ = nullptr;
    QPushButton* copy_ = nullptr;
    QPushButton* ok_ = nullptr;
};

} // namespace rw
