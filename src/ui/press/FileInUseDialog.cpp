/*
 * Lays out the two file names, the four ways out and their buttons, with the captions passed
 * through guiStr. The name labels start empty and are filled by relabel, so one place words them
 * both at construction and on a change of language. Each button stores its answer in choice_ and
 * then ends the dialog; reject covers the other ways of closing. A caller reads choice() once the
 * dialog has ended.
 */
#include "ui/press/FileInUseDialog.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace rw {

FileInUseDialog::FileInUseDialog(const QString& existingName, const QString& alternativeName,
                                 const std::function<QString(const QString&)>& guiStr,
                                 QWidget* parent)
    : QDialog(parent), existingName_(existingName), alternativeName_(alternativeName)
{
    // Without a translation function the English text is shown. The lambda holds guiStr by
    // reference, so it is used inside the constructor only and is not handed to a signal.
    const auto tr = [&guiStr](const char* english) {
        const QString text = QLatin1String(english);
        return guiStr ? guiStr(text) : text;
    };
    setObjectName(QStringLiteral("RTPSPDFInUse"));
    setWindowTitle(tr("File In Use"));
    auto* layout = new QVBoxLayout(this);
    const auto label = [this](const QString& name, const QString& text) {
        auto* made = new QLabel(text, this);
        made->setObjectName(name);
        return made;
    };
    existing_ = label(QStringLiteral("Label1"), QString());
    alternative_ = label(QStringLiteral("Label2"), QString());
    layout->addWidget(existing_);
    layout->addWidget(alternative_);
    // Both labels must exist before this call, since relabel writes to them without a check.
    relabel([&guiStr](const QString& english) { return guiStr ? guiStr(english) : english; });
    auto* frame = new QGroupBox(tr("You may do one of the following..."), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto* steps = new QVBoxLayout(frame);
    for (const auto& [name, text] :
         {std::pair{"Label4", "1. Close the file and click \"Retry\"."},
          std::pair{"Label5", "2. Click \"Alternative\" to create as the alternative name."},
          std::pair{"Label6", "3. Click \"Browse...\" to specify a name for the report."},
          std::pair{"Label3", "4. Click \"Cancel\" to abandon creation of the report."}})
        steps->addWidget(label(QLatin1String(name), tr(text)));
    layout->addWidget(frame);

    auto* row = new QHBoxLayout;
    struct Button {
        const char* name;
        const char* caption;
        QStyle::StandardPixmap picture;
        FileInUseChoice choice;
    };
    for (const Button& b :
         {Button{"Command1", "Retry", QStyle::SP_DialogApplyButton, FileInUseChoice::Retry},
          Button{"Command2", "Alternative", QStyle::SP_DialogSaveButton,
                 FileInUseChoice::Alternative},
          Button{"Command4", "Browse...", QStyle::SP_DirOpenIcon, FileInUseChoice::Browse},
          Button{"Command3", "Cancel", QStyle::SP_DialogCancelButton, FileInUseChoice::Cancel}}) {
        auto* button = new QPushButton(style()->standardIcon(b.picture), tr(b.caption), this);
        button->setObjectName(QLatin1String(b.name));
        button->setToolTip(tr(b.caption));
        button->setAutoDefault(false); // none is the default: Enter answers nothing by mistake
        // The choice is captured by value because b is gone once the loop ends. It is stored
        // before done(), so that it is in place when the dialog reports its result.
        connect(button, &QPushButton::clicked, this, [this, choice = b.choice] {
            choice_ = choice;
            done(choice == FileInUseChoice::Cancel ? Rejected : Accepted);
        });
        row->addWidget(button);
    }
    layout->addLayout(row);
    // Not resizable, but it grows with longer captions (another interface language).
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void FileInUseDialog::relabel(const Translation& now)
{
    existing_->setText(now(QStringLiteral("Existing filename: ")) + u'"' + existingName_ + u'"');
    alternative_->setText(now(QStringLiteral("Alternative name: ")) + u'"' + alternativeName_ +
                          u'"');
}

void FileInUseDialog::reject()
{
    // Replaces any earlier answer before the base class closes the dialog.
    choice_ = FileInUseChoice::Cancel;
    QDialog::reject();
}

} // namespace rw
