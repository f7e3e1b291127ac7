// The scroll state of the line view: a value in a range of line positions, with the steps of an
// arrow and a page. Qt's scroll bars hold the whole range, so a window mirrors this state one to
// one; the contract stays: every set of the value is clamped and announced, also when it did not
// change, and lowering the maximum below the value moves the value.
#pragma once

#include <functional>

namespace rw::textedit {

class LongScroll {
public:
    int Min() const { return min_; }
    int Max() const { return max_; }
    int Value() const { return value_; }
    int SmallChange() const { return small_; }
    int LargeChange() const { return large_; }

    void setMin(int min);
    void setMax(int max);
    void setSmallChange(int step) { small_ = step; }
    void setLargeChange(int step) { large_ = step; }
    // Clamps to the range and raises Change, every time.
    void setValue(int value);
    // An arrow (±1) or page (±1, page true) step of the bar, then Change.
    void step(int direction, bool page);
    // The thumb dragged to value: clamped, then Scroll (not Change).
    void dragTo(int value);

    std::function<void()> Change;
    std::function<void()> Scroll;

private:
    int clamped(int value) const;

    int min_ = 0;
    int max_ = 32767;
    int small_ = 1;
    int large_ = 1;
    int value_ = 0;
};

} // namespace rw::textedit
