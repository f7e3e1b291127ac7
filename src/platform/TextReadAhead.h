// TextReadAhead: a worker thread that reads, decodes and splits a text file into blocks of lines
// a few blocks ahead of the thread that takes them, so that the taker only walks the lines.
// Where no thread can be started the taker reads each block itself when it asks for it.
#pragma once

#include "platform/TextFile.h"
#include "platform/Worker.h"

#include <deque>
#include <vector>

namespace rw {

class TextReadAhead {
public:
    // Starts the worker on source, which belongs to the worker until this object is gone.
    // At most depth blocks wait to be taken.
    explicit TextReadAhead(TextBlockReader& source, int depth = 3);
    // Stops the worker between two chunks and joins it.
    ~TextReadAhead() = default;
    TextReadAhead(const TextReadAhead&) = delete;
    TextReadAhead& operator=(const TextReadAhead&) = delete;

    // Puts the next block into block, whose old buffers the worker reuses; false at the end of
    // the file (source's errorString() then tells a read error).
    bool read(TextLineBlock& block);
    // What ended the worker other than the file's end or a read error (memory ran out), else
    // empty.
    QString errorString();

private:
    void run();
    bool readBlock(TextLineBlock& block);

    TextBlockReader& source_;
    const size_t depth_;
    bool here_ = false; // no worker: blocks are read on the taker's thread
    // Under the worker's mutex:
    std::deque<TextLineBlock> ready_;  // read, not yet taken
    std::vector<TextLineBlock> spare_; // taken back, to be filled again
    bool done_ = false;
    QString failure_;
    Worker worker_;
};

} // namespace rw
