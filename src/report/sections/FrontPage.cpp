// The front page of a volume.
#include "platform/TextFile.h"
#include "report/language/ReportPhrases.h"
#include "report/sections/ReportRunState.h"
#include "report/sections/ReportSections.h"
#include "report/text/PersonNames.h"

#include <QDate>
#include <QFileInfo>
#include <QLocale>

namespace rw {

// Prints the volume's front page from top to bottom: report title and subject at double size, then
// at normal size the subject line, the volume, the creation date and the foot text. An optional
// part prints its own blank line first, so leaving it out leaves no gap.
void DoVolumePage(ReportRunState& state, qint32 volume, const QString& volumeTitle,
                  qint32 volumesInReport)
{
    AttPrimitives& out = *state.out;
    PageLayout& layout = *state.layout;
    // The earlier value is put back at the end, so a caller already in front matter stays in it.
    // An early return added between would have to restore it too.
    const bool wasFrontMatter = state.pageState.FrontMatterActive;
    state.pageState.FrontMatterActive = true;
    // A size of zero or less falls back to 10, which makes the title 20.
    const float size = state.options.ReportFontSize > 0 ? state.options.ReportFontSize : 10;
    const auto blank = [&] { out.AttActionPrintOut(QString()); };
    // The front page phrase is used only for volume 1 of 1; volume 1 of 3 is bookmarked by its
    // number like the others.
    layout.AddPDFBookmarkSect(0, volume == 1 && volumesInReport == 1
                                     ? state.phrases.text(Phrase::FRONT_PAGE_SECT)
                                     : state.phrases.RTPSUCase(state.text->phrase(Phrase::VOLUME)) +
                                           u' ' + QString::number(volume));

    out.AttSetFontSize(size * 2);
    out.AttSetFontBold(true);
    layout.PrintCentre(state.phrases.text(Phrase::ROOTMERE_REPORT));
    out.AttSetFontBold(false);
    blank();
    const qint32 subject = state.text->ReportSubject();
    if (subject > 0) {
        // The link switches must be set before FullName builds the name under them. They stay set
        // when the page is done.
        state.text->names.HTMLNameLinks = 1;
        state.text->names.PDFNameLinks = 1;
        layout.PrintCentre(FullName(*state.text, true, subject));
    }
    out.AttSetFontSize(size);
    // The subject line: the front-page row's own text ("NONE" or nothing: none).
    const QString subjectLine =
        !state.sections.rows.empty() ? state.sections.rows[0].PLACE.trimmed() : QString();
    if (!subjectLine.isEmpty() && subjectLine != u"NONE") {
        blank();
        layout.PrintCentre(subjectLine);
    }
    // volumeTitle is printed only here, so a report in one volume does not show it.
    if (volumesInReport > 1) {
        blank();
        out.AttSetFontBold(true);
        layout.PrintCentre(state.text->phrase(Phrase::VOLUME) + u' ' + QString::number(volume));
        out.AttSetFontBold(false);
        if (!volumeTitle.trimmed().isEmpty())
            layout.PrintCentre(volumeTitle.trimmed());
    }
    blank();
    layout.PrintCentre(
        state.text->phrase(Phrase::CREATED_ON) + u' ' +
        QLocale(QLocale::English).toString(QDate::currentDate(), QStringLiteral("d MMMM yyyy")));
    // The foot text is optional: an empty path, a missing file or a directory leaves it out.
    if (!state.request.volumeFootFile.isEmpty() &&
        QFileInfo(state.request.volumeFootFile).isFile()) {
        blank();
        for (const QString& line : ReadTextFileLines(state.request.volumeFootFile, false).lines)
            layout.PrintCentre(line.trimmed());
    }
    state.pageState.FrontMatterActive = wasFrontMatter;
}

} // namespace rw
