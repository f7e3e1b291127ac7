#include "ui/press/ReportAboutBox.h"

#include "core/RunContext.h"
#include "platform/Picture.h"
#include "ui/base/DesktopServices.h"
#include "ui/base/DialogPlacement.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace rw {

namespace {

// Takes the label's own font and changes just the weight, so family and size stay those of the
// window. The parent owns the label; the caller still has to put it into a layout.
QLabel* Label(QWidget* parent, const char* name, const QString& text, bool bold = false)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    QFont font = label->font();
    font.setBold(bold);
    label->setFont(font);
    return label;
}

QFrame* Separator(QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

} // namespace

ReportAboutBox::ReportAboutBox(DesktopServices& desktop, bool embeddedMode,
                               const std::function<QString(const QString&)>& guiStr,
                               std::function<void()> emailSupport, const QString& supportAddress,
                               QWidget* parent)
    : QDialog(parent)
{
    // With no translation function the English text is used as it stands; calling an empty
    // function would throw.
    const auto tr = [&guiStr](const char* english) {
        return guiStr ? guiStr(QString::fromUtf8(english)) : QString::fromUtf8(english);
    };
    setObjectName(QStringLiteral("RTPSAbout"));
    setWindowTitle(tr("About Rootpress"));
    KeepWideForTitle(*this);
    auto* layout = new QVBoxLayout(this);
    QLabel* name = Label(this, "Label1", QStringLiteral("Rootpress"), true);
    QFont big = name->font();
    // Relative to the label's font, not a fixed size: 10 points become 12.
    big.setPointSizeF(big.pointSizeF() * 1.2);
    big.setUnderline(true);
    name->setFont(big);
    // The word "Version" stays English in every language, the build line is translated.
    QLabel* version = Label(this, "Label4", QStringLiteral("Version %1").arg(ProgramVersion), true);
    MarkRecordData(*version);
    // Left empty here because relabel composes the text. Both this label and library_ must exist
    // before relabel runs, since it uses them unchecked.
    build_ = Label(this, "Label8", QString());
    library_ = Label(this, "Label11", QString());
    QLabel* mode = Label(this, "Label9", embeddedMode ? tr("Embedded Mode") : QString(), true);
    // The order in this list is the order from top to bottom in the window.
    for (QLabel* centred : {name, version, build_, mode}) {
        centred->setAlignment(Qt::AlignCenter);
        layout->addWidget(centred);
    }
    // A hidden label takes no room in the layout, so outside embedded mode no empty line is left
    // under the build.
    mode->setVisible(embeddedMode);

    auto* links = new QGridLayout;
    // Makes a label that looks like a link but runs open when clicked. The "#" is only a
    // placeholder target: the label does not open links itself, it emits linkActivated. The text
    // is escaped because the label shows rich text; an address with "a&b" becomes "a&amp;b" in the
    // markup and is still shown as "a&b".
    const auto link = [&](const char* name, const QString& text, std::function<void()> open) {
        QLabel* label = Label(
            this, name, QStringLiteral("<a href=\"#\">%1</a>").arg(text.toHtmlEscaped()), true);
        label->setTextFormat(Qt::RichText);
        label->setCursor(Qt::PointingHandCursor);
        connect(label, &QLabel::linkActivated, this, [open = std::move(open)] { open(); });
        return label;
    };
    const QString web = QLatin1String(WebAddress);

    QLabel* webCaption = Label(this, "Label6", tr("Website:"), true);
    QLabel* mailCaption = Label(this, "Label7", tr("eMail:"), true);
    for (QLabel* caption : {webCaption, mailCaption})
        caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    links->addWidget(webCaption, 0, 0);
    links->addWidget(link("Label3", web,
                          [this, &desktop, web, tr] {
                              // The message appears only when openWebAddress returns false.
                              if (!desktop.openWebAddress(web))
                                  desktop.message(this, tr("Unable to access Internet"),
                                                  QStringLiteral("Rootpress"), 0, 48);
                          }),
                     0, 1);
    links->addWidget(mailCaption, 1, 0);
    // Without an address a plain label takes the link's place in the grid, so there is nothing to
    // click and emailSupport is not used.
    if (supportAddress.isEmpty())
        links->addWidget(Label(this, "Label2", tr("(none set)"), true), 1, 1);
    else
        links->addWidget(link("Label2", supportAddress,
                              [emailSupport = std::move(emailSupport)] {
                                  // The callback may be empty even when an address is given; the
                                  // click then does nothing.
                                  if (emailSupport)
                                      emailSupport();
                              }),
                         1, 1);
    layout->addLayout(links);
    layout->addWidget(Separator(this));
    // The picture library, as its licence asks to be acknowledged: its copyright in its own
    // words.
    layout->addWidget(library_);
    QLabel* libraryCopyright = Label(this, "Label12", Picture::libraryCopyright());
    MarkRecordData(*libraryCopyright);
    libraryCopyright->setWordWrap(true);
    libraryCopyright->setAlignment(Qt::AlignCenter);
    layout->addWidget(libraryCopyright);
    QLabel* program = Label(this, "Label13", QStringLiteral("Rootpress"));
    QLabel* copyright = Label(this, "Label5", tr("Copyright © The Rootweave authors"));
    QLabel* licence = Label(this, "Label10", tr("(See Help for license agreement)"));
    for (QLabel* centred : {program, copyright, licence}) {
        centred->setAlignment(Qt::AlignCenter);
        layout->addWidget(centred);
    }
    layout->addWidget(Separator(this));
    auto* ok = new QPushButton(tr("OK"), this);
    ok->setObjectName(QStringLiteral("Command1"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(ok);
    row->addStretch();
    layout->addLayout(row);
    // Fills build_ and library_ for the first time, through the same code as a later language
    // change. The lambda passes English through when guiStr is empty, because relabel calls its
    // argument without a check.
    relabel([&guiStr](const QString& english) { return guiStr ? guiStr(english) : english; });
    // Not resizable, but it grows with longer captions (another interface language).
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void ReportAboutBox::relabel(const Translation& now)
{
    // The number and the closing bracket are joined on outside the translated text, so the key
    // stays "(Build " whatever the build is: build 120 reads "(Build 120)" in English.
    build_->setText(now(QStringLiteral("(Build ")) + QString::number(ProgramBuild) + u')');
    // Translated first and filled in afterwards: the lookup key contains the literal "%1", and a
    // translation has to keep that marker or the library's version will not appear.
    library_->setText(
        now(QStringLiteral("Rootpress uses FreeImage %1 under the FreeImage Public License, "
                           "version 1.0."))
            .arg(Picture::libraryVersion()));
}

} // namespace rw
