// The own dialect loses nothing: every outside file, imported with its unrecognised lines kept
// and exported for target 0, still says what it said, person by person and family by family.
// The comparison reads both files with a small GEDCOM parser of its own, not the reader's: names
// with their parts and type, sex, every event with its value, date, place, ages and cause,
// notes, citations with their pages, and family links with their pedigree.
#include "ReaderTestSupport.h"
#include "gedcom/charset/Ansel.h"
#include "gedcom/writer/GedcomExport.h"
#include "platform/CodePage.h"

#include "support/OutsideFiles.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>

#include <gtest/gtest.h>

#include <map>

using namespace rw;
using namespace rw::test;

namespace {

struct Line {
    int level = 0;
    QString xref;
    QString tag;
    QString value;
    std::vector<size_t> children;
};

// A GEDCOM text as a tree of lines, CONT and CONC joined into the value above them.
class GedcomTree {
public:
    explicit GedcomTree(const QString& text)
    {
        static const QRegularExpression pattern(
            QStringLiteral("^\\s*(\\d+)\\s+(@[^@]+@\\s+)?(\\S+)(?: (.*))?$"));
        std::vector<size_t> open; // the newest line of each level
        for (const QString& raw : text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")))) {
            const QRegularExpressionMatch m = pattern.match(raw);
            if (!m.hasMatch())
                continue;
            Line line{m.captured(1).toInt(),
                      m.captured(2).trimmed(),
                      m.captured(3),
                      m.captured(4).replace(QStringLiteral("@@"), QStringLiteral("@")),
                      {}};
            if ((line.tag == u"CONT" || line.tag == u"CONC") && line.level >= 1 &&
                size_t(line.level) <= open.size()) {
                Line& owner = lines_[open[size_t(line.level) - 1]];
                owner.value +=
                    (line.tag == QStringLiteral("CONT") ? QStringLiteral("\n") : QString()) +
                    line.value;
                continue;
            }
            const size_t at = lines_.size();
            open.resize(size_t(line.level));
            if (line.level > 0 && !open.empty())
                lines_[open.back()].children.push_back(at);
            if (line.level == 0 && !line.xref.isEmpty())
                records_[line.xref] = at;
            lines_.push_back(std::move(line));
            open.push_back(at);
        }
    }

    const Line& at(size_t i) const { return lines_[i]; }
    const Line* record(const QString& pointer) const
    {
        const auto it = records_.find(pointer);
        return it == records_.end() ? nullptr : &lines_[it->second];
    }
    // The records of a kind, by their cross-reference.
    std::map<QString, const Line*> recordsOf(QStringView tag) const
    {
        std::map<QString, const Line*> out;
        for (const auto& [xref, i] : records_)
            if (lines_[i].tag == tag)
                out[xref] = &lines_[i];
        return out;
    }
    QString child(const Line& line, QStringView tag) const
    {
        for (size_t c : line.children)
            if (lines_[c].tag == tag)
                return lines_[c].value;
        return {};
    }

private:
    std::vector<Line> lines_;
    std::map<QString, size_t> records_;
};

QString Norm(const QString& text)
{
    return text.normalized(QString::NormalizationForm_C).simplified();
}

bool IsPointer(const QString& value)
{
    return value.size() > 2 && value.startsWith(u'@') && value.endsWith(u'@');
}

const QStringList EventTags =
    QStringLiteral(
        "BIRT CHR DEAT BURI CREM ADOP BAPM BARM BASM BLES CHRA CONF FCOM ORDN NATU EMIG IMMI CENS "
        "PROB WILL GRAD RETI EVEN CAST DSCR EDUC IDNO NATI NCHI NMR OCCU PROP RELI RESI SSN TITL "
        "BAPL CONL ENDL SLGC SLGS ANUL DIV DIVF ENGA MARB MARC MARR MARL MARS")
        .split(u' ');
const QStringList NameParts = {"NPFX", "GIVN", "NICK", "SPFX", "SURN", "NSFX", "TYPE"};

// The facts of one individual or family, as text: what a file must still say after a round trip.
class Facts {
public:
    explicit Facts(const GedcomTree& tree) : tree_(tree) {}

