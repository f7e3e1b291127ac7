// CitationDialog ("Citation" of the designs): one source citation: the cited source, chosen in the
// source library (a new citation opens the library at once), the page, the quality of the
// evidence (one of the four GEDCOM values, or free text), the event and role, the date of the
// cited data, the data text lines, notes and media. OK writes the citation and answers its row;
// Cancel undoes everything done meanwhile and answers the row given (0 for a new citation).
#pragma once

#include "edit/SourceEdits.h"
#include "ui/weave/base/RecordDialog.h"
#include "ui/weave/base/RecordDialogParts.h"

#include <array>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QTableView;

namespace rw {

class WebLinkField;
template <class T> class RowsModel;

class CitationDialog : public RecordDialog {
    Q_OBJECT
public:
    // row: the citation's row in CiteRecords, 0 for a new one.
    CitationDialog(const EditorWindows& windows, QWidget* mainWindow, EditScope* parentScope,
                   Row row, QWidget* parent = nullptr);
    ~CitationDialog() override;

    static constexpr int HelpContext = 19200;

    Row dialogValue() const { return value_; }
    Row citationRow() const { return row_; }
    // Opens the source library to choose the cited source.
    void chooseSource();
    void highlightRow(int row);

protected:
    void loadRecord() override;
    bool saveRecord() override;
    void restoreValue() override;
    void showEvent(QShowEvent* event) override;

private:
    void build();
    QString sourceTitle() const;
    void showSource();
    void fitSourceTitle();
    void loadTexts();
    void editText(bool add);
    void moveText(int delta);
    void removeText();
    void openList(QString& list, bool notes);
    void showMarkers();
    void followQuality();

    Row entryRow_;
    Row value_;
    Row row_ = 0;
    bool activated_ = false;
    CitationFields work_; // source, notes, media and text lines; the boxes hold the rest
    std::vector<Row> texts_;
    int highlighted_ = -1;

    QLineEdit* source_ = nullptr;
    WebLinkField* sourceLink_ = nullptr;
    QLineEdit* page_ = nullptr;
    QComboBox* quality_ = nullptr;
    QLineEdit* freeQuality_ = nullptr;
    QLineEdit* event_ = nullptr;
    QLineEdit* role_ = nullptr;
    QLineEdit* date_ = nullptr;
    RowsModel<QString>* model_ = nullptr; // the texts, each shortened to the grid's width
    QTableView* grid_ = nullptr;
    QPushButton* newText_ = nullptr;
    RowButtons rowButtons_;
    std::array<QLabel*, 2> markers_{}; // notes, media
};

} // namespace rw
