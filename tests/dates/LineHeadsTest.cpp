/*
 * Checks the text that ExceptHead builds to name an owner from a kind and an index. One fixture
 * supplies the identifiers, name and note, and another supplies translated words while logging
 * each request, so a test can compare both the finished head and the words that were looked up.
 * Each test builds its own fixtures, so a changed note or a filled log does not reach the next
 * test.
 */
#include "dates/LineHeads.h"

#include "core/TextLookup.h"

#include "PrintQString.h"

#include <gtest/gtest.h>

#include <QMap>
#include <QStringList>

using namespace rw;

namespace {

// The answers ignore the index, so the 1 the tests pass has no effect on them.
struct OwnerTable : NoticeOwners {
    QString individualId(int) const override { return QStringLiteral("I12"); }
    QString individualName(int) const override { return name; }
    QString familyId(int) const override { return QStringLiteral("F3"); }
    QString noteId(int) const override { return noteIdentifier; }
    QString noteText(int) const override { return note; }

    // Character 16 sits between the two names so that a head which replaces it can be told from
    // one which keeps it.
    QString name = QStringLiteral("John") + QChar(16) + QStringLiteral(" Smith");
    QString noteIdentifier = QStringLiteral("N5");
    QString note;
};

// A German interface language that records every text it was asked for.
struct RecordingLookup : TextLookup {
    // A text without an entry comes back in English but is still logged, so the log also shows
    // requests that leave the head unchanged.
    QString GuiStr(const QString& english) const override
    {
        asked << english;
        return translations.value(english, english);
    }
    mutable QStringList asked;
    QMap<QString, QString> translations{{QStringLiteral("Individual "), QStringLiteral("Person ")},
                                        {QStringLiteral("Adoption"), QStringLiteral("Adoption")},
                                        {QStringLiteral("of"), QStringLiteral("von")},
                                        {QStringLiteral("Family "), QStringLiteral("Familie ")},
                                        {QStringLiteral("Note"), QStringLiteral("Notiz")}};
};

} // namespace

TEST(ExceptHead, NamesTheOwnerOfEachKind)
{
    OwnerTable owners;
    const TextLookup english;
    const QString stopped = QStringLiteral("John. Smith");
    const QString marked = owners.name;
    struct Case {
        const char* kind;
        QString head;
    } cases[] = {
        {"I", QStringLiteral("Individual I12 (") + stopped + QLatin1Char(')')},
        {"A", QStringLiteral("Adoption of Individual I12 (") + marked + QLatin1Char(')')},
        {"F", QStringLiteral("Family F3 (Family data)")},
        {"N", QStringLiteral("Note N5")},
        {"", QString()},
        {"X", QString()},
        {"i", QString()},
    };
    // The note is still empty here, so the head for kind N ends after the identifier, with no
    // quotation.
    for (const Case& c : cases)
        EXPECT_EQ(ExceptHead(QString::fromLatin1(c.kind), 1, owners, english), c.head)
            << "kind " << c.kind;
}

TEST(ExceptHead, TranslatesEachFixedWordButNotFamilyData)
{
    OwnerTable owners;
    RecordingLookup german;
    EXPECT_EQ(ExceptHead(QStringLiteral("A"), 1, owners, german),
              QStringLiteral("Adoption von Person I12 (") + owners.name + QLatin1Char(')'));
    EXPECT_EQ(german.asked, QStringList({QStringLiteral("Adoption"), QStringLiteral("of"),
                                         QStringLiteral("Individual ")}));
    german.asked.clear();
    EXPECT_EQ(ExceptHead(QStringLiteral("F"), 1, owners, german),
              QStringLiteral("Familie F3 (Family data)"));
    // The head alone could not prove this, since the lookup would return Family data unchanged if
    // it were asked.
    EXPECT_EQ(german.asked, QStringList{QStringLiteral("Family ")});
}

TEST(ExceptHead, QuotesAtMostEightyCharactersOfANote)
{
    OwnerTable owners;
    const TextLookup english;
    const QString eighty(80, QLatin1Char('x'));

    owners.note = eighty;
    EXPECT_EQ(ExceptHead(QStringLiteral("N"), 1, owners, english),
              QStringLiteral("Note N5 (\"") + eighty + QStringLiteral("\")"));

    // With eighty-one characters, the first eighty stay and three dots stand for the rest; exactly
    // eighty, as above, are quoted whole.
    owners.note = eighty + QLatin1Char('y');
    EXPECT_EQ(ExceptHead(QStringLiteral("N"), 1, owners, english),
              QStringLiteral("Note N5 (\"") + eighty + QStringLiteral("...\")"));

    // An identifier holding character 7 is left out altogether, so the quotation follows Note
    // directly.
    owners.noteIdentifier = QStringLiteral("N5") + QChar(7) + QStringLiteral("N6");
    owners.note = QStringLiteral("short");
    EXPECT_EQ(ExceptHead(QStringLiteral("N"), 1, owners, english),
              QStringLiteral("Note (\"short\")"));
}
