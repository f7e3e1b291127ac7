// Person names in report text: the display name, the short name, the surname-first form, the
// pronoun, the article, the life span and the merging of a name's full stop; over a table of
// persons and switches, with links as in-band marks in every output.
#include "TextTestSupport.h"

#include "core/ReportMarks.h"
#include "report/text/LinkMarks.h"
#include "report/text/PersonNames.h"
#include "report/text/Pronouns.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace rw {
namespace {

using testing::TextFixture;

// Compared as std::string, a failed check prints readable text.
std::string S(const QString& s)
{
    return s.toStdString();
}

// A name that ends in a full stop carries this mark in its place until CheckDateNamePlacePeriods
// turns it back into one, so that name and sentence do not both write theirs.
const QString Stop(NameStopMark);

// Builds the expected form of a linked name. The tests pass the person's index as the number.
QString Link(int number, const QString& text)
{
    return InBandLink(PersonLinkKind, QString::number(number), text);
}

TEST(FullName, NamePartsAndUnknownForms)
{
    struct Case {
        const char* given;
        const char* surname;
        const char* sex;
        const char* suffix;
        const char* expected;
    };
    // For the given name, " Unknown" with its leading blank is replaced by a title chosen by sex,
    // or by both titles where the sex is empty. For the surname, " UNKNOWN" is shown as
    // "(unknown)", but "<Unknown>" is left out, and a name with nothing left becomes "(unknown)".
    // The suffix ", Jr." loses its comma, and its full stop becomes the stop mark.
    const Case cases[] = {
        {"John Henry", "Smith", "M", "", "John Henry Smith"},
        {" Unknown", "Smith", "F", "", "Ms. Smith"},
        {" Unknown", "Smith", "M", "", "Mr. Smith"},
        {" Unknown", "Smith", "", "", "Mr./Ms. Smith"},
        {" unknown", "Smith", "M", "", "unknown Smith"}, // the sentinel is exact
        {"John", " UNKNOWN", "M", "", "John (unknown)"}, // the surname test ignores case
        {"John", "<Unknown>", "M", "", "John"},
        {"", "", "M", "", "(unknown)"},
        {"", "<Unknown>", "M", "", "(unknown)"},
        {"John", "Smith", "M", ", Jr.", "John Smith Jr\x10"},
        {"John", "Smith", "M", ", III", "John Smith III"},
        {"John", "Smith", "M", ", ,esq", "John Smith,esq"},
        {"John", "St.", "M", "", "John St\x10"},
        {"Ahmad", "\u0639\u0628\u062F\u0627\u0644\u0644\u0647", "M", "",
         "Ahmad \u0639\u0628\u062F\u0627\u0644\u0644\u0647"},
    };
    for (const Case& c : cases) {
        // Each row has a fixture of its own, because a context keeps the names it has made.
        TextFixture f;
        const qint32 p = f.person(QString::fromUtf8(c.given), QString::fromUtf8(c.surname), c.sex);
        f[p].NameSuffix = QString::fromUtf8(c.suffix);
        EXPECT_EQ(FullName(f.context(), false, p), QString::fromUtf8(c.expected))
            << c.given << "/" << c.surname;
    }
}

TEST(FullName, OrderTitleDativeAndLongNames)
{
    TextFixture f;
    const qint32 p = f.person(QStringLiteral("Herr Karl"), QStringLiteral("Schmidt"));
    f[p].NamePrefix = QStringLiteral("Dr.");
    SentenceContext& c = f.context();
    EXPECT_EQ(FullName(c, true, p), QStringLiteral("Dr. Herr Karl Schmidt"));
    EXPECT_EQ(FullName(c, false, p), QStringLiteral("Herr Karl Schmidt"));
    // The same context names the same person again, so a name kept from the line before must not
    // be handed out under the changed switch.
    c.names.GermanDative = true;
    EXPECT_EQ(FullName(c, false, p), QStringLiteral("Herrn Karl Schmidt"));
    c.names.GermanDative = false;

    // Phrases and options are changed behind a running context and must take effect at the next
    // name. The phrase counts as set with a capital "Y" only, as the lower-case one below shows.
    f.phrase(Phrase::NAME_LAST_FIRST, QStringLiteral("Y"));
    EXPECT_EQ(FullName(c, false, p), QStringLiteral("Schmidt Herr Karl"));
    f.phrase(Phrase::NAME_LAST_FIRST, QStringLiteral("y"));
    EXPECT_EQ(FullName(c, false, p), QStringLiteral("Herr Karl Schmidt"));

    f.options.OmitNamePrefixes = 1;
    EXPECT_EQ(FullName(c, true, p), QStringLiteral("Herr Karl Schmidt"));

    // A surname of 500 characters has to come through uncut.
    const QString longSurname(500, u'x');
    f[p].Surname = longSurname; // a changed model needs a fresh context: names are kept per run
    EXPECT_EQ(FullName(f.context(), false, p), QStringLiteral("Herr Karl ") + longSurname);
}

TEST(FullName, NicknamesUnderTheOption)
{
    struct Case {
        const char* given;
        const char* nickname;
        const char* expected;
    };
    // A nickname found as a whole word among the given names is quoted where it stands. Otherwise
    // it follows them in brackets, as with "jack", which differs in case, and with "Jackson",
    // which merely begins with it.
    const Case cases[] = {
        {"John Jack Henry", "Jack", "John \"Jack\" Henry Smith"},
        {"Jack Jack", "Jack", "\"Jack\" Jack Smith"}, // the first whole word only
        {"John Henry", "jack", "John Henry (\"jack\") Smith"},
        {"John Jackson", "Jack", "John Jackson (\"Jack\") Smith"},
        {"John", "", "John Smith"},
        // Given names that quote the nickname show it once.
        {"John \"Honey Fitz\"", "Honey Fitz", "John \"Honey Fitz\" Smith"},
    };
    for (const Case& c : cases) {
        TextFixture f;
        f.options.EmphasizeNicknames = 1;
        const qint32 p = f.person(QString::fromUtf8(c.given), QStringLiteral("Smith"));
        f[p].Nickname = QString::fromUtf8(c.nickname);
        SentenceContext& context = f.context();
        EXPECT_EQ(FullName(context, false, p), QString::fromUtf8(c.expected)) << c.given;
        // The switch takes away what the option added, while quotes that belong to the given names
        // themselves stay, as in the last row.
        context.names.NoNicknameInName = true;
        EXPECT_EQ(FullName(context, false, p),
                  QString::fromUtf8(c.given) + QStringLiteral(" Smith"));
    }
    // Without the option the nickname does not appear at all.
    TextFixture off;
    const qint32 p = off.person(QStringLiteral("John"), QStringLiteral("Smith"));
    off[p].Nickname = QStringLiteral("Jack");
    EXPECT_EQ(FullName(off.context(), false, p), QStringLiteral("John Smith"));
}

TEST(FullName, LivingPersonsAreMaskedOnlyWhileWriting)
{
    TextFixture f;
    f.options.LivingAsLiving = 1;
    f.options.EmphasizeNicknames = 1;
    const qint32 subject = f.person(QStringLiteral("Ann"), QStringLiteral("Lee"), "F");
    const qint32 living = f.person(QStringLiteral("Bob"), QStringLiteral("Lee"));
    // Both persons get the same flags, so the different outcome at the end rests on Ann being the
    // subject of the report, the first person added.
    for (qint32 p : {subject, living}) {
        f[p].LivingFlag = -1;
        f[p].NamePrefix = QStringLiteral("Dr.");
        f[p].NameSuffix = QStringLiteral(", Jr.");
        f[p].Nickname = QStringLiteral("Bobby");
    }
    SentenceContext& c = f.context();
    // A report run masks from its start; a name made outside one (a person list) is not.
    EXPECT_TRUE(c.names.ReportWriting);
    c.names.ReportWriting = false;
    // Outside a report run the living person keeps title, nickname and suffix.
    EXPECT_EQ(FullName(c, true, living), QStringLiteral("Dr. Bob (\"Bobby\") Lee Jr") + Stop);
    c.names.ReportWriting = true;
    // While writing, the mask replaces the whole name, title and suffix included, and the short
    // name below gives the same text.
    EXPECT_EQ(FullName(c, true, living), QStringLiteral("Living Person"));
    EXPECT_EQ(FirstName(c, living, true), QStringLiteral("Living Person"));
    // The subject is named in full although her living flag is set.
    EXPECT_EQ(FullName(c, true, subject), QStringLiteral("Dr. Ann (\"Bobby\") Lee Jr") + Stop);
}

// Persons whose names take every form (a titled man with a nickname, a living titled man, a
// woman whose given name is unknown and who has a nickname), named under the switches a number's
// bits set.
struct NameForms : TextFixture {
    // Four switches, one bit each, give 16 settings.
    static constexpr int Combinations = 16;
    qint32 herr = 0, living = 0, unknown = 0;

