// Introduction templates: entries, conditions, statistics tags and the family-tree explanation.
#include "LanguageTestSupport.h"

#include "report/language/IntroTemplate.h"
#include "report/text/ShippedLanguage.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

using namespace rw;
using namespace rw::test;

namespace {

// Records what the interpreter printed, one line per call.
class RecordingOutput : public IntroOutput {
public:
    // Each kind of call leaves its own mark, "P:" for a paragraph and "-" for an empty line, so
    // one list of strings shows both the text and the order of the calls.
    void printParagraph(const QString& text) override { printed << QStringLiteral("P:") + text; }
    void printEmptyLine() override { printed << QStringLiteral("-"); }
    void newPage() override
    {
        printed << QStringLiteral("NEWPAGE");
        // A new page restores the full count; otherwise the interpreter would go on seeing a page
        // that is nearly full.
        linesLeft = 60;
    }
    int linesLeftOnPage() const override { return linesLeft; }
    void printSubtitle(const QString& title, bool left) override
    {
        // L for a subtitle set at the left, C for the other kind.
        printed << (left ? QStringLiteral("L:") : QStringLiteral("C:")) + title;
    }
    QStringList printed;
    // Printing does not lower this number. A test that needs a nearly full page sets it by hand.
    int linesLeft = 60;
};

IntroStatistics sampleStatistics()
{
    // The numbers are picked for the averages and ties that the tests check: 7 children in 3
    // families give 2.3, and ages of 2 and 3 over two people give 2.5. Tom and Ann are equally
    // old, and Eve, in the indirect group, is older than both. Fields not set here, such as
    // indirectPersons, keep their defaults, and the condition tests rely on that.
    IntroStatistics s;
    s.subject = {QStringLiteral("John Smith"), QStringLiteral("[1]"), 0,
                 QStringLiteral("John Smithin")};
    s.persons = 12;
    s.males = 7;
    s.females = 5;
    s.families = 4;
    s.familiesWithChildren = 3;
    s.childTotal = 7;
    s.agedMales = 1;
    s.agedFemales = 1;
    s.ageSumMales = 2;
    s.ageSumFemales = 3;
    s.oldestMaleDirect = {QStringLiteral("Tom"), QStringLiteral("[2]"), 80, {}};
    s.oldestFemaleDirect = {QStringLiteral("Ann"), QStringLiteral("[3]"), 80, {}};
    s.oldestFemaleIndirect = {QStringLiteral("Eve"), QStringLiteral("[9]"), 91, {}};
    return s;
}

QStringList write(const QStringList& lines, const IntroStatistics& s = sampleStatistics(),
                  const IntroConditions& c = {}, RecordingOutput* into = nullptr)
{
    // A caller passes its own output when it must set the lines left beforehand. That output is
    // not emptied here, so what is returned then includes anything printed by earlier calls.
    RecordingOutput own;
    RecordingOutput& output = into ? *into : own;
    // The false asks for a decimal point in averages. Digit grouping and the other number rules
    // are left at their defaults, so counts come out as bare digits.
    WriteIntroduction(lines, s, c, false, output);
    return output.printed;
}

} // namespace

TEST(IntroTemplate, LinesIntoEntries)
{
    // The "!" line is dropped and the blank line does not end the text: "one " and "two" join,
    // with the blank that "one " brought along. A line with "+" extends the condition and not the
    // line before it, so "+<AGED>" goes to the {IF} entry although "text" stands between them.
    EXPECT_EQ(
        IntroTemplateEntries({"! comment", "one ", "", "two", "#", "{IF}INDIRECT",
                              "+<FAMWITHCHILD>", "text", "+<AGED>", "{ENDIF}", "~"}),
        QStringList({"one two", "#", "{IF}INDIRECT<FAMWITHCHILD><AGED>", "text", "{ENDIF}", "~"}));
}

