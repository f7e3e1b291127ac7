// "Add Blank Entries" of the section control panel: a blank heading appended to a descriptor
// file for every item of the loaded data that the file does not have yet, each after a line
// holding only "!". A file starts as UTF-8 with a byte-order mark and otherwise keeps its
// encoding; nothing already in it changes, and a last line without a line break gets one
// before the first new line. Items are compared with the file's headings (the text between
// "[" and "]" of an untrimmed line, upper-cased) and with the headings of the same run, so a
// second run with unchanged data adds nothing.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace rw {

struct ContentFacts;

// Which descriptor files of the custom-files folder hold descriptions, pictures and maps: the
// part of the content facts that the index boxes of the report window read.
void ReadDescriptorFacts(const QString& folder, ContentFacts& facts);

struct DescriptorKind {
    qint16 code;      // the section code of the index
    const char* file; // "lastnames.txt" ...
    const char* word; // "name description entries." ...
};
// The kind of an index section's code; null for a section without a descriptor file.
const DescriptorKind* DescriptorKindOf(qint16 code);

struct BlankEntriesOutcome {
    qsizetype added = 0;
    QString error; // why the file could not be read or written; empty when it was
};

// items, in index order: surnames (IndexSurname of every person), occupation and cause texts,
// place index keys (upper case, reversed, padded with blanks), year texts ("1855", "44 BC").
// upper is the data's upper-casing.
BlankEntriesOutcome AddBlankEntries(const QString& path, qint16 code, const QStringList& items,
                                    const std::function<QString(const QString&)>& upper);

// The closing message: "Added 14 place description entries." or "No new entries.", through tr.
QString BlankEntriesMessage(const BlankEntriesOutcome& outcome, qint16 code,
                            const std::function<QString(const QString&)>& tr);

// A year of the index as its heading writes it: "-44" gives "44 BC".
QString DescriptorYearText(const QString& year);

} // namespace rw
