/*
 * Keeps a scroll value within a range whose ends may stand in either order. A new minimum or
 * maximum moves the value through setValue, so that Change is raised; a value left where it is
 * raises nothing.
 */
#include "textedit/LongScroll.h"

#include <algorithm>

namespace rw::textedit {

int LongScroll::clamped(int value) const
{
    return std::clamp(value, std::min(min_, max_), std::max(min_, max_));
}

void LongScroll::setValue(int value)
{
    value_ = clamped(value);
    if (Change)
        Change();
}

void LongScroll::setMax(int max)
{
    max_ = max;
    if ((max_ > min_ && value_ > max_) || (max_ == min_ && value_ != max_))
        setValue(max_);
    else if (max_ < min_ && value_ > min_)
        setValue(min_);
}

void LongScroll::setMin(int min)
{
    min_ = min;
    if ((max_ > min_ && value_ < min_) || (max_ == min_ && value_ != min_))
        setValue(min_);
    else if (max_ < min_ && value_ < max_)
        setValue(min_);
}

void LongScroll::step(int direction, bool page)
{
    // Summed in long long, so that a large step near the end of the int range is clamped instead
    // of overflowing.
    const long long moved = (long long)value_ + (long long)direction * (page ? large_ : small_);
    setValue(int(std::clamp<long long>(moved, std::min(min_, max_), std::max(min_, max_))));
}

void LongScroll::dragTo(int value)
{
    value_ = clamped(value);
    if (Scroll)
        Scroll();
}

} // namespace rw::textedit