TEST(IntroTemplate, ParagraphsSubtitlesAndPages)
{
    // An underscore at the end of a line becomes a blank; without one the lines join directly, as
    // in "12.still". A subtitle is printed as written, with its underscore and unknown tag. "#"
    // gives an empty line, and "#SUBTITLESLEFT#" affects the subtitles after it. An {ELSE} with no
    // open block and an unknown word in braces are ordinary text, and blanks at the end of a
    // paragraph are cut.
    EXPECT_EQ(write({"The report of_", "<SUBJECT>_", "holds <INDICOUNT>.", "", "still the same",
                     "~", "#SUBTITLE#Sources_<X>", "after", "#", "#SUBTITLESLEFT#",
                     "#SUBTITLE#Left", "#NEWPAGE#", "{ELSE}", "{odd}", "end   "}),
              QStringList({"P:The report of John Smith[1] holds 12.still the same", "C:Sources_<X>",
                           "P:after", "-", "L:Left", "NEWPAGE", "P:{ELSE}{odd}end"}));
    // A subtitle with fewer than nine lines left starts a new page.
    RecordingOutput output;
    // Eight is the highest count that still forces the page break. The subtitle then gets an empty
    // line above it, which it does not get when it stays on its page.
    output.linesLeft = 8;
    write({"#SUBTITLE#Late"}, sampleStatistics(), {}, &output);
    EXPECT_EQ(output.printed, QStringList({"NEWPAGE", "-", "C:Late"}));
    // The recorder is used twice. Its list has to be emptied, and its line count set again because
    // the new page put it back to 60.
    output.printed.clear();
    output.linesLeft = 9;
    write({"#SUBTITLE#Late"}, sampleStatistics(), {}, &output);
    EXPECT_EQ(output.printed, QStringList({"C:Late"}));
}

