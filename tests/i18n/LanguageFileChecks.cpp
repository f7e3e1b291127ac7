/*
 * Compares a language's .str and .gui files with those of English_us and sorts what it finds into
 * faults and gaps. LanguageCheck goes through the strings, then the layout, then the list of texts
 * kept in English. The first two steps fill two shared sets, the texts left equal to English and
 * all texts English shows; the last step reads both, so it has to come after them. Findings pass
 * through Problems, which groups them by heading and writes the report.
 */
#include "LanguageFileChecks.h"

#include "core/ProgramError.h"
#include "i18n/GuiLayout.h"
#include "i18n/GuiStrings.h"
#include "platform/CodePage.h"
#include "platform/TextFile.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMap>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace rw {

namespace {

const QString EnglishBase = QStringLiteral("English_us");
// Longest run of details printed under one heading: of 45, the first 40 are shown and then "...
// and 5 more".
constexpr int ShownPerKind = 40;

// A gap is a difference in what the two languages contain: a text, control or window that only one
// of them has, or a listed text English has dropped. The other findings are faults.
enum class Kind { Fault, Gap };

// Problems gathered by kind, so that a file missing 800 texts gives one readable block.
class Problems {
public:
    void add(const QString& kind, const QString& detail, Kind severity = Kind::Fault)
    {
        // The first detail of a kind fixes its place in the report and its severity; a severity
        // passed later for the same kind is ignored. Each heading must therefore go with one
        // severity throughout.
        if (!details_.contains(kind)) {
            order_ << kind;
            severity_.insert(kind, severity);
        }
        details_[kind] << detail;
    }
    LanguageFileReport report() const
    {
        LanguageFileReport out;
        // Goes by order_ because a QHash has no stable order; headings appear in the order they
        // were first found.
        for (const QString& kind : order_) {
            QStringList& lines = severity_[kind] == Kind::Fault ? out.faults : out.gaps;
            const QStringList& all = details_[kind];
            lines << QStringLiteral("%1 (%2):").arg(kind).arg(all.size());
            for (qsizetype i = 0; i < std::min<qsizetype>(all.size(), ShownPerKind); ++i)
                lines << QStringLiteral("    ") + all[i];
            if (all.size() > ShownPerKind)
                lines << QStringLiteral("    ... and %1 more").arg(all.size() - ShownPerKind);
        }
        return out;
    }

private:
    QStringList order_;
    QHash<QString, QStringList> details_;
    QHash<QString, Kind> severity_;
};

// Shows a line break as \n, so that a text takes one line of the report.
QString quoted(const QString& text)
{
    QString shown = text;
    shown.replace(u'\n', QStringLiteral("\\n"));
    return u'"' + shown + u'"';
}

// Turns the doubled quotes of a string file into single ones, the form in which texts are
// compared, reported and written in the kept-in-English list.
QString reduceQuotes(QString text)
{
    return text.replace(QStringLiteral("\"\""), QStringLiteral("\""));
}

// Texts such as "%1:" have nothing to translate, so they may equal the English without a reason.
// An empty text has no letter either.
bool hasLetter(const QString& text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isLetter(); });
}

// The placeholders of a text, each once, in order of number.
QStringList placeholders(const QString& text)
{
    // Takes all the digits that follow, so "%10" is placeholder 10 and not 1 followed by a zero.
    static const QRegularExpression mark(QStringLiteral("%(\\d+)"));
    QList<int> numbers;
    for (const QRegularExpressionMatch& m : mark.globalMatch(text)) {
        const int n = m.captured(1).toInt();
        // Counted once however often it occurs, so a translation may repeat or reorder
        // placeholders: "%2: %1" gives the same list as "%1 of %2".
        if (!numbers.contains(n))
            numbers << n;
    }
    // Sorted as numbers, which puts %2 before %10; as strings they would stand the other way
    // round.
    std::sort(numbers.begin(), numbers.end());
    QStringList out;
    for (int n : numbers)
        out << QStringLiteral("%") + QString::number(n);
    return out;
}

struct StringEntries {
    QList<QPair<QString, QString>> entries; // English, translation; quotes reduced, file order
    QString damage;                         // the loader's message when a line is malformed
};

