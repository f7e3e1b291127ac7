// SourceDataDialog ("SourceData" of the designs): the DATA part of a source: the agency, its notes
// and the ordered list of the events the source records, each edited in the recorded-event
// dialog. OK writes the DATA part and answers its row (0 when it was left empty); Cancel undoes
// everything done meanwhile and answers the row it was given.
#pragma once

#include "ui/weave/base/RecordDialog.h"
#include "ui/weave/base/RecordDialogParts.h"

#include <vector>

class QLabel;
class QLineEdit;
class QTableView;

namespace rw {

class ListGridWheel;
template <class T> class RowsModel;

class SourceDataDialog : public RecordDialog {
    Q_OBJECT
public:
    // source: the row of the source the DATA part belongs to; dataRow: its row, 0 for none.
    SourceDataDialog(const EditorWindows& windows, QWidget* mainWindow, EditScope* parentScope,
                     Row source, Row dataRow, QWidget* parent = nullptr);
    ~SourceDataDialog() override;

    static constexpr int HelpContext = 20300;

    Row dialogValue() const { return value_; }
    // The recorded events listed, in their order (rows of SourceEventRecords).
    const std::vector<Row>& events() const { return events_; }
    void highlightRow(int row);

protected:
    void loadRecord() override;
    bool saveRecord() override;
    void restoreValue() override;

private:
    void build();
    void loadGrid();
    void editEvent(bool add);
    void moveEvent(int delta);
    void removeEvent();
    void openNotes();

    Row source_;
    Row entryRow_;
    Row value_;
    std::vector<Row> events_;
    QString notes_;
    int highlighted_ = -1;

    QLineEdit* agency_ = nullptr;
    struct EventLine;
    RowsModel<EventLine>* model_ = nullptr;
    QTableView* grid_ = nullptr;
    QLabel* notesMarker_ = nullptr;
    RowButtons rowButtons_;
};

} // namespace rw