TEST(IntroTemplate, Conditions)
{
    IntroStatistics s = sampleStatistics();
    IntroConditions c;
    // The added tag is a second condition, and both must hold. With no indirect persons the {ELSE}
    // part is printed; with two of them and three families with children the first part; with the
    // families at 0 the {ELSE} part again.
    const QStringList lines = {"{IF}INDIRECT", "+<FAMWITHCHILD>", "yes", "{ELSE}", "no", "{ENDIF}"};
    EXPECT_EQ(write(lines, s, c), QStringList({"P:no"}));
    s.indirectPersons = 2;
    EXPECT_EQ(write(lines, s, c), QStringList({"P:yes"}));
    s.familiesWithChildren = 0;
    EXPECT_EQ(write(lines, s, c), QStringList({"P:no"}));

    // Tag tests: a value of 0 or nothing fails.
    EXPECT_EQ(write({"{IF}<OLDESTMALEAGEUNCONNECTED>", "x", "{ENDIF}", "y"}), QStringList({"P:y"}));
    // The sample has an oldest man, Tom with 80, but no unconnected one, so the first tag has no
    // value and this one does.
    EXPECT_EQ(write({"{IF}<OLDESTMALEAGE>", "x", "{ENDIF}"}), QStringList({"P:x"}));
    // A misspelt keyword holds; blocks do not nest; a template that never closes a block.
    EXPECT_EQ(write({"{IF}INDIRCT", "shown", "{ENDIF}"}), QStringList({"P:shown"}));
    // MAPS and NOTES are both off by default. The single {ENDIF} ends everything opened so far, so
    // "c" is printed.
    EXPECT_EQ(write({"{IF}MAPS", "a", "{IF}NOTES", "b", "{ENDIF}", "c"}), QStringList({"P:c"}));
    // The second {IF} holds, since its keyword is misspelt, yet "b" stays hidden: a condition
    // inside a skipped block cannot turn printing on again.
    EXPECT_EQ(write({"{IF}SOURCES", "a", "{IF}INDIRCT", "b", "{ENDIF}", "c"}),
              QStringList({"P:c"}));
    // The reverse case: the outer block is shown, and the inner condition that fails hides "b"
    // until the shared {ENDIF}.
    EXPECT_EQ(write({"{IF}INDIRCT", "a", "{IF}MAPS", "b", "{ENDIF}", "c"}), QStringList({"P:ac"}));
    // An open block that fails swallows the rest of the template, even the "#" that would print an
    // empty line. Text gathered before it is still printed.
    EXPECT_EQ(write({"before", "{IF}MAPS", "never closed", "#"}), QStringList({"P:before"}));

    // One age at death known, or several (the sample knows two).
    const QStringList counted = {"{IF}ONEAGED",  "one",  "{ENDIF}",
                                 "{IF}MANYAGED", "many", "{ENDIF}"};
    // Men and women of known age are added together: 1 and 1 make many, 1 and 0 make one. With
    // none known, both blocks fail and nothing at all is printed.
    EXPECT_EQ(write(counted, s, c), QStringList({"P:many"}));
    s.agedFemales = 0;
    EXPECT_EQ(write(counted, s, c), QStringList({"P:one"}));
    s.agedMales = 0;
    EXPECT_EQ(write(counted, s, c), QStringList());

    // Rows that share a keyword differ in one setting, to show which setting decides. MEDIA needs
    // the section and at least one item, and the adoption text needs a tree and its own switch.
    // English cousin style 2 silences COUSINS and COUSINX, but only where the report is in
    // English. DIRECTONLY holds on the defaults because the sample counts no indirect persons.
    const struct {
        const char* keyword;
        IntroConditions conditions;
        bool holds;
    } keywords[] = {
        {"FAMILYTREES", {.treeCount = 1}, true},
        {"FAMILYTREESADOPTIONS", {.treeCount = 1}, false},
        {"FAMILYTREESADOPTIONS", {.treeCount = 1, .treesAdoptions = true}, true},
        {"COUSINS", {.cousinExplanation = true}, true},
        {"COUSINA", {.cousinExplanation = true}, false},
        {"COUSINSR", {.cousinExplanation = true, .suppressRemoved = 1}, false},
        {"COUSINS", {.cousinExplanation = true, .englishCousinStyle = 2}, false},
        {"COUSINS",
         {.cousinExplanation = true, .englishCousinStyle = 2, .englishReport = false},
         true},
        // No cousins' heading stands over an empty text: English names every cousin "cousin".
        {"COUSINX", {.cousinExplanation = true, .englishCousinStyle = 2}, false},
        {"COUSINX",
         {.cousinExplanation = true, .englishCousinStyle = 2, .englishReport = false},
         true},
        {"COUSIN2", {.cousinExplanation = true, .swedishCousinStyle = 1}, true},
        {"MEDIA", {.mediaSection = true}, false},
        {"MEDIA", {.mediaSection = true, .mediaTotal = 3}, true},
        {"CUSTOMSECT", {.customSections = true, .countAppendices = 1}, true},
        {"DIRECTONLY", {}, true},
    };
    for (const auto& k : keywords) {
        const QStringList printed =
            write({QStringLiteral("{IF}") + QLatin1String(k.keyword), "x", "{ENDIF}"},
                  sampleStatistics(), k.conditions);
        // A block that holds prints its "x" as one paragraph and one that fails prints nothing, so
        // the number of entries gives the answer.
        EXPECT_EQ(printed.size() == 1, k.holds) << k.keyword;
    }
}

// A word written for both numbers takes the number of its count: the first where it is one.
TEST(IntroTemplate, AWordTakesTheNumberOfItsCount)
{
    // With one man of known age the first word of each pair is taken, with 12 persons the second.
    // A group whose tag is unknown stays as it was written. One without its closing brace is not
    // treated as a choice, though its tag is still replaced, which gives "{2:odd".
    EXPECT_EQ(
        write({"<AGEDMALE> {<AGEDMALE>:home|homes}, <INDICOUNT> {<INDICOUNT>:persona|persones}"
               " {<AGEDMALE>:va viure|van viure}; {<X>:a|b} {<AGED>:odd"}),
        QStringList({"P:1 home, 12 persones va viure; {<X>:a|b} {2:odd"}));
}

