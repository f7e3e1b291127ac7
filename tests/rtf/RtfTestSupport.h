// A converter with a run of its own for the RTF reader's tests: the errors it reports are counted
// and their report texts kept, and the mark-up can be shown with its in-band characters visible.
#pragma once

#include "../core/RecordingShell.h"

#include "core/RunContext.h"
#include "rtf/RtfConverter.h"

#include <QString>

#include <string>

namespace rw::test {

struct RtfRun {
    RtfRun() { context.setShell(shell); }

    QString convert(const QString& rtf, const QString& options = QStringLiteral("+CR"),
                    bool mixedFonts = false)
    {
        return rtf2html3(context.errorReporter(), rtf, mixedFonts, options, settings);
    }

    quint64 errors() { return context.errorReporter().errorsSeen(); }

    RecordingShell shell;
    RunContext context;
    NoteRtfSettings settings;
};

// The mark-up with its control characters spelt out: a line end as "\n", the direction marks as
// "{rtl}" and "{ltr}", a byte placeholder as "{?}", a font switch as "{font:KEY}", TAB as "{tab}".
inline std::string Visible(const QString& markup)
{
    QString shown;
    for (qsizetype i = 0; i < markup.size(); ++i) {
        const QChar c = markup[i];
        if (c == u'\r' && i + 1 < markup.size() && markup[i + 1] == u'\n') {
            shown += u'\n';
            ++i;
        } else if (c == u'\x02') {
            shown += QStringLiteral("{rtl}");
        } else if (c == u'\x03') {
            shown += QStringLiteral("{ltr}");
        } else if (c == u'\x06') {
            shown += QStringLiteral("{?}");
        } else if (c == u'\x07') {
            shown += QStringLiteral("{font:");
        } else if (c == u'\x08') {
            shown += u'}';
        } else if (c == u'\t') {
            shown += QStringLiteral("{tab}");
        } else if (c.unicode() < 0x20) {
            shown += QStringLiteral("{%1}").arg(c.unicode(), 2, 16, QLatin1Char('0'));
        } else {
            shown += c;
        }
    }
    return shown.toStdString();
}

} // namespace rw::test
