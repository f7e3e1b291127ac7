// FigureWidths: the widths Qt's shaping gives texts made of figures alone (digits, and the stops,
// hyphens, spaces and brackets that go with them: "2047", "1883-1951", "93. ", "(83)... "), as a
// large report measures a hundred thousand of them, found without shaping each one. Each
// letter's advance and each pair's adjustment (kerning) are taken from Qt once per face and the
// sums checked against Qt on longer rows: a face whose rows do not add up is not used, and its
// texts are shaped as any other.
#pragma once

#include <QStringView>

#include <optional>

class QFontMetricsF;

namespace rw {

class FigureWidths {
public:
    explicit FigureWidths(const QFontMetricsF& metrics);

    bool usable() const { return usable_; }
    // The advance QFontMetricsF::horizontalAdvance gives text, when the face is usable and the
    // text is made of figures alone; nothing otherwise.
    std::optional<qreal> of(QStringView text) const;

private:
    static constexpr int Letters = 15;                // "0123456789.-() "
    std::optional<qreal> sum(QStringView text) const; // nothing where a letter is no figure

    // In 64ths of a pixel, as Qt adds them up: each figure's advance, and what each pair adds
    // to it, by the figure before (row 0: none) and the figure.
    qint32 advance_[Letters] = {};
    qint32 pair_[Letters + 1][Letters] = {};
    bool usable_ = false;
};

} // namespace rw