// Three forms: one, a whole count ending in 2 to 4 but not in 12 to 14 (and a fraction), and
// every other count, as Polish counts its nouns.
TEST(IntroTemplate, AWordOfThreeFormsTakesTheFormOfItsCount)
{
    // The last two digits are looked at before the last one: 112 ends in 12 and takes the third
    // form, while 22 and 1282 end in 2 and take the second. Zero takes the third form, and the
    // first is for 1 itself, not for numbers ending in 1 by this rule.
    const struct {
        int persons;
        const char* expected;
    } cases[] = {{1, "P:1 osobę"},    {2, "P:2 osoby"},      {4, "P:4 osoby"},   {5, "P:5 osób"},
                 {12, "P:12 osób"},   {14, "P:14 osób"},     {22, "P:22 osoby"}, {0, "P:0 osób"},
                 {112, "P:112 osób"}, {1282, "P:1282 osoby"}};
    for (const auto& c : cases) {
        IntroStatistics s = sampleStatistics();
        s.persons = c.persons;
        EXPECT_EQ(write({"<INDICOUNT> {<INDICOUNT>:osobę|osoby|osób}"}, s),
                  QStringList({QString::fromUtf8(c.expected)}))
            << c.persons;
    }
    // An average of 2.5: the fraction's form.
    EXPECT_EQ(write({"{<AGEAVG>:osoba|osoby|osób}"}), QStringList({"P:osoby"}));
}

TEST(IntroTemplate, StatisticsTags)
{
    const QList<IntroTag> tags = IntroTags(sampleStatistics(), false);
    // An unknown name gives "?", so a misspelt tag fails its comparison instead of passing as an
    // empty value.
    auto text = [&](const char* name) {
        for (const IntroTag& tag : tags) {
            if (tag.tag == QLatin1String(name))
                return tag.text;
        }
        return QStringLiteral("?");
    };
    // 7 / 3 is 2.33, cut to one decimal. The average age of the men, 2 / 1, is whole and loses its
    // decimal unless the third argument asks to keep it.
    EXPECT_EQ(text("<FAMCHILDAVG>"), QStringLiteral("2.3"));
    EXPECT_EQ(text("<AGEAVG>"), QStringLiteral("2.5"));
    // Tags are read by position here and in the checks below, so a tag inserted near the start of
    // the list shifts what these lines look at.
    EXPECT_EQ(IntroTags(sampleStatistics(), true)[8].text, QStringLiteral("2,5"));
    EXPECT_EQ(text("<AGEAVGMALE>"), QStringLiteral("2"));
    // Where the noun after an average takes a fraction's form, a whole average keeps its decimal.
    EXPECT_EQ(IntroTags(sampleStatistics(), true, true)[10].text, QStringLiteral("2,0"));
    EXPECT_EQ(IntroTags(sampleStatistics(), true, true)[8].text, QStringLiteral("2,5"));
    // With nobody of known age there is nothing to divide by, and the average reads "0". It gets
    // no decimal even where whole averages keep theirs.
    EXPECT_EQ(IntroTags(IntroStatistics{}, true, true)[8].text, QStringLiteral("0"));
    // Equal ages: the man; a strictly older woman of another group wins overall.
    EXPECT_EQ(text("<OLDESTPERSONDIRECT>"), QStringLiteral("Tom"));
    // Some tags carry the reference number after the name and some give the name alone: Eve
    // appears as "Eve[9]" here and as "Eve" in the next check.
    EXPECT_EQ(text("<OLDESTFEMALE>"), QStringLiteral("Eve[9]"));
    EXPECT_EQ(text("<OLDESTPERSON>"), QStringLiteral("Eve"));
    EXPECT_EQ(text("<OLDESTPERSONAGE>"), QStringLiteral("91"));
    // The possessive comes from the fourth field of the person, not from an ending added to the
    // name, and the reference follows it.
    EXPECT_EQ(text("<SUBJECT'S>"), QStringLiteral("John Smithin[1]"));
    IntroStatistics none;
    EXPECT_EQ(IntroTags(none, false)[6].text, QStringLiteral("0"));
    // The total has to be raised whenever a tag is added.
    EXPECT_EQ(tags.size(), 38);
}