    NameForms()
    {
        options.LivingAsLiving = 1;
        options.EmphasizeNicknames = 1;
        person(QStringLiteral("Ann"), QStringLiteral("Lee"), "F"); // the subject
        herr = person(QStringLiteral("Herr Karl"), QStringLiteral("Schmidt"));
        living = person(QStringLiteral("Bob"), QStringLiteral("Lee"));
        unknown = person(QStringLiteral(" Unknown"), QStringLiteral("Ward"), "F");
        (*this)[herr].NamePrefix = QStringLiteral("Dr.");
        (*this)[herr].Nickname = QStringLiteral("Kalle");
        (*this)[living].LivingFlag = -1;
        (*this)[living].NamePrefix = QStringLiteral("Rev.");
        (*this)[unknown].Nickname = QStringLiteral("Dot");
    }
    // Sets every switch anew on each call, so nothing carries over from the setting before. Three
    // of them live in the context, and the fourth, bit 8, is the title argument of FullName.
    // Setting 5, for example, leaves out the nickname and writes as a report does, without dative
    // or title.
    static QString nameUnder(SentenceContext& c, int switches, qint32 p)
    {
        c.names.NoNicknameInName = switches & 1;
        c.names.GermanDative = switches & 2;
        c.names.ReportWriting = switches & 4;
        return FullName(c, switches & 8, p);
    }
    // The name as a context of its own names the person first.
    QString alone(int switches, qint32 p) const
    {
        // The fixture is new and takes copies of options, model and phrases, so its context has no
        // kept names and the result can serve as the reference.
        TextFixture first;
        first.options = options;
        first.model = model;
        first.phrases = phrases;
        return nameUnder(first.context(), switches, p);
    }
    // The second round: surname first, living persons named otherwise.
    void changePhrases()
    {
        // Both phrases change how a name reads, so a name kept from the first round would show up
        // as wrong in the second.
        phrase(Phrase::NAME_LAST_FIRST, QStringLiteral("Y"));
        phrase(Phrase::LIVING_PERSON_FIRST, QStringLiteral("Lebende"));
    }
};

// A run names its persons many times under changing switches; the names it keeps must be the
// ones a first naming gives, whatever came before, and follow a change of the phrases.
TEST(FullName, NamedAgainAsWhenNamedFirst)
{
    NameForms f;
    const qint32 persons[] = {f.herr, f.living, f.unknown};
    // One context serves both rounds on purpose: it has to notice the change of phrases by itself.
    SentenceContext& run = f.context();
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < 64; ++i) {
            // Seven and 16 share no divisor, so the 64 steps meet each setting four times. The
            // first round begins 0, 7, 14, 5 and the second 1, 8, 15, 6.
            const int switches = (i * 7 + round) % NameForms::Combinations; // in a mixed order
            for (qint32 p : persons)
                EXPECT_EQ(NameForms::nameUnder(run, switches, p), f.alone(switches, p))
                    << "switches " << switches << " person " << p;
        }
        f.changePhrases();
    }
    // A fixed text besides the comparison, so that the test cannot pass with both sides wrong in
    // the same way. Setting 0 has no title and no dative, and the phrases now put the surname
    // first.
    EXPECT_EQ(NameForms::nameUnder(run, 0, f.herr),
              QStringLiteral("Schmidt Herr Karl (\"Kalle\")"));
}

