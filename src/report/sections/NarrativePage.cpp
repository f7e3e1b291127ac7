#include "report/sections/NarrativePage.h"

#include "output/AttPrimitives.h"

#include <cmath>

namespace rw {

NarrativePage::NarrativePage(AttPrimitives& att) : att_(att) {}

bool NarrativePage::unbounded()
{
    return att_.AttGetScaleWidth() >= UnboundedPageWidth;
}

float NarrativePage::EntryIndent()
{
    const float width = att_.AttGetTextWidth(QStringLiteral("9999. "));
    return width > 0 ? width : 6;
}

void NarrativePage::PrintWrap(float firstLineOffset, float leftIndent, const QString& text,
                              float /*rightIndent*/)
{
    const float start = std::max(0.0f, leftIndent + firstLineOffset);
    QString line = text;
    if (unbounded()) {
        const qsizetype blanks = qsizetype(std::lround(start));
        if (!pendingNumber_.isEmpty()) {
            const qsizetype edge = qsizetype(std::lround(numberEdge_));
            QString number = pendingNumber_.rightJustified(edge);
            line = number + QString(std::max<qsizetype>(0, blanks - number.size()), u' ') + line;
        } else {
            line = QString(blanks, u' ') + line;
        }
    } else {
        if (!pendingNumber_.isEmpty()) {
            att_.AttSetCurrentX(att_.state().PageLeftMargin + numberEdge_ -
                                att_.AttGetTextWidth(pendingNumber_));
            att_.AttActionPrintOutNoLF(pendingNumber_);
        }
        att_.AttSetCurrentX(att_.state().PageLeftMargin + start);
    }
    pendingNumber_.clear();
    att_.AttActionPrintOut(line);
}

void NarrativePage::PrintCentre(const QString& text)
{
    if (!unbounded()) {
        const float width = float(att_.AttGetScaleWidth()) - att_.state().PageLeftMargin -
                            att_.state().PageRightMargin;
        att_.AttSetCurrentX(att_.state().PageLeftMargin +
                            std::max(0.0f, (width - att_.AttGetTextWidth(text)) / 2));
    }
    att_.AttActionPrintOut(text);
}

void NarrativePage::PrintCentreWithRef(const QString& text)
{
    PrintCentre(text);
}

void NarrativePage::PrintEmptyLine()
{
    att_.AttActionPrintOut(QString());
}

qint32 NarrativePage::LinesLeftOnPage()
{
    return 999;
}

void NarrativePage::DoNewpage()
{
    att_.AttActionNewpage();
}

void NarrativePage::PrintEntryNumber(const QString& number, float edge)
{
    pendingNumber_ = number;
    numberEdge_ = edge;
}

} // namespace rw
