// ColourScheme: the pale colours in which the editor paints its windows: one background for
// every window, one colour per kind of record for the panels and dialogs that show that kind,
// and a few status and mark colours. The user's contrast setting ("GUIC=", 0 to 9) lightens
// most of them towards white by ten per cent a step; computing the scheme again for the same
// setting gives the same colours.
#pragma once

#include "platform/Colours.h"

#include <QStringView>

namespace rw {

struct ColourScheme {
    ColourValue FormBackColor = 0;      // every window, the status line
    ColourValue IndiColor = 0;          // the individual panel, dialogs about individuals
    ColourValue FamColor = 0;           // the family panel, family events
    ColourValue BookmarkColor = 0;      // the bookmark panel
    ColourValue ToDoColor = 0;          // the to-do panel
    ColourValue MediaColor = 0;         // media dialogs
    ColourValue NoteColor = 0;          // note dialogs, the text viewer, merge comparisons
    ColourValue SourceColor = 0;        // source and citation dialogs, the family view
    ColourValue RepoColor = 0;          // repository dialogs
    ColourValue PlaceColor = 0;         // address, place and date-check dialogs
    ColourValue NeutralColor = 0;       // the record list, date, header and project dialogs
    ColourValue StatusOkColor = 0;      // the status line's bar on success
    ColourValue SensitiveTextColor = 0; // back colour of note text marked sensitive
    ColourValue PrivateTextColor = 0;   // back colour of note text marked private
    ColourValue StatusErrorColor = 0;   // the status line's bar on an error
    ColourValue GridRedColor = 0;       // a missing media file; merge state -1
    ColourValue GridCyanColor = 0;      // merge state 1
    ColourValue GridGreenColor = 0;     // merge state 0
    ColourValue EmphasisTextColor = 0;  // emphasised labels of the event editor
    ColourValue MaleColor = 0;          // the individual panel: male, or colouring by sex off
    ColourValue FemaleColor = 0;        // the individual panel: female
    ColourValue UnknownSexColor = 0;    // the individual panel and tree boxes: sex unknown
    ColourValue ButtonHover = ButtonHoverColor;
};

// The scheme for a contrast setting (0 to 9; a value outside counts as the nearest).
ColourScheme SetRTWVColors(int guiContrast);

// The individual panel's colour for a person of the given sex code: with colouring by sex on
// ("INDT=1") "M" is the male colour, "F" the female one and any other code (an empty one too)
// the unknown-sex colour, compared exactly; with it off (any other value) the male colour.
ColourValue IndiFrameColor(const ColourScheme& scheme, int colourBySex, QStringView sex);

} // namespace rw
