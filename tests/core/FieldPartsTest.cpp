/*
 * Compares FieldParts with Qt's own QStringView::tokenize, which serves as the reference. Two
 * helpers split the same field by either way into string lists, and the tests expect equal lists,
 * first for chosen fields and then for 500 random ones. Both split behaviors are tried on each
 * field, with empty parts kept and skipped.
 */
#include "core/FieldParts.h"
#include "core/FieldSeparators.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>
#include <QStringList>

using namespace rw;

namespace {

QStringList Read(QStringView field, QChar separator, Qt::SplitBehavior behavior)
{
    QStringList parts;
    for (const QStringView part : FieldParts(field, separator, behavior))
        parts << part.toString();
    return parts;
}

QStringList Tokenized(QStringView field, QChar separator, Qt::SplitBehavior behavior)
{
    QStringList parts;
    for (const QStringView part : field.tokenize(separator, behavior))
        parts << part.toString();
    return parts;
}

// The parts are the tokenizer's, empty ones and the ends of the field included.
TEST(FieldParts, ReadsThePartsTheTokenizerGives)
{
    const QString e = EntrySep;
    // A null and an empty string are both listed because QString tells them apart. The last field
    // holds a character made of two UTF-16 units, which must stay together in its part.
    const QString cases[] = {
        QString(),
        QStringLiteral(""),
        e,
        e + e,
        QStringLiteral("a"),
        e + QStringLiteral("12") + ListSep + QStringLiteral("P3") + e + QStringLiteral("7"),
        QStringLiteral("lead") + e + e + QStringLiteral("x") + e,
        e + QStringLiteral("\u00e9t\u00e9") + e + QStringLiteral("\U0001F600")};
    for (const Qt::SplitBehavior behavior : {Qt::KeepEmptyParts, Qt::SkipEmptyParts})
        for (const QString& field : cases)
            EXPECT_EQ(Read(field, EntrySep, behavior), Tokenized(field, EntrySep, behavior))
                << field.toStdString() << " skip=" << int(behavior == Qt::SkipEmptyParts);
}

TEST(FieldParts, ReadsRandomListsAsTheTokenizer)
{
    // The fixed seed gives the same fields on each run, so the round printed by a failure can be
    // repeated.
    QRandomGenerator random(50);
    const char16_t alphabet[] = {u'a', u'7', u' ', 0x07, 0x08, 0x0F};
    for (int round = 0; round < 500; ++round) {
        QString field;
        // The length runs from 0 to 11, so an empty field can come up as well.
        for (int n = int(random.bounded(12)); n > 0; --n)
            field += QChar(alphabet[random.bounded(int(std::size(alphabet)))]);
        for (const QChar separator : {ListSep, EntrySep, SubListSep})
            for (const Qt::SplitBehavior behavior : {Qt::KeepEmptyParts, Qt::SkipEmptyParts})
                ASSERT_EQ(Read(field, separator, behavior), Tokenized(field, separator, behavior))
                    << round;
    }
}

} // namespace
