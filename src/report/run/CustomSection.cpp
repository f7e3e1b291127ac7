// Custom sections: the user's own text files, with their directives and mark-up.
#include "platform/TextFile.h"
#include "report/citations/FontEmbeds.h"
#include "report/language/ReportPhrases.h"
#include "report/layout/SectionHeadings.h"
#include "report/run/ReportRunState.h"
#include "report/run/ReportSections.h"
#include "report/text/PersonNames.h"

#include <QFileInfo>

#include <cmath>

namespace rw {

namespace {

constexpr QChar BulletChar{0x2022};

// The state of one custom text as its directives set it.
struct CustomText {
    bool subtitleLeft = true;
    bool subtitleUnderline = false;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool bullet = false;
    float leftOffset = 0;
    float rightOffset = 0;
    float firstIndent = 0;
    float lastRightIndent = 0;
};

std::optional<float> Number(const QString& value)
{
    bool ok = false;
    const double n = value.trimmed().toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return float(std::nearbyint(n));
}

class CustomWriter {
public:
    explicit CustomWriter(ReportRunState& state)
        : state_(state), out_(*state.out), column_(out_.AttGetTextWidth(QStringLiteral("9999. ")))
    {
    }

    void write(const QStringList& lines)
    {
        const bool bold = out_.AttGetFontBold();
        const bool italic = out_.AttGetFontItalic();
        const bool underline = out_.AttGetFontUnderline();
        out_.AttSetFontBold(false);
        out_.AttSetFontItalic(false);
        out_.AttSetFontUnderline(false);
        for (const QString& line : lines) {
            if (!state_.active())
                return;
            if (!directive(line))
                textLine(line);
        }
        state_.layout->hooks().setMainFontSize();
        out_.AttSetFontBold(bold);
        out_.AttSetFontItalic(italic);
        out_.AttSetFontUnderline(underline);
    }

private:
    void applyFont()
    {
        out_.AttSetFontBold(t_.bold);
        out_.AttSetFontItalic(t_.italic);
        out_.AttSetFontUnderline(t_.underline);
    }

    // True when the line was a directive that is not printed.
    bool directive(const QString& line)
    {
        const qsizetype colon = line.indexOf(u':');
        if (colon < 0)
            return false;
        const QString key = line.left(colon);
        const QString value = line.mid(colon + 1);
        const bool on = value != u"FALSE";
        if (key == u"SUBTITLE") {
            if (value == u"LEFT")
                t_.subtitleLeft = true;
            else if (value == u"CENTRE" || value == u"CENTER")
                t_.subtitleLeft = false;
            else if (value == u"UNDERLINE")
                t_.subtitleUnderline = true;
            else if (value == u"NOUNDERLINE")
                t_.subtitleUnderline = false;
            else
                subtitle(value);
        } else if (key == u"FONTBOLD") {
            t_.bold = on;
            applyFont();
        } else if (key == u"FONTITALIC") {
            t_.italic = on;
            applyFont();
        } else if (key == u"FONTUNDERLINE") {
            t_.underline = on;
            applyFont();
        } else if (key == u"FONTINCREASE" || key == u"FONTDECREASE") {
            bool whole = false;
            const int n = value.toInt(&whole);
            if (whole)
                out_.AttSetFontSize(out_.AttGetFontSize() + (key == u"FONTINCREASE" ? n : -n));
        } else if (key == u"FONTRESET") {
            state_.layout->hooks().setMainFontSize();
        } else if (key == u"NEWPAGE") {
            state_.layout->DoNewpage();
        } else if (key == u"LEFTOFFSET" || key == u"RIGHTOFFSET" || key == u"INDFIRST" ||
                   key == u"PICWIDTH") {
            const std::optional<float> n = Number(value);
            if (!n)
                return false; // printed as text
            if (key == u"LEFTOFFSET")
                t_.leftOffset = *n;
            else if (key == u"RIGHTOFFSET")
                t_.rightOffset = *n;
            else if (key == u"INDFIRST")
                t_.firstIndent = *n;
        } else if (key == u"BULLET") {
            t_.bullet = on;
        } else if (key == u"RIGHT") {
            out_.AttSetCurrentX(float(out_.AttGetScaleWidth()) - out_.state().PageRightMargin -
                                t_.lastRightIndent - out_.AttGetTextWidth(value));
            out_.AttActionPrintOut(value);
        } else if (key == u"FRAME" || key == u"PICWRAP" || key == u"PICCENTER" ||
                   key == u"PICCENTRE" || key == u"PIC") {
            // Frames and pictures belong to the page targets' picture layout; the text file
            // has neither.
        } else {
            return false;
        }
        return true;
    }