// A count is grouped as its language's file writes counts in running text (a file of other
// words, another mark); a count of one still chooses the singular word.
TEST(IntroTemplate, CountsGroupTheirDigitsAsTheLanguageWritesThem)
{
    // Four digits and more are tried separately because languages differ there: English groups
    // 3010, while German and Finnish leave it whole and German groups 1234567. Swedish and
    // Norwegian use a no-break space, so a number cannot be torn apart at a line end. Italian
    // shows no grouping even with five digits.
    const struct {
        const char* language;
        int persons;
        const char* text;
    } cases[] = {
        {"English (UK)", 3010, "3,010"},  {"English (US)", 1234567, "1,234,567"},
        {"English (UK)", 999, "999"},     {"German", 3010, "3010"},
        {"German", 1234567, "1.234.567"}, {"Dutch", 12500, "12.500"},
        {"Danish", 100000, "100.000"},    {"Swedish", 12500, "12\u00A0500"},
        {"Finnish", 3010, "3010"},        {"Norwegian", 1000000, "1\u00A0000\u00A0000"},
        {"Italian", 12500, "12500"},
    };
    for (const auto& c : cases) {
        IntroStatistics s = sampleStatistics();
        s.persons = c.persons;
        // The grouping is read from the phrases of the shipped language, so a change in a language
        // file can change these results.
        const auto grouping =
            CountGroupingOf(rw::testing::ShippedLanguage(QString::fromLatin1(c.language)));
        const QList<IntroTag> tags = IntroTags(s, false, false, grouping);
        // The name is checked first, so a shifted list is reported as such and not as a wrong
        // number.
        EXPECT_EQ(tags[1].tag, QStringLiteral("<INDICOUNT>"));
        EXPECT_EQ(tags[1].text, QString::fromUtf8(c.text)) << c.language << " " << c.persons;
    }
    // Only the mark is replaced; the other German phrases stay. The apostrophe then appears where
    // German would put its point, as in 12'500.
    ReportPhrases swiss = rw::testing::ShippedLanguage(QStringLiteral("German"));
    swiss.setText(Phrase::COUNT_GROUPING_MARK, QStringLiteral("'"));
    IntroStatistics many = sampleStatistics();
    many.persons = 12500;
    EXPECT_EQ(IntroTags(many, false, false, CountGroupingOf(swiss))[1].text,
              QStringLiteral("12'500"));
    IntroStatistics one = sampleStatistics();
    // The word must be chosen by the number 1, with grouping switched on at the same time.
    one.persons = 1;
    RecordingOutput out;
    WriteIntroduction(
        {"<INDICOUNT> {<INDICOUNT>:individual|individuals}."}, one, {}, false, out, false,
        CountGroupingOf(rw::testing::ShippedLanguage(QStringLiteral("English (UK)"))));
    EXPECT_EQ(out.printed, QStringList({"P:1 individual."}));
}

