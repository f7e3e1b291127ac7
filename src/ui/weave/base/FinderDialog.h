// FinderDialog: "Find Individual" / "Find Family" and the other finder modes. The user types
// words of a name or an id, searches (Enter or the Search button; a long search shows its
// progress and stops at a second press), sorts the hits by a heading, types the first letters
// of a name to jump to it, and hands the chosen record back with OK. The last search is shown
// again at the next opening of a finder of the same kind.
//
// The dialog only chooses: what the mode does with the choice (make it current, link it into the
// family, fill the opener's box) is the opener's, from choice().
#pragma once

#include "ui/base/Form.h"
#include "weave/Finder.h"

#include <QElapsedTimer>

#include <functional>
#include <memory>
#include <optional>

class QButtonGroup;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;

namespace rw {

template <class T> class RowsModel;
using FinderHitRows = RowsModel<FinderHit>;
struct EditorWindows;

struct FinderChoice {
    Row row = 0; // in the individual or family table
    QString id;
};

class FinderDialog : public Form {
    Q_OBJECT
public:
    FinderDialog(const EditorWindows& windows, QWidget* mainWindow, qint16 mode,
                 QWidget* parent = nullptr);
    ~FinderDialog() override;

    // The chosen record after OK; nothing after Cancel or OK without a row.
    const std::optional<FinderChoice>& choice() const { return choice_; }
    // Whether the dialog closed by OK (with or without a row).
    bool accepted() const { return accepted_; }

    // Shows the dialog modally; the chosen record, if any.
    static std::optional<FinderChoice> Ask(const EditorWindows& windows, QWidget* mainWindow,
                                           qint16 mode, QWidget* parent = nullptr);

    QLineEdit* searchBox() const { return text_; }
    QTableView* hitGrid() const { return grid_; }
    QLabel* resultLine() const { return result_; }
    void search(); // the Search button
    void accept() override;
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void searchStep();
    // "No matches." or the number of hits and "matches.", in the interface language.
    QString countLine(std::size_t count) const;
    void finishSearch();
    void showResult(const QString& message, bool error);
    void sortBy(int column);
    void highlight(int row);
    void typeAhead(const QString& typed);
    void keep();
    QString gui(const char* english) const;

    const EditorWindows& windows_;
    QWidget* mainWindow_;
    qint16 mode_;
    bool families_;
    QLineEdit* text_ = nullptr;
    QRadioButton* matchAll_ = nullptr;
    QRadioButton* matchAny_ = nullptr;
    QPushButton* searchButton_ = nullptr;
    QLabel* result_ = nullptr;
    QTableView* grid_ = nullptr;
    QPushButton* ok_ = nullptr;
    FinderHitRows* model_ = nullptr;
    std::unique_ptr<FinderScan> scan_;
    int sortColumn_ = 0;
    QString typed_;
    QElapsedTimer typedAt_;
    bool placed_ = false;
    bool accepted_ = false;
    std::optional<FinderChoice> choice_;
};

// The family panel's "Search for Husband/Wife/Child" (mode Husband, Wife or Child): the finder,
// then the chosen individual linked into the family the owner key names ("E" and its row). A
// member chosen again is told on the status line. True when the family changed.
std::function<bool(const QString& ownerKey)> FinderLinkOpener(const EditorWindows& windows,
                                                              QWidget* mainWindow, qint16 mode);

// The event editor's adoptive (sealing false) or sealing family: the finder over the editor, the
// chosen family's id, empty when cancelled.
std::function<QString(QWidget& owner, bool sealing)>
FamilyFinderPicker(const EditorWindows& windows, QWidget* mainWindow);

} // namespace rw