    QStringList of(const Line& record)
    {
        out_.clear();
        self_ = record.xref;
        for (size_t c : record.children)
            top(tree_.at(c));
        return out_;
    }

private:
    void top(const Line& line)
    {
        const QString& tag = line.tag;
        if (tag == u"NAME") {
            const QString key = QStringLiteral("NAME ") + Norm(line.value);
            out_ << key;
            for (size_t c : line.children) {
                const Line& part = tree_.at(c);
                if (NameParts.contains(part.tag) && !Norm(part.value).isEmpty())
                    out_ << key + QStringLiteral(" | ") + part.tag + u' ' + Norm(part.value);
                below(key, part);
            }
        } else if (tag == u"SEX") {
            out_ << QStringLiteral("SEX ") + Norm(line.value);
        } else if (tag == u"FAMC") {
            QString pedigree = Norm(tree_.child(line, u"PEDI")).toLower();
            if (byParent(line.value))
                pedigree = QStringLiteral("of each parent");
            out_ << QStringLiteral("FAMC ") + line.value + QStringLiteral(" PEDI ") +
                        (pedigree.isEmpty() ? QStringLiteral("birth") : pedigree);
        } else if (tag == u"FAMS" || tag == u"HUSB" || tag == u"WIFE" || tag == u"CHIL") {
            if (IsPointer(line.value))
                out_ << tag + u' ' + line.value;
        } else if (EventTags.contains(tag)) {
            event(line);
        } else {
            below(QStringLiteral("record"), line);
        }
    }

    void event(const Line& line)
    {
        const QString value = Norm(line.value);
        QString key = QStringLiteral("EVENT ") + line.tag;
        if (!value.isEmpty() && value != u"Y")
            key += u' ' + value;
        for (const char16_t* part : {u"TYPE", u"DATE"})
            if (const QString v = Norm(tree_.child(line, part)); !v.isEmpty())
                key += QStringLiteral(" ") + QString::fromUtf16(part) + u' ' + v;
        out_ << key;
        for (size_t c : line.children) {
            const Line& detail = tree_.at(c);
            if (detail.tag == u"PLAC" || detail.tag == u"AGE" || detail.tag == u"CAUS")
                out_ << key + QStringLiteral(" | ") + detail.tag + u' ' + Norm(detail.value);
            if ((detail.tag == u"HUSB" || detail.tag == u"WIFE") &&
                !tree_.child(detail, u"AGE").isEmpty())
                out_ << key + QStringLiteral(" | ") + detail.tag + QStringLiteral(" AGE ") +
                            Norm(tree_.child(detail, QStringLiteral("AGE")));
            below(key, detail);
        }
    }

    // Notes and citations of a line, under the key of what they belong to.
    void below(const QString& key, const Line& line)
    {
        if (line.tag == u"NOTE") {
            note(key, line);
        } else if (line.tag == u"SOUR") {
            out_ << key + QStringLiteral(" | ") + citation(line);
        }
    }

    // A note's text, whether written in place or a record; its citations go with it, wherever
    // the file put them.
    void note(const QString& key, const Line& line)
    {
        const Line* record = IsPointer(line.value) ? tree_.record(line.value) : nullptr;
        const QString text = Norm(record ? record->value : line.value);
        const QString noteKey = key + QStringLiteral(" | NOTE ") + text;
        out_ << noteKey;
        for (const Line* holder : {&line, record}) {
            if (!holder)
                continue;
            for (size_t c : holder->children)
                if (tree_.at(c).tag == u"SOUR")
                    out_ << noteKey + QStringLiteral(" | ") + citation(tree_.at(c));
        }
    }

    // A citation: the source's title (or the text of a source written in place) and the page.
    QString citation(const Line& line) const
    {
        QString source = Norm(line.value);
        if (IsPointer(line.value)) {
            const Line* record = tree_.record(line.value);
            source = record ? Norm(tree_.child(*record, u"TITL")) : QString();
            if (record && source.isEmpty())
                source = Norm(tree_.child(*record, u"ABBR"));
        }
        return QStringLiteral("SOUR ") + source + QStringLiteral(" PAGE ") +
               Norm(tree_.child(line, QStringLiteral("PAGE")));
    }