StringEntries readStringFile(const QString& path)
{
    StringEntries read;
    GuiStrings strings;
    // A malformed line throws, but the entries before it stay in the table. The loop below copies
    // them, so the good part of a damaged file is still checked.
    try {
        strings.LoadGUIStringFile(path);
    } catch (const ProgramError& error) {
        read.damage = error.description();
    }
    // Entries are numbered from 1, and repeated texts have numbers of their own, which is what
    // lets the caller find them.
    for (qint32 n = 1; n <= strings.GuiTextCount(); ++n)
        read.entries.append(
            {reduceQuotes(strings.englishText(n)), reduceQuotes(strings.translation(n))});
    return read;
}

struct LayoutEntry {
    QString window; // as written
    QString key;
    QString value;
    int line = 0;
};

// Lists the entries in file order with their line numbers, repeats included. A file that cannot be
// read gives an empty list.
QList<LayoutEntry> readLayoutFile(const QString& path)
{
    QList<LayoutEntry> entries;
    const std::optional<TextFileContents> contents = ReadTextFile(path, CodePage());
    if (!contents)
        return entries;
    GuiLayout::forEachEntry(contents->text, [&](const QString& window, const QString& key,
                                                const QString& value, int line) {
        entries.append({window, key, value, line});
    });
    return entries;
}

// Folds letter case, so "[main] main" and "[Main] Main" are one control. The divider keeps window
// "a" with key "bc" apart from window "ab" with key "c".
QString layoutId(const QString& window, const QString& key)
{
    return window.toLower() + u'\n' + key.toLower();
}

QString layoutName(const LayoutEntry& entry)
{
    // Both arguments go in at once, so a "%2" inside a window name is left as it stands.
    return QStringLiteral("[%1] %2").arg(entry.window, entry.key);
}

// The texts a language keeps in English, with their reasons.
QHash<QString, QString> readSameList(const QString& path, const QString& shownName,
                                     Problems& problems)
{
    QHash<QString, QString> reasons;
    QFile file(path);
    // A list that is absent counts as empty: each text with letters left equal to the English is
    // then reported.
    if (!file.open(QIODevice::ReadOnly))
        return reasons;
    const QStringList lines = SplitLines(QString::fromUtf8(file.readAll()));
    for (int i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i];
        // Blank and # lines are skipped but still counted, so the reported number is the one an
        // editor shows.
        if (line.trimmed().isEmpty() || line.startsWith(u'#'))
            continue;
        // The first tab divides the line; further tabs belong to the reason.
        const qsizetype tab = line.indexOf(u'\t');
        const QString where = QStringLiteral("%1 line %2").arg(shownName).arg(i + 1);
        // A line without a usable reason is reported and not entered, so its text also counts as
        // unlisted if it equals the English.
        if (tab < 0 || line.mid(tab + 1).trimmed().isEmpty()) {
            problems.add(QStringLiteral("lines of the kept-in-English list without a reason "
                                        "(write the English text, a TAB, the reason)"),
                         where + QStringLiteral(": ") + quoted(line));
            continue;
        }
        // Not trimmed: a space before the tab becomes part of the text and keeps it from matching.
        const QString english = line.left(tab);
        if (reasons.contains(english))
            problems.add(QStringLiteral("texts listed twice in the kept-in-English list"),
                         where + QStringLiteral(": ") + quoted(english));
        // A repeat replaces the earlier reason. That changes no result, since the callers look
        // only at the texts.
        reasons.insert(english, line.mid(tab + 1).trimmed());
    }
    return reasons;
}

bool hasUtf16Mark(const QString& path)
{
    QFile file(path);
    // A file shorter than two bytes, or one that cannot be opened, counts as having no mark.
    return file.open(QIODevice::ReadOnly) && file.read(2) == QByteArray("\xFF\xFE", 2);
}

// Holds the findings of one run. The sets and problems only grow, so each run needs an object of
// its own.
class LanguageCheck {
public:
    LanguageCheck(const QString& folder, const QString& base) : folder_(folder), base_(base) {}