// Copies of the run's context, each on a thread of its own, share the names they make: every
// name reads as a context alone makes it under the same switches, whichever copy made it first
// and in whatever form; after the phrases change, what was kept under the old ones is not read.
TEST(FullName, NamedByAnyCopyOfTheRunsContextAsAlone)
{
    NameForms f;
    const qint32 persons[] = {1, f.herr, f.living, f.unknown};
    constexpr int Threads = 4;
    SentenceContext& run = f.context();
    // The shared store is made for the number of persons and the revision of the phrases at this
    // moment. It is not replaced for the second round, when the phrases have moved on.
    run.sharedNames =
        std::make_shared<SharedNameTexts>(run.ReportIndiCount(), f.phrases.revision());
    for (int round = 0; round < 2; ++round) {
        // The references are made before any thread starts. The name of person k under a setting
        // stands at the setting times the number of persons, plus k.
        std::vector<QString> alone; // by switches, then person
        for (int switches = 0; switches < NameForms::Combinations; ++switches)
            for (qint32 p : persons)
                alone.push_back(f.alone(switches, p));
        // All rows get their full size here, and each thread writes to its own row alone, so the
        // results need no lock.
        std::vector<std::vector<QString>> named(Threads, std::vector<QString>(alone.size()));
        std::vector<std::thread> threads;
        // The thread number is captured by value, because the loop goes on changing t while the
        // threads run.
        for (int t = 0; t < Threads; ++t)
            threads.emplace_back([&, t] {
                // Each thread switches settings on its own copy. The copies have the store of
                // names in common, and that sharing is what the test exercises.
                SentenceContext copy(run);
                for (int i = 0; i < NameForms::Combinations; ++i) {
                    // The threads start at settings 0, 5, 10 and 15 and then go on in steps of
                    // seven through all 16, so different threads are the first to make different
                    // names.
                    const int switches = (i * 7 + t * 5) % NameForms::Combinations; // own order
                    for (size_t k = 0; k < std::size(persons); ++k)
                        named[size_t(t)][size_t(switches) * std::size(persons) + k] =
                            NameForms::nameUnder(copy, switches, persons[k]);
                }
            });
        // All threads must have ended before their rows are read and before the phrases change
        // below.
        for (std::thread& thread : threads)
            thread.join();
        for (int t = 0; t < Threads; ++t)
            for (size_t k = 0; k < alone.size(); ++k)
                EXPECT_EQ(S(named[size_t(t)][k]), S(alone[k]))
                    << "round " << round << " thread " << t << " switches "
                    << k / std::size(persons) << " person " << persons[k % std::size(persons)];
        f.changePhrases();
    }
}

