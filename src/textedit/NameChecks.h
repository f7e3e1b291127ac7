// A NAME line and the name-piece lines below it (NPFX, GIVN, SPFX, SURN, NSFX) kept in step, in
// the full form with all five pieces or the simple form with GIVN and SURN only.
#pragma once

#include "textedit/GedDocument.h"

#include <QString>

namespace rw::textedit {

enum class NameForm { Full = 0, Simple = 1 };

bool IsNameSubtag(QStringView tag);

// What a NAME line's record holds: the pieces its value gives, the piece lines below it, and
// where a missing piece's line goes.
struct NameRecord {
    enum Piece { Npfx, Givn, Spfx, Surn, Nsfx, PieceCount };
    LineNo name = 0;
    QString fromName[PieceCount]; // the pieces the NAME value gives
    LineNo line[PieceCount] = {}; // the last line of each piece, 0 when absent
    QString value[PieceCount];    // that line's value
    LineNo insertAt[PieceCount] = {};
    LineNo after = 0; // the first live line after the record
    bool anyPart = false;
};

NameRecord ReadNameRecord(const GedDocument& doc, LineNo nameLine, NameForm form);
// The NAME line rebuilt from its piece lines.
QString NameFromParts(const GedDocument& doc, const NameRecord& record, NameForm form);
// True when the NAME line has piece lines and its value, blanks aside, is not what they give;
// current and rebuilt receive the line as it is and as the pieces make it.
bool NameDisagrees(const GedDocument& doc, LineNo nameLine, NameForm form,
                   QString* current = nullptr, QString* rebuilt = nullptr);

} // namespace rw::textedit
