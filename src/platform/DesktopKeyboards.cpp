/*
 * Reads and sets the desktop's keyboard layouts by running setxkbmap. For reading,
 * DesktopKeyboards feeds the program's answer to ParseKeyboardQuery, together with the
 * descriptions that ReadKeyboardRulesList takes from the X rules file. For setting,
 * SetDesktopKeyboards turns the list back into the same two comma-separated lists. Layouts and
 * variants are paired by position in both directions, and DesktopKeyboard::name is the key that
 * joins a keyboard to its description.
 */
#include "platform/DesktopKeyboards.h"

#include "platform/Process.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

namespace rw {

QString DesktopKeyboard::name() const
{
    return variant.isEmpty() ? layout : layout + u'(' + variant + u')';
}

QHash<QString, QString> ReadKeyboardRulesList(const QString& text)
{
    QHash<QString, QString> descriptions;
    enum class Section { Other, Layout, Variant } section = Section::Other;
    for (const QString& line : text.split(u'\n')) {
        // A heading decides how the lines after it are read; lines under any other heading are
        // passed over.
        if (line.startsWith(u'!')) {
            const QString title = line.mid(1).trimmed();
            section = title == u"layout"    ? Section::Layout
                      : title == u"variant" ? Section::Variant
                                            : Section::Other;
            continue;
        }
        const QString entry = line.trimmed();
        // The code ends at the first space. A blank line, or a code with nothing after it, has no
        // such space and is skipped.
        const qsizetype gap = entry.indexOf(u' ');
        if (section == Section::Other || gap <= 0)
            continue;
        const QString code = entry.left(gap);
        QString rest = entry.mid(gap).trimmed();
        if (section == Section::Layout) {
            descriptions.insert(code, rest);
            continue;
        }
        // "de: German (no dead keys)": the variant's layout, then its description.
        const qsizetype colon = rest.indexOf(u':');
        if (colon <= 0)
            continue;
        // The key must have the form that DesktopKeyboard::name builds, or the lookup misses:
        // "nodeadkeys  de: German (no dead keys)" is stored under "de(nodeadkeys)". Further colons
        // stay in the description.
        descriptions.insert(rest.left(colon).trimmed() + u'(' + code + u')',
                            rest.mid(colon + 1).trimmed());
    }
    return descriptions;
}

QList<DesktopKeyboard> ParseKeyboardQuery(const QString& output,
                                          const QHash<QString, QString>& descriptions)
{
    QStringList layouts, variants;
    for (const QString& line : output.split(u'\n')) {
        const qsizetype colon = line.indexOf(u':');
        if (colon <= 0)
            continue;
        const QString key = line.left(colon).trimmed();
        // Empty parts are kept, since they hold the places: ",nodeadkeys" gives an empty first
        // variant and "nodeadkeys" for the second layout.
        const QStringList values = line.mid(colon + 1).trimmed().split(u',');
        if (key == u"layout")
            layouts = values;
        else if (key == u"variant")
            variants = values;
    }
    QList<DesktopKeyboard> keyboards;
    for (qsizetype i = 0; i < layouts.size(); ++i) {
        // value(i) gives an empty variant where the variant list is shorter or was not printed at
        // all.
        DesktopKeyboard keyboard{layouts[i].trimmed(), variants.value(i).trimmed(), {}};
        if (keyboard.layout.isEmpty())
            continue;
        // Looks for layout with variant first, then for the layout alone, and falls back to the
        // bare name.
        keyboard.description = descriptions.value(
            keyboard.name(), descriptions.value(keyboard.layout, keyboard.name()));
        keyboards << keyboard;
    }
    return keyboards;
}

QString KeyboardRulesListPath(const QString& rulesFolder)
{
    for (const char* name : {"evdev.lst", "base.lst"}) {
        const QString path = QDir(rulesFolder).filePath(QLatin1String(name));
        if (QFileInfo(path).isFile())
            return path;
    }
    return {};
}

QList<DesktopKeyboard> DesktopKeyboards()
{
    const QString program = FindProgram(QStringLiteral("setxkbmap"));
    if (program.isEmpty())
        return {};
    const ProcessResult query = RunProcess(program, {QStringLiteral("-query")}, {5000, {}, {}});
    if (!query.succeeded())
        return {};
    QHash<QString, QString> descriptions;
    // The descriptions are optional: with no list found or readable the table stays empty, and the
    // keyboards are described by their names.
    QFile list(KeyboardRulesListPath());
    if (list.open(QIODevice::ReadOnly))
        descriptions = ReadKeyboardRulesList(QString::fromUtf8(list.readAll()));
    return ParseKeyboardQuery(QString::fromUtf8(query.standardOutput), descriptions);
}

bool SetDesktopKeyboards(const QList<DesktopKeyboard>& layouts)
{
    const QString program = FindProgram(QStringLiteral("setxkbmap"));
    if (program.isEmpty() || layouts.isEmpty())
        return false;
    // Both lists get one entry for each keyboard, an empty variant included, so the places match:
    // "us" and "de(nodeadkeys)" become "us,de" and ",nodeadkeys".
    QStringList codes, variants;
    for (const DesktopKeyboard& keyboard : layouts) {
        codes << keyboard.layout;
        variants << keyboard.variant;
    }
    return RunProcess(program,
                      {QStringLiteral("-layout"), codes.join(u','), QStringLiteral("-variant"),
                       variants.join(u',')},
                      {5000, {}, {}})
        .succeeded();
}

} // namespace rw
