// The note mark-up: what the RTF reader makes of a rich-text note, and what every reader of
// notes (the report sections, the page layout, the GEDCOM writer, the note editor) relies on.
//
// Plain text with a fixed set of lower-case tags that carry no attributes: <b> <i> <u> <s>
// <sup> <sub> <sens> <priv> <li>, the alignment table (TableOpening() ... </td></tr></table>)
// and a "</font>" without an opening tag, which marks nothing and is deleted by readers. Tags
// of different kinds are switches, not a tree: each reader tracks each kind by itself
// ("<sens>a<priv></sens>b</priv>" is a change from one highlight to the other).
//
// In-band characters: RtlRunStart and RtlRunEnd where the RTF switched direction; BytePlaceholder
// for each byte escape, which the note editor replaces by position from the box's plain text;
// and in mixed-font mode FontSwitchOpen, a font key and FontSwitchClose before the characters
// the font governs.
#pragma once

#include <QChar>
#include <QString>
#include <QStringView>

namespace rw {

inline constexpr QChar RtlRunStart{0x02};
inline constexpr QChar RtlRunEnd{0x03};
inline constexpr QChar BytePlaceholder{0x06};
inline constexpr QChar FontSwitchOpen{0x07};
inline constexpr QChar FontSwitchClose{0x08};

inline constexpr QStringView TableClose{u"</td></tr></table>"};
inline constexpr QStringView ListItemClose{u"</li>"};
inline constexpr QStringView FontClose{u"</font>"};

// The opening of an alignment table; alignment is "center" or "right".
QString TableOpening(QStringView alignment);

// The note editor's highlight colours at the normal interface contrast, as colour values (red in
// the low byte, blue in the high one): RGB 246, 196, 234 blended a fifth of the way toward white
// (248, 208, 238) marks sensitive text, red blended 65 % toward white (255, 166, 166) private
// text. The colour scheme derives them again when the contrast changes.
inline constexpr quint32 DefaultSensitiveMarkColour = 248u + 208u * 256u + 238u * 65536u;
inline constexpr quint32 DefaultPrivateMarkColour = 255u + 166u * 256u + 166u * 65536u;

} // namespace rw