TEST(FullName, LinksAreMarksAndPausesLastOneName)
{
    TextFixture f;
    const qint32 john = f.person(QStringLiteral("John"), QStringLiteral("Smith"));
    const qint32 jr = f.person(QStringLiteral("Tom"), QStringLiteral("Smith"));
    f[jr].NameSuffix = QStringLiteral(", Jr.");
    const qint32 unnumbered = f.person(QStringLiteral("Ann"), QStringLiteral("Smith"), "F");
    // Without an entry number there is nothing to link to, so the name stays plain. The same holds
    // for a person outside the report.
    f[unnumbered].EntryNumber = 0;
    const qint32 outside = f.person(QStringLiteral("Eve"), QStringLiteral("Smith"), "F");
    f[outside].InReport = 0;

    // The same expectations run once for HTML and once for PDF with name links.
    for (const ReportOutputKind kind : {ReportOutputKind{true, false, false, false},
                                        ReportOutputKind{false, true, true, false}}) {
        SentenceContext& c = f.context(kind);
        EXPECT_EQ(FullName(c, false, john), Link(john, QStringLiteral("John Smith")));
        // The stop mark stands inside the link, as part of its text.
        EXPECT_EQ(FullName(c, false, jr), Link(jr, QStringLiteral("Tom Smith Jr") + Stop));
        EXPECT_EQ(FullName(c, false, unnumbered), QStringLiteral("Ann Smith"));
        EXPECT_EQ(FullName(c, false, outside), QStringLiteral("Eve Smith"));

        // Turns whichever link switch is on to 1, which pauses links for one name. The other
        // switch stays at 0.
        c.names.HTMLNameLinks = c.names.HTMLNameLinks ? 1 : 0;
        c.names.PDFNameLinks = c.names.PDFNameLinks ? 1 : 0;
        // Asking for person 0 gives an empty text and must not use up the pause.
        EXPECT_EQ(FullName(c, false, 0), QString());
        EXPECT_TRUE(c.names.HTMLNameLinks == 1 || c.names.PDFNameLinks == 1); // 0 left them
        // This name uses the pause up and comes without a link; the next one is linked again.
        EXPECT_EQ(FullName(c, false, john), QStringLiteral("John Smith"));
        EXPECT_EQ(FullName(c, false, john), Link(john, QStringLiteral("John Smith")));
        // Past the model: the unknown text, never a link.
        EXPECT_EQ(FullName(c, false, 99), QStringLiteral("(unknown)"));
    }
    // Plain PDF, and HTML with links by reference number: no name links.
    EXPECT_EQ(FullName(f.context({false, true, false, false}), false, john),
              QStringLiteral("John Smith"));
    f.options.HTMLLinkByNumber = 1;
    SentenceContext& byNumber = f.context({true, false, false, false});
    EXPECT_EQ(FullName(byNumber, false, john), QStringLiteral("John Smith"));
    // With links by number the pause ends in 0, not in links switched on.
    byNumber.names.HTMLNameLinks = 1;
    FullName(byNumber, false, john);
    EXPECT_EQ(byNumber.names.HTMLNameLinks, 0);
}

