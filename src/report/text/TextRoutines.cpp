#include "report/text/TextRoutines.h"

#include "core/MarkerChars.h"
#include "dates/PhraseProvider.h"
#include "report/model/ReportModel.h"
#include "report/options/ReportOptions.h"
#include "report/text/SentenceContext.h"

#include <string>

namespace rw {

QString UnknownLastName(const SentenceContext& context)
{
    const ReportOptions& options = context.options();
    if (options.UnknownNameAsQuery == 1)
        return QStringLiteral("?");
    if (options.UnknownNameSubstitute == 1)
        return options.UnknownNameText;
    return context.phrase(Phrase::UNK_UNKNOWN);
}

bool NotMarried(const ReportModel& model, qint32 family)
{
    if (family <= 0 || family > model.ReportFams.count())
        return true;
    return model.ReportFams[family].FamStatus != 1;
}

void RTPSProcRepAddItem(const SentenceContext& context, const QString& line)
{
    if (context.processLog)
        context.processLog->append(line);
}

QString UpperCaseFirst(const QString& text, const PhraseProvider& phrases)
{
    if (text.isEmpty())
        return text;
    return phrases.DataUCase(text.left(1)) + text.mid(1);
}

QString RemoveLeadingHTML(const QString& text)
{
    qsizetype start = 0;
    while (start < text.size() && text.at(start) == u'<') {
        const qsizetype close = text.indexOf(u'>', start);
        if (close < 0)
            break;
        start = close + 1;
    }
    return start == 0 ? text : text.mid(start);
}

QString TranslateBNQDescParts(const QString& text, const SentenceContext& context)
{
    struct Code {
        const char16_t* letters;
        Phrase::Tag phrase;
    };
    static constexpr Code Codes[] = {{u"HAI", Phrase::DSCR_HAIR},    {u"EYE", Phrase::DSCR_EYES},
                                     {u"HEI", Phrase::DSCR_HEIGHT},  {u"WEI", Phrase::DSCR_WEIGHT},
                                     {u"DES", Phrase::DSCR_DESC},    {u"MED", Phrase::DSCR_MEDICAL},
                                     {u"PHY", Phrase::DSCR_PHYSICAL}};
    QString out = text;
    if (!out.contains(DescPartMark))
        return out;
    for (const Code& code : Codes)
        ReplaceEvery(out, QString(QString(DescPartMark) + QString::fromUtf16(code.letters)),
                     context.phrase(code.phrase));
    return out;
}

qsizetype FindText(QStringView text, QStringView what, qsizetype from)
{
    if (from < 0 || from > text.size())
        return -1;
    if (what.isEmpty())
        return from;
    // The first character is found with Qt's vectorised character search, called directly:
    // QStringView::indexOf goes through its general string search even for one character,
    // which on a sentence's few hundred characters costs more than the scan itself.
    const char16_t first = what.utf16()[0];
    const char16_t* const begin = text.utf16();
    const char16_t* const end = begin + text.size();
    const qsizetype rest = what.size() - 1;
    for (const char16_t* at = begin + from; end - at > rest;) {
        at = QtPrivate::qustrchr(QStringView(at, end - at), first);
        if (end - at <= rest)
            return -1;
        if (std::char_traits<char16_t>::compare(at + 1, what.utf16() + 1, size_t(rest)) == 0)
            return at - begin;
        ++at;
    }
    return -1;
}

void ReplaceEvery(QString& text, QStringView what, QStringView with)
{
    if (what.isEmpty()) {
        if (!with.isEmpty())
            text.replace(what.toString(), with.toString());
        return;
    }
    qsizetype at = FindText(text, what);
    if (at < 0)
        return;
    // with may be a view into text: text stays as it is until the result is whole.
    const QStringView source(text);
    QString out;
    out.reserve(text.size() + qMax<qsizetype>(0, with.size() - what.size()) * 4);
    qsizetype from = 0;
    do {
        out.append(source.mid(from, at - from));
        out.append(with);
        from = at + what.size();
        at = FindText(source, what, from);
    } while (at >= 0);
    out.append(source.mid(from));
    text = std::move(out);
}

} // namespace rw
