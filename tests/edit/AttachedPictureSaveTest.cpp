// A picture attached and saved: the project file holds what its load reads back, so that the
// first save after reopening it, with nothing changed, writes the same bytes.
#include "../store/ProjectTestSupport.h"
#include "EditFixture.h"

#include "edit/MediaEdits.h"
#include "edit/RecordEdits.h"

#include <QFile>

namespace rw::testing {
namespace {

// Starts from a project in which I1 already has the picture a.jpg and I2 has none, so that I2 can
// receive either a file the project knows or a new one.
class AttachedPictureSave : public ProjectTest {
protected:
    void SetUp() override
    {
        // Both files must exist on disk before the import and the attaching refer to them; one
        // byte is enough, as no test here looks at the image.
        for (const char* name : {"a.jpg", "new.png"}) {
            QFile file(dir.filePath(QString::fromLatin1(name)));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("x");
        }
        QByteArray text = "0 HEAD\n1 GEDC\n2 VERS 5.5.1\n1 CHAR UTF-8\n"
                          "0 @I1@ INDI\n1 NAME Anna /Berg/\n1 OBJE @M1@\n"
                          "0 @I2@ INDI\n1 NAME Lars /Berg/\n"
                          "0 @M1@ OBJE\n1 FILE DIR/a.jpg\n0 TRLR\n";
        // The temporary folder differs from run to run, so its path is put in place of DIR just
        // before the text is written.
        text.replace("DIR", dir.path().toUtf8());
        GedcomLoad load;
        GedcomReader reader(store, load, nullptr, nullptr);
        ASSERT_TRUE(reader.ReadGEDCOMFile(writeGedcom(text)));
    }
    QString writeGedcom(const QByteArray& text)
    {
        const QString path = dir.filePath(QStringLiteral("media.ged"));
        writeBytes(path, text);
        return path;
    }
    // Attaches a file to the individual's pictures as the media list's OK does.
    void attach(Row indi, const char* name, bool existing)
    {
        MediaListEdit list(edit, {0, QStringLiteral("I%1").arg(indi), "I", indi},
                           store.active().IndiRecords[indi].MediaRows.toString(), indi, 0);
        if (existing) {
            list.addFromLibrary(dir.filePath(QString::fromLatin1(name)));
        } else {
            // A new file needs its media record first, because addNew takes the row that newRecord
            // returned.
            const Row made = list.newRecord();
            list.addNew(made, dir.filePath(QString::fromLatin1(name)));
        }
        // The edit works on its own list, started from the individual's current rows. The new
        // picture belongs to the individual only once the accepted list is written back.
        store.active().IndiRecords[indi].MediaRows = list.accept();
    }

    RecordEditing edit{store, state};
};

TEST_F(AttachedPictureSave, TheFirstSaveAfterReopeningWritesTheSameBytes)
{
    // The second pass goes on with the same store, so I2 already holds new.png when a.jpg is
    // attached.
    for (const bool existing : {false, true}) {
        SCOPED_TRACE(existing ? "a file of the library" : "a new file");
        attach(store.GetITableInd(u"I2"), existing ? "a.jpg" : "new.png", existing);
        save(EncodingUtf8Bom);
        // Read before the second save, which writes to the same project file.
        const QByteArray first = fileBytes(state.ProjectFile);
        RecordStore reopened(ctx);
        ASSERT_TRUE(loadInto(reopened));
        ProjectFiles again{ctx, reopened, state, progress, hooks};
        // No edit was made in the reopened store, so the change mark is set by hand before saving.
        state.DataChanged = true;
        SaveProject(again);
        EXPECT_EQ(fileBytes(state.ProjectFile), first);
    }
}

} // namespace
} // namespace rw::testing