// French takes the singular below two, where the other languages take it for one alone.
TEST(IntroTemplate, AnAverageBelowTwoIsSingularInFrench)
{
    IntroStatistics s = sampleStatistics();
    // Two families make the averages easy to set: 3 children give 1.5 and 5 give 2.5.
    s.familiesWithChildren = 2;
    const QStringList line{"<FAMCHILDAVG> {<FAMCHILDAVG>:enfant|enfants}."};
    struct Case {
        const char* language;
        int children;
        const char* printed;
    };
    // French and Catalan get the same 1.5 and differ in the noun, so the rule comes from the
    // language and not from the number. Belgian French has the higher average to show that the
    // plural returns from two on.
    const Case cases[] = {{"French", 3, "P:1,5 enfant."},
                          {"French (Belgium)", 5, "P:2,5 enfants."},
                          {"Catalan", 3, "P:1,5 enfants."}};
    for (const Case& c : cases) {
        s.childTotal = c.children;
        // The decimal comma, the kept decimal and the singular below two all come from the rules
        // of the language. The empty braces in the call leave digits ungrouped.
        const LanguageRules& rules = LanguageRulesFor(QString::fromLatin1(c.language));
        RecordingOutput out;
        WriteIntroduction(line, s, {}, rules.decimalComma(), out, rules.averagesKeepDecimal(), {},
                          rules.singularBelowTwo());
        EXPECT_EQ(out.printed, QStringList({QString::fromUtf8(c.printed)})) << c.language;
    }
}

TEST(IntroTemplate, FileNamesAndTheUsersCopy)
{
    // Each language has its own ending, and the Belgian variety of French has a file apart. The
    // second argument overrides the language: Italian with true gives the custom name, the same as
    // the language "Custom" gives by itself.
    EXPECT_EQ(GetIntroFilename(QStringLiteral("German"), false),
              QStringLiteral("introduction_deu.txt"));
    EXPECT_EQ(GetIntroFilename(QStringLiteral("French (Belgium)"), false),
              QStringLiteral("introduction_frab.txt"));
    EXPECT_EQ(GetIntroFilename(QStringLiteral("English (US)"), false),
              QStringLiteral("introduction_eng.txt"));
    EXPECT_EQ(GetIntroFilename(QStringLiteral("Italian"), true),
              QStringLiteral("introduction_cus.txt"));
    EXPECT_EQ(GetIntroFilename(QStringLiteral("Custom"), false),
              QStringLiteral("introduction_cus.txt"));

    LanguageFolder shipped;
    QTemporaryDir custom;
    const QString name = QStringLiteral("introduction_eng.txt");
    // The user's folder is still empty, so the path leads to the shipped folder.
    EXPECT_EQ(IntroTemplatePath(name, custom.path(), shipped.common()), shipped.path(name));
    // The copy is created and closed without any content. That it exists is enough for it to be
    // preferred; what is in it plays no part in the choice.
    QFile copy(custom.filePath(name));
    ASSERT_TRUE(copy.open(QIODevice::WriteOnly));
    copy.close();
    EXPECT_EQ(IntroTemplatePath(name, custom.path(), shipped.common()), custom.filePath(name));
}