    // True when the family's CHIL line of this individual gives the relationship to each
    // parent (_FREL, _MREL), which a pedigree of the link itself cannot say.
    bool byParent(const QString& family) const
    {
        const Line* record = tree_.record(family);
        if (!record)
            return false;
        for (size_t c : record->children) {
            const Line& child = tree_.at(c);
            if (child.tag == u"CHIL" && child.value == self_ &&
                (!tree_.child(child, u"_FREL").isEmpty() ||
                 !tree_.child(child, u"_MREL").isEmpty()))
                return true;
        }
        return false;
    }

    const GedcomTree& tree_;
    QStringList out_;
    QString self_;
};

// The text of a GEDCOM file in the character set it declares.
QString DecodedText(const QByteArray& bytes)
{
    if (bytes.startsWith("\xFF\xFE") || (bytes.size() > 1 && bytes[0] != 0 && bytes[1] == 0))
        return QStringDecoder(QStringDecoder::Utf16LE)(bytes.startsWith("\xFF\xFE") ? bytes.mid(2)
                                                                                    : bytes);
    if (bytes.startsWith("\xFE\xFF") || (bytes.size() > 1 && bytes[0] == 0 && bytes[1] != 0))
        return QStringDecoder(QStringDecoder::Utf16BE)(bytes.startsWith("\xFE\xFF") ? bytes.mid(2)
                                                                                    : bytes);
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.mid(3));
    static const QRegularExpression charSet(QStringLiteral("[\r\n]\\s*1\\s+CHAR\\s+(\\S+)"));
    const QString declared =
        charSet.match(QString::fromLatin1(bytes.left(20000))).captured(1).toUpper();
    if (declared == u"UTF-8" || declared == u"UTF8")
        return QString::fromUtf8(bytes);
    if (declared == u"ANSEL") {
        // Line by line, as values are; the two carriers of midline e and o read as the letters.
        QString text;
        for (const QByteArray& line : QByteArray(bytes).replace('\r', '\n').split('\n')) {
            const QString decoded = DecodeAnsel(line);
            const QString letters = AnselCarriersReplaced(decoded);
            text += (letters.isNull() ? decoded : letters) + u'\n';
        }
        return text;
    }
    return CodePage(QStringLiteral("windows-1252")).toUnicode(bytes);
}

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What of the original's facts the export no longer says, per record.
QStringList LostFacts(const GedcomTree& original, const GedcomTree& exported)
{
    QStringList lost;
    Facts before(original);
    Facts after(exported);
    for (const char16_t* kind : {u"INDI", u"FAM"}) {
        const auto written = exported.recordsOf(kind);
        for (const auto& [xref, record] : original.recordsOf(kind)) {
            const auto it = written.find(xref);
            if (it == written.end()) {
                lost << xref + QStringLiteral(": the whole record");
                continue;
            }
            QStringList kept = after.of(*it->second);
            for (const QString& fact : before.of(*record)) {
                const qsizetype at = kept.indexOf(fact);
                if (at < 0)
                    lost << xref + QStringLiteral(": ") + fact;
                else
                    kept.removeAt(at);
            }
        }
    }
    return lost;
}

TEST(LosslessOwnDialect, EveryOutsideFileSaysTheSameAfterARoundTrip)
{
    RW_NEEDS_TESTDATA();
    const QStringList files = TestdataFiles();
    QTemporaryDir dir;
    for (const QString& path : files) {
        SCOPED_TRACE(path.toStdString());
        ReaderRun reader;
        reader.load.options.PUNT = 1;
        const QByteArray bytes = ReadAll(path);
        static const QRegularExpression version7(QStringLiteral("1 GEDC\\s+2 VERS 7"));
        if (DecodedText(bytes).contains(version7) || !reader.read(path))
            continue; // GEDCOM 7 is refused or taken in part only
        ExportJob job(reader.store);
        job.target = TargetRootweave;
        job.settings.charSet = ExportCharSet::Utf8;
        job.flags.gedExportActive = true;
        const QString out = dir.filePath(QStringLiteral("own.ged"));
        ASSERT_EQ(SaveGed(job, out).status, ExportStatus::Written);
        const GedcomTree original(DecodedText(bytes));
        const GedcomTree exported(DecodedText(ReadAll(out)));
        const QStringList lost = LostFacts(original, exported);
        EXPECT_TRUE(lost.isEmpty()) << lost.size() << " facts lost, among them:\n"
                                    << lost.mid(0, 25).join(u'\n').toStdString();
    }
}

} // namespace
