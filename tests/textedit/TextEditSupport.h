// Small GEDCOM files written into a temporary folder and read into a document, for the line
// editor's tests.
#pragma once

#include "core/RunContext.h"
#include "gedcom/GedcomReadLoop.h"
#include "store/RecordStore.h"
#include "textedit/GedDocument.h"
#include "textedit/GedFileReader.h"
#include "textedit/LineEditor.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <initializer_list>

namespace rw::textedit::test {

// Lines joined by CR LF, each ended by one, as UTF-8 bytes.
inline QByteArray Lines(std::initializer_list<const char*> lines, const char* end = "\r\n")
{
    QByteArray out;
    for (const char* line : lines)
        out += QByteArray(line) + end;
    return out;
}

struct TempGed {
    QTemporaryDir dir;

    QString write(const QByteArray& bytes, const QString& name = QStringLiteral("test.ged"))
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        return path;
    }

    static QByteArray contents(const QString& path)
    {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }
};

// Reads a file through the suite's GEDCOM reader; false when it refuses the file.
inline bool SuiteReaderAccepts(const QString& path, QString* refusal = nullptr)
{
    RunContext context;
    RecordStore store{context};
    GedcomLoad load;
    GedcomReader reader(store, load);
    const bool ok = reader.ReadGEDCOMFile(path);
    if (refusal)
        *refusal = reader.refusal();
    return ok;
}

// Reads a file and makes it the editor's open file, as the window does with what its worker read.
inline GedReadResult Open(LineEditor& editor, const QString& path,
                          const GedReadControl& control = {})
{
    GedDocument read;
    GedReadResult result = GedFileReader::Read(path, read, control);
    if (result)
        editor.adopt(std::move(read));
    return result;
}

// The shown text of every live line in list order.
inline QStringList LiveLines(const GedDocument& doc)
{
    QStringList lines;
    for (LineNo row = doc.first(); row; row = doc.next(row))
        if (!doc.line(row).Deleted)
            lines << doc.constructRec(row);
    return lines;
}

} // namespace rw::textedit::test
