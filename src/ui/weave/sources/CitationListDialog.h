// CitationListDialog ("Source" of the designs): the source citations of one owner in their order:
// new ones from the source library (through the citation editor) or of a new private source,
// edited, moved and removed. An owner without citations goes straight into the citation editor.
// OK answers the owner's new list, which the opener stores, and tells whether the citations
// changed; Cancel undoes everything done meanwhile and answers the list given.
#pragma once

#include "edit/CitationList.h"
#include "ui/weave/base/RecordDialog.h"
#include "ui/weave/base/RecordDialogParts.h"

#include <optional>

class QTableView;

namespace rw {

template <class T> class RowsModel;

class CitationListDialog : public RecordDialog {
    Q_OBJECT
public:
    // kind: the opener's kind; 15 is a place's citations. list: the owner's citation rows;
    // ownerKey: the owner's letter and row ("I12").
    CitationListDialog(const EditorWindows& windows, QWidget* mainWindow, EditScope* parentScope,
                       int kind, QString list, QString ownerKey, QWidget* parent = nullptr);
    ~CitationListDialog() override;

    static constexpr int HelpContext = 19900;
    static constexpr int PlaceCitations = 15;

    // After OK the new list; after Cancel the list given.
    const QString& dialogValue() const { return value_; }
    bool accepted() const { return accepted_; }
    bool changed() const { return changed_; }
    void highlightRow(int row);

protected:
    void onLoad() override;
    void loadRecord() override;
    bool saveRecord() override;
    void restoreValue() override;
    bool onUnload() override;
    void showEvent(QShowEvent* event) override;

private:
    void build();
    void loadGrid();
    void fitColumns(int viewportWidth);
    void newLibraryCitation();
    void editLibraryCitation();
    void newPrivateSource();
    void editPrivateSource();
    void removeCitation();
    void moveCitation(int delta);
    void showLink();
    QString linkOf(int row) const;

    int kind_;
    QString list_;
    QString ownerKey_;
    QString value_;
    bool accepted_ = false;
    bool changed_ = false;
    bool activated_ = false;
    std::optional<CitationList> citations_;
    int highlighted_ = -1;

    // A citation's line: its source's identifier (none for a private source), the whole title
    // and the title as the column has room for it, in the colour of a link when it holds one.
    struct Line {
        QString id;
        QString title;
        QString shown;
        bool link = false;
    };
    RowsModel<Line>* model_ = nullptr;
    QTableView* grid_ = nullptr;
    QPushButton* web_ = nullptr;
    QPushButton* editPrivate_ = nullptr;
    QPushButton* editLibrary_ = nullptr;
    RowButtons rowButtons_;
};

} // namespace rw
