// A small report by hand for the sentence tests: a model of persons, families and events, the
// shipped English (US) phrases (or another language's few phrases set over them), options and
// a SentenceContext over them all.
#pragma once

#include "../population/FamilyBuilder.h"
#include "core/ReportMarks.h"
#include "core/RunContext.h"
#include "platform/TextFile.h"
#include "report/language/LanguageLoader.h"
#include "report/language/ReportPhrases.h"
#include "report/model/ModelLoad.h"
#include "report/model/ReportModel.h"
#include "report/options/ReportOptions.h"
#include "report/population/Population.h"
#include "report/text/SentenceContext.h"
#include "support/EnglishReportTables.h"

#include <QString>

#include <memory>

namespace rw::testing {

// The text with "[" and "]" standing for the marks that open and close a cross-reference.
inline QString Refs(QString text)
{
    text.replace(u'[', CrossRefOpen);
    text.replace(u']', CrossRefClose);
    return text;
}

class TextFixture : public FamilyBuilder {
public:
    Population population;
    ReportOptions options;
    ReportPhrases phrases;

    TextFixture() { phrases.setTables(EnglishReportTables(), QStringLiteral("English (US)")); }

    // The rules of another language over the English phrases.
    void language(const char* name) { phrases.setReportLanguage(QString::fromUtf8(name)); }
    void phrase(Phrase::Tag tag, const QString& text) { phrases.setText(tag, text); }

    // A person with given names, surname and sex, placed in the report; its report number is
    // its row.
    qint32 person(const QString& given, const QString& surname, const char* sex = "M")
    {
        const qint32 row = FamilyBuilder::person(sex);
        ReportIndi& p = model.ReportIndis[row];
        p.GivenNames = given;
        p.Surname = surname;
        p.IndexSurname = surname;
        p.EntryNumber = row;
        p.InReport = -1;
        return row;
    }
    ReportIndi& operator[](qint32 row) { return model.ReportIndis[row]; }

    // An event row of the person with a date code and the date as recorded.
    qint32 event(qint32 code, const QString& dateCode, const QString& dateText)
    {
        const qint32 e = model.ReportEvents.append();
        model.ReportEvents[e].EventCode = code;
        model.ReportEvents[e].EventDateCode = dateCode;
        model.ReportEvents[e].DateText = dateText;
        return e;
    }

    // A fresh context over the fixture as it stands; the subject is person 1.
    SentenceContext& context(ReportOutputKind output = {})
    {
        population.ReportSubject = 1;
        context_ = std::make_unique<SentenceContext>(model, population, options, phrases, output);
        context_->StartReport();
        return *context_;
    }

private:
    std::unique_ptr<SentenceContext> context_;
};

// A model loaded from a GEDCOM file, every person placed in the report and numbered by row.
struct LoadedReport {
    ReportModel model;
    Population population;
    ReportPhrases phrases;
    bool loaded = false;

    explicit LoadedReport(const QString& path)
    {
        RunContext run;
        loaded = LoadModelFromGedcom(path, model, LoaderOptions(), run).loaded;
        for (qint32 p = 1; p <= model.ReportIndis.count(); ++p) {
            model.ReportIndis[p].EntryNumber = p;
            model.ReportIndis[p].InReport = -1;
        }
        population.ReportSubject = 1;
        phrases.setTables(EnglishReportTables(), QStringLiteral("English (US)"));
    }
};

} // namespace rw::testing
