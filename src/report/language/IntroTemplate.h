// Introduction templates: the text of a report's Introduction written from a file of the report
// language, with statistics of the report filled in and blocks that appear only when the report
// has certain contents or options. The same interpreter writes the explanation of the family-tree
// section from the template's FAMILYTREES block.
//
// A template is a text file of lines. Empty lines and lines starting with "!" are comments; lines
// starting with "#", "~" or "{" are directives of their own ("#" ends a paragraph and leaves an
// empty line, "~" ends it, "#NEWPAGE#", "#SUBTITLE#title", "#SUBTITLESLEFT#",
// "#SUBTITLESCENTER#", "{IF}condition", "{ELSE}", "{ENDIF}"); a line starting with "+<"
// continues the directive before it. Other lines are text and join into the pending paragraph
// with nothing between them; "_" stands for a blank. Blocks do not nest: an "{IF}" inside a shown
// block starts a new condition in its place, and any "{ENDIF}" ends the block that is open.
#pragma once

#include "report/language/LanguageRules.h"

#include <QString>
#include <QStringList>

namespace rw {

class ReportPhrases;

// One person of the statistics: the name alone and its cross-reference, and the name in the
// possessive (the subject's "<SUBJECT'S>"); empty for nobody.
struct IntroPerson {
    QString name;
    QString reference;
    int age = 0;        // age at death in years
    QString possessive; // the name before a noun it owns (Finnish "Harry Potterin")
};

// The figures that the report driver gathers while it numbers the report.
struct IntroStatistics {
    IntroPerson subject;
    int persons = 0;
    int males = 0;
    int females = 0;
    int families = 0;
    int familiesWithChildren = 0;
    int childTotal = 0;
    int agedMales = 0;
    int agedFemales = 0;
    double ageSumMales = 0;
    double ageSumFemales = 0;
    int indirectPersons = 0;
    int unconnectedPersons = 0;
    IntroPerson oldestMaleDirect, oldestFemaleDirect;
    IntroPerson oldestMaleIndirect, oldestFemaleIndirect;
    IntroPerson oldestMaleUnconnected, oldestFemaleUnconnected;
};

// What the condition keywords test, from the report and its options.
struct IntroConditions {
    int treeCount = 0;
    bool treesMultipleMarriages = false;
    bool treesAdoptions = false;
    bool relationshipPaths = false; // doRP
    bool cousinExplanation = false; // CEXP
    int cousinDistanceMethod = 0;   // eCM?: 0 symmetrical, 1 asymmetrical
    int suppressRemoved = 0;        // NOCR
    int swedishCousinStyle = 0;     // sKS?
    int englishCousinStyle = 0;     // ECDI: 2 names every cousin "Cousin"
    bool englishReport = true;      // English (US) or English (UK)
    bool sources = false;           // doSR
    bool notes = false;             // doNO
    bool mediaSection = false;      // doMS
    int mediaTotal = 0;
    bool maps = false;
    bool customSections = false; // doCS
    int countAppendices = 0;
};

// Where the Introduction is written.
class IntroOutput {
public:
    virtual ~IntroOutput() = default;
    // A paragraph of text, trailing blanks removed; the writer prepares its font mark-up and
    // links as for custom section texts.
    virtual void printParagraph(const QString& text) = 0;
    virtual void printEmptyLine() = 0;
    virtual void newPage() = 0;
    virtual int linesLeftOnPage() const = 0;
    virtual void printSubtitle(const QString& title, bool atLeftMargin) = 0;
};

// The template's lines gathered into entries: every directive an entry of its own (with its
// continuation lines), consecutive text lines one entry.
QStringList IntroTemplateEntries(const QStringList& lines);

// How a count in running text groups its digits from the right: the language's mark ("3,010",
// "12.500", "12 500") and the fewest digits a grouped count has; no mark, no grouping.
struct CountGrouping {
    QString mark;
    int fromDigits = 0;
};
// The grouping of the report language: its phrase file's mark, its rules' digits.
CountGrouping CountGroupingOf(const ReportPhrases& phrases);

// The statistics tags and their texts in the order in which they are replaced. value is what a
// condition tests: the name without its reference for a name tag. With averagesKeepDecimal an
// average that comes out whole keeps its decimal ("58,0"): Czech, Slovak and Polish write the
// noun after a fraction in the genitive singular ("58,0 roku", "2,0 dítěte"), a form a whole
// number does not take ("58 let").
struct IntroTag {
    QString tag;
    QString text;
    QString value;
    bool name = false; // a person's name, before which "de" may elide ("famille d'Anna")
};
QList<IntroTag> IntroTags(const IntroStatistics& statistics, bool decimalComma,
                          bool averagesKeepDecimal = false, CountGrouping grouping = {});

// Whether the condition of an "{IF}" entry holds.
bool IntroConditionHolds(const QString& entry, const QList<IntroTag>& tags,
                         const IntroStatistics& statistics, const IntroConditions& conditions);

// Writes the Introduction from the template's lines. A word written "{<TAG>:one|other}" takes
// the number of the tag's count; "{<TAG>:one|few|many}" the form for one, for a count ending in
// 2 to 4 but not in 12 to 14 (or a fraction), and for every other count.
void WriteIntroduction(const QStringList& lines, const IntroStatistics& statistics,
                       const IntroConditions& conditions, bool decimalComma, IntroOutput& output,
                       bool averagesKeepDecimal = false, CountGrouping grouping = {},
                       bool singularBelowTwo = false);

// The template file name of the report language; a Custom report uses "introduction_cus.txt"
// while customLangActive is set, also when the rules follow the base language.
QString GetIntroFilename(const QString& reportLanguage, bool customLangActive);
// The user's copy in the custom-files folder when there is one, else the shipped template.
QString IntroTemplatePath(const QString& fileName, const QString& customFilesFolder,
                          const QString& commonFolder);

} // namespace rw