TEST(FirstName, ShortFormsAndLinks)
{
    TextFixture f;
    const qint32 john = f.person(QStringLiteral("John Henry"), QStringLiteral("Smith"));
    f[john].MiddleInitials = QStringLiteral(" H");
    const qint32 jack = f.person(QStringLiteral("John"), QStringLiteral("Smith"));
    f[jack].Nickname = QStringLiteral("Jack");
    const qint32 unknown = f.person(QStringLiteral(" Unknown"), QStringLiteral("Smith"), "F");
    const qint32 nameless = f.person(QString(), QStringLiteral("Smith"), "F");

    // PDF with name links, so that a link written by mistake would show in the short names below.
    SentenceContext& c = f.context({false, true, true, false});
    EXPECT_EQ(FirstName(c, john, true), QStringLiteral("John"));
    // The option gives all the given names instead of the first one.
    f.options.AllFirstNames = 1;
    EXPECT_EQ(FirstName(c, john, true), QStringLiteral("John Henry"));
    // The last argument decides about the nickname: with false it is used at once, with true only
    // where nicknames are emphasized. NoNicknameInFirstName then overrules that option.
    EXPECT_EQ(FirstName(c, jack, false), QStringLiteral("Jack"));
    EXPECT_EQ(FirstName(c, jack, true), QStringLiteral("John"));
    f.options.EmphasizeNicknames = 1;
    EXPECT_EQ(FirstName(c, jack, true), QStringLiteral("Jack"));
    c.names.NoNicknameInFirstName = true;
    EXPECT_EQ(FirstName(c, jack, true), QStringLiteral("John"));
    c.names.NoNicknameInFirstName = false;

    // An unknown first name: the whole name, without a link, and the PDF links back on after.
    EXPECT_EQ(FirstName(c, unknown, true), QStringLiteral("Ms. Smith"));
    // The full name is borrowed here with links paused, and 2 is the value of links switched on.
    EXPECT_EQ(c.names.PDFNameLinks, 2);
    c.names.TreeTextNames = true;
    // For names in a tree the surname is dropped even from this substitute, and the middle
    // initials are put behind the first name, although AllFirstNames is still on.
    EXPECT_EQ(FirstName(c, unknown, true), QStringLiteral("Ms."));
    EXPECT_EQ(FirstName(c, john, true), QStringLiteral("John H"));
    c.names.TreeTextNames = false;

    EXPECT_EQ(FirstName(c, nameless, true), QString());
    // A person without a given name yields an empty text in general, but inside an event sentence
    // the pronoun takes its place, with a capital.
    c.sentence.EventSentenceActive = true;
    EXPECT_EQ(FirstName(c, nameless, true), QStringLiteral("She"));

    // The request for a link holds for one short name and is cleared by it, so the second call
    // comes back plain.
    c.names.LinkNextFirstName = true;
    EXPECT_EQ(FirstName(c, john, true), Link(john, QStringLiteral("John Henry")));
    EXPECT_FALSE(c.names.LinkNextFirstName);
    EXPECT_EQ(FirstName(c, john, true), QStringLiteral("John Henry"));
    EXPECT_EQ(FirstName(c, 0, true), QString());
    EXPECT_EQ(FirstName(c, 99, true), QString());
    EXPECT_FALSE(IsInReport(c, 0));
    // Persons count from 1, so 0 and the number after the last are both outside.
    EXPECT_FALSE(IsInReport(c, c.ReportIndiCount() + 1));
    EXPECT_TRUE(IsInReport(c, john));
}

