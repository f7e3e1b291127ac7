// PageFiles: the page files of a web site, created and written on threads of their own while
// the report goes on with the next page. Creating tens of thousands of small files costs the
// file system about as much as making their text, so the two run side by side. One thread
// keeps the site's list of its files (the manifest): a name is added to the list before its
// file is created, so a run that ends abruptly still leaves every file it made listed. A page
// handed over in one piece (a family-tree page) is then created and written by one of a few
// page writers, so that many small pages are written side by side; a page in several pieces
// is written by the list's thread itself, in order.
//
// Thread notes. One thread owns a PageFiles and hands it the bytes of each page in order
// (a page in one piece, or in several when it is large), each first piece with the list lines
// to add before it; the ordered writer's thread lists them in that same order and writes them
// or hands them on to a page writer. A writer is woken only once a few pieces wait for it, or
// when its owner waits for it: a wake-up costs the owner a system call and, on a busy machine,
// its processor for a while. The owner waits only when the pages not yet written hold more
// than a few megabytes. The first failure (of the page handed over first, among those that
// failed) is kept with its system reason: the next hand-over and finish() throw it as
// OutputLost, so the run stops, and a site is never complete before every page handed over is
// on disk. A page named again is written only once its earlier writing is done. Where no
// thread can be started, the pages are written at once on the owner's thread, with the same
// results.
#pragma once

#include "platform/OrderedWriter.h"
#include "platform/UnnamedFile.h"

#include <QByteArray>
#include <QSet>
#include <QString>

#include <exception>
#include <memory>
#include <mutex>
#include <vector>

namespace rw {

class PageFiles {
public:
    // Writes the file at path whole: the bytes go into a file of its folder that has no name yet,
    // which then takes path's name (in place of a file of that name), so that a page is never
    // seen half written; where the file system has no such files, the file is created (or
    // emptied) by its name. Throws OutputLost with the system's reason when that fails. For a
    // page that its maker writes itself.
    static void writeWhole(const QString& path, const QByteArray& bytes);

    // list: the file that lists the site's files; folder names the site in its messages.
    PageFiles(const QString& list, const QString& folder);
    ~PageFiles(); // drops what is not written yet
    PageFiles(const PageFiles&) = delete;
    PageFiles& operator=(const PageFiles&) = delete;

    // The next piece of the page at path: first creates the file (emptied when it exists),
    // after adding listed to the list; last closes it. Throws OutputLost when an earlier page
    // could not be written.
    void write(const QString& path, QByteArray bytes, bool first, bool last,
               QByteArray listed = {});
    // A whole page already written into file, an unnamed file of the page's folder: put in
    // place under path (an earlier file of the name replaced), in order, after adding listed
    // to the list. Throws OutputLost as write does.
    void place(const QString& path, std::shared_ptr<UnnamedFile> file, QByteArray listed);
    // Adds lines to the list at once, after every page handed over so far is written (for a
    // file the owner makes itself). Throws OutputLost when that fails, or failed before.
    void listNow(const QByteArray& lines);
    // Waits until every page handed over is written and closed and the list is closed; throws
    // OutputLost with the first failure.
    void finish();
    // Stops writing: what is not written yet is dropped, and no file is open afterwards.
    void abandon();

private:
    struct Piece {
        QString path;
        QByteArray bytes;
        QByteArray listed;
        bool first = false;
        bool last = false;
        qint64 order = 0; // of a whole page: how many whole pages were handed over before it
        std::shared_ptr<UnnamedFile> file; // a page written already (place)
    };

    // Writes one piece on the writer's thread; throws OutputLost when it cannot.
    void put(Piece& piece);
    void addToList(const QByteArray& lines);
    void closeOpen();
    // Whole pages: handed to a page writer from the writer's thread, written there (create,
    // write, close), and waited for, with the first failure thrown.
    void handWhole(Piece& piece);
    void putWhole(const Piece& piece);
    void drainWhole();
    void keepFailure(qint64 order, std::exception_ptr failure);

    const QString list_;
    const QString folder_;
    // The writer's own (the owner's once the writer is drained): the file being written, and
    // the list.
    int fd_ = -1;
    int listFd_ = -1;
    QSet<QString> handedWhole_; // paths of the whole pages handed to the page writers
    qint64 wholeCount_ = 0;
    // Shared by the page writers: the failure of the earliest whole page that failed.
    std::mutex failureMutex_;
    qint64 failedOrder_ = 0;
    std::exception_ptr failure_;
    std::vector<std::unique_ptr<OrderedWriter<Piece>>> pageWriters_; // the writer's own
    OrderedWriter<Piece> writer_; // last: ended before the state it uses is gone
};

} // namespace rw
