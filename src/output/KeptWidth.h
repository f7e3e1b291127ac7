// KeptWidth: the width of one text without link marks, for the callers that ask for the same
// text again and again (an indent unit, a number column): on a page target it is measured once
// for each font it is asked in, and again only when the font or the target is another
// (AttFontKey); on the other targets every call measures, as AttGetTextWidth does. One value
// per caller and layer; it is not shared between threads.
#pragma once

#include "output/AttPrimitives.h"

#include <QString>

namespace rw {

class KeptWidth {
public:
    explicit KeptWidth(QString text) : text_(std::move(text)) {}

    float in(AttPrimitives& out)
    {
        if (!out.AttKeepsWidths())
            return out.AttGetTextWidth(text_);
        if (!out.AttFontIs(font_)) {
            width_ = out.AttGetTextWidth(text_);
            font_ = out.AttFontKey();
        }
        return width_;
    }

private:
    QString text_;
    FontKey font_; // the font width_ was measured in
    float width_ = 0;
};

} // namespace rw
