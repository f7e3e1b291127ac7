// IncrementalUpdate: the objects a program added to or changed in a PDF file read with qpdf,
// appended to that same file as an incremental update (new objects, a cross-reference section
// of their own and a trailer pointing back at the file's earlier one). The file's own bytes are
// never read again or rewritten, so adding a few dictionaries to a large file costs what they
// take to write, not what the whole file does.
#pragma once

#define POINTERHOLDER_TRANSITION 4
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>

#include <QByteArrayView>

#include <set>
#include <vector>

class QIODevice;

namespace rw {

class IncrementalUpdate {
public:
    explicit IncrementalUpdate(QPDF& pdf) : pdf_(pdf) {}

    // A new object of the file, made indirect.
    QPDFObjectHandle make(QPDFObjectHandle object);
    // An object of the file as read that was changed.
    void changed(QPDFObjectHandle object);

    // Appends the update to out, which holds the file as it was read and stands at its end
    // (size bytes in all); previous is where the file's last cross-reference section begins.
    // False when out fails.
    bool appendTo(QIODevice& out, qint64 size, qint64 previous);

    // Where the last cross-reference section of a file begins, from the "startxref" at its
    // end; -1 when there is none.
    static qint64 LastCrossReference(QByteArrayView file);

private:
    QPDF& pdf_;
    std::vector<QPDFObjectHandle> objects_; // new and changed, each once
    std::set<QPDFObjGen> listed_;
};

} // namespace rw
