/*
 * Keeps the notices themselves beside the texts made from them, so that the list can be filled
 * again in another language. The constructor and relabel both go through showNotices, which turns
 * the stored notices into the rows of the model; the view and the Copy button both read that
 * model. ShowFor is the way in that also arranges for the dialog to delete itself.
 */
#include "ui/weave/main/ImportNoticesDialog.h"

#include "core/RunContext.h"
#include "core/TranslationLookup.h"
#include "ui/base/TextLinesModel.h"
#include "ui/weave/base/EditorWindows.h"
#include "weave/EditorContext.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QVBoxLayout>

namespace rw {

ImportNoticesDialog::ImportNoticesDialog(const EditorWindows& windows, Notices notices,
                                         QWidget* parent)
    : Form(QStringLiteral("ImportNotices"), windows.forms, parent), notices_(std::move(notices)),
      windows_(windows)
{
    RunContext& run = windows.editor.run;
    const auto gui = [&run](const char* english) { return run.GuiStr(QLatin1String(english)); };
    setWindowTitle(gui("GEDCOM Processing Log"));
    auto* layout = new QVBoxLayout(this);
    auto* caption =
        new QLabel(gui("The following were encountered during the processing of the GEDCOM "
                       "file:..."),
                   this);
    caption->setObjectName(QStringLiteral("Label1"));
    caption->setWordWrap(true);
    layout->addWidget(caption);
    // A list model: a damaged file may bring thousands of notices.
    list_ = new QListView(this);
    list_->setObjectName(QStringLiteral("List1"));
    // Must exist before showNotices is called below, which writes to it. The view is its parent
    // and deletes it.
    shown_ = new TextLinesModel(list_);
    list_->setModel(shown_);
    showNotices(run.textLookup());
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Wrapping together with no eliding lets a long notice run over several lines instead of being
    // cut short with dots.
    list_->setWordWrap(true);
    list_->setTextElideMode(Qt::ElideNone);
    list_->setSpacing(3); // a notice apart from the next
    list_->setMinimumSize(600, 260);
    layout->addWidget(list_, 1);

    auto* row = new QHBoxLayout;
    copy_ = new QPushButton(gui("Copy"), this);
    copy_->setObjectName(QStringLiteral("Command1"));
    ok_ = new QPushButton(gui("OK"), this);
    ok_->setObjectName(QStringLiteral("Command2"));
    ok_->setDefault(true);
    row->addWidget(copy_);
    row->addStretch();
    row->addWidget(ok_);
    layout->addLayout(row);
    connect(copy_, &QPushButton::clicked, this, [this] {
        // The shell is fetched at the click because LoadRunner puts another in its place while
        // work runs. The last line is ended too: notices A and B give A, newline, B, newline.
        windows_.editor.run.shell().setClipboardText(shown_->stringList().join(u'\n') + u'\n');
    });
    connect(ok_, &QPushButton::clicked, this, &QWidget::close);
    ok_->setFocus();
    resize(720, 380);
}

void ImportNoticesDialog::relabel(const Translation& now)
{
    // Uses the translation passed in, not the lookup of the run that the constructor used.
    showNotices(TranslationLookup(now));
}

void ImportNoticesDialog::showNotices(const TextLookup& text)
{
    // Replaces the whole list, so a repeated call leaves no duplicate rows.
    shown_->setStringList(TextsOf(notices_, text));
}

ImportNoticesDialog* ImportNoticesDialog::ShowFor(const EditorWindows& windows,
                                                  const Notices& notices, QWidget* parent)
{
    // Callers must expect null here: with no notices, no dialog is made.
    if (notices.isEmpty())
        return nullptr;
    // Made on the heap because showModeless returns while the dialog is still open. Closing it,
    // also through OK, deletes it, so the returned pointer must not be used after that.
    auto* dialog = new ImportNoticesDialog(windows, notices, parent);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->showModeless();
    return dialog;
}

} // namespace rw
