// PageFiles: the page files of a web site, created and written on a thread of their own while
// the report goes on with the next page. Creating tens of thousands of small files costs the
// file system about as much as making their text, so the two run side by side.
//
// Thread notes. One thread owns a PageFiles and hands it the bytes of each page in order
// (a page in one piece, or in several when it is large); the writer thread creates, writes and
// closes the files in that same order. The owner waits only when the pages not yet written
// hold more than a few megabytes. The first failure is kept with its system reason: the next
// hand-over and finish() throw it as OutputLost, so the run stops, and a site is never complete
// before every page handed over is on disk. Where no thread can be started, the pages are
// written at once on the owner's thread, with the same results.
#pragma once

#include "platform/Worker.h"

#include <QByteArray>
#include <QString>

#include <deque>

namespace rw {

class PageFiles {
public:
    PageFiles() = default;
    ~PageFiles(); // drops what is not written yet
    PageFiles(const PageFiles&) = delete;
    PageFiles& operator=(const PageFiles&) = delete;

    // The next piece of the page at path: first creates the file (emptied when it exists),
    // last closes it. Throws OutputLost when an earlier page could not be written.
    void write(const QString& path, QByteArray bytes, bool first, bool last);
    // Waits until every page handed over is written and closed; throws OutputLost with the
    // first failure.
    void finish();
    // Stops writing: what is not written yet is dropped, and no file is open afterwards.
    void abandon();

private:
    struct Piece {
        QString path;
        QByteArray bytes;
        bool first = false;
        bool last = false;
    };

    void run();
    // Writes one piece on the calling thread; the failure, empty when there was none.
    QString put(const Piece& piece);
    void closeOpen();

    Worker worker_;
    bool threaded_ = false; // the owner's
    bool tried_ = false;
    // Guarded by the worker's mutex while the thread runs.
    std::deque<Piece> queue_;
    qsizetype queuedBytes_ = 0;
    bool busy_ = false; // the thread holds a piece taken off the queue
    QString failure_;
    // The writer's own: the file being written.
    int fd_ = -1;
};

} // namespace rw
