/*
 * Keeps named settings in one INI text file and answers reads from a parsed copy in memory. Reads
 * go through find, which calls refresh first to parse the file again when its time or size has
 * changed. Writes go through change, which locks, reloads, edits a copy, writes it and only then
 * adopts it. The text rules come in pairs, escape with unescape and quoteValue with unquoteValue,
 * and a change to one side needs the same change to the other.
 */
#include "platform/Registry.h"

#include "platform/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>

namespace rw {

namespace {

// Makes the key of both maps, so "Name" and "NAME" meet in one entry; the spelling to write is
// kept apart in the name fields.
QString fold(const QString& s)
{
    return s.toCaseFolded();
}

// Backslash escapes keep every value on one line and "=" and "]" out of names.
QString escape(const QString& text, const QString& special)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '\\':
            out += QLatin1String("\\\\");
            break;
        case '\n':
            out += QLatin1String("\\n");
            break;
        case '\r':
            out += QLatin1String("\\r");
            break;
        case '\t':
            out += QLatin1String("\\t");
            break;
        case 0:
            out += QLatin1String("\\0");
            break;
        default:
            // Callers pass the characters that would end or mislead their part of the line: "]"
            // for headers, "=" and "[" for entry names, none for values.
            if (special.contains(c))
                out += u'\\';
            out += c;
        }
    }
    return out;
}

QString unescape(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // A backslash at the very end has nothing to escape and is kept as it is.
        if (c != u'\\' || i + 1 == text.size()) {
            out += c;
            continue;
        }
        const QChar next = text[++i];
        switch (next.unicode()) {
        case 'n':
            out += u'\n';
            break;
        case 'r':
            out += u'\r';
            break;
        case 't':
            out += u'\t';
            break;
        case '0':
            out += QChar(0);
            break;
        // Covers an escaped backslash and the special characters: the backslash goes and the
        // character stays.
        default:
            out += next;
        }
    }
    return out;
}

// The position of the first "=" that no backslash escapes, or -1.
qsizetype separatorIn(QStringView line)
{
    // Steps over the character after each backslash: in "a\=b=c" the "=" at 2 is skipped and 4 is
    // returned.
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (line[i] == u'\\')
            ++i;
        else if (line[i] == u'=')
            return i;
    }
    return -1;
}

QString quoteValue(const QString& value)
{
    const QString escaped = escape(value, {});
    // Reading trims the value, so spaces at its ends survive only inside quotes. A leading quote
    // is wrapped as well, or unquoteValue could take it for the outer pair.
    const bool needsQuotes =
        !escaped.isEmpty() &&
        (escaped.front().isSpace() || escaped.back().isSpace() || escaped.front() == u'"');
    return needsQuotes ? u'"' + escaped + u'"' : escaped;
}

QString unquoteValue(QStringView raw)
{
    raw = raw.trimmed();
    // The size test keeps a lone quote from counting as both the opening and the closing one.
    if (raw.size() >= 2 && raw.front() == u'"' && raw.back() == u'"')
        raw = raw.sliced(1, raw.size() - 2);
    return unescape(raw);
}

} // namespace

Registry::Registry(QString filePath) : filePath_(std::move(filePath)) {}

QString Registry::DefaultFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/rootweave/registry.ini");
}

QString Registry::groupName(const QString& program, const QString& section)
{
    return section.isEmpty() ? program : program + u'/' + section;
}