    LanguageFileReport run(const QString& sameList)
    {
        const QString str = path(base_, ".str");
        const QString gui = path(base_, ".gui");
        if (!QFileInfo::exists(str) || !QFileInfo::exists(gui)) {
            problems_.add(QStringLiteral("files missing"),
                          QStringLiteral("%1 needs both %1.str and %1.gui").arg(base_));
            // Stops here, as comparing an absent file would list all of its English counterpart as
            // missing.
            return problems_.report();
        }
        // A missing mark is a fault but does not end the run; the files are still read and
        // compared.
        for (const QString& file : {str, gui}) {
            if (!hasUtf16Mark(file))
                problems_.add(QStringLiteral("files not in UTF-16LE with a byte-order mark"),
                              QFileInfo(file).fileName());
        }
        checkStrings(str);
        checkLayout(gui);
        checkKeptInEnglish(sameList);
        return problems_.report();
    }

private:
    QString path(const QString& base, const char* extension) const
    {
        return folder_ + u'/' + base + QLatin1String(extension);
    }
    QString strName() const { return base_ + QStringLiteral(".str"); }
    QString guiName() const { return base_ + QStringLiteral(".gui"); }

    void checkStrings(const QString& file)
    {
        const StringEntries english = readStringFile(path(EnglishBase, ".str"));
        QSet<QString> englishTexts;
        for (const auto& entry : english.entries)
            englishTexts.insert(entry.first);
        // Keeps these texts for the last step, which must tell a listed text that is now
        // translated from one English no longer has.
        englishShown_.unite(englishTexts);

        const StringEntries read = readStringFile(file);
        // Entries after the damaged line were not loaded, so they also turn up among the missing
        // texts below.
        if (!read.damage.isEmpty())
            problems_.add(strName() + QStringLiteral(" damaged (it loads only up to there)"),
                          read.damage);
        QSet<QString> seen;
        for (const auto& [text, translation] : read.entries) {
            const QString entry = quoted(text) + QStringLiteral(" -> ") + quoted(translation);
            // Only the first entry is checked further, as it is the one that lookups find.
            if (seen.contains(text)) {
                problems_.add(strName() + QStringLiteral(": texts entered twice (the first wins)"),
                              entry);
                continue;
            }
            seen.insert(text);
            if (!englishTexts.contains(text)) {
                problems_.add(strName() + QStringLiteral(": texts that English_us.str does not "
                                                         "have (mistyped or no longer used)"),
                              quoted(text), Kind::Gap);
                continue;
            }
            checkTranslation(text, translation, entry);
        }
        // Walks the list and not the set, so missing texts are reported in the order of the
        // English file.
        for (const auto& entry : english.entries) {
            if (!seen.contains(entry.first))
                problems_.add(strName() + QStringLiteral(": texts of English_us.str missing"),
                              quoted(entry.first), Kind::Gap);
        }
    }

    void checkTranslation(const QString& text, const QString& translation, const QString& entry)
    {
        // Returns at once, so that an empty translation is not also reported for its lost
        // placeholders and line breaks. An English text that is itself empty may stay so.
        if (translation.isEmpty() && !text.isEmpty()) {
            problems_.add(strName() + QStringLiteral(": empty translations"), quoted(text));
            return;
        }
        // "Saved %1 of %2" gives %1 and %2 but "%1 gespeichert" only %1, so the two lists differ
        // and the entry is reported.
        if (placeholders(text) != placeholders(translation))
            problems_.add(strName() + QStringLiteral(": placeholders not kept (%1, %2, ...)"),
                          entry);
        const QString lineBreak = QStringLiteral("[CR]");
        // Only the number of breaks must agree; the translation may put them elsewhere.
        if (text.count(lineBreak) != translation.count(lineBreak))
            problems_.add(strName() + QStringLiteral(": \"[CR]\" line breaks not kept"), entry);
        if (translation == text)
            sameAsEnglish_.insert(text);
    }

