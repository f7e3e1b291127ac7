// LetterWidths: the widths Qt's shaping gives texts of Latin letters, figures and stops, as a
// large report measures hundreds of thousands of them (years, references, entry numbers, the
// titles of the trees, the lines of the charts), found without shaping each one. Each letter's
// advance and each pair's adjustment (kerning) are taken from Qt the first time a text holds
// them, and sums are checked against Qt on longer rows when the face is taken in: the letters
// of a ligature of three are left to shaping, a face whose rows still do not add up is not
// used, and texts with a letter outside the table or left to shaping are shaped as any other.
// The left-to-right mark the charts put before a number is passed over, as shaping passes it.
//
// One table serves a face for the whole report (LetterTables): the report's target, the makers
// beside it and their helper threads all add up texts in it at once. Each thread measures with
// metrics of its own in the table's face, as Qt's metrics belong to the thread that made them;
// a slot holds a plain number, and two threads that meet an empty slot at once both find Qt's
// one answer for it.
#pragma once

#include <QString>
#include <QStringView>

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

class QFontMetricsF;

namespace rw {

class LetterWidths {
public:
    // The face's table, its rows checked with metrics in that face.
    explicit LetterWidths(const QFontMetricsF& metrics);

    bool usable() const { return usable_; }
    // The advance QFontMetricsF::horizontalAdvance gives text, when the face is usable and
    // every letter of the text and pair of them adds up; nothing otherwise. Any thread may ask,
    // with metrics of its own in the table's face.
    std::optional<qreal> of(QStringView text, const QFontMetricsF& metrics);

private:
    // Nothing where a letter is not in the table.
    std::optional<qreal> sum(QStringView text, const QFontMetricsF& metrics);
    bool addsUp(QStringView row, const QFontMetricsF& metrics);
    void leaveToShaping(QStringView row, const QFontMetricsF& metrics);
    // A slot's answer from Qt, kept.
    qint32 measureAdvance(int letter, const QFontMetricsF& metrics);
    qint32 measurePair(int before, qint32 beforeAdvance, int letter, qint32 letterAdvance,
                       const QFontMetricsF& metrics);

    // In 64ths of a pixel, as Qt adds them up: each letter's advance, and what each pair adds
    // to it, by the letter before and the letter; Unknown until measured, Unusable where Qt's
    // answer is no such sum.
    std::vector<std::atomic<qint32>> advance_;
    std::vector<std::atomic<qint32>> pair_;
    // Set before the table is shared: whether the face's rows add up, and whether shaping
    // passes over a left-to-right mark as if it were not there.
    bool usable_ = false;
    bool marksPassed_ = false;
};

// The tables of the faces a report measures in (a font's name and style), each made and checked
// by the first thread that asks for its face, and shared with every later one.
class LetterTables {
public:
    // The face's table; metrics, in that face, are the asking thread's own.
    LetterWidths& of(const QString& name, bool bold, bool italic, const QFontMetricsF& metrics);

private:
    struct Face {
        QString name;
        bool bold = false, italic = false;
        std::unique_ptr<LetterWidths> letters;
    };
    std::mutex mutex_;
    std::vector<Face> faces_;
};

} // namespace rw
