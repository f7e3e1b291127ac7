/*
 * Runs the file, folder and colour dialogs modally and returns the user's choice. For a file
 * dialog, DialogStartFolder picks the opening folder from the request's two paths, NameFilters
 * turns the Windows-style filter into Qt's form, and a proxy model rewrites the size and date
 * columns in the default locale. The folder dialog shares that proxy, and SelectMediaFolder runs
 * it with a request from FolderRequest. Paths may arrive with backslashes and are converted before
 * they are examined. The colour dialog copies the caller's custom colours into Qt's program-wide
 * set and back.
 */
#include "ui/base/CommonDialogs.h"

#include "core/RunContext.h"

#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QRegularExpression>
#include <QSet>
#include <QTreeView>

namespace rw {

namespace {

QString withSlashes(const QString& path)
{
    QString slashed = path;
    return slashed.replace(QLatin1Char('\\'), QLatin1Char('/'));
}

QStringList patternList(const QString& patterns)
{
    QStringList list;
    // Any run of semicolons, commas and white space is one separator, so "*.jpg; *.gif" gives two
    // patterns. A separator at either end leaves an empty piece, dropped below. A pattern cannot
    // itself contain a space.
    for (const QString& pattern : patterns.split(QRegularExpression(QStringLiteral("[;,\\s]+")))) {
        if (!pattern.isEmpty())
            list.append(pattern);
    }
    return list;
}

// "Description (*.a *.b)" unless the description already ends in exactly those patterns.
QString nameFilter(const QString& description, const QString& pattern)
{
    const QStringList patterns = patternList(pattern);
    static const QRegularExpression trailingGroup(QStringLiteral("\\(([^()]*)\\)\\s*$"));
    const QRegularExpressionMatch group = trailingGroup.match(description);
    if (group.hasMatch()) {
        const QStringList shown = patternList(group.captured(1));
        // Compared as sets, so order, repeats and separators do not matter: "Pictures (*.gif,
        // *.jpg)" with "*.jpg;*.gif" stays as it is, while "Files (old)" with "*.ged" becomes
        // "Files (old) (*.ged)".
        if (QSet<QString>(shown.begin(), shown.end()) ==
            QSet<QString>(patterns.begin(), patterns.end()))
            return description;
    }
    // Both values go in with one arg call, so a "%2" inside the description is not taken for a
    // placeholder.
    return QStringLiteral("%1 (%2)").arg(description, patterns.join(QLatin1Char(' ')));
}

} // namespace

QString WindowsFilter(const QString& description, const QString& pattern)
{
    return description + QChar(0) + pattern + QChar(0);
}

QStringList NameFilters(const QString& windowsFilter)
{
    // A single NUL settles the form; a "|" is then ordinary text.
    const QChar separator = windowsFilter.contains(QChar(0)) ? QChar(0) : QChar(u'|');
    const QStringList parts = windowsFilter.split(separator);
    QStringList filters;
    // The NUL after the last pattern leaves an empty final part: one pair splits into three parts,
    // and the bound stops before that third part is read as a description.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        if (!patternList(parts.at(i + 1)).isEmpty())
            filters.append(nameFilter(parts.at(i), parts.at(i + 1)));
    }
    return filters;
}

QString DialogStartFolder(const QString& startFolder, const QString& defaultFile)
{
    const QString file = withSlashes(defaultFile);
    // Only a default file with a folder part counts here; a bare name such as "tree.ged" would
    // resolve against the working directory. When its folder does not exist, the start folder is
    // tried instead.
    if (file.contains(QLatin1Char('/'))) {
        const QFileInfo fileInfo(file);
        if (fileInfo.absoluteDir().exists())
            return fileInfo.absolutePath();
    }
    if (startFolder.isEmpty())
        return {};
    const QFileInfo start(withSlashes(startFolder));
    if (start.isDir())
        return start.absoluteFilePath();
    // Not an existing folder, so either a file's path or a folder that is missing. For
    // "C:/data/new" with only "C:/data" present, the result is "C:/data".
    if (start.absoluteDir().exists())
        return start.absolutePath();
    return {};
}

namespace {

// Qt's own file dialog (where the desktop offers none) gives its size, type and date columns a
// fixed width that cuts their text ("691...KiB", "30 Dec...:25"): they take the width their
// text needs, and the name column the rest.
void FitFileColumns(QFileDialog& dialog)
{
    // Looked up by the object name Qt gives its detail view; a native dialog has no such view, and
    // nothing is done.
    auto* details = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    if (!details)
        return;
    QHeaderView* heads = details->header();
    // Stretching the last section overrides its resize mode, so it is switched off for the date
    // column to fit its text.
    heads->setStretchLastSection(false);
    heads->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int column = 1; column < heads->count(); ++column)
        heads->setSectionResizeMode(column, QHeaderView::ResizeToContents);
}

