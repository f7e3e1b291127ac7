/*
 * Reads layout text into a two-level hash, lower-case window name to lower-case key to value, and
 * looks values up in it. load passes the file's text to parse, which collects what forEachEntry
 * reports; forEachEntry knows the line format and leaves case and repeated keys to its visitor.
 * value must fold names just as parse does, or lookups miss.
 */
#include "i18n/GuiLayout.h"

#include "platform/CodePage.h"
#include "platform/TextFile.h"

namespace rw {

namespace {

QString entryValue(QStringView raw)
{
    QString value;
    const qsizetype hash = raw.indexOf(u'#');
    if (hash < 0) {
        value = raw.toString();
    } else {
        // Only a comment costs the value its trailing blanks: " Open  # note" becomes " Open",
        // while " Open  " without "#" stays whole.
        QStringView kept = raw.left(hash);
        while (!kept.isEmpty() && (kept.back() == u' ' || kept.back() == u'\t'))
            kept.chop(1);
        value = kept.toString();
    }
    value.replace(QStringLiteral("[CR]"), QStringLiteral("\n"), Qt::CaseInsensitive);
    return value;
}

} // namespace

GuiLayout GuiLayout::load(const QString& path, const CodePage& ansi)
{
    const std::optional<TextFileContents> contents = ReadTextFile(path, ansi);
    return contents ? parse(contents->text) : GuiLayout();
}

void GuiLayout::forEachEntry(const QString& text, const EntryVisitor& visit)
{
    QString window;
    bool inSection = false;
    int lineNumber = 0;
    for (const QString& line : SplitLines(text)) {
        ++lineNumber;
        const QStringView trimmed = QStringView(line).trimmed();
        if (trimmed.startsWith(u'[')) {
            const qsizetype close = trimmed.indexOf(u']');
            // A "[" line without "]" falls through and may still be an entry: "[a=1" has the key
            // "[a".
            if (close > 0) {
                window = trimmed.mid(1, close - 1).trimmed().toString();
                inSection = true;
                continue;
            }
        }
        const qsizetype equals = line.indexOf(u'=');
        if (!inSection || equals <= 0)
            continue;
        const QString key = line.left(equals).trimmed();
        if (!key.isEmpty())
            visit(window, key, entryValue(QStringView(line).mid(equals + 1)), lineNumber);
    }
}

GuiLayout GuiLayout::parse(const QString& text)
{
    GuiLayout layout;
    forEachEntry(text, [&](const QString& window, const QString& key, const QString& value, int) {
        // Repeated sections, also in another case, share one hash, so "[Main]" and "[MAIN]"
        // together keep the first line for a key.
        Section& section = layout.sections_[window.toLower()];
        const QString folded = key.toLower();
        if (!section.contains(folded))
            section.insert(folded, value);
    });
    return layout;
}

QString GuiLayout::value(const QString& window, const QString& key) const
{
    const auto section = sections_.constFind(window.toLower());
    if (section == sections_.constEnd())
        return {};
    return section->value(key.toLower());
}

} // namespace rw