    void checkLayout(const QString& file)
    {
        QHash<QString, LayoutEntry> english; // window and key folded -> English entry
        QStringList englishOrder;
        QSet<QString> englishWindows;
        for (const LayoutEntry& entry : readLayoutFile(path(EnglishBase, ".gui"))) {
            const QString id = layoutId(entry.window, entry.key);
            // The first of repeated keys stands, in the English file as in the translation below.
            if (!english.contains(id)) {
                english.insert(id, entry);
                // Remembers file order, which the hash loses, for the list of missing controls at
                // the end.
                englishOrder << id;
            }
            englishWindows.insert(entry.window.toLower());
            englishShown_.insert(entry.value);
        }

        QSet<QString> seen;
        for (const LayoutEntry& entry : readLayoutFile(file)) {
            const QString id = layoutId(entry.window, entry.key);
            const QString where =
                QStringLiteral("line %1: %2").arg(entry.line).arg(layoutName(entry));
            if (seen.contains(id)) {
                problems_.add(guiName() + QStringLiteral(": keys entered twice in a window (the "
                                                         "first wins)"),
                              where);
                continue;
            }
            seen.insert(id);
            // Each key of an unknown window is reported here once; going on would report it again
            // as an unknown control.
            if (!englishWindows.contains(entry.window.toLower())) {
                problems_.add(guiName() + QStringLiteral(": windows that English_us.gui does not "
                                                         "have"),
                              where, Kind::Gap);
                continue;
            }
            const auto known = english.constFind(id);
            if (known == english.constEnd()) {
                problems_.add(guiName() + QStringLiteral(": controls that English_us.gui does "
                                                         "not have"),
                              where, Kind::Gap);
                continue;
            }
            // An empty caption is a fault only where the English one has text. Two empty captions
            // land in the set of equal texts, and the letter test later drops them.
            if (entry.value.isEmpty() && !known->value.isEmpty())
                problems_.add(guiName() + QStringLiteral(": empty captions"), where);
            else if (entry.value == known->value)
                sameAsEnglish_.insert(entry.value);
        }
        // Names each missing control with its English caption, as in [Main] Command(0)="Close", so
        // it can be translated from the report alone.
        for (const QString& id : englishOrder) {
            if (!seen.contains(id))
                problems_.add(guiName() + QStringLiteral(": controls of English_us.gui missing"),
                              layoutName(english[id]) + QStringLiteral("=") +
                                  quoted(english[id].value),
                              Kind::Gap);
        }
    }

    // Compares the list with the texts found equal, in both directions. Strings and captions share
    // the sets, so one line in the list covers a text in either file.
    void checkKeptInEnglish(const QString& sameList)
    {
        const QString listName = QFileInfo(sameList).fileName();
        const QHash<QString, QString> reasons = readSameList(sameList, listName, problems_);
        QStringList unlisted;
        // as_const makes the loop use const iterators, so the shared set is not copied.
        for (const QString& text : std::as_const(sameAsEnglish_)) {
            if (hasLetter(text) && !reasons.contains(text))
                unlisted << text;
        }
        // Set and hash order can change from run to run; sorting keeps the report the same for the
        // same files.
        unlisted.sort();
        for (const QString& text : unlisted)
            problems_.add(QStringLiteral("texts left equal to the English without a reason in ") +
                              listName + QStringLiteral(" (translate them, or list them there)"),
                          quoted(text));
        QStringList stale;
        QStringList gone;
        for (auto it = reasons.cbegin(); it != reasons.cend(); ++it) {
            // Asked first, because a text English no longer has cannot be equal either and would
            // otherwise pass for stale. If Say "yes" is listed but translated as Sag "ja", it is
            // still in English and so is stale, a fault; a gone text is only a gap.
            if (!englishShown_.contains(it.key()))
                gone << it.key();
            else if (!sameAsEnglish_.contains(it.key()))
                stale << it.key();
        }
        stale.sort();
        gone.sort();
        for (const QString& text : stale)
            problems_.add(QStringLiteral("texts listed in ") + listName +
                              QStringLiteral(" that are no longer equal to the English (remove "
                                             "the line)"),
                          quoted(text));
        for (const QString& text : gone)
            problems_.add(QStringLiteral("texts listed in ") + listName +
                              QStringLiteral(" that English no longer has (remove the line)"),
                          quoted(text), Kind::Gap);
    }

    QString folder_;
    QString base_;
    Problems problems_;
    QSet<QString> sameAsEnglish_; // texts whose translation or caption is the English one
    QSet<QString> englishShown_;  // every text and caption of the English pair
};

} // namespace

LanguageFileReport LanguageFileProblems(const QString& folder, const QString& base,
                                        const QString& sameList)
{
    return LanguageCheck(folder, base).run(sameList);
}

} // namespace rw