Registry::Groups Registry::parse(const QByteArray& bytes)
{
    Groups groups;
    Group* current = nullptr;
    int markLength = 0;
    DetectByteOrderMark(bytes, &markLength);
    const QString text = QString::fromUtf8(bytes.mid(markLength));
    for (const QString& rawLine : SplitLines(text)) {
        const QStringView line = QStringView(rawLine).trimmed();
        if (line.isEmpty() || line.startsWith(u';') || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[')) {
            current = nullptr;
            // The shortest header with a name has three characters, as in "[a]".
            if (!line.endsWith(u']') || line.size() < 3)
                continue; // a damaged header: its entries are dropped with it
            const QString name = unescape(line.sliced(1, line.size() - 2));
            // A repeated header continues the same group under its first spelling. The pointer
            // kept in current survives later insertions, as map nodes do not move.
            Group& group = groups[fold(name)];
            if (group.name.isEmpty())
                group.name = name;
            current = &group;
            continue;
        }
        const qsizetype separator = separatorIn(line);
        // A separator at 0 means that the name is empty.
        if (!current || separator <= 0)
            continue; // not a "name=value" line inside a group
        const QString name = unescape(line.first(separator).trimmed());
        if (name.isEmpty())
            continue;
        // When a name occurs twice in a group, the later line wins.
        current->entries.insert(fold(name), {name, unquoteValue(line.sliced(separator + 1))});
    }
    return groups;
}

// Writes from the parsed groups alone, so comments and damaged lines in the file are gone after
// the next change. Groups and entries come out in the order of their folded keys.
QByteArray Registry::serialise(const Groups& groups)
{
    QString text;
    for (const Group& group : groups) {
        // A group whose last value was removed loses its header too.
        if (group.entries.isEmpty())
            continue;
        text += u'[' + escape(group.name, QStringLiteral("]")) + QLatin1String("]\n");
        for (const Entry& entry : group.entries)
            text +=
                escape(entry.name, QStringLiteral("=[")) + u'=' + quoteValue(entry.value) + u'\n';
        text += u'\n';
    }
    return text.toUtf8();
}

void Registry::refresh() const
{
    const QFileInfo info(filePath_);
    // A missing file gives a null time and a size of -1, the same as the initial fields, so a new
    // store without a file returns early with no groups.
    const QDateTime modified = info.exists() ? info.lastModified() : QDateTime();
    const qint64 size = info.exists() ? info.size() : -1;
    if (modified == loadedModified_ && size == loadedSize_)
        return;
    // Noted before the file is read, so a write by another program after this point shows up as a
    // difference at the next call.
    loadedModified_ = modified;
    loadedSize_ = size;
    QFile file(filePath_);
    groups_ = file.open(QIODevice::ReadOnly) ? parse(file.readAll()) : Groups();
}

// The pointer leads into groups_ and holds only until the next refresh or change, so callers copy
// what they need at once.
const Registry::Entry* Registry::find(const QString& program, const QString& section,
                                      const QString& name) const
{
    refresh();
    const auto group = groups_.constFind(fold(groupName(program, section)));
    if (group == groups_.cend())
        return nullptr;
    const auto entry = group->entries.constFind(fold(name));
    return entry == group->entries.cend() ? nullptr : &*entry;
}

QString Registry::value(const QString& program, const QString& section, const QString& name,
                        const QString& defaultValue) const
{
    const Entry* entry = find(program, section, name);
    return entry ? entry->value : defaultValue;
}

qint64 Registry::number(const QString& program, const QString& section, const QString& name,
                        qint64 defaultValue) const
{
    const Entry* entry = find(program, section, name);
    // Stays false for a missing entry as well, so both cases end in the default. Only decimal text
    // converts: "0x10" gives the default.
    bool ok = false;
    const qint64 n = entry ? entry->value.trimmed().toLongLong(&ok) : 0;
    return ok ? n : defaultValue;
}

bool Registry::contains(const QString& program, const QString& section, const QString& name) const
{
    return find(program, section, name) != nullptr;
}

// Every change locks the file against the other programs of the suite, merges into what is on
// disk now, and writes the whole file anew through a temporary file.
template <typename Change> bool Registry::change(Change&& apply)
{
    error_.clear();
    const QString folder = QFileInfo(filePath_).absolutePath();
    if (!QDir().mkpath(folder)) {
        error_ = QStringLiteral("Cannot create the folder %1").arg(folder);
        return false;
    }
    QLockFile lock(filePath_ + QStringLiteral(".lock"));
    // A lock file older than 10 seconds may be taken over as left behind; a live one is waited for
    // up to 5 seconds.
    lock.setStaleLockTime(10000);
    if (!lock.tryLock(5000)) {
        error_ = QStringLiteral("The settings file %1 is locked by another program").arg(filePath_);
        return false;
    }
    // No file yields -2, as real sizes start at 0 and a missing file gives -1. The reload under
    // the lock therefore happens even if time and size look unchanged.
    loadedSize_ = -2; // force a reload
    refresh();
    // The edit works on a copy, so a failed write leaves groups_ as it was read.
    Groups updated = groups_;
    apply(updated);
    const WriteResult written = WriteFileAtomically(filePath_, serialise(updated));
    if (!written) {
        error_ = written.message;
        return false;
    }
    groups_ = std::move(updated);
    // Recorded while the lock is still held, so the store's own write does not cause another
    // parse.
    const QFileInfo info(filePath_);
    loadedModified_ = info.lastModified();
    loadedSize_ = info.size();
    return true;
}

bool Registry::setValue(const QString& program, const QString& section, const QString& name,
                        const QString& value)
{
    return change([&](Groups& groups) {
        const QString group = groupName(program, section);
        Group& target = groups[fold(group)];
        // Only a new group or entry takes the caller's spelling; setting "NAME" where "Name"
        // exists changes just the value.
        if (target.name.isEmpty())
            target.name = group;
        Entry& entry = target.entries[fold(name)];
        if (entry.name.isEmpty())
            entry.name = name;
        entry.value = value;
    });
}

bool Registry::removeValue(const QString& program, const QString& section, const QString& name)
{
    // Removing a value that is not there still rewrites the file and counts as success.
    return change([&](Groups& groups) {
        const auto group = groups.find(fold(groupName(program, section)));
        if (group != groups.end())
            group->entries.remove(fold(name));
    });
}

} // namespace rw