    void subtitle(const QString& text)
    {
        out_.AttSetFontBold(true);
        out_.AttSetFontItalic(false);
        out_.AttSetFontUnderline(t_.subtitleUnderline);
        if (t_.subtitleLeft)
            state_.layout->PrintWrap(0, 0, text, 0);
        else
            state_.layout->PrintCentre(text);
        applyFont();
    }

    void textLine(QString text)
    {
        float left = t_.leftOffset * column_;
        const float right = t_.rightOffset * column_;
        t_.lastRightIndent = right;
        float first = 0;
        if (t_.bullet) {
            if (!out_.target().beginBulletItem(left)) { // or the target draws it
                const QString mark = QString(BulletChar) + u' ';
                out_.AttSetCurrentX(out_.state().PageLeftMargin + left);
                out_.AttActionPrintOutNoLF(mark);
                left += out_.AttGetTextWidth(mark);
            }
        } else if (t_.firstIndent > 0) {
            first = t_.firstIndent * column_;
        }
        if (text.contains(QStringLiteral("<SUBJECT>"))) {
            state_.text->names.HTMLNameLinks = 1;
            state_.text->names.PDFNameLinks = 1;
            text.replace(QStringLiteral("<SUBJECT>"),
                         FullName(*state_.text, false, state_.text->ReportSubject()));
        }
        text = Links(text);
        state_.layout->PrintWrap(first, left, RemoveFontEmbeds(text), right);
    }

    // "<l>ID<-l>" names the person with that identifier (with its cross-reference when the
    // person is in the report); "<h>address<-h>" is the address as written.
    QString Links(QString text)
    {
        for (qsizetype at = text.indexOf(QStringLiteral("<l>")); at >= 0;
             at = text.indexOf(QStringLiteral("<l>"), at)) {
            const qsizetype end = text.indexOf(QStringLiteral("<-l>"), at);
            if (end < 0)
                break;
            QString id = text.mid(at + 3, end - at - 3).trimmed();
            id.remove(u'@');
            QString name = id;
            const ReportModel& model = state_.model;
            for (qint32 p = 1; p <= model.ReportIndis.count(); ++p)
                if (model.ReportIndis[p].IndiId.view() == id) {
                    name = FullName(*state_.text, false, p);
                    break;
                }
            text.replace(at, end + 4 - at, name);
            at += name.size();
        }
        text.remove(QStringLiteral("<h>"));
        text.remove(QStringLiteral("<-h>"));
        return text;
    }

    ReportRunState& state_;
    AttPrimitives& out_;
    float column_;
    CustomText t_;
};

QString CustomTitle(ReportRunState& state, const SectionEntry& row)
{
    const qint32 pos = row.SECT / 10;
    const auto numbered = [&](Phrase::Tag tag, qint32 count, qint32& seq) {
        QString title = state.text->phrase(tag);
        if (count != 1)
            title += u' ' + QString::number(++seq);
        return title + QStringLiteral(" - \"") + row.TITLE + u'"';
    };
    if (pos == 10 && state.sections.AutoPrefaces == 1)
        return numbered(Phrase::PREFACE_SECT, state.prefApp.PrefaceCount, state.PrefaceSeq);
    if (pos == 210 && state.sections.AutoAppendices == 1)
        return numbered(Phrase::APPENDIX_SECT, state.prefApp.AppendixCount, state.AppendixSeq);
    return row.TITLE;
}

// The user's text file of a path with its mark-up; false when there is none to read.
bool WriteUserText(ReportRunState& state, const QString& path)
{
    const TextFileLines lines = ReadTextFileLines(path, false);
    if (!lines.read)
        return false;
    CustomWriter(state).write(lines.lines);
    return true;
}

} // namespace

bool NarrateIntroText(ReportRunState& state, const SectionEntry& row)
{
    const QString path = state.userFile(row.FILE);
    return !path.isEmpty() && QFileInfo(path).isFile() && WriteUserText(state, path);
}

void ReportAppendix(ReportRunState& state, qsizetype index)
{
    const SectionEntry& row = state.sections.rows[size_t(index)];
    const QString path = state.userFile(row.FILE);
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return;
    const QString title = CustomTitle(state, row);
    state.progress(state.run.GuiStr(QStringLiteral("Adding custom section ")) + u'"' + row.TITLE +
                   QStringLiteral("\"..."));
    // A preface stands among the front matter and carries no number.
    PrintSectionHeading(*state.layout, state.phrases, title, title, row.SECT / 10 != 10);
    WriteUserText(state, path);
}

} // namespace rw
