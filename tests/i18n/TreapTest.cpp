/*
 * Checks the CTreap map and its helpers: key texts, events, iterators, the stack and the random
 * source. A key is turned into a text by CNodeKey::asString, and that text alone decides equality
 * and order, while drawn priorities shape the tree. The random test runs the map beside a std::map
 * and compares them; the later tests fix single rules with small tables. Maps are built with a
 * fixed seed, so a failure can be repeated.
 */
#include "i18n/Treap.h"

#include "core/ProgramError.h"

#include <gtest/gtest.h>

#include <map>
#include <random>

namespace rw {
namespace {

// Rebuilds each text from the key handed out, not from the text stored in the node. It converts
// with the C locale, so the map passed in must have been built with that locale too.
QStringList keyTexts(const CTreap& map, bool ascending = true)
{
    QStringList texts;
    auto keys = map.Keys(ascending);
    while (keys->hasMore()) {
        AnyValue key;
        keys->getItem(key);
        texts << CNodeKey::asString(key, QLocale::c());
    }
    return texts;
}

// Walks the tree and checks the search-tree order and the heap order of the priorities; returns
// the number of nodes.
int checkShape(const CTreeNode* node, const QString* low, const QString* high)
{
    if (!node)
        return 0;
    const QString& text = node->Key().StringRepresentation();
    // The bounds come down from all ancestors, not just the parent, so a node that fits its parent
    // but sits in the wrong subtree is still caught. They are strict because no two nodes may
    // share a text.
    if (low) {
        EXPECT_LT(*low, text);
    }
    if (high) {
        EXPECT_LT(text, *high);
    }
    for (const CTreeNode* child : {node->Left(), node->Right()}) {
        if (child) {
            // The smallest priority is at the root. Equal priorities are allowed, since two draws
            // may coincide.
            EXPECT_LE(node->Priority(), child->Priority());
        }
    }
    // This node's text becomes the upper bound on its left and the lower bound on its right; the
    // other bound is passed on unchanged.
    return 1 + checkShape(node->Left(), low, &text) + checkShape(node->Right(), &text, high);
}

TEST(Treap, StaysATreapAndMatchesStdMapUnderRandomAddAndRemove)
{
    CTreap map(QLocale::c(), 20261218u);
    std::map<QString, int> reference; // by key text, binary order
    std::mt19937 random(1234);
    std::uniform_int_distribution<int> keyOf(0, 400);
    for (int step = 0; step < 6000; ++step) {
        // 6000 steps over 401 possible words make repeated adds and removals of absent keys
        // common.
        const QString word = QStringLiteral("k%1").arg(keyOf(random));
        // The reference holds the key text, not the word: "k17" is stored as "sk17", s marking a
        // plain text.
        const QString keyText = u's' + word;
        // About two steps in three add, so the tree grows large while removals keep reshaping it.
        if (random() % 3 != 0) {
            // emplace leaves an existing entry alone, just as add must, so both keep the first
            // step's value until the key is removed.
            const bool fresh = reference.emplace(keyText, step).second;
            EXPECT_EQ(map.add(word, AnyValue(qint32(step))), fresh);
        } else {
            reference.erase(keyText);
            map.remove(word);
        }
        if (step % 500 == 0) {
            // Counting the nodes reached also catches a Count() that has drifted from the tree.
            // The assertion stops the test, as later steps on a broken tree would tell nothing.
            ASSERT_EQ(checkShape(map.root(), nullptr, nullptr), map.Count());
        }
    }
    EXPECT_EQ(checkShape(map.root(), nullptr, nullptr), int(reference.size()));
    ASSERT_EQ(map.Count(), qint32(reference.size()));

    QStringList expected;
    for (const auto& [text, value] : reference) {
        expected << text;
        AnyValue stored;
        // Taking off the leading s gives back the word that was added.
        ASSERT_TRUE(map.getValue(text.mid(1), stored));
        EXPECT_EQ(stored.toInteger(), value);
    }
    EXPECT_EQ(keyTexts(map), expected);
    std::reverse(expected.begin(), expected.end());
    EXPECT_EQ(keyTexts(map, false), expected);

    // Walks the reference, which does not change here, rather than an iterator of the map being
    // emptied.
    for (const auto& entry : reference)
        map.remove(entry.first.mid(1));
    EXPECT_TRUE(map.IsEmpty());
    EXPECT_EQ(map.Count(), 0);
}

TEST(Treap, KeyTextsMakeNumbersAndTheirTextsOneKey)
{
    CTreap map(QLocale::c(), 1u);
    EXPECT_TRUE(map.add(qint32(1), "one"));
    // The number 1 and the text "1" both become "l1"; "01" does not, though it has the same
    // numeric value.
    EXPECT_TRUE(map.exists("1"));
    EXPECT_FALSE(map.exists("01"));
    EXPECT_FALSE(map.add(1.0, "again")); // a double 1 is the same key
    EXPECT_TRUE(map.add(AnyValue(), "empty"));
    EXPECT_TRUE(map.add(qint32(0), "zero")); // the empty value is not 0

    AnyValue out = "unchanged";
    EXPECT_FALSE(map.getValue("absent", out));
    EXPECT_EQ(out.toText(), QStringLiteral("unchanged"));
    EXPECT_TRUE(map.getValue(qint16(1), out));
    EXPECT_EQ(out.toText(), QStringLiteral("one"));
}

TEST(Treap, KeyTextsFollowTheLocaleForTextsThatReadAsDatesOrNumbers)
{
    struct Case {
        const char* locale;
        AnyValue key;
        QString text;
    };
    // The first letter gives the kind: d for a date, l for a number, s for other text. A text
    // counts as a number only if it reads as one whole in the locale, so "12 Apples" stays a text.
    // Currency counts ten-thousandths: 15000 gives 1.5.
    const Case cases[] = {
        {"en_US", "1/2/2020", "d1/2/2020"},
        {"en_US", "1.5", "l1.5"},
        {"en_US", 1.5, "l1.5"},
        {"de_DE", 1.5, "l1,5"},
        {"de_DE", "1,5", "l1,5"},
        {"en_US", "12 Apples", "s12 Apples"},
        {"en_US", "", "s"},
        {"en_US", AnyValue(), "l"},
        {"en_US", true, "lTrue"},
        {"en_US", AnyValue::currency(15000), "l1.5"},
        {"en_US", qint32(123456), "l123456"}, // no group separators
        {"en_US", AnyValue::error(13), "{f7077052-4644-11da-94ff-00e08161165f}"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CNodeKey::asString(c.key, QLocale(c.locale)), c.text) << c.locale;
}

TEST(Treap, OrdersKeysByTheirTextsInBinaryOrder)
{
    struct Case {
        AnyValue::List keys;
        QStringList ascending;
    };
    const auto object = std::make_shared<int>(7);
    // The address differs from run to run, but the leading p keeps the object between "l5" and
    // "stext".
    const QString objectText = u'p' + QString::number(reinterpret_cast<qintptr>(object.get()));
    const QDateTime date(QDate(2020, 1, 2), QTime(0, 0));
    // Order goes by character code, not by value or alphabet: "l10" precedes "l9" because 1 is
    // below 9, and capitals precede small letters.
    const Case cases[] = {
        {{"b", "a", "c"}, {"sa", "sb", "sc"}},
        {{qint32(9), qint32(10)}, {"l10", "l9"}},
        {{"B", "a", "A"}, {"sA", "sB", "sa"}},
        {{AnyValue::null(), "text", AnyValue(object), qint32(5), date},
         {u'd' + AnyValue(date).textForm(QLocale::c()), "l5", objectText, "stext",
          "{d2214b6e-4644-11da-94ff-00e08161165f}"}},
    };
    for (const Case& c : cases) {
        CTreap map(QLocale::c(), 3u);
        for (const AnyValue& key : c.keys)
            map.add(key, AnyValue());
        EXPECT_EQ(keyTexts(map), c.ascending);
    }
}

TEST(Treap, ObjectsAreKeysByIdentity)
{
    CTreap map(QLocale::c(), 4u);
    auto first = std::make_shared<int>(1);
    // Equal content at another address, so it must count as a different key.
    auto twin = std::make_shared<int>(1);
    EXPECT_TRUE(map.add(AnyValue(first), "first"));
    EXPECT_FALSE(map.add(AnyValue(AnyValue::ObjectRef(first)), "same object"));
    EXPECT_TRUE(map.add(AnyValue(twin), "other object"));

    AnyValue value;
    ASSERT_TRUE(map.getValue(AnyValue(first), value));
    EXPECT_EQ(value.toText(), QStringLiteral("first"));

    map.add("holder", AnyValue(first)); // values keep the reference, not a copy
    ASSERT_TRUE(map.getValue("holder", value));
    EXPECT_EQ(value.toObject().get(), first.get());
}

TEST(Treap, RefusesArraysAndRecordsAsKeysAndStaysUnchanged)
{
    CTreap map(QLocale::c(), 5u);
    map.add("a", qint32(1));
    for (const AnyValue& bad : {AnyValue::array({qint32(1)}), AnyValue::record("Row", {})}) {
        // A plain try is used because the error's number and description are read as well.
        try {
            map.add(bad, qint32(2));
            FAIL() << "no error for " << bad.kindName().toStdString();
        } catch (const ProgramError& error) {
            EXPECT_EQ(error.number(), UnsupportedKeyError);
            EXPECT_TRUE(error.description().contains(bad.kindName()));
        }
        EXPECT_THROW(map.exists(bad), ProgramError);
        // The bad key must be refused before "a" is taken out, or the count and lookup after the
        // loop would fail.
        EXPECT_THROW(map.changeKey("a", bad), ProgramError);
    }
    EXPECT_EQ(map.Count(), 1);
    EXPECT_TRUE(map.exists("a"));
}

// Writes each event as one line in the order raised, so a test can compare the whole sequence. New
// values are left out of the lines.
class RecordingListener : public TreapListener {
public:
    void itemAdded(CTreap&, const AnyValue& key, const AnyValue&) override
    {
        events << QStringLiteral("added ") + key.toText();
    }
    void keyChanged(CTreap&, const AnyValue& oldKey, const AnyValue& newKey) override
    {
        events << QStringLiteral("changed ") + oldKey.toText() + u' ' + newKey.toText();
    }
    void valueChanged(CTreap&, const AnyValue& key, const AnyValue&) override
    {
        events << QStringLiteral("value ") + key.toText();
    }
    void itemRemoved(CTreap&, const AnyValue& key) override
    {
        events << QStringLiteral("removed ") + key.toText();
    }
    void becameEmpty(CTreap&) override { events << QStringLiteral("empty"); }

    QStringList events;
};

TEST(Treap, RaisesEachEventOnlyWhereTheOperationDidSomething)
{
    CTreap map(QLocale::c(), 6u);
    RecordingListener listener;
    map.setListener(&listener);

    // Clearing a map that is already empty still raises "empty", the first entry expected below.
    map.clear();
    map.add("a", qint32(1));
    map.add("a", qint32(2));   // present: nothing
    map.remove("absent");      // nothing
    map.setValue("absent", 3); // nothing
    map.setValue("a", qint32(4));
    map.changeKey("a", "b");
    map.changeKey("absent", "c"); // nothing
    // Removing the last entry raises two events, "removed" and then "empty".
    map.remove("b");
    EXPECT_EQ(listener.events,
              QStringList({"empty", "added a", "value a", "changed a b", "removed b", "empty"}));

    AnyValue value;
    map.add("x", qint32(1));
    map.add("y", qint32(2));
    EXPECT_FALSE(map.changeKey("x", "y")); // y keeps its own value, x is gone
    EXPECT_FALSE(map.exists("x"));
    ASSERT_TRUE(map.getValue("y", value));
    EXPECT_EQ(value.toInteger(), 2);
    EXPECT_EQ(map.Count(), 1);

    listener.events.clear();
    map.setValue("y", qint32(5)); // events speak again after a quiet edit
    map.add("z", qint32(6));
    EXPECT_EQ(listener.events, QStringList({"value y", "added z"}));
}

TEST(Treap, IteratorsHandOutEveryEntryOnceAndLeaveOutAloneAtTheEnd)
{
    CTreap map(QLocale::c(), 7u);
    // An empty map still hands out an iterator, one that is already at its end.
    EXPECT_FALSE(map.Keys()->hasMore());

    map.add("only", "value");
    auto values = map.Values();
    AnyValue out;
    ASSERT_TRUE(values->hasMore());
    values->getItem(out);
    EXPECT_EQ(out.toText(), QStringLiteral("value"));
    EXPECT_FALSE(values->hasMore());
    out = "kept";
    values->getItem(out);
    EXPECT_EQ(out.toText(), QStringLiteral("kept"));
}

TEST(TreapStack, PopAndPeekOnAnEmptyStackDoNothing)
{
    CStack<int> stack;
    int top = 42;
    stack.pop(&top);
    stack.peek(&top);
    EXPECT_EQ(top, 42);
    stack.push(1);
    stack.push(2);
    stack.peek(&top);
    EXPECT_EQ(top, 2);
    // The out pointer may be left out: this drops the 2, so the next pop gives 1.
    stack.pop();
    stack.pop(&top);
    EXPECT_EQ(top, 1);
    EXPECT_TRUE(stack.IsEmpty());
}

TEST(TreapRandom, DrawsBelowTheNullPriority)
{
    CRandom random(99u);
    for (int i = 0; i < 10000; ++i) {
        const float r = random.NextSingle();
        ASSERT_GE(r, 0.0f);
        ASSERT_LT(r, 1.0f);
        // Strictly below, so that no drawn priority can equal NullNodePriority.
        ASSERT_LT(random.NextLong(), NullNodePriority);
    }
    // The ends lie 6.0e38 apart, more than the largest float of about 3.4e38, so the width cannot
    // be held.
    EXPECT_EQ(random.NextSingleInInterval(3.0e38f, -3.0e38f), 0.0f); // overflow gives 0
}

} // namespace
} // namespace rw
