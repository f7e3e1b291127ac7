// Reading a GEDCOM file into a new document: the encoding from the byte-order mark, the NUL
// pattern of UTF-16 without one, or the header's CHAR line; one line per line of the file; a
// file whose lines are not GEDCOM lines is refused with the line that shows it. The caller swaps
// the document in only when the read completed, so a refused or cancelled read leaves the open
// file as it was.
#pragma once

#include "core/TextLookup.h"
#include "textedit/GedDocument.h"

#include <QStringList>

#include <atomic>
#include <functional>

namespace rw::textedit {

struct GedReadResult {
    enum Status { Loaded, Refused, Cancelled, CannotOpen };
    Status status = CannotOpen;
    // Refused: the three lines of the refusal ("INVALID GEDCOM FILE FORMAT:", the line, the
    // hint); CannotOpen: why.
    QStringList message;
    qint64 refusedLine = 0; // Refused: the number of the line in the file, from 1
    explicit operator bool() const { return status == Loaded; }
};

struct GedReadControl {
    const std::atomic<bool>* cancel = nullptr; // set by another thread to stop the read
    // Called once per percent of the file, from the reading threads: it must be thread-safe.
    std::function<void(int percent)> progress;
    // A Unicode file larger than this is read in pieces of about this size side by side; 0
    // reads every file on one thread.
    qsizetype pieceBytes = qsizetype(4) << 20;
    // The interface language the messages are given in; English when none.
    const TextLookup* text = nullptr;
};

class GedFileReader {
public:
    static GedReadResult Read(const QString& path, GedDocument& out,
                              const GedReadControl& control = {});

    // The encoding code and charset a file's bytes are read in.
    static void DetectEncoding(const QByteArray& bytes, FileEncodingCode& code,
                               LineCharset& charset, qsizetype& prefixLength);

private:
    // The lines of doc's bytes into doc; mismatch when the text decoded at once did not split
    // as the bytes did.
    static GedReadResult ReadLines(GedDocument& doc, const GedReadControl& control, bool byLine,
                                   bool& mismatch);
    // The same for a large Unicode file, its pieces decoded and split side by side; declined
    // when a piece did not decode to the length its bytes promised (the caller then reads on
    // one thread).
    static GedReadResult ReadPieces(GedDocument& doc, const GedReadControl& control, bool& mismatch,
                                    bool& declined);
    // The record of a line of the file whose text is decoded[blanks...] at start of the arena.
    static GedLineRec LineRecord(GedDocument& doc, QStringView decoded, qsizetype start,
                                 qsizetype rawStart, qsizetype endBytes);
    // The steps after the last line: the line count and the lines a case-blind search must
    // read one by one.
    static void FinishLines(GedDocument& doc);
};

} // namespace rw::textedit