// The first given name is the first that stands outside brackets.
TEST(FirstName, ABracketedGivenNameIsNotTheFirstName)
{
    // Names in brackets are passed over while one outside them follows. If there is none, or the
    // bracket is not closed, the text is kept with its bracket: "(Unknown)" and "(Anna". Extra
    // blanks do not produce an empty first name.
    const struct {
        const char* given;
        const char* first;
    } cases[] = {{"(Sophia) Charlotte", "Charlotte"},
                 {"(Frederick) Christian Charles", "Christian"},
                 {"Anna (Nan) Maria", "Anna"},
                 {"(Unknown)", "(Unknown)"},
                 {"(Anna", "(Anna"},
                 {"  John  Henry", "John"},
                 {"", ""}};
    for (const auto& c : cases) {
        EXPECT_EQ(FirstGivenName(QString::fromUtf8(c.given)).toStdString(), c.first) << c.given;
        TextFixture f;
        const qint32 person = f.person(QString::fromUtf8(c.given), QStringLiteral("Smith"), "F");
        // The empty given name is tested on FirstGivenName alone, since FirstName has rules of its
        // own for a person without one.
        if (*c.given) {
            EXPECT_EQ(FirstName(f.context(), person, true).toStdString(), c.first) << c.given;
        }
    }
}

TEST(ReverseName, SurnameFirst)
{
    struct Case {
        const char* given;
        const char* surname;
        const char* title;
        const char* suffix;
        const char* expected;
    };
    // Surname and suffix are written in capitals, and the suffix keeps a real full stop instead of
    // the stop mark. Where the surname is "<Unknown>" the suffix goes with it, leaving "Capt.
    // John". A comma is written only when something follows the surname.
    const Case cases[] = {
        {"John", "Smith", "Capt.", ", Jr.", "SMITH JR., Capt. John"},
        {"", "Smith", "Capt.", "", "SMITH, Capt."},
        {"", "Smith", "", "", "SMITH"},
        {"John", "<Unknown>", "Capt.", ", Jr.", "Capt. John"},
        {"John", "", "", "", "John"},
        {" Unknown", "Smith", "", "", "SMITH, Mr."},
        {"John", " Unknown", "", "", "(UNKNOWN), John"},
    };
    for (const Case& c : cases) {
        TextFixture f;
        const qint32 p = f.person(QString::fromUtf8(c.given), QString::fromUtf8(c.surname));
        f[p].NamePrefix = QString::fromUtf8(c.title);
        f[p].NameSuffix = QString::fromUtf8(c.suffix);
        EXPECT_EQ(ReverseName(f.context(), p), QString::fromUtf8(c.expected)) << c.surname;
    }
}

