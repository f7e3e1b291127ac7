/*
 * Builds four like frames in one loop, with captions for an individual or a family, and turns
 * their texts into events on OK. The date and place boxes are kept by frame index, and that index
 * ties together the captions, the control names, the button handlers and the list given to
 * SaveQuickEvents. The date and place buttons open a chooser over this dialog and write its value
 * back into the box of their frame.
 */
#include "ui/weave/events/QuickEventDialog.h"

#include "display/ColourScheme.h"
#include "display/DisplayContext.h"
#include "ui/base/Controls.h"
#include "ui/weave/base/DateAgeDialogs.h"
#include "ui/weave/base/EditorWindows.h"
#include "ui/weave/base/PlaceCompleter.h"
#include "ui/weave/notes/PlacesList.h"
#include "weave/EditorContext.h"
#include "weave/EventList.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QVBoxLayout>

namespace rw {

namespace {

constexpr int QuickEventHelpContext = 23700;

// The boxes of each frame in the window's design: date, place, and their labels.
struct FrameBoxes {
    int date, place, dateLabel, placeLabel;
};
// Indexed by frame; the numbers are the indices in the control names Text1 and Label1, not
// positions on screen. The third frame, for example, has date box 3 and place box 5, with labels 3
// and 4. No box or label index occurs twice, and 11 stays free for the cause.
constexpr FrameBoxes Boxes[4] = {{2, 4, 2, 5}, {0, 1, 0, 1}, {3, 5, 3, 4}, {9, 10, 9, 10}};

} // namespace

QuickEventDialog::QuickEventDialog(const EditorWindows& windows, QWidget* mainWindow, bool family,
                                   Row owner, EditScope* parentScope, QWidget* parent)
    : RecordDialog(QStringLiteral("QuickEvent"), windows, mainWindow, parentScope,
                   EditorGui(windows, "New"), parent),
      family_(family), owner_(owner)
{
    DisplayContext& d = windows.editor.display;
    static constexpr const char* PersonCaptions[] = {"Birth", "Christening", "Death", "Burial"};
    static constexpr const char* CoupleCaptions[] = {"Engagement", "Marriage", "Divorce",
                                                     "Annulment"};
    auto* outer = new QVBoxLayout(this);
    std::vector<QWidget*> frames;
    for (int i = 0; i < 4; ++i) {
        auto* frame = new QFrame(this);
        nameControl(frame, QStringLiteral("Frame1"), i);
        frame->setFrameShape(QFrame::StyledPanel);
        auto* grid = new QGridLayout(frame);
        const QString caption = QString::fromLatin1(family ? CoupleCaptions[i] : PersonCaptions[i]);
        auto* title = new QLabel(family ? caption : d.GuiStr(caption), frame);
        nameControl(title, QStringLiteral("Frame1Caption"), i);
        grid->addWidget(title, 0, 0, 1, 3);
        auto row = [&](int line, int labelIndex, int boxIndex, const char* label) {
            auto* l = new QLabel(d.GuiStr(QString::fromLatin1(label)) + u':', frame);
            nameControl(l, QStringLiteral("Label1"), labelIndex);
            auto* box = new QLineEdit(frame);
            nameControl(box, QStringLiteral("Text1"), boxIndex);
            box->setMinimumWidth(360);
            grid->addWidget(l, line, 0);
            grid->addWidget(box, line, 1);
            return box;
        };
        dates_[size_t(i)] = row(1, Boxes[i].dateLabel, Boxes[i].date, "Date");
        auto* dateButton = new PictureButton(elementName(QStringLiteral("DateButton"), i), frame);
        dateButton->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
        dateButton->setToolTip(d.GuiStr(QStringLiteral("Format Date")));
        grid->addWidget(dateButton, 1, 2);
        connect(dateButton, &QPushButton::clicked, this, [this, i] {
            // The handler runs long after the loop has ended, so it captures i by value and looks
            // its box up again.
            QLineEdit* box = dates_[size_t(i)];
            DateDialog dialog(windows_, box->text(), this);
            showChild(dialog);
            box->setText(dialog.value());
            continueCascade();
        });
        places_[size_t(i)] = row(2, Boxes[i].placeLabel, Boxes[i].place, "Place");
        new PlaceCompleter(*places_[size_t(i)], d);
        auto* placeButton = new PictureButton(elementName(QStringLiteral("Command4"), i), frame);
        placeButton->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
        placeButton->setToolTip(d.GuiStr(QStringLiteral("Format Place")));
        grid->addWidget(placeButton, 2, 2);
        connect(placeButton, &QPushButton::clicked, this, [this, i] {
            QLineEdit* box = places_[size_t(i)];
            // The place list gets this dialog's own scope as its parent, which ties what it
            // changes to this dialog's OK or Cancel.
            PlacesList places(windows_, this->mainWindow(), false, box->text(), this, &scope());
            showChild(places);
            box->setText(places.dialogValue());
            continueCascade();
        });
        // Only an individual's third frame, the death, has a cause. For a family cause_ stays
        // null, and saveRecord tests for that.
        if (i == 2 && !family)
            cause_ = row(3, 11, 11, "Cause");
        outer->addWidget(frame);
        frames.push_back(frame);
    }
    auto* foot = new QHBoxLayout;
    addHelpButton(*foot, QuickEventHelpContext);
    addOkCancel(*foot);
    outer->addLayout(foot);
    for (QWidget* frame : frames)
        paintColours(frame, family ? &ColourScheme::FamColor : &ColourScheme::IndiColor);
}

bool QuickEventDialog::saveRecord()
{
    // All four frames are passed on, empty ones too, because the position in the list is what
    // tells one event from another. The cause is filled in for index 2 alone and is an empty
    // string elsewhere.
    std::vector<QuickEventFields> frames;
    for (int i = 0; i < 4; ++i)
        frames.push_back({dates_[size_t(i)]->text(), places_[size_t(i)]->text(),
                          i == 2 && cause_ ? cause_->text() : QString()});
    made_ =
        SaveQuickEvents(windows_.editor.display, windows_.editor.project, family_, owner_, frames);
    return true;
}

void QuickEventDialog::restoreValue()
{
    // Forgets the rows of events, so that made() does not name any after the values were restored.
    made_.clear();
}

} // namespace rw
