// StatusLine: what the main window's status box shows. ShowStatus decides from a call's text,
// counts and colour what is drawn (a cleared box or a progress update over the kept text, the
// bar's width, bold or plain text), so the box itself only paints the answer.
#pragma once

#include "store/ProjectFiles.h"

#include <QString>

#include <optional>

namespace rw {

class TextLookup;

inline constexpr StatusColour StatusOkColor = 0x96FA96;    // RGB 150, 250, 150
inline constexpr StatusColour StatusErrorColor = 0xFA9696; // RGB 250, 150, 150

struct StatusDrawing {
    bool clear = true;  // a new text clears the box; a progress update draws over it
    QString text;       // drawn after one space
    double percent = 0; // of the box's width, when bar is set
    bool bar = false;
    StatusColour colour = 0;
    bool bold = false;
};

class StatusLine {
public:
    // The drawing of one ShowStatus call; nothing when a progress update (empty text) does not
    // pass the last percentage drawn. processActive: a long operation runs.
    std::optional<StatusDrawing> ShowStatus(const QString& text, double done, double total,
                                            StatusColour colour, bool processActive);

    const QString& StatusText() const { return text_; }
    int StatusPercent() const { return percent_; }

private:
    QString text_;
    int percent_ = 0;
};

// The ready line: "Ready" for an empty project, else "8 Individuals in 3 Families" (counts of
// live records, rows marked deleted left out).
QString StatusReadyText(qint64 liveIndividuals, qint64 liveFamilies, const TextLookup& text);

} // namespace rw