// Qt's file dialog writes its sizes and dates in the system's locale: they follow the default
// locale, the interface language's, as the dialog's texts do ("31 déc. 2026", "1,2 Mo").
class InterfaceLocaleColumns : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override
    {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        const int column = index.column();
        // Only the display text of two columns is replaced. Other roles and columns pass through,
        // as does everything when the source is not a file system model.
        if (role != Qt::DisplayRole || !files || (column != SizeColumn && column != DateColumn))
            return QIdentityProxyModel::data(index, role);
        // The file model understands only its own indexes, so the proxy's index is mapped before
        // any question to it.
        const QModelIndex source = mapToSource(index);
        if (column == DateColumn)
            return QLocale().toString(files->lastModified(source), QLocale::ShortFormat);
        // A folder keeps the model's own text, since a formatted byte count would mean nothing for
        // it.
        if (files->isDir(source))
            return QIdentityProxyModel::data(index, role);
        return QLocale().formattedDataSize(files->size(source));
    }

private:
    static constexpr int SizeColumn = 1, DateColumn = 3;
};

void FollowInterfaceLocale(QFileDialog& dialog)
{
    // The dialog is the proxy's parent and deletes it.
    dialog.setProxyModel(new InterfaceLocaleColumns(&dialog));
}

} // namespace

QString RunFileDialog(QWidget* owner, const FileDialogRequest& request)
{
    // Must come before DialogStartFolder, which accepts only existing folders: a missing one would
    // open at its parent or at the dialog's own choice.
    if (request.makeStartFolder && !request.startFolder.isEmpty())
        QDir().mkpath(withSlashes(request.startFolder));
    QFileDialog dialog(owner, request.title,
                       DialogStartFolder(request.startFolder, request.defaultFile));
    dialog.setObjectName(QStringLiteral("FileDialog"));
    // The proxy goes in first, so that the column widths are set up with the final model in place.
    FollowInterfaceLocale(dialog);
    FitFileColumns(dialog);
    const QStringList filters = NameFilters(request.filter);
    if (!filters.isEmpty())
        dialog.setNameFilters(filters);
    if (request.save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.confirmOverwrite);
    } else {
        dialog.setFileMode(QFileDialog::ExistingFile);
    }
    // Only the name is preselected; the folder part has already had its say in DialogStartFolder.
    if (!request.defaultFile.isEmpty())
        dialog.selectFile(QFileInfo(withSlashes(request.defaultFile)).fileName());
    const bool chosen = dialog.exec() == QDialog::Accepted;
    // The dialog's "replace?" box closes together with the dialog, and the desktop may then
    // give the keyboard to another program's window: the asking window takes it back.
    if (owner && owner->window()->isVisible())
        owner->window()->activateWindow();
    return chosen ? dialog.selectedFiles().value(0) : QString();
}

ColourValue ShowColor(QWidget* owner, ColourValue start, CustomColours& customColours)
{
    // Qt keeps the dialog's custom colours program-wide; ours are the ones that count, so they
    // are put in before and read back only on OK.
    for (int i = 0; i < static_cast<int>(customColours.size()); ++i)
        QColorDialog::setCustomColor(i, ColourToQColor(customColours[i]));
    QColorDialog dialog(ColourToQColor(start), owner);
    dialog.setObjectName(QStringLiteral("ColorDialog"));
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    // An accepted dialog without a valid colour counts as a cancel.
    if (dialog.exec() != QDialog::Accepted || !dialog.selectedColor().isValid())
        return start;
    for (int i = 0; i < static_cast<int>(customColours.size()); ++i)
        customColours[i] = ColourFromQColor(QColorDialog::customColor(i));
    return ColourFromQColor(dialog.selectedColor());
}

FolderDialogRequest FolderRequest(FolderPurpose purpose, const QString& startFolder,
                                  const QString& separator, const RunContext& context)
{
    switch (purpose) {
    case FolderPurpose::WebFolder:
        return {context.GuiStr(QStringLiteral("Select Web Folder")) + separator, startFolder, true};
    case FolderPurpose::DefaultMediaFolder:
        return {context.GuiStr(QStringLiteral("Select Default Media Folder")) + separator,
                startFolder, false};
    case FolderPurpose::OverrideFolder:
        // Leaves the switch for the return after it, which keeps the function returning a request
        // on every path.
        break;
    }
    return {context.GuiStr(QStringLiteral("Select Folder for User and Application Files")) +
                separator,
            startFolder, true};
}

QString RunFolderDialog(QWidget* owner, const FolderDialogRequest& request)
{
    const QString start = withSlashes(request.startFolder);
    // Unlike the file dialog, a missing start folder is not replaced by its parent: the empty text
    // leaves the choice to Qt.
    QFileDialog dialog(owner, request.title,
                       !start.isEmpty() && QFileInfo(start).isDir() ? start : QString());
    dialog.setObjectName(QStringLiteral("FolderDialog"));
    FollowInterfaceLocale(dialog);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    // A read-only view offers no "New Folder" button.
    dialog.setOption(QFileDialog::ReadOnly, !request.newFolderButton);
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    return dialog.selectedFiles().value(0);
}

QString SelectMediaFolder(QWidget* owner, const QString& startFolder, const QString& separator,
                          const RunContext& context)
{
    return RunFolderDialog(
        owner, FolderRequest(FolderPurpose::DefaultMediaFolder, startFolder, separator, context));
}

} // namespace rw
