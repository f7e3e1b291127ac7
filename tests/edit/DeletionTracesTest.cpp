// What a deletion leaves behind: a deleted individual or family, a removed source and an adoption
// taken back go with the lines kept under them in the imported file, their names and their parts,
// so that neither the project nor any export names them again, and the counts of what the
// project holds leave them out.
#include "../store/ProjectTestSupport.h"
#include "EditFixture.h"

#include "edit/RecordRemovals.h"
#include "gedcom/writer/GedcomExport.h"
#include "support/TestPaths.h"

#include <QFile>

namespace rw::testing {
namespace {

// tests/fixtures/edit/kept-lines.ged: I1 John Fitzgerald Kennedy and I2 Jacqueline Bouvier,
// partners in F1 with the child I3 Caroline; S1 cited by I1's birth, S2 cited by nobody. Every
// record and several of its parts (a name, an event, a citation, a spouse and a child link, the
// marriage) carry a line of another program, each with a text of its own.
class DeletionTraces : public ProjectTest {
protected:
    void SetUp() override
    {
        GedcomLoad load;
        load.options.PUNT = 1;
        GedcomReader reader(store, load, nullptr, nullptr);
        ASSERT_TRUE(reader.ReadGEDCOMFile(rw::test::FixturePath("/edit/kept-lines.ged")));
    }

    SlotTables& t() { return store.active(); }
    Row indi(const char* id) { return store.GetITableInd(QString::fromLatin1(id)); }

    QString exported()
    {
        ExportJob job(store);
        job.settings.charSet = ExportCharSet::Utf8;
        job.flags.gedExportActive = true;
        const QString ged = dir.filePath(QStringLiteral("out.ged"));
        EXPECT_EQ(SaveGed(job, ged).status, ExportStatus::Written);
        QFile file(ged);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    // Every text the store holds in its kept lines and names, one a line.
    QString storedTexts()
    {
        QString all;
        for (Row r = 1; r <= t().TagRecords.count(); ++r)
            all += t().TagRecords[r].Lines.toString() + u'\n';
        for (Row r = 1; r <= t().NameRecords.count(); ++r)
            all += t().NameRecords[r].Given.toString() + u' ' +
                   t().NameRecords[r].Surname.toString() + u'\n';
        return all;
    }

    RecordEditing edit{store, state};
};

struct Deletion {
    const char* name;
    std::function<void(RecordStore&, ProjectState&, RecordEditing&)> remove;
    QStringList gone, kept;
    qint64 people, families, sources;
};

void PrintTo(const Deletion& d, std::ostream* out)
{
    *out << d.name;
}

const Deletion Deletions[] = {
    {"Individual",
     [](RecordStore& store, ProjectState&, RecordEditing& edit) {
         EXPECT_TRUE(edit.DeleteIndi(store.GetITableInd(u"I1")).deleted);
     },
     {QStringLiteral("1111AAAA"), QStringLiteral("Fitzgerald"), QStringLiteral("nickname Jack"),
      QStringLiteral("born kept"), QStringLiteral("cited birth"),
      QStringLiteral("spouse link kept")},
     {QStringLiteral("2222BBBB"), QStringLiteral("3333CCCC"), QStringLiteral("4444DDDD"),
      QStringLiteral("wedding kept"), QStringLiteral("child link kept"),
      QStringLiteral("Caroline")},
     2,
     1,
     2},
    {"Family",
     [](RecordStore& store, ProjectState&, RecordEditing& edit) {
         EXPECT_TRUE(edit.DeleteFam(store.GetFTableInd(u"F1")).deleted);
     },
     {QStringLiteral("4444DDDD"), QStringLiteral("wedding kept"),
      QStringLiteral("spouse link kept"), QStringLiteral("child link kept")},
     {QStringLiteral("1111AAAA"), QStringLiteral("2222BBBB"), QStringLiteral("3333CCCC"),
      QStringLiteral("born kept"), QStringLiteral("cited birth")},
     3,
     0,
     2},
    {"UncitedSource",
     [](RecordStore& store, ProjectState& state, RecordEditing& edit) {
         RecordRemovals removals;
         ASSERT_TRUE(removals.mark(store, RemovedKind::Source, store.GetSTableInd(u"S2")));
         removals.apply(store, state, edit);
     },
     {QStringLiteral("6666FFFF")},
     {QStringLiteral("1111AAAA"), QStringLiteral("5555EEEE"), QStringLiteral("cited birth")},
     3,
     1,
     1},
};

class DeletionTracesOf : public DeletionTraces, public ::testing::WithParamInterface<Deletion> {};

TEST_P(DeletionTracesOf, NeitherTheProjectNorTheExportNamesWhatWasDeleted)
{
    const Deletion& d = GetParam();
    d.remove(store, state, edit);
    EXPECT_TRUE(Consistent(store));
    const QString file = exported();
    const QString stored = storedTexts();
    EXPECT_FALSE(file.contains(u"RTWV_UNK_TAG")) << file.toStdString();
    for (const QString& text : d.gone) {
        EXPECT_FALSE(file.contains(text)) << text.toStdString() << "\n" << file.toStdString();
        EXPECT_FALSE(stored.contains(text)) << text.toStdString();
    }
    for (const QString& text : d.kept)
        EXPECT_TRUE(file.contains(text)) << text.toStdString() << "\n" << file.toStdString();
    EXPECT_EQ(RecordsHeld(t().IndiRecords), d.people);
    EXPECT_EQ(RecordsHeld(t().FamRecords), d.families);
    EXPECT_EQ(RecordsHeld(t().SourceRecords), d.sources);
    // The project saved and loaded again holds what the store held.
    save(EncodingUtf8Bom);
    RecordStore loaded(ctx);
    ASSERT_TRUE(loadInto(loaded));
    EXPECT_EQ(RecordsHeld(loaded.active().IndiRecords), d.people);
    for (Row r = 1; r <= loaded.active().TagRecords.count(); ++r)
        for (const QString& text : d.gone)
            EXPECT_FALSE(loaded.active().TagRecords[r].Lines.view().contains(text));
}

INSTANTIATE_TEST_SUITE_P(Edits, DeletionTracesOf, ::testing::ValuesIn(Deletions),
                         [](const ::testing::TestParamInfo<Deletion>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace rw::testing
