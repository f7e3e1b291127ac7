/*
 * Repeats a text after rounding the count, with separate limits for a single character and for
 * longer texts. A count out of range goes to the reporter, if there is one, and yields the empty
 * text.
 */
#include "core/Repeats.h"

#include "core/ErrorReporter.h"
#include "core/ProgramError.h"

#include <cmath>
#include <limits>

namespace rw {

namespace {

// To the nearest whole number, a half to the even neighbour.
double RoundEven(double value)
{
    return std::nearbyint(value);
}

} // namespace

QString Repeats(const QString& text, double count, ReportProgramError* reporter)
{
    auto fail = [&](int number, const char* why) {
        if (reporter)
            Guard(*reporter,
                  ErrorSite(QStringLiteral("RTPSReporting"), QStringLiteral("Repeats"),
                            {text, QString::number(count)}),
                  [&] { throw ProgramError(number, QString::fromLatin1(why)); });
        return QString();
    };
    // Halves go to the even neighbour: 2.5 gives 2 copies, 3.5 gives 4. The limits are tested on
    // the rounded value, before it is converted to an integer.
    const double whole = RoundEven(count);
    if (text.size() == 1) {
        if (whole < 0 || whole > std::numeric_limits<qint32>::max())
            return fail(5, "Invalid procedure call or argument");
        return QString(qsizetype(whole), text.front());
    }
    // A longer text with a count of 32767.5 rounds to 32768 and is refused; counts from -32768 to
    // 0 pass here and give the empty text below.
    if (whole > 32767 || whole < -32768)
        return fail(6, "Overflow");
    if (whole <= 0 || text.isEmpty())
        return QString();
    QString out;
    out.reserve(text.size() * qsizetype(whole));
    for (int i = 0; i < int(whole); ++i)
        out += text;
    return out;
}

} // namespace rw
