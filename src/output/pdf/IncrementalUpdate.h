// IncrementalUpdate: objects added to a PDF file, or given anew, appended to that same file as an
// incremental update (the objects, a cross-reference section of their own and a trailer
// pointing back at the file's earlier one). The file's own bytes are never rewritten, so adding
// a few dictionaries to a large file costs what they take to write, not what the whole file
// does. The objects come as their text, already spelled as PDF.
#pragma once

#define POINTERHOLDER_TRANSITION 4
#include <qpdf/QPDFObjectHandle.hh>

#include <QByteArray>
#include <QByteArrayView>

#include <vector>

class QIODevice;

namespace rw {

class IncrementalUpdate {
public:
    // size: the /Size of the file's trailer, one past its highest object number.
    explicit IncrementalUpdate(int size) : next_(size) {}

    // The number of a new object.
    int reserve() { return next_++; }
    // The value of an object: a new one by the number reserve() gave, or one of the file's.
    void write(int number, int generation, QByteArrayView value);
    void write(int number, QByteArrayView value) { write(number, 0, value); }
    bool empty() const { return entries_.empty(); }

    // Appends the update to out, which holds the file (size bytes) and stands at its end;
    // previous is where the file's last cross-reference section begins, trailer the file's
    // trailer. False when out fails.
    bool appendTo(QIODevice& out, qint64 size, qint64 previous, QPDFObjectHandle trailer);

    // Where the last cross-reference section of a file begins, from the "startxref" at its
    // end; -1 when there is none.
    static qint64 LastCrossReference(QByteArrayView file);

private:
    struct Entry {
        int number;
        int generation;
        qsizetype offset; // in body_
    };
    QByteArray body_ = QByteArray("\n"); // the file may end without an end of line
    std::vector<Entry> entries_;
    int next_;
};

} // namespace rw
