/*
 * Builds a message box from numeric button and icon codes and turns the way it ends into a numeric
 * answer. RunMessageBox constructs the dialog, and the constructor measures the text, adds the
 * picture and buttons and places the box. A button ends it through answerWith, Escape or closing
 * the window through reject; both store answer_ before the dialog finishes, so that it can be read
 * once exec returns.
 */
#include "ui/base/MessageBoxDialog.h"

#include "ui/base/DesktopServices.h"
#include "ui/base/DialogPlacement.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

namespace rw {

namespace {

// SP_CustomBase stands for no picture. Codes are matched whole, so 48 is the warning and not 16
// and 32 together.
QStyle::StandardPixmap PixmapFor(int icon)
{
    switch (icon) {
    case 16:
        return QStyle::SP_MessageBoxCritical;
    case 32:
        return QStyle::SP_MessageBoxQuestion;
    case 48:
        return QStyle::SP_MessageBoxWarning;
    case 64:
        return QStyle::SP_MessageBoxInformation;
    default:
        return QStyle::SP_CustomBase;
    }
}

} // namespace

MessageBoxDialog::MessageBoxDialog(QWidget* owner, const QString& text, const QString& title,
                                   int buttons, int icon)
    : QDialog(owner)
{
    setObjectName(QStringLiteral("RTPSMessBox"));
    setWindowTitle(title);
    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    const QStyle::StandardPixmap pixmap = PixmapFor(icon);
    if (pixmap != QStyle::SP_CustomBase) {
        auto* picture = new QLabel(this);
        picture->setObjectName(QStringLiteral("Image1"));
        picture->setPixmap(style()->standardIcon(pixmap).pixmap(32, 32));
        picture->setAlignment(Qt::AlignTop);
        row->addWidget(picture);
    }
    // Line ends become a plain \n because the width below is measured over a split at \n.
    auto* label =
        new QLabel(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")), this);
    label->setObjectName(QStringLiteral("Label1"));
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // A long text wraps and, longer still, scrolls, so that the box and its buttons stay on the
    // screen: its text takes at most two thirds of the screen, and never more than a small
    // screen at a large scale leaves.
    label->setWordWrap(true);
    const QScreen* screen =
        owner && owner->screen() ? owner->screen() : QGuiApplication::primaryScreen();
    // An available area of 600 x 480 gives 400 x 320; one of 1920 x 1040 gives 1280 x 693, which
    // is then cut to 560 x 380.
    const QSize room = (screen ? screen->availableGeometry().size() : QSize(1024, 768)) * 2 / 3;
    const QSize most = room.boundedTo(QSize(560, 380));
    int natural = 0;
    for (const QString& line : label->text().split(u'\n'))
        natural = qMax(natural, label->fontMetrics().horizontalAdvance(line));
    // The widest unwrapped line sets the width: 300 pixels give 301, while 900 are cut to 560 on a
    // large screen and wrap.
    const int width = qMin(natural + 1, most.width());
    const int height = label->heightForWidth(width);
    label->setMinimumSize(width, height);
    if (height > most.height()) {
        auto* scroll = new QScrollArea(this);
        scroll->setObjectName(QStringLiteral("TextScroll"));
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll->setWidgetResizable(true);
        scroll->setWidget(label);
        // The scroll bar's width is added so that the label keeps the width its height was worked
        // out for.
        scroll->setFixedSize(width + scroll->verticalScrollBar()->sizeHint().width(),
                             most.height());
        row->addWidget(scroll, 1);
    } else {
        row->addWidget(label, 1);
    }
    layout->addLayout(row);
    if (buttons >= 0) {
        auto* box = new QDialogButtonBox(this);
        // With the default-button flag masked out, 4 means Yes and No; every other set that is not
        // negative gets a single OK.
        if ((buttons & ~MessageBoxNoByDefault) == 4) {
            QPushButton* yes = box->addButton(QDialogButtonBox::Yes);
            QPushButton* no = box->addButton(QDialogButtonBox::No);
            QPushButton* chosen = buttons & MessageBoxNoByDefault ? no : yes;
            // The focused button answers Enter, so the default one starts with the focus.
            chosen->setDefault(true);
            chosen->setFocus();
            connect(box, &QDialogButtonBox::clicked, this, [this, box](QAbstractButton* b) {
                answerWith(box->standardButton(b) == QDialogButtonBox::Yes ? 6 : 7);
            });
        } else {
            box->addButton(QDialogButtonBox::Ok)->setDefault(true);
            connect(box, &QDialogButtonBox::accepted, this, [this] { answerWith(1); });
        }
        layout->addWidget(box);
    }
    adjustSize();
    KeepWideForTitle(*this);
    PlaceSharedDialog(*this, SharedDialog::MessageBox);
    if (icon == 16 || icon == 48)
        QApplication::beep();
}

void MessageBoxDialog::answerWith(int code)
{
    // Stored before done, which ends exec and lets RunMessageBox read it.
    answer_ = code;
    done(code);
}

// Escape and the window's close button arrive here, so even a box with only OK answers 7 when
// dismissed that way.
void MessageBoxDialog::reject()
{
    answer_ = 7;
    QDialog::reject();
}

int RunMessageBox(QWidget* owner, const QString& text, const QString& title, int buttons, int icon)
{
    // Made with new because the box has to outlive this call, which returns at once with the
    // negative set instead of an answer.
    if (buttons < 0) {
        auto* box = new MessageBoxDialog(owner, text, title, buttons, icon);
        box->show();
        return buttons;
    }
    MessageBoxDialog box(owner, text, title, buttons, icon);
    box.exec();
    return box.answer();
}

} // namespace rw
