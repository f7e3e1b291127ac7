/*
 * Turns each drawing, page and document call into one line of text in calls_, so a test can
 * compare what was asked for, in order. Most methods only format their arguments and pass them to
 * record. Font selection also keeps state: drawText measures with the size last selected and
 * stores a structured copy in texts_. Measuring leaves no line in the log.
 */
#include "output/recording/RecordingTarget.h"

namespace rw {

namespace {

QString Number(float value)
{
    // Eight significant digits hide float noise and drop trailing zeros: 595 gives "595", 0.1f
    // gives "0.1".
    return QString::number(value, 'g', 8);
}

} // namespace

QStringList RecordingTarget::callsOf(const QString& operation) const
{
    QStringList found;
    for (const QString& call : calls_) {
        // The blank after the name keeps longer names out: "drawLine 0 0 5 0" matches "drawLine"
        // but not "draw". The equality test catches calls logged without arguments, such as
        // "beginPage".
        if (call == operation || call.startsWith(operation + u' '))
            found.append(call);
    }
    return found;
}

void RecordingTarget::clear()
{
    // The selected font, size and style stay, so text drawn after a clear is still measured as
    // before.
    calls_.clear();
    texts_.clear();
}

void RecordingTarget::record(const QString& operation, const QStringList& arguments)
{
    calls_.append(arguments.isEmpty() ? operation : operation + u' ' + arguments.join(u' '));
}

void RecordingTarget::selectFont(const QString& name, float size, qint32 style)
{
    font_ = name;
    size_ = size;
    style_ = style;
    record(QStringLiteral("selectFont"), {name, Number(size), QString::number(style)});
}

float RecordingTarget::measureAt(QStringView text, float size)
{
    float width = 0;
    // Counts UTF-16 units, so a character outside the basic plane is two wide. At size 12, "ab c"
    // gives 6 + 6 + 3 + 6 = 21.
    for (QChar c : text)
        width += (c == u' ' || c == QChar(0xA0)) ? size / 4 : size / 2;
    return width;
}

float RecordingTarget::measure(const QString& text)
{
    return measureAt(text, size_);
}

float RecordingTarget::measureIn(QStringView text, float size, qint32)
{
    return measureAt(text, size);
}

float RecordingTarget::drawText(float x, float y, const QString& text)
{
    const float endX = x + measure(text);
    // The values follow the field order of RecordedText. Before any selectFont the size is 0, so
    // endX equals x.
    texts_.push_back({x, y, text, font_, size_, style_, endX});
    // Quotes show leading and trailing blanks in the line; quotes inside the text are not escaped.
    record(QStringLiteral("drawText"), {Number(x), Number(y), u'"' + text + u'"'});
    return endX;
}

void RecordingTarget::setLinkColour(bool on)
{
    record(QStringLiteral("setLinkColour"), {on ? QStringLiteral("on") : QStringLiteral("off")});
}

void RecordingTarget::linkLastText(const QString& destination)
{
    record(QStringLiteral("linkLastText"), {destination});
}

void RecordingTarget::defineDestination(const QString& name, float y)
{
    record(QStringLiteral("defineDestination"), {name, Number(y)});
}

void RecordingTarget::addBookmark(const QString& title, int level, float y)
{
    record(QStringLiteral("addBookmark"), {u'"' + title + u'"', QString::number(level), Number(y)});
}

void RecordingTarget::drawLine(float x1, float y1, float x2, float y2)
{
    record(QStringLiteral("drawLine"), {Number(x1), Number(y1), Number(x2), Number(y2)});
}

void RecordingTarget::setLineWidth(float width)
{
    record(QStringLiteral("setLineWidth"), {Number(width)});
}

void RecordingTarget::setFillColour(const QString& colour)
{
    record(QStringLiteral("setFillColour"), {colour});
}

void RecordingTarget::setLineColour(const QString& colour)
{
    record(QStringLiteral("setLineColour"), {colour});
}

void RecordingTarget::setTextColour(const QString& colour)
{
    record(QStringLiteral("setTextColour"), {colour});
}

void RecordingTarget::drawRect(float x, float y, float width, float height, int style)
{
    record(QStringLiteral("drawRect"),
           {Number(x), Number(y), Number(width), Number(height), QString::number(style)});
}

void RecordingTarget::drawImage(const QString& file, float x, float y, float width, float height)
{
    record(QStringLiteral("drawImage"),
           {file, Number(x), Number(y), Number(width), Number(height)});
}

void RecordingTarget::beginPage()
{
    record(QStringLiteral("beginPage"), {});
}

void RecordingTarget::endPage()
{
    record(QStringLiteral("endPage"), {});
}

void RecordingTarget::finishDocument(bool complete)
{
    record(QStringLiteral("finishDocument"),
           {complete ? QStringLiteral("complete") : QStringLiteral("incomplete")});
}

void RecordingTarget::abandonDocument()
{
    record(QStringLiteral("abandonDocument"), {});
}

} // namespace rw