// The shipped English template: every condition is a keyword or a tag the interpreter knows,
// and every tag in its text is a statistics tag.
TEST(IntroTemplate, ShippedEnglishTemplate)
{
    const QStringList lines =
        ReadTextFileLines(ShippedLanguageFile("introduction_eng.txt"), false).lines;
    ASSERT_FALSE(lines.isEmpty());
    QStringList known;
    // The known names come from the interpreter's own list, so a new tag is accepted here without
    // a change. The keywords below are listed by hand and must be extended when one is added.
    for (const IntroTag& tag : IntroTags({}, false))
        known << tag.tag;
    // The empty entry stands for a condition made of tags alone, such as {IF}<AGED>. The list
    // matters because a misspelt keyword counts as true and would print its block in every report.
    const QStringList keywords = {"", "INDIRECT", "UNCONNECTED", "DIRECTONLY",
                                  "INDIRECTORUNCONNECTED", "FAMILYTREES",
                                  "FAMILYTREESMULTIPLEMARRIAGES", "FAMILYTREESADOPTIONS",
                                  "RELATIONSHIPPATHS", "COUSINA", "COUSINS", "COUSINAR", "COUSINSR",
                                  "COUSINX", "SOURCES", "NOTES", "MEDIA", "MAPS", "CUSTOMSECT",
                                  // a book of one person of known age, of one family
                                  "ONEAGED", "MANYAGED", "ONEFAMILY", "MANYFAMILIES"};
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    int open = 0;
    for (const QString& entry : IntroTemplateEntries(lines)) {
        // Tags are looked for in every entry, conditions and subtitles included.
        auto it = tag.globalMatch(entry);
        while (it.hasNext()) {
            const QString found = it.next().captured();
            EXPECT_TRUE(known.contains(found)) << qPrintable(found);
        }
        if (entry.startsWith(QLatin1String("{IF}"))) {
            // Since blocks do not nest, no block may be open when another begins.
            EXPECT_EQ(open, 0) << "nested: " << qPrintable(entry);
            ++open;
            // The four characters of "{IF}" are skipped and the text up to the first tag is taken:
            // "{IF}INDIRECT<FAMWITHCHILD>" leaves "INDIRECT".
            const QString keyword = entry.mid(4).section(u'<', 0, 0);
            EXPECT_TRUE(keywords.contains(keyword)) << qPrintable(entry);
        } else if (entry.startsWith(QLatin1String("{ENDIF}"))) {
            --open;
        }
    }
    // Anything other than 0 means a block left open, which could hide the rest of the
    // introduction, or an {ENDIF} too many.
    EXPECT_EQ(open, 0);

    // Written out for a report with everything in it, it reads as plain English.
    IntroConditions all{.treeCount = 2,
                        .relationshipPaths = true,
                        .cousinExplanation = true,
                        .sources = true,
                        .notes = true,
                        .mediaSection = true,
                        .mediaTotal = 4};
    IntroStatistics s = sampleStatistics();
    // The sample has no indirect persons, so one is added to make the INDIRECT text appear.
    s.indirectPersons = 1;
    const QString text = write(lines, s, all).join(u'\n');
    EXPECT_TRUE(text.contains(QStringLiteral(
        "This report tells the family history of John Smith[1]. It describes 12 individuals")))
        << qPrintable(text);
    // An underscore left over would mean one that does not stand at the end of its line, two
    // blanks a join with one too many, and "<" a tag that was not replaced.
    EXPECT_FALSE(text.contains(u'_'));
    EXPECT_FALSE(text.contains(QStringLiteral("  ")));
    EXPECT_FALSE(text.contains(u'<'));
}