TEST(Pronouns, HeSheSonDaughter)
{
    TextFixture f;
    const qint32 mary = f.person(QStringLiteral("Mary Ann"), QStringLiteral("Lee"), "F");
    const qint32 molly = f.person(QStringLiteral("Mary"), QStringLiteral("Lee"), "F");
    f[molly].Nickname = QStringLiteral("Molly");
    const qint32 sam = f.person(QStringLiteral("Sam"), QStringLiteral("Lee"), "");
    // The sex letters are matched with their case, so "m" counts as unknown sex, just like an
    // empty one.
    const qint32 lower = f.person(QStringLiteral("Tom"), QStringLiteral("Lee"), "m");
    const qint32 nameless = f.person(QString(), QStringLiteral("Lee"), "");
    SentenceContext& c = f.context();

    // The last argument asks for the name instead of the pronoun, and a nickname then goes before
    // the given name.
    EXPECT_EQ(HeShe(c, mary, true, true), QStringLiteral("Mary"));
    EXPECT_EQ(HeShe(c, molly, true, true), QStringLiteral("Molly"));
    EXPECT_EQ(HeShe(c, mary, true, false), QStringLiteral("she"));
    f.phrase(Phrase::GENERAL_SHE, QStringLiteral("Sie"));
    // With the third argument false the phrase is used as it stands, "Sie"; with true it is put in
    // lower case, "sie".
    EXPECT_EQ(HeShe(c, mary, false, false), QStringLiteral("Sie"));
    EXPECT_EQ(HeShe(c, mary, true, false), QStringLiteral("sie"));
    EXPECT_EQ(HeShe(c, sam, true, false), QStringLiteral("Sam"));
    EXPECT_EQ(HeShe(c, lower, true, false), QStringLiteral("Tom")); // "m" is no sex letter
    // Nor inside event sentences: a person of unknown sex is never "he".
    c.sentence.EventSentenceActive = true;
    EXPECT_EQ(HeShe(c, sam, true, false), QStringLiteral("Sam"));
    // Neither sex nor given name is known, so the surname is what remains.
    EXPECT_EQ(HeShe(c, nameless, true, false), QStringLiteral("Lee"));
    f.options.EventsAsBullets = 1;
    // In a bulleted event sentence the pronoun is written even though the name is asked for.
    EXPECT_EQ(HeShe(c, mary, true, true), QStringLiteral("sie"));

    EXPECT_EQ(SonDaughter(c, mary), QStringLiteral("daughter"));
    EXPECT_EQ(SonDaughter(c, lower), QStringLiteral("child"));
    EXPECT_EQ(SonDaughter(c, sam), QStringLiteral("child"));
}

TEST(Pronouns, IndefiniteArticles)
{
    TextFixture f;
    // Just the feminine articles are replaced, so the rows for men still show the English ones.
    f.phrase(Phrase::INDEFINITE_A_F, QStringLiteral("una"));
    f.phrase(Phrase::INDEFINITE_AN_F, QStringLiteral("un'"));
    SentenceContext& c = f.context();
    struct Case {
        const char* phraseTemplate;
        const char* word;
        const char* sex;
        const char* expected;
    };
    // The article goes by the first character of the word: an accented vowel counts as a vowel,
    // and a digit gets no article. Every <ana> in the template is filled, but the word is added
    // once, at the end. A template without the placeholder simply gets the word behind a blank.
    const Case cases[] = {
        {"was employed as <ana>", "engineer", "M", "was employed as an engineer"},
        {"was employed as <ana>", "carpenter", "M", "was employed as a carpenter"},
        {"was employed as <ana>", "Écrivain", "M", "was employed as an Écrivain"},
        {"was employed as <ana>", "1st mate", "M", "was employed as 1st mate"},
        {"was employed as <ana>", "maestra", "F", "was employed as una maestra"},
        {"was employed as <ana>", "artista", "F", "was employed as un' artista"},
        {"<ana> and <ana>", "ox", "M", "an and an ox"},
        {"war", "Bäcker", "M", "war Bäcker"},
    };
    for (const Case& k : cases)
        EXPECT_EQ(PrepAorAn(QString::fromUtf8(k.phraseTemplate), QString::fromUtf8(k.word),
                            QString::fromUtf8(k.sex), c),
                  QString::fromUtf8(k.expected))
            << k.word;
}

TEST(Pronouns, LifeSpans)
{
    struct Case {
        const char* birthCode;
        const char* birthText;
        const char* deathCode;
        const char* deathText;
        bool brackets;
        const char* expected;
    };
    // A year is shown only where the date code could be read, so "about the war" never appears. A
    // missing side leaves a blank at its place, as in "1801- " and " -1870". If both are missing
    // the result is empty, even when brackets are asked for.
    const Case cases[] = {
        {"E0000180100N0000000000", "1801", "E0000187000N0000000000", "1870", false, "1801-1870"},
        {"E0000180100N0000000000", "1801", "", "", false, "1801- "},
        {"", "", "E0000187000N0000000000", "1870", true, " ( -1870)"},
        {"PARSEFAIL", "about the war", "", "", true, ""},
        {"PARSEFAIL", "about the war", "E0000187000N0000000000", "1870", false, " -1870"},
        {"", "", "", "", true, ""},
    };
    for (const Case& k : cases) {
        TextFixture f;
        const qint32 p = f.person(QStringLiteral("Ann"), QStringLiteral("Lee"), "F");
        // Both events are made for every row, so a person without a date still has a birth and a
        // death event, just with empty texts.
        f[p].BirthEvent =
            f.event(1, QString::fromUtf8(k.birthCode), QString::fromUtf8(k.birthText));
        f[p].DeathEvent =
            f.event(16, QString::fromUtf8(k.deathCode), QString::fromUtf8(k.deathText));
        EXPECT_EQ(BornDied(f.context(), p, k.brackets), QString::fromUtf8(k.expected))
            << k.birthText << "/" << k.deathText;
    }
    TextFixture f;
    // Another person is added first, so that Ann is not the subject when her private details are
    // left out.
    f.person(QStringLiteral("Subject"), QString());
    const qint32 p = f.person(QStringLiteral("Ann"), QStringLiteral("Lee"), "F");
    f[p].BirthEvent = f.event(1, QStringLiteral("E0000180100N0000000000"), QStringLiteral("1801"));
    f[p].PrivateFlag = -1;
    f.options.ExcludePrivateDetails = 1;
    EXPECT_EQ(BornDied(f.context(), p, false), QString());
}

