// A fresh run, store and load for each reader test, with helpers that write a GEDCOM text to a
// temporary file in a given encoding and line end and read it back through the reader.
#pragma once

#include "core/RunContext.h"
#include "gedcom/GedcomReadLoop.h"
#include "store/RecordStore.h"
#include "support/TestPaths.h"

#include <QByteArray>
#include <QDirIterator>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

namespace rw::test {

struct ReaderRun {
    RunContext context;
    RecordStore store{context};
    GedcomLoad load;
    QTemporaryDir dir;

    SlotTables& slot() { return store.active(); }

    bool read(const QString& path, GedcomParserHooks* hooks = nullptr,
              const ProjectProgress* progress = nullptr)
    {
        GedcomReader reader(store, load, hooks, progress);
        const bool ok = reader.ReadGEDCOMFile(path);
        refusal = reader.refusal();
        encoding = reader.readEncoding();
        return ok;
    }

    QString write(const QByteArray& bytes, const QString& name = QStringLiteral("test.ged"))
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        return path;
    }

    // Lines joined by CR LF with a final break, as bytes of UTF-8.
    bool readText(const QString& text) { return read(write(text.toUtf8())); }

    const IndiRecord& indi(Row row) { return slot().IndiRecords[row]; }
    const FamRecord& fam(Row row) { return slot().FamRecords[row]; }
    const EventRecord& event(Row row) { return slot().EventRecords[row]; }
    const NameRecord& name(Row row) { return slot().NameRecords[row]; }

    QString refusal;
    TextEncoding encoding = TextEncoding::Ansi;
};

// GEDCOM lines joined with CR LF, ending with one.
template <class Lines = std::initializer_list<const char*>> QString Ged(const Lines& lines)
{
    QString out;
    for (const char* line : lines)
        out += QString::fromUtf8(line) + QStringLiteral("\r\n");
    return out;
}

// The GEDCOM files of the outside test data (../shared/testdata/), sorted; empty when absent.
inline QStringList TestdataFiles()
{
    QStringList files;
    QDirIterator it(rw::test::TestdataPath(), {QStringLiteral("*.ged"), QStringLiteral("*.GED")},
                    QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    files.sort();
    return files;
}

} // namespace rw::test