// A report of one person, one man and one woman, one family and one age at death reads each in
// the singular in every template that has its words in both numbers.
TEST(IntroTemplate, ShippedTemplatesCountOneInTheSingular)
{
    // The figures do not describe a real family: one person cannot be one man and one woman. Each
    // count is 1 so that every noun has to show its singular in the same text.
    IntroStatistics one;
    one.subject = {QStringLiteral("Ann Lee"), QStringLiteral("[1]"), 0, {}};
    one.persons = 1;
    one.males = one.females = one.families = one.familiesWithChildren = one.childTotal = 1;
    // One known age selects the ONEAGED wording. The name and the 74 in the expected sentences
    // come from oldestFemaleDirect, which therefore has to agree with the sum.
    one.agedFemales = 1;
    one.ageSumFemales = 74;
    one.oldestFemaleDirect = {QStringLiteral("Ann Lee"), QStringLiteral("[1]"), 74, {}};
    // "described" covers the sentence on the family and its children, "aged" the one on the age at
    // death. Each is a piece of the finished text, so a change in the wording of a template must
    // be made here too.
    const struct {
        const char* file;
        const char* described;
        const char* aged;
    } cases[] = {
        // Every template names the one person of known age and tells the children of one
        // family without an average.
        {"introduction_eng.txt",
         "It describes 1 individual, 1 man and 1 woman, who belong to 1 family. Children of this "
         "family appear in the report.",
         "The age at death is known for one individual only, Ann Lee[1], who died at the age of "
         "74."},
        {"introduction_deu.txt",
         "die zu 1 Familie gehören. Kinder dieser Familie erscheinen im Bericht.",
         "Das Sterbealter ist nur für eine Person bekannt: Ann Lee[1] starb im Alter von 74 "
         "Jahren."},
        {"introduction_ned.txt",
         "die tot 1 gezin behoren. Kinderen van dit gezin komen in het rapport voor.",
         "De leeftijd bij overlijden is alleen bekend van Ann Lee[1], die op 74-jarige leeftijd "
         "overleed."},
        {"introduction_fra.txt",
         "qui appartiennent à 1 famille. Des enfants de cette famille figurent dans le rapport.",
         "n'est connu que pour une personne, Ann Lee[1], décédée à l'âge"},
        {"introduction_frab.txt", "Des enfants de cette famille figurent dans le rapport.",
         "que pour une personne, Ann Lee[1], décédée"},
        {"introduction_ita.txt",
         "Descrive 1 persona, 1 uomo e 1 donna, che appartengono a 1 famiglia. In questa famiglia "
         "compaiono figli nel rapporto.",
         "nota per una sola persona, Ann Lee[1], morta all'età di 74 anni."},
        {"introduction_cat.txt", "En aquesta família hi apareixen fills.",
         "Només es coneix l'edat en morir d'una persona, Ann Lee[1], que va morir a l'edat"},
        {"introduction_esp.txt", "En esta familia aparecen hijos en el informe.",
         "de una persona, Ann Lee[1], que falleció a la edad"},
        {"introduction_por.txt", "Nesta família aparecem filhos no relatório.",
         "Só se conhece a idade à morte de uma pessoa, Ann Lee[1], que faleceu com 74 anos."},
        {"introduction_porb.txt", "Nesta família aparecem filhos no relatório.",
         "Só se sabe a idade ao morrer de uma pessoa, Ann Lee[1], que faleceu com 74 anos."},
        {"introduction_ces.txt", "Ve zprávě se objevují děti této rodiny.",
         "Věk při úmrtí je znám jen u jedné osoby: Ann Lee[1] zemřela ve věku 74 let."},
        {"introduction_slo.txt", "V správe sa objavujú deti tejto rodiny.",
         "Vek pri úmrtí je známy len pri jednej osobe: Ann Lee[1] zomrela vo veku 74 rokov."},
        {"introduction_pol.txt", "Raport wymienia dzieci tej rodziny.",
         "Wiek w chwili śmierci jest znany tylko dla jednej osoby: Ann Lee[1] zmarła w wieku 74 "
         "lat."},
        {"introduction_fin.txt", "joka kuuluu 1 perheeseen. Perheen lapset esiintyvät raportissa.",
         "Kuolinikä tunnetaan vain yhdeltä henkilöltä: Ann Lee[1] kuoli 74 vuoden iässä."},
        {"introduction_sve.txt", "som tillhör 1 familj. Barn i denna familj finns med i rapporten.",
         "Åldern vid döden är känd för en person, Ann Lee[1], som dog 74 år gammal."},
        {"introduction_dan.txt",
         "som hører til 1 familie. Der optræder børn fra denne familie i rapporten.",
         "Alderen ved døden kendes for én person, Ann Lee[1], som døde 74 år gammel."},
        {"introduction_nor.txt",
         "som hører til 1 familie. Det finnes barn fra denne familien i rapporten.",
         "Alderen ved døden er kjent for én person, Ann Lee[1], som døde 74 år gammel."},
    };
    for (const auto& c : cases) {
        const QStringList lines = ReadTextFileLines(ShippedLanguageFile(c.file), false).lines;
        // The text is searched after the template's lines have been joined into paragraphs, so an
        // expected sentence may run over several lines of the file. It is written with the default
        // number rules for every language, which does no harm as the counts are all 1.
        const QString text = write(lines, one).join(u'\n');
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.described))) << c.file << qPrintable(text);
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.aged))) << c.file << qPrintable(text);
    }
}