TEST(Pronouns, NameStopsMergeWithTheSentence)
{
    // The opening of a link up to its visible text. The closing mark is kept apart because the
    // full stop has to end up in front of it.
    const QString link = QString(LinkStartMark) + QStringLiteral("I3") + LinkTextMark;
    const QString end(LinkEndMark);
    struct Case {
        QString in;
        QString out;
    };
    // A stop mark followed by the sentence's full stop gives one full stop, also when the end of a
    // link stands between them; it is then written inside the link. Without a full stop behind it
    // the mark still becomes one, as in "Jr. and more". A text without marks is left alone, even
    // with ".." in it.
    const Case cases[] = {
        {QStringLiteral("He lived in St") + Stop + QStringLiteral("."),
         QStringLiteral("He lived in St.")},
        {link + QStringLiteral("John Smith Jr") + Stop + end + QStringLiteral("."),
         link + QStringLiteral("John Smith Jr.") + end},
        {QStringLiteral("John Smith Jr") + Stop, QStringLiteral("John Smith Jr.")},
        {QStringLiteral("Jr") + Stop + QStringLiteral(" and more"), QStringLiteral("Jr. and more")},
        {QStringLiteral("No marks.. here") + end + QStringLiteral("."),
         QStringLiteral("No marks.. here") + end + QStringLiteral(".")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CheckDateNamePlacePeriods(c.in), c.out) << c.in.toStdString();
}

// On a page without reference numbers the sentence's full stop behind a reference goes too; a
// reference of several numbers keeps its separator shown, and the full stop with it.
TEST(Pronouns, NameStopsMergeAcrossAReferenceThatShowsNoNumber)
{
    const QString link = QString(LinkStartMark) + QStringLiteral("I3") + LinkTextMark;
    const QString end(LinkEndMark);
    const auto ref = [](const char* items) {
        return CrossRefOpen + QString::fromLatin1(items) + CrossRefClose;
    };
    struct Case {
        QString in;
        QString out;
    };
    // The sentence's full stop disappears only when it directly follows a reference of one number.
    // With " was" behind the reference there is none to drop, and the mark alone turns into the
    // full stop.
    const Case cases[] = {
        {link + QStringLiteral("John Smith Jr") + Stop + end + ref("1") + u'.',
         link + QStringLiteral("John Smith Jr.") + end + ref("1")},
        {QStringLiteral("Jr") + Stop + ref("4") + QStringLiteral(". Then"),
         QStringLiteral("Jr.") + ref("4") + QStringLiteral(" Then")},
        {QStringLiteral("Jr") + Stop + ref("4; 5") + u'.',
         QStringLiteral("Jr.") + ref("4; 5") + u'.'},
        {QStringLiteral("Jr") + Stop + ref("4") + QStringLiteral(" was"),
         QStringLiteral("Jr.") + ref("4") + QStringLiteral(" was")},
    };
    // The merge over references has to run first: it looks for the stop marks that
    // CheckDateNamePlacePeriods then replaces.
    for (const Case& c : cases)
        EXPECT_EQ(CheckDateNamePlacePeriods(MergeNameStopsOverHiddenRefs(c.in)), c.out)
            << c.in.toStdString();
}

} // namespace
} // namespace rw
