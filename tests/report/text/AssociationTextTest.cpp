// The association through which a person belongs to a report, in each mode: who is chosen
// (the subject's branch nearest first, else the first listed who qualifies), the relation text
// from the associate's own record of the person or of the person's family, and a list that is
// not numbers reported and answered with the empty text.
#include "TextTestSupport.h"

#include "core/ErrorReporter.h"
#include "core/ReportMarks.h"
#include "core/RunContext.h"
#include "report/text/AssociationText.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <tuple>
#include <vector>

namespace rw {
namespace {

struct AssociationFixture : testing::TextFixture {
    RunContext run;
    qint32 subject, p, other, far, near, alsoNear, hidden, grouped, outside, family;

    AssociationFixture()
    {
        subject = person(QStringLiteral("Sam"), QStringLiteral("Subject"));
        p = person(QStringLiteral("Paul"), QStringLiteral("Person"));
        other = person(QStringLiteral("Oscar"), QStringLiteral("Root"));   // another branch
        far = person(QStringLiteral("Ben"), QStringLiteral("Far"));        // subject's, 2
        near = person(QStringLiteral("Cal"), QStringLiteral("Near"));      // subject's, 1
        alsoNear = person(QStringLiteral("Dan"), QStringLiteral("Equal")); // subject's, 1
        hidden = person(QStringLiteral("Sue"), QStringLiteral("Hidden"));  // suppressed
        grouped = person(QStringLiteral("Una"), QStringLiteral("Group"));  // placed later
        outside = person(QStringLiteral("Olga"), QStringLiteral("Out"));   // not in the report
        const qint32 wife = person(QStringLiteral("Wanda"), QStringLiteral("Person"), "F");
        family = FamilyBuilder::family(p, wife);
        population.persons.resize(size_t(model.ReportIndis.count()) + 1);
        place(subject, subject, 0);
        place(other, other, 0);
        place(far, subject, 2);
        place(near, subject, 1);
        place(alsoNear, subject, 1);
        place(hidden, subject, 1);
        place(grouped, other, 3);
        population[grouped].ReachedInGroup = 2;
        place(outside, subject, 1);
        (*this)[hidden].Suppressed = -1;
        (*this)[outside].InReport = 0;
        const QString me = QString::number(p);
        events(far, {{90, me, "INDI", "Godfather"}});
        // Near names the family, not the person: the second walk finds it.
        events(near, {{90, QString::number(family), "FAM", "Witness"}});
        events(alsoNear, {{90, QString::number(p + 1), "INDI", "Friend"}}); // of someone else
    }

    void place(qint32 row, qint32 root, qint32 distance)
    {
        PopulationPerson& x = population[row];
        x.LatchRoot = x.ReachedFromRoot = root;
        x.RelDistance = distance;
    }

    void events(qint32 row,
                std::initializer_list<std::tuple<qint32, QString, const char*, const char*>> rows)
    {
        ReportIndi& who = model.ReportIndis[row];
        who.FirstEvent = model.ReportEvents.count() + 1;
        for (const auto& [code, text, type, cause] : rows) {
            const qint32 e = model.ReportEvents.append();
            model.ReportEvents[e].EventCode = code;
            model.ReportEvents[e].EventText = text;
            model.ReportEvents[e].TypeText = QString::fromUtf8(type);
            model.ReportEvents[e].Cause = QString::fromUtf8(cause);
            ++who.EventCount;
        }
    }

    void associates(const QStringList& items)
    {
        QString text;
        for (const QString& item : items)
            text += ListSep + item;
        (*this)[p].AssocRefs = text;
    }

    QString describe(int mode, bool inIndex)
    {
        return AssocDesc(context(), run.errorReporter(), p, mode, inIndex);
    }
};

QString N(qint32 row)
{
    return QString::number(row);
}

TEST(AssociationText, ChoosesAndWordsTheAssociateOfEachMode)
{
    AssociationFixture f;
    const struct {
        std::vector<qint32> list;
        int mode;
        bool inIndex;
        const char* text;
    } cases[] = {
        {{}, 0, true, ""},
        {{}, 1, false, ""},
        {{}, 2, false, ""},
        // The subject's branch wins over another branch listed first.
        {{f.other, f.far}, 0, true, "(via Ben Far as Godfather)"},
        // Outside the index of individuals mode 0 is the bare name, relation or not.
        {{f.other, f.far}, 0, false, "Ben Far"},
        // Nearer wins; the relation comes from the record of the person's family.
        {{f.far, f.near}, 2, false, "(via Cal Near as Witness)"},
        {{f.far, f.near}, 1, false, "(via Cal Near as Witness)"},
        // Of equal distances the first stays; a record of another person is no relation.
        {{f.alsoNear, f.near}, 2, false, "(via Dan Equal)"},
        // Another branch only: the first listed.
        {{f.grouped, f.other}, 0, true, "(via Una Group)"},
        // Placed in a later group: not for the report order, named by the others.
        {{f.grouped}, 1, false, ""},
        {{f.grouped, f.other}, 1, false, "(via Oscar Root)"},
        {{f.grouped}, 2, false, "(via Una Group)"},
        // In the report but suppressed, or not in it: not for a heading, named in the index.
        {{f.hidden}, 2, false, ""},
        {{f.outside}, 2, false, ""},
        {{f.hidden, f.outside}, 0, true, "(via Sue Hidden)"},
        {{f.outside, f.hidden}, 1, false, "(via Olga Out)"},
        // A row past the last person is passed over.
        {{9999, f.other}, 2, false, "(via Oscar Root)"},
    };
    for (const auto& c : cases) {
        QStringList items;
        for (qint32 row : c.list)
            items << N(row);
        f.associates(items);
        SCOPED_TRACE(items.join(u',').toStdString() + " mode " + std::to_string(c.mode) +
                     (c.inIndex ? " in the index" : ""));
        EXPECT_EQ(f.describe(c.mode, c.inIndex).toStdString(), c.text);
    }
    EXPECT_EQ(f.run.errorReporter().errorsSeen(), 0u);
}

TEST(AssociationText, ANameIsDataWithTheLinkMarksOfTheContext)
{
    AssociationFixture f;
    f.associates({N(f.far)});
    SentenceContext& context = f.context({true, false, false, false});
    const QString text = AssocDesc(context, f.run.errorReporter(), f.p, 2, false);
    EXPECT_TRUE(text.startsWith(QStringLiteral("(via "))) << text.toStdString();
    EXPECT_TRUE(text.contains(LinkStartMark)) << text.toStdString();
    EXPECT_FALSE(text.contains(u'<')) << text.toStdString();
}

TEST(AssociationText, AnItemThatIsNotANumberIsReportedAndGivesNothing)
{
    for (const bool familyNumber : {false, true}) {
        SCOPED_TRACE(familyNumber ? "family number" : "list item");
        AssociationFixture f;
        if (familyNumber) {
            f.model.ReportEvents[f.model.ReportIndis[f.near].FirstEvent].EventText =
                QStringLiteral("F1");
            f.associates({N(f.near)});
        } else {
            f.associates({N(f.far), QStringLiteral("x3")});
        }
        for (const int mode : {0, 1, 2}) {
            const quint64 before = f.run.errorReporter().errorsSeen();
            EXPECT_EQ(f.describe(mode, true).toStdString(), "");
            EXPECT_EQ(f.run.errorReporter().errorsSeen(), before + 1);
        }
    }
}

} // namespace
} // namespace rw
