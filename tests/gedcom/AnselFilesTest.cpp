// ANSEL against files and programs we did not write: the Eichmann character-set test (ANSEL.GED
// and its UTF-16 twin), the GEDCOM torture test, PAF's royal92.ged, and the MARC-8 decoder of
// Perl's MARC::Charset, which shares ANSEL's core.
#include "gedcom/charset/Ansel.h"
#include "gedcom/charset/AnselTable.h"

#include "gedcom/charset/CharsetTestSupport.h"
#include "support/OutsideFiles.h"
#include "support/TestPaths.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <map>

namespace rw {
namespace {

using test::dumpBytes;
using test::dumpUnits;

QString testData(const QString& relative)
{
    return rw::test::TestdataPath("/") + relative;
}

// The ANSEL marks and the Unicode marks they stand for, as the lines
// "code: E0 (Unicode: hook above, 0309)" of a test file give them, with the value lines after.
struct MarkSection {
    unsigned byte = 0;
    char16_t mark = 0;
    QList<QByteArray> values;
};

QList<MarkSection> markSections(const QList<QByteArray>& lines)
{
    static const QRegularExpression code(
        QStringLiteral("code: ([0-9A-F]{2}) \\(Unicode: [^,]+, ([0-9A-F]{4})\\)"));
    QList<MarkSection> sections;
    for (const QByteArray& line : lines) {
        const QRegularExpressionMatch m = code.match(QString::fromLatin1(line));
        if (m.hasMatch()) {
            sections.append({m.captured(1).toUInt(nullptr, 16),
                             char16_t(m.captured(2).toUInt(nullptr, 16)),
                             {}});
        } else if (!sections.isEmpty() && (line.contains(" PLAC ") || line.contains("CONT     "))) {
            sections.back().values << test::gedcomValue(line).trimmed();
        }
    }
    return sections;
}

// ANSEL's low line stands for macron below inside the letters that have one (U+1E06 and so on).
QString withLowLine(QString text)
{
    return text.replace(QChar(0x0331), QChar(0x0332));
}

TEST(AnselFiles, EveryValueReadsAndWritesBackToTheSameBytes)
{
    RW_NEEDS_TESTDATA();
    const QStringList files = {
        QStringLiteral("eichmann/ANSEL.GED"),   QStringLiteral("torture/TGC551.ged"),
        QStringLiteral("torture/TGC551LF.ged"), QStringLiteral("torture/TGC55C.ged"),
        QStringLiteral("torture/TGC55CLF.ged"), QStringLiteral("programs/royal92.ged"),
    };
    for (const QString& file : files) {
        int converted = 0;
        for (const QByteArray& line : test::gedcomLines(test::readAll(testData(file)))) {
            const QByteArray value = test::gedcomValue(line);
            AnselWriteStats stats;
            const QString text = DecodeAnsel(value);
            converted += text != QString::fromLatin1(value);
            ASSERT_EQ(dumpBytes(EncodeAnsel(text, &stats)), dumpBytes(value))
                << file.toStdString() << ": " << line.toStdString();
            EXPECT_EQ(stats.replaced, 0);
        }
        // royal92.ged declares ANSEL but holds ASCII only.
        EXPECT_EQ(converted > 0, !file.startsWith(u"programs")) << file.toStdString();
    }
}

// Each mark of the two test files, put on every letter, reads as that letter followed by the
// mark, or its precomposed form: the same text once ICU has decomposed both.
TEST(AnselFiles, MarkedLettersReadAsLetterAndMark)
{
    RW_NEEDS_TESTDATA();
    const QString eichmann = testData(QStringLiteral("eichmann/ANSEL.GED"));
    const AnselTable& table = LoadAnselTable();
    for (const QString& file : {eichmann, testData(QStringLiteral("torture/TGC551.ged"))}) {
        const QList<MarkSection> sections = markSections(test::gedcomLines(test::readAll(file)));
        ASSERT_EQ(sections.size(), 29) << file.toStdString();
        for (const MarkSection& section : sections) {
            EXPECT_EQ(table.charOf(section.byte), section.mark) << section.byte;
            ASSERT_FALSE(section.values.isEmpty());
            for (const QByteArray& value : section.values) {
                QString expected;
                for (qsizetype i = 0; i + 1 < value.size(); i += 2) {
                    ASSERT_EQ(quint8(value[i]), section.byte) << value.toStdString();
                    expected += QChar(value[i + 1]);
                    expected += QChar(section.mark);
                }
                EXPECT_EQ(dumpUnits(withLowLine(test::nfd(DecodeAnsel(value)))),
                          dumpUnits(test::nfd(expected)));
            }
        }
    }
}

// The characters in parentheses of the "Special Characters" persons, which the UTF-16 twin of
// ANSEL.GED gives in the same order.
QList<QString> specialCharacters(const QString& fileText)
{
    static const QRegularExpression special(QStringLiteral("\\((.)\\)"));
    QList<QString> found;
    for (const QString& line : fileText.split(QRegularExpression(QStringLiteral("[\r\n]+")))) {
        if (!line.startsWith(u"2 PLAC ") || !line.contains(u'('))
            continue;
        for (const QRegularExpressionMatch& m : special.globalMatch(line))
            found << m.captured(1);
    }
    return found;
}

TEST(AnselFiles, SpecialCharactersMatchTheUnicodeTwin)
{
    RW_NEEDS_TESTDATA();
    const QString ansel = testData(QStringLiteral("eichmann/ANSEL.GED"));
    const QString twin = testData(QStringLiteral("eichmann/ULHCL.GED"));
    const QByteArray twinBytes = test::readAll(twin);
    const QString twinText(reinterpret_cast<const QChar*>(twinBytes.constData()),
                           twinBytes.size() / 2);
    const QList<QString> fromAnsel = specialCharacters(QString::fromLatin1(test::readAll(ansel)));
    const QList<QString> fromTwin = specialCharacters(twinText);
    ASSERT_EQ(fromAnsel.size(), 35); // the spacing characters less the four GEDCOM additions
    ASSERT_EQ(fromTwin.size(), fromAnsel.size());
    for (qsizetype i = 0; i < fromAnsel.size(); ++i) {
        const uint byte = fromAnsel[i][0].unicode();
        // The twin gives alif and ayn as the half rings U+02BE/U+02BF; GEDCOM's ANSEL, like
        // MARC-8, has them as U+02BC/U+02BB.
        if (byte == 0xAE || byte == 0xB0)
            continue;
        EXPECT_EQ(dumpUnits(ConvertFromAnsel(fromAnsel[i])), dumpUnits(fromTwin[i]))
            << std::hex << byte;
    }
}

// The twin's letters of each mark (BIRT: the bases, DEAT: the precomposed letters) against
// what ANSEL.GED's byte of that mark makes of the same base.
TEST(AnselFiles, PrecomposedLettersMatchTheUnicodeTwin)
{
    RW_NEEDS_TESTDATA();
    const QString ansel = testData(QStringLiteral("eichmann/ANSEL.GED"));
    const QString twin = testData(QStringLiteral("eichmann/ULHCL.GED"));
    std::map<char16_t, unsigned> markBytes;
    for (const MarkSection& s : markSections(test::gedcomLines(test::readAll(ansel))))
        markBytes[s.mark] = s.byte;

    const QByteArray twinBytes = test::readAll(twin);
    const QStringList lines =
        QString(reinterpret_cast<const QChar*>(twinBytes.constData()), twinBytes.size() / 2)
            .split(QStringLiteral("\r\n"));
    static const QRegularExpression code(QStringLiteral("NAME code: ([0-9A-F]{4})/"));
    int letters = 0;
    for (qsizetype i = 0; i + 4 < lines.size(); ++i) {
        const QRegularExpressionMatch m = code.match(lines[i]);
        if (!m.hasMatch())
            continue;
        const char16_t mark = char16_t(m.captured(1).toUInt(nullptr, 16));
        ASSERT_TRUE(markBytes.count(mark)) << std::hex << unsigned(mark);
        const QString bases = lines[i + 2].mid(7).remove(u',');
        const QString precomposed = lines[i + 4].mid(7).remove(u',');
        if (bases == u"- none -") // no Unicode letter has this mark
            continue;
        ASSERT_EQ(bases.size(), precomposed.size()) << lines[i].toStdString();
        for (qsizetype k = 0; k < bases.size(); ++k, ++letters) {
            const QByteArray bytes = QByteArray(1, char(markBytes[mark])) + bases[k].toLatin1();
            EXPECT_EQ(dumpUnits(test::nfc(DecodeAnsel(bytes))), dumpUnits(precomposed.mid(k, 1)))
                << dumpBytes(bytes);
        }
    }
    EXPECT_GT(letters, 300);
}

// The Lucy Special ANSEL note of the torture test: "A1 slash l - uppercase (x)", one line for
// each special character; the twin's character where it has the byte, else the LDS additions.
TEST(AnselFiles, TortureSpecialCharactersReadAsDocumented)
{
    RW_NEEDS_TESTDATA();
    const QString torture = testData(QStringLiteral("torture/TGC551.ged"));
    const std::map<unsigned, char16_t> additions = {
        {0xBE, 0x25A1}, {0xBF, 0x25A0}, {0xCD, 0xCDCD}, {0xCE, 0xCECE}};
    const QString twin = testData(QStringLiteral("eichmann/ULHCL.GED"));
    const QByteArray twinBytes = test::readAll(twin);
    const QList<QString> fromAnsel =
        specialCharacters(QString::fromLatin1(test::readAll(testData("eichmann/ANSEL.GED"))));
    const QList<QString> fromTwin = specialCharacters(
        QString(reinterpret_cast<const QChar*>(twinBytes.constData()), twinBytes.size() / 2));
    std::map<unsigned, QString> twinOf;
    for (qsizetype i = 0; i < fromAnsel.size() && i < fromTwin.size(); ++i)
        twinOf[fromAnsel[i][0].unicode()] = fromTwin[i];

    static const QRegularExpression entry(QStringLiteral("^([0-9A-FO]{2}) .* \\((.)\\)$"));
    int checked = 0;
    for (const QByteArray& line : test::gedcomLines(test::readAll(torture))) {
        const QRegularExpressionMatch m = entry.match(QString::fromLatin1(test::gedcomValue(line)));
        if (!line.startsWith("1 CONT ") || !m.hasMatch())
            continue;
        const unsigned byte = m.captured(1).replace(u'O', u'0').toUInt(nullptr, 16); // "BO", "CO"
        ASSERT_EQ(m.captured(2)[0].unicode(), byte) << line.toStdString();
        const QString read = ConvertFromAnsel(m.captured(2));
        if (additions.count(byte)) {
            EXPECT_EQ(read, QString(QChar(additions.at(byte)))) << std::hex << byte;
        } else if (byte != 0xAE && byte != 0xB0) {
            EXPECT_EQ(dumpUnits(read), dumpUnits(twinOf[byte])) << std::hex << byte;
        }
        ++checked;
    }
    EXPECT_EQ(checked, 39); // every spacing character
}

// MARC::Charset (Debian's libmarc-charset-perl) decodes MARC-8, whose ANSEL core is GEDCOM's:
// the spacing characters 0xA1-0xC6 and the marks 0xE0-0xFE, put on the letter a. The ligature
// and double tilde halves (0xEB, 0xEC, 0xFA, 0xFB) and GEDCOM's squares differ there.
TEST(AnselFiles, CoreAgreesWithMarc8Decoder)
{
    const char* script = R"(
        use MARC::Charset qw(marc8_to_utf8); use Encode;
        MARC::Charset->ignore_errors(1); MARC::Charset->assume_unicode(0);
        for my $b (0xA1..0xC6, 0xE0..0xFE) {
            my $u = marc8_to_utf8(chr($b) . "a");
            $u = decode("UTF-8", $u) unless utf8::is_utf8($u);
            printf "%02X %s\n", $b, join(" ", map { sprintf "%04X", ord } split //, $u);
        })";
    QProcess perl;
    perl.start(QStringLiteral("perl"), {QStringLiteral("-e"), QString::fromLatin1(script)});
    if (!perl.waitForFinished(20000) || perl.exitStatus() != QProcess::NormalExit ||
        perl.exitCode() != 0)
        GTEST_SKIP() << "perl with MARC::Charset is not installed";

    const QSet<unsigned> differ = {0xBE, 0xBF, 0xEB, 0xEC, 0xFA, 0xFB};
    int compared = 0;
    for (const QByteArray& line : perl.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> fields = line.trimmed().split(' ');
        const unsigned byte = fields[0].toUInt(nullptr, 16);
        if (fields.size() < 2 || differ.contains(byte))
            continue;
        QString marc;
        for (qsizetype i = 1; i < fields.size(); ++i)
            marc += QChar(char16_t(fields[i].toUInt(nullptr, 16)));
        if (marc == u"a") // a byte that MARC-8 does not define
            continue;
        const QString ours = DecodeAnsel(QByteArray(1, char(byte)) + 'a');
        EXPECT_EQ(dumpUnits(test::nfd(ours)), dumpUnits(test::nfd(marc))) << std::hex << byte;
        ++compared;
    }
    EXPECT_EQ(compared, 34 + 25); // all but the bytes MARC-8 lacks (0xAF, 0xBB, 0xFC, 0xFD)
}

} // namespace
} // namespace rw
