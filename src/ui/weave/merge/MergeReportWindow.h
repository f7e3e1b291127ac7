// MergeReportWindow: the merge report ("Merge" and "Analysis" in its caption), where the user
// works through a merge in progress. Six pages, one per record kind, each a grid of the
// incoming records beside their project matches with the match decision, the score and the
// confirmation; the filter buttons choose which lines a page lists. A release on the match cell
// steps the decision, on the confirmation cell confirms or takes it back (Shift alone copies
// the value of the line last released on over the lines between); the row buttons remove a
// match, take a record out of the merge, choose another candidate or compare the pair; Prepare
// Updates lists what the merge will write and applies it.
//
// What it does lives in MergeReport (merge/MergeReport.h); the window mirrors it. The dialogs it
// opens are injected (MergeReportDialogs), so tests script their answers.
#pragma once

#include "merge/MergeImpact.h"
#include "merge/MergeReport.h"
#include "ui/weave/base/StackedDialog.h"
#include "ui/weave/merge/MergeConfirmWindows.h"

#include <array>
#include <functional>
#include <memory>

class QGroupBox;
class QModelIndex;
class QStackedLayout;
class QTableView;

namespace rw {

class DisplayContext;
class MergeGridModel;
class MergeSession;
class PictureButton;

// What the comparison of a pair answers: the record text ("NOCHANGE" for none, empty when the
// comparison emptied the record) and the step it was left by (-1 Previous, 1 Next, 0 none).
struct ReportComparison {
    QString value = QStringLiteral("NOCHANGE");
    int step = 0;
};
struct ReportCompareRequest {
    MergeKind kind = MergeKind::Indi;
    Row incoming = 0;
    Row project = 0; // 0 for none
    QString incomingText, projectText;
    qint16 score = 0;
};
// What the alternatives window answers: whether a candidate was chosen, and the incoming row
// that lost its project record to it (0 for none).
struct ReportAlternative {
    bool chosen = false;
    Row displaced = 0;
};

// The dialogs the report opens, over the report as their owner.
struct MergeReportDialogs {
    std::function<ReportComparison(StackedDialog& owner, const ReportCompareRequest&)> compare;
    std::function<ReportAlternative(StackedDialog& owner, MergeKind kind, Row incoming)>
        alternatives;
    // The effects of removing an individual's match; true to go ahead.
    std::function<bool(StackedDialog& owner, const ImpactTable& effects)> impact;
    // The pending updates: lists, applies, or names a line to go to.
    std::function<MergeConfirmAnswer(StackedDialog& owner)> confirm;
};

class MergeReportWindow : public StackedDialog {
    Q_OBJECT
public:
    MergeReportWindow(const EditorWindows& windows, QWidget* mainWindow, MergeSession& session,
                      MergeReportDialogs dialogs, QWidget* parent = nullptr);
    ~MergeReportWindow() override;

    MergeReport& report() { return *report_; }
    MergeKind currentKind() const { return current_; }
    QTableView* grid(MergeKind kind) const;
    QTableView* shownGrid() const { return grid(current_); }
    // The line highlighted on the page shown, -1 for none.
    int currentLine() const;

    // The window's commands, as its buttons run them.
    void showKind(MergeKind kind);
    void chooseDisplayFilter(DisplayFilter filter);
    void chooseConfirmFilter(ConfirmFilter filter);
    void switchFamilyOrder();
    void highlightLine(int line);
    void removeMatch();
    void removeMergeRecord();
    void chooseAlternative();
    void compare();
    void prepareUpdates();
    // A mouse release over a cell of the page shown.
    void released(const QModelIndex& index, Qt::MouseButton button,
                  Qt::KeyboardModifiers modifiers);

    void acceptDialog() override;
    void cancelDialog() override;

private:
    void build();
    QTableView* makeGrid(MergeKind kind);
    void selectionChanged();
    void showCount();
    void colourButtons();
    void reloadPage(MergeKind kind);
    void goTo(MergeKind kind, Row incoming);
    void rowButtonsEnabled(bool enabled);

    const EditorWindows& windows_;
    MergeSession& session_;
    MergeReportDialogs dialogs_;
    std::unique_ptr<DisplayContext> display_;
    std::unique_ptr<MergeReport> report_;
    MergeKind current_ = MergeKind::Indi;
    QGroupBox* frame_ = nullptr;
    QStackedLayout* pages_ = nullptr;
    std::array<QTableView*, 6> grids_{};
    std::array<MergeGridModel*, 6> models_{};
    std::array<PictureButton*, 6> kindButtons_{};
    std::array<PictureButton*, 3> showButtons_{};    // Display Matched, Possibly, Unmatched
    std::array<PictureButton*, 4> confirmButtons_{}; // All, Confirmed, Unconfirmed, Additions
    PictureButton* alternatives_ = nullptr;
    PictureButton* compare_ = nullptr;
    PictureButton* famOrder_ = nullptr;
    PictureButton* removeRecord_ = nullptr;
    PictureButton* removeMatch_ = nullptr;
    PictureButton* prepare_ = nullptr;
};

} // namespace rw
