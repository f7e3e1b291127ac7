// The sentences of whole persons, read from GEDCOM files through the loader: the golden English
// text of a synthetic file that holds every event code and the marriage forms, in running,
// bullet and paragraph mode; and a sweep over every person of the outside test data, whose
// sentences must hold no placeholder and no in-band mark that the page layer does not take.
#include "PersonTextSupport.h"
#include "TextTestSupport.h"

#include "core/ReportMarks.h"
#include "report/population/FamilyTests.h"
#include "report/text/BirthSentence.h"
#include "report/text/EventCleanup.h"
#include "report/text/EventSentences.h"
#include "report/text/FamilyEvents.h"
#include "report/text/MarriageSentence.h"
#include "report/text/PersonNames.h"
#include "report/text/Pronouns.h"
#include "support/OutsideFiles.h"
#include "support/TestPaths.h"
#include "support/TestdataFiles.h"

#include <QFile>

#include <gtest/gtest.h>

namespace rw {
namespace {

using testing::LoadedReport;

QString FixturePath(const char* name)
{
    return rw::test::FixturePath("/report/") + QLatin1String(name);
}

using testing::PersonText;
using testing::Visible;

struct Mode {
    const char* name;
    void (*set)(ReportOptions&);
};

const Mode Modes[] = {
    {"running", [](ReportOptions&) {}},
    {"bullets", [](ReportOptions& o) { o.EventsAsBullets = 1; }},
    {"paragraphs", [](ReportOptions& o) { o.EventParagraphs = 1; }},
    {"types, marriage types, combined associates, not-married forms, no ages",
     [](ReportOptions& o) {
         o.StandardEventTypes = 1;
         o.CombineAssociates = 1;
         o.EventAges = 0;
         o.ReportedMarriageTypes = QStringLiteral("*");
         o.UnmarriedAsNotMarried = 1;
     }},
};

QString GoldenText()
{
    LoadedReport report(FixturePath("sentences.ged"));
    EXPECT_TRUE(report.loaded);
    QString all;
    for (const Mode& mode : Modes) {
        ReportOptions options;
        mode.set(options);
        SentenceContext context(report.model, report.population, options, report.phrases);
        context.StartReport();
        all += QStringLiteral("== ") + QLatin1String(mode.name) + u'\n';
        for (qint32 p = 1; p <= report.model.ReportIndis.count(); ++p)
            all += Visible(PersonText(context, p)) + QStringLiteral("\n\n");
    }
    return all;
}

TEST(SentenceGolden, EnglishTextOfEveryEventCodeAndMarriageForm)
{
    const QString actual = GoldenText();
    const QString path = FixturePath("sentences_en.txt");
    if (qEnvironmentVariableIsSet("RW_UPDATE_GOLDEN")) {
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(actual.toUtf8());
    }
    QFile in(path);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly)) << path.toStdString();
    const QString expected = QString::fromUtf8(in.readAll());
    const QStringList a = actual.split(u'\n');
    const QStringList e = expected.split(u'\n');
    for (qsizetype i = 0; i < qMax(a.size(), e.size()); ++i) {
        const QString got = i < a.size() ? a[i] : QString();
        const QString want = i < e.size() ? e[i] : QString();
        EXPECT_EQ(got.toStdString(), want.toStdString()) << "line " << i + 1;
    }
}

// What a finished text may not hold: a placeholder of the phrases, or a mark other than those the
// page layer consumes (bullet, indent, cross-reference, link and name-stop marks, line breaks).
// Angle brackets of the data ("'<unknown>'" as a date was recorded) are data and stay.
std::string Stray(const QString& text)
{
    if (HasPlaceholder(text))
        return "placeholder";
    for (QChar c : text) {
        const ushort u = c.unicode();
        const bool allowed = c == BulletMarker || c == CrossRefOpen || c == CrossRefClose ||
                             c == LinkStartMark || c == IndentMark[0] || c == LinkTextMark ||
                             c == LinkEndMark || c == NameStopMark || u == u'\r' || u == u'\n';
        if (u < 0x20 && !allowed)
            return "mark " + std::to_string(u);
    }
    if (text.contains(CloseBracketPair) || text.contains(OpenBracketPair))
        return "bracket marks";
    return {};
}

TEST(SentenceSweep, NoPlaceholderOrStrayMarkForAnyPersonOfTheTestData)
{
    RW_NEEDS_TESTDATA();
    const QStringList files = rw::test::TestdataGedcomFiles();
    ASSERT_GE(files.size(), 20);
    qint64 persons = 0;
    for (const QString& path : files) {
        SCOPED_TRACE(path.toStdString());
        LoadedReport report(path);
        if (!report.loaded)
            continue;
        for (const Mode& mode : Modes) {
            ReportOptions options;
            mode.set(options);
            SentenceContext context(report.model, report.population, options, report.phrases);
            context.StartReport();
            int failures = 0;
            for (qint32 p = 1; p <= report.model.ReportIndis.count() && failures < 5; ++p) {
                const QString text = PersonText(context, p);
                const std::string stray = Stray(text);
                if (!stray.empty()) {
                    ++failures;
                    ADD_FAILURE() << mode.name << " person " << p << ": " << stray << "\n"
                                  << Visible(text).toStdString();
                }
                ++persons;
            }
        }
    }
    EXPECT_GT(persons, 1000);
}

} // namespace
} // namespace rw
