/*
 * Builds the words printed under a picture plate, without keeping any state between calls. A
 * caption starts from the title or a name for the owner, may gain a date, may then be reworded for
 * a cut-out, and receives its plate number last. The "see" text is built separately from two
 * ready-made reference lists, whose entry endings are rewritten into one run joined by separators.
 */
#include "report/layout/PlateCaptions.h"

#include "core/ReportMarks.h"
#include "report/language/Euphony.h"
#include "report/language/PhraseTags.h"
#include "report/language/ReportPhrases.h"
#include "report/options/ReportOptions.h"

namespace rw {

namespace {

QString Quoted(const QString& text, const ReportPhrases& phrases)
{
    return phrases.openQuote() + text + phrases.closeQuote();
}

QString BaseCaption(const PlateCaptionSource& source, const QString& title,
                    const ReportPhrases& phrases)
{
    if (!title.isEmpty())
        return title;
    if (source.ownerKind == PlateOwnerKind::Source)
        return phrases.text(Phrase::GENERAL_SOURCE) + u' ' + QString::number(source.sourceNumber);
    return source.ownerName;
}

// A cut-out of a picture is captioned by its owner's name, telling the picture it was cut from
// unless the options leave the original out of the report.
void ApplyCutoutRule(const PlateCaptionSource& source, const ReportOptions& options,
                     const ReportPhrases& phrases, PlateCaptionWords& caption)
{
    // Only state 1 is reworded; then the state of the item before decides how, and any value there
    // other than -2 or -1 leaves the caption as it is.
    if (source.cutoutState != 1)
        return;
    auto fromOriginal = [&](Phrase::Tag words) {
        caption.namesOwner = true;
        // The old caption is read before it is replaced: "Wedding" owned by Ann Lee becomes Ann
        // Lee, then in brackets the phrase and the quoted "Wedding".
        caption.text = source.ownerPlainName + QStringLiteral(" (") + phrases.text(words) + u' ' +
                       Quoted(caption.text, phrases) + u')';
    };
    auto ownerAlone = [&] {
        caption.namesOwner = true;
        caption.text = source.ownerPlainName;
    };
    if (source.previousCutoutState == -2) {
        if (options.ExcludeOtherOriginals == 1)
            ownerAlone();
        else
            fromOriginal(Phrase::IMAGE_FROM);
    } else if (source.previousCutoutState == -1) {
        // With cropped originals excluded and CroppedTitleIsName not 1, neither branch runs and
        // the title stays.
        if (options.ExcludeCroppedOriginals != 1)
            fromOriginal(Phrase::IMAGE_CROPPED_FROM);
        else if (options.CroppedTitleIsName == 1)
            ownerAlone();
    }
}

// Appends one reference list without its closing character, followed by the separator.
void AppendRefs(QString& text, const QString& refs, const QString& separator)
{
    if (refs.isEmpty())
        return;
    // Dropping the last character removes the full stop that ends the list, so "A1." adds "A1" and
    // the separator.
    text += refs.left(refs.size() - 1) + separator;
}

} // namespace

PlateCaptionWords PlateCaptionText(const PlateCaptionSource& source, const ReportOptions& options,
                                   const ReportPhrases& phrases)
{
    const QString title = source.title.trimmed();
    PlateCaptionWords caption{BaseCaption(source, title, phrases)};
    if (!source.mediaDate.trimmed().isEmpty() && options.MediaDescDates == 1)
        caption.text += QStringLiteral(" (") + source.phrasedDate + u')';
    // The comparison holds only while the caption is the bare title, so one that gained a date
    // above is not reworded.
    if (source.ownerKind != PlateOwnerKind::Source && !title.isEmpty() && caption.text == title)
        ApplyCutoutRule(source, options, phrases, caption);
    // The number must come after the cut-out rule, which compares and quotes the text without it.
    caption.text = QString::number(source.plateNumber) + QStringLiteral(". ") + caption.text;
    return caption;
}

QString DefFamPicDesc(const QString& husbandName, const QString& wifeName,
                      const ReportPhrases& phrases)
{
    // With both names empty this returns an empty text.
    if (husbandName.isEmpty())
        return wifeName;
    if (wifeName.isEmpty())
        return husbandName;
    return JoinedWithAnd(phrases, husbandName, wifeName);
}

QString MediaSeeReferences(const QString& noteRefs, const QString& sourceRefs,
                           const ReportOptions& options, const ReportPhrases& phrases)
{
    const bool notes = options.IncludeNotes == 1 && !noteRefs.isEmpty();
    const bool sources = options.IncludeSources == 1 && !sourceRefs.isEmpty();
    if (!notes && !sources)
        return {};
    const QString separator = phrases.separator(LangSeparator::SemicolonSpace);
    QString text = QStringLiteral("  ") + phrases.text(Phrase::GENERAL_SEE) +
                   phrases.separator(LangSeparator::ColonSpace);
    const qsizetype lead = text.size();
    if (notes)
        AppendRefs(text, noteRefs, separator);
    if (sources)
        AppendRefs(text, sourceRefs, separator);
    if (text.size() == lead)
        return {};
    text.replace(QStringLiteral(".") + EntrySep, separator);
    text.replace(QStringLiteral(".  ") + EntrySep, separator);
    // Removes the separator left after the last list, counting on its being two characters long:
    // "A1; B2; " ends as "A1; B2".
    text.chop(2);
    return text;
}

} // namespace rw
