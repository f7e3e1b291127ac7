// Every shipped report language writes the whole report of every file of the outside test data
// and of the bundled sample, introduction included, without a placeholder, an in-band mark, a
// gender brace, an empty bracket, a template keyword or a phrase tag left in its text.
#include "support/TestdataFiles.h"

#include "core/RunContext.h"
#include "platform/TextFile.h"
#include "press/FileTargets.h"
#include "report/language/IntroTemplate.h"
#include "report/language/LanguageFiles.h"
#include "report/language/LanguageLoader.h"
#include "report/language/PhraseTags.h"
#include "report/language/ReportPhrases.h"
#include "report/model/ModelLoad.h"
#include "report/model/ReportModel.h"
#include "report/options/ReportOptions.h"
#include "report/population/PopulationAnalysis.h"
#include "report/run/ReportRun.h"
#include "report/text/EventCleanup.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace rw {
namespace {

const QString DataFolder = QStringLiteral(RW_SOURCE_DATA_DIR);

// The shipped languages, each loaded once as a report loads it.
struct Shipped {
    QString name;
    ReportPhrases phrases;
};

std::vector<Shipped> ShippedLanguages()
{
    std::vector<Shipped> found;
    RunContext run;
    for (const ReportLanguageSpec* spec : ReportLanguagesInListOrder()) {
        const QString name = QLatin1String(spec->name);
        if (name == CustomLanguage || !QFileInfo::exists(ReportLanguageFilePath(DataFolder, *spec)))
            continue;
        LanguageLoadServices services;
        services.commonFolder = DataFolder;
        services.notice = [&](const QString& text) {
            ADD_FAILURE() << name.toStdString() << ": " << text.toStdString();
        };
        LanguageLoader loader(run.errorReporter(), services);
        Shipped shipped{name, {}};
        shipped.phrases.setReportLanguage(name);
        loader.LoadLangTexts(shipped.phrases);
        found.push_back(std::move(shipped));
    }
    return found;
}

// What a written report may not hold; empty when the line is clean.
std::string Flaw(const QString& line, const QSet<QString>& tagNames)
{
    if (HasPlaceholder(line))
        return "placeholder";
    for (QChar c : line) {
        if (c.unicode() < 0x20 && c != u'\t' && c != u'\f')
            return "mark " + std::to_string(c.unicode());
    }
    if (line.contains(QStringLiteral("{\u00AC")))
        return "gender brace";
    // Square brackets are left alone: names of the test data are written with them.
    static const QRegularExpression empty(QStringLiteral("\\(\\s*\\)"));
    if (empty.match(line).hasMatch())
        return "empty bracket";
    static const QRegularExpression keyword(
        QStringLiteral("\\{(IF|ELSE|ENDIF)\\}|#SUBTITLE#|#NEWPAGE#|<[A-Z]+>"));
    if (keyword.match(line).hasMatch())
        return "template keyword";
    static const QRegularExpression tagLike(QStringLiteral("\\b[A-Z][A-Za-z0-9]*_[A-Z0-9_]+\\b"));
    for (auto it = tagLike.globalMatch(line); it.hasNext();) {
        if (tagNames.contains(it.next().captured()))
            return "tag name";
    }
    return {};
}

// The report of one file in one language as the plain text target writes it, with every
// section that the file can fill.
QStringList WriteReport(const QString& gedcom, const Shipped& language, const QString& folder)
{
    RunContext run;
    ReportModel model;
    ReportOptions options;
    for (qint16* on :
         {&options.IncludeIntroduction, &options.IncludeNotes, &options.IncludeSources,
          &options.IncludeIndirect, &options.IncludeAssociated, &options.IncludeUnconnected,
          &options.IncludeCustomSections, &options.IncludeRelationPaths})
        *on = 1;
    options.OutputFormat = 6;
    if (!LoadModelFromGedcom(gedcom, model, LoaderOptions(options), run).loaded ||
        model.ReportIndis.count() == 0)
        return {};
    Population population;
    if (!PopulationAnalysis(model, options, run, population)
             .Run(model.ReportIndis[1].IndiId.toString()))
        return {};
    FileTargets targets;
    ReportRunRequest request{.targets = &targets};
    request.outputFolder = folder + QStringLiteral("/out");
    QDir().mkpath(request.outputFolder);
    request.sectionFile = folder + QStringLiteral("/rtps.sec");
    request.customFolder = folder;
    request.introTemplate =
        IntroTemplatePath(GetIntroFilename(language.name, false), QString(), DataFolder);
    ReportPhrases phrases = language.phrases;
    const ReportRunOutcome outcome =
        DoReport(run, model, population, options, phrases, request, ReportRunHooks());
    EXPECT_TRUE(outcome.ok) << outcome.error.toStdString();
    if (!outcome.ok || outcome.files.isEmpty())
        return {};
    return ReadTextFileLines(outcome.files.front(), false).lines;
}

TEST(LanguageSweep, EveryLanguageWritesEveryTestFileCleanly)
{
    const std::vector<Shipped> languages = ShippedLanguages();
    ASSERT_GE(languages.size(), 2u);
    QSet<QString> tagNames;
    for (int tag = 0; tag < PhraseTagCount; ++tag)
        tagNames.insert(QLatin1String(PhraseTagName(tag)));
    QStringList files = test::TestdataGedcomFiles();
    files << DataFolder + QStringLiteral("/samples/sample.ged");
    for (const Shipped& language : languages) {
        qint64 lines = 0;
        for (const QString& file : files) {
            QTemporaryDir folder;
            const QStringList text = WriteReport(file, language, folder.path());
            int failures = 0;
            for (qsizetype i = 0; i < text.size() && failures < 3; ++i) {
                const std::string flaw = Flaw(text[i], tagNames);
                if (!flaw.empty()) {
                    ++failures;
                    ADD_FAILURE() << language.name.toStdString() << ", "
                                  << QFileInfo(file).fileName().toStdString() << " line " << i + 1
                                  << ": " << flaw << "\n"
                                  << text[i].toStdString();
                }
            }
            lines += text.size();
        }
        EXPECT_GT(lines, 10000) << language.name.toStdString();
    }
}

} // namespace
} // namespace rw
