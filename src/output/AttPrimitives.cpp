/*
 * Carries out the report writers' page calls on one current output target and keeps the text state
 * those calls share. Most calls run inside a guard that turns an exception into a report and an
 * empty answer, record what they change in the state, then pass the work to the target. When the
 * target is a page target, a second pointer to it opens shorter ways: the pen and style are read
 * directly, widths are added up from a table, and runs and links can wait in a line buffer until
 * the line is flushed. Measuring has its own failure answer, a width that makes the caller break
 * the line.
 */
#include "output/AttPrimitives.h"

#include "core/ErrorReporter.h"
#include "core/FileRoutines.h"
#include "core/ProgramError.h"
#include "core/ReportMarks.h"
#include "core/RunContext.h"
#include "output/PageTarget.h"

#include <QImageReader>

#include <algorithm>
#include <cmath>

namespace rw {

namespace {

const QString Module = QStringLiteral("RTPSOutputControl");
// Goes into the error site in place of Module for the two calls that make destinations and outline
// entries.
const QString LinkModule = QStringLiteral("RTPSPDF");

// QString::number gives six significant digits here: 12.5 reads "12.5", while 1234567 reads
// "1.23457e+06". That suits an error text but not a value to be read back exactly.
QString Arg(float value)
{
    return QString::number(value);
}

// A size that a target with fonts cannot set. The text file has none: any size is recorded there
// and never used (its size reads as 0, so a reduction around a smaller block goes below it).
void CheckFontSize(float size, const OutputCapabilities& can)
{
    if (can.plainText)
        return;
    // Written as a negated range test so that NaN is refused as well: both comparisons are false
    // for NaN, and the negation makes that an error. Both limits themselves are accepted.
    if (!(size >= SmallestFontSize && size <= LargestFontSize))
        throw ProgramError(InvalidArgumentError,
                           QStringLiteral("A font size of %1 points cannot be used: a size goes "
                                          "from %2 to %3 points.")
                               .arg(Arg(size), Arg(SmallestFontSize), Arg(LargestFontSize)));
}

bool IsReadablePicture(const QString& path)
{
    if (path.isEmpty() || !FileExists(path))
        return false;
    // canRead looks at the format and the start of the data without decoding the whole picture, so
    // a file damaged further on can still pass here and fail when it is placed.
    QImageReader reader(path);
    return reader.canRead();
}

// A tree reference of 0 (or none) stands for no tree.
bool IsNoTree(const QString& ref)
{
    bool number = false;
    const double value = ref.trimmed().toDouble(&number);
    // "", " 0 " and "0.0" all count as no tree. "12" is a tree, and so is "0A", because text that
    // is not wholly a number fails the conversion.
    return ref.trimmed().isEmpty() || (number && value == 0);
}

} // namespace

QString HTMLFontSizeFor(float points, qint16 base)
{
    // The tests run from the largest size down, and the limits differ in kind: 24 gives "7" but
    // exactly 20 gives "5" and exactly 16 falls through to the base. Sizes from 8 to 16 take the
    // base, with 3 standing in for a base of 0.
    if (points >= 24)
        return QStringLiteral("7");
    if (points > 20)
        return QStringLiteral("6");
    if (points > 16)
        return QStringLiteral("5");
    if (points < 8)
        return QStringLiteral("2");
    return QString::number(base == 0 ? 3 : base);
}

qint32 Spacecount(QStringView text)
{
    qint32 count = 0;
    for (QChar c : text) {
        if (c == u' ' || c == NoBreakSpace)
            ++count;
    }
    return count;
}

AttPrimitives::AttPrimitives(RunContext& context, const OutputSettings& settings,
                             OutputTarget& target)
    : context_(context), settings_(settings), target_(&target)
{
    // The target is attached in the constructor's body, when every member of the layer is built,
    // but page_ is still null and capabilities_ still holds its defaults. Both are copies taken
    // from the target, so any change of target has to refresh them together, as retarget does.
    target_->attach(*this);
    page_ = target_->pageTarget();
    capabilities_ = target_->capabilities();
}

void AttPrimitives::retarget(OutputTarget& target)
{
    // The line buffer is not flushed here. Runs still waiting in it would be drawn on the new
    // target, so the caller ends the old document's last line first.
    target_ = &target;
    target_->attach(*this);
    page_ = target_->pageTarget();
    capabilities_ = target_->capabilities();
    ++targets_; // no width measured on the last target holds on this one
    // The new document's pages are its own, from its first.
    state_.PDFPageCount = 1;
}

void GuardOutput(RunContext& context, const ErrorSite& site, const std::function<void()>& work)
{
    // The first handler that matches wins, so the kinds of error with a treatment of their own
    // stand before the catch-all. The first three clear processActive here; for anything else that
    // is left to ReportCurrentException.
    try {
        work();
    } catch (const OutputRefused& refused) {
        context.shell().messageBox(refused.descriptionIn(context.textLookup()),
                                   context.GuiStr(QStringLiteral("Report")), MessageButtons::Ok,
                                   MessageIcon::Exclamation);
        context.flags().processActive = false;
    } catch (const FileNotWritten& error) {
        // A full disk is told to the user at once; any other failed write is only stored, so that
        // the run can tell it later.
        if (error.fullDisk())
            ReportError(context.errorReporter(), site, error);
        else
            context.errorReporter().keepUntold(error.description());
        context.flags().processActive = false;
    } catch (const OutputLost& error) {
        ReportError(context.errorReporter(), site, error);
        context.flags().processActive = false;
    } catch (...) {
        ReportCurrentException(context.errorReporter(), site);
    }
}

// The arguments are formatted only for a report, since a primitive runs for every word.
template <typename Arguments, typename Work>
void AttPrimitives::guarded(const char* procedure, Arguments&& arguments, Work&& work,
                            const QString& module)
{
    // The error site is made only when an error happens: primitives run for every word.
    try {
        // Guards nest, since primitives call one another. An inner failure is reported under the
        // inner primitive's name and goes no further, so the outer work carries on with the empty
        // answer.
        work();
    } catch (const OutputRefused& refused) {
        // The reason is stored before GuardOutput shows it, so refusal() already answers while the
        // message box is open.
        refusal_ = refused.descriptionIn(context_.textLookup());
        // GuardOutput does not use the site for a refusal, so the arguments are not formatted. The
        // bare throw in the lambda rethrows the exception being handled with its own type, which
        // works only while this handler is still active.
        GuardOutput(context_, ErrorSite(Module, QString::fromLatin1(procedure), {}), [] { throw; });
    } catch (const OutputLost& lost) {
        // Only a real error number is stored, so a later loss without one does not wipe out the
        // number already known.
        if (lost.systemError() != 0)
            lostWrite_ = lost.systemError();
        GuardOutput(context_,
                    ErrorSite(module.isEmpty() ? Module : module, QString::fromLatin1(procedure),
                              arguments()),
                    [] { throw; });
    } catch (...) {
        GuardOutput(context_,
                    ErrorSite(module.isEmpty() ? Module : module, QString::fromLatin1(procedure),
                              arguments()),
                    [] { throw; });
    }
}

void AttPrimitives::AttSetFont(const QString& name)
{
    guarded(
        "AttSetFont", [&] { return QStringList{name}; },
        [&] {
            // A new face starts plain in the record, so bold, italic and underline have to be set
            // after the face, not before it.
            state_.CurrentFontBold = state_.CurrentFontItalic = state_.CurrentFontUnderline = false;
            target_->setFont(name);
        });
}

void AttPrimitives::AttSetFontSize(float size)
{
    guarded(
        "AttSetFontSize", [&] { return QStringList{Arg(size)}; },
        [&] {
            // The check comes first: a refused size throws before the record or the target has
            // changed, and the old size stays in force.
            CheckFontSize(size, capabilities_);
            state_.RecordedFontSize = size;
            target_->setFontSize(size);
        });
}

float AttPrimitives::AttGetFontSize()
{
    // A failure leaves 0, which no target with fonts accepts as a size. PlaceTreeReference relies
    // on that to tell whether there is a size to restore.
    float size = 0;
    guarded(
        "AttGetFontSize", [] { return QStringList(); }, [&] { size = target_->fontSize(); });
    return size;
}

void AttPrimitives::AttSetFontBold(bool on)
{
    // The call is skipped only on a page target, and only when both the recorded flag and the
    // page's style bit already agree with the wish. After AttSetFont has cleared the record, a bit
    // still set in the page style therefore does not hide a needed change.
    if (styleStays(StyleBold, on, state_.CurrentFontBold))
        return;
    guarded(
        "AttSetFontBold", [&] { return QStringList{on ? "True" : "False"}; },
        [&] {
            state_.CurrentFontBold = on;
            target_->setFontStyle(StyleBold, on);
        });
}

void AttPrimitives::AttSetFontItalic(bool on)
{
    if (styleStays(StyleItalic, on, state_.CurrentFontItalic))
        return;
    guarded(
        "AttSetFontItalic", [&] { return QStringList{on ? "True" : "False"}; },
        [&] {
            state_.CurrentFontItalic = on;
            target_->setFontStyle(StyleItalic, on);
        });
}

void AttPrimitives::AttSetFontUnderline(bool on)
{
    if (styleStays(StyleUnderline, on, state_.CurrentFontUnderline))
        return;
    guarded(
        "AttSetFontUnderline", [&] { return QStringList{on ? "True" : "False"}; },
        [&] {
            state_.CurrentFontUnderline = on;
            target_->setFontStyle(StyleUnderline, on);
        });
}

void AttPrimitives::AttSetFontAttributes(float size, qint32 style)
{
    guarded(
        "AttSetFontAttributes",
        [&] {
            return QStringList{Arg(size), QString::number(style)};
        },
        [&] {
            // From here on a size of 0 means "leave the size alone". With 10 recorded, a call with
            // 10 changes only the style, while a call with 12 is checked, recorded and passed on.
            if (size == state_.RecordedFontSize)
                size = 0;
            if (size != 0) {
                CheckFontSize(size, capabilities_);
                state_.RecordedFontSize = size;
            }
            state_.CurrentFontBold = style & StyleBold;
            state_.CurrentFontItalic = style & StyleItalic;
            state_.CurrentFontUnderline = style & StyleUnderline;
            // A page target takes size and style in one call, which is what limits it to one font
            // change. The others get the size first and then each style bit by itself, set or
            // cleared.
            if (page_) {
                page_->setFontAttributes(size, style);
                return;
            }
            if (size != 0)
                target_->setFontSize(size);
            target_->setFontStyle(StyleBold, style & StyleBold);
            target_->setFontStyle(StyleItalic, style & StyleItalic);
            target_->setFontStyle(StyleUnderline, style & StyleUnderline);
        });
}

// A page target's style is the layer's own state; any other target is asked (out of line).
bool AttPrimitives::styleOf(qint32 bit)
{
    return page_ ? (state_.PDFFontStyle & bit) != 0 : askStyle(bit);
}

bool AttPrimitives::askStyle(qint32 bit)
{
    bool on = false;
    guarded(
        bit == StyleBold     ? "AttGetFontBold"
        : bit == StyleItalic ? "AttGetFontItalic"
                             : "AttGetFontUnderline",
        [] { return QStringList(); }, [&] { on = target_->fontStyle() & bit; });
    return on;
}

bool AttPrimitives::AttGetFontBold()
{
    return styleOf(StyleBold);
}

bool AttPrimitives::AttGetFontItalic()
{
    return styleOf(StyleItalic);
}

bool AttPrimitives::AttGetFontUnderline()
{
    return styleOf(StyleUnderline);
}

// A page target's pen is the layer's own state, which nothing can fail to set or give: it needs
// no guard (the pen moves for every line and run). Other targets move it under the guard, out
// of line, so that the page target's road sets up nothing for it.
void AttPrimitives::AttSetCurrentX(float x)
{
    if (page_)
        page_->setCurrentX(x);
    else
        movePen("AttSetCurrentX", &OutputTarget::setCurrentX, x);
}

void AttPrimitives::AttSetCurrentY(float y)
{
    if (page_)
        page_->setCurrentY(y);
    else
        movePen("AttSetCurrentY", &OutputTarget::setCurrentY, y);
}

// Both pen directions share this one guard: the member pointer names the target's setter and
// procedure gives the name for the report.
void AttPrimitives::movePen(const char* procedure, void (OutputTarget::*move)(float), float value)
{
    guarded(
        procedure, [&] { return QStringList{Arg(value)}; }, [&] { (target_->*move)(value); });
}

float AttPrimitives::AttGetCurrentX()
{
    if (page_)
        return page_->currentX();
    float x = 0;
    guarded(
        "AttGetCurrentX", [] { return QStringList(); }, [&] { x = target_->currentX(); });
    return x;
}

float AttPrimitives::AttGetCurrentY()
{
    if (page_)
        return page_->currentY();
    float y = 0;
    guarded(
        "AttGetCurrentY", [] { return QStringList(); }, [&] { y = target_->currentY(); });
    return y;
}

qint32 AttPrimitives::AttGetScaleWidth()
{
    qint32 width = 0;
    guarded(
        "AttGetScaleWidth", [] { return QStringList(); }, [&] { width = target_->scaleWidth(); });
    return width;
}

float AttPrimitives::AttGetScaleHeight()
{
    float height = 0;
    guarded(
        "AttGetScaleHeight", [] { return QStringList(); },
        [&] { height = target_->scaleHeight(); });
    return height;
}

qint32 AttPrimitives::AttGetPrinterPage()
{
    qint32 page = 0;
    guarded(
        "AttGetPrinterPage", [] { return QStringList(); }, [&] { page = target_->printerPage(); });
    return page;
}

// A measurement that fails answers wider than the page, so that the caller breaks the line.
float AttPrimitives::measureQuietly(const QString& text, bool toLineFeed)
{
    try {
        return toLineFeed ? target_->textWidthToLF(text) : target_->textWidth(text);
    } catch (...) {
        // A page 600 wide gives 900, which fits on no line. The failed measurement itself is not
        // reported.
        return 1.5f * float(AttGetScaleWidth());
    }
}

FontKey AttPrimitives::AttFontKey() const
{
    // An empty key has target 0, while targets_ starts at 1 and only grows, so AttFontIs never
    // takes it for the current font.
    if (!page_)
        return {};
    return {targets_, state_.PDFFontName, state_.PDFFontSize, state_.PDFFontStyle};
}

// A text the page target's width table can add up is measured there, as the target would turn
// its sum into a width: no copy, no call a character. With hyperlinks the target leaves link
// marks out of a width, which no table does.
float AttPrimitives::pageTextWidth(QStringView text, const QString* whole)
{
    // The text is searched for link marks only when hyperlinks are on; otherwise the table may be
    // used whatever the text holds.
    const bool marks = state_.PDFHyperlinks && std::any_of(text.begin(), text.end(), [](QChar c) {
                           return c == LinkStartMark || c == LinkEndMark;
                       });
    WidthSum sum;
    // Three cases end in the slower measurement below: link marks in the text, no table for the
    // font, and a text that TableSum cannot add up.
    if (const WidthTable* table = marks ? nullptr : page_->widthTable();
        table && TableSum(*table, text, &sum))
        return table->spacing ? TableWidth(*table, sum) : page_->widthOfSum(sum);
    // whole is the caller's own string when there is one, so only a bare view has to be copied.
    return measureQuietly(whole ? *whole : text.toString(), false);
}

float AttPrimitives::AttGetTextWidth(const QString& text)
{
    if (text.isEmpty())
        return 0;
    return page_ ? pageTextWidth(text, &text) : measureQuietly(text, false);
}

std::vector<float> AttPrimitives::AttGetTextWidths(const std::vector<QString>& texts,
                                                   unsigned threads)
{
    // A page target measures the texts one after another in the calling thread, whatever threads
    // says, and the answers keep the order of the texts.
    if (page_) {
        std::vector<float> widths(texts.size());
        for (size_t i = 0; i < texts.size(); ++i)
            widths[i] = AttGetTextWidth(texts[i]);
        return widths;
    }
    try {
        return target_->textWidths(texts, threads);
    } catch (...) {
        // As each text measured alone would answer.
        std::vector<float> widths(texts.size());
        // Each text is measured again by itself, so one that fails gets the over-wide answer
        // without spoiling the widths of the others.
        for (size_t i = 0; i < texts.size(); ++i)
            widths[i] = AttGetTextWidth(texts[i]);
        return widths;
    }
}

float AttPrimitives::AttGetTextWidth(QStringView text)
{
    if (text.isEmpty())
        return 0;
    return page_ ? pageTextWidth(text, nullptr) : measureQuietly(text.toString(), false);
}

float AttPrimitives::AttGetTextWidthIn(QStringView text, float size, qint32 style)
{
    // No recorded state is touched, so a caller can try another size or style before deciding to
    // use it. An empty text, like a target without pages, answers 0.
    PageTarget* page = target_->pageTarget();
    if (text.isEmpty() || !page)
        return 0;
    try {
        return page->measureIn(text, size, style);
    } catch (...) {
        return 1.5f * float(AttGetScaleWidth());
    }
}

float AttPrimitives::AttGetTextWidthToLF(const QString& text)
{
    // Only the part before the first line feed reaches the target: "ab\ncd" is measured as "ab",
    // and a text that starts with a line feed as an empty one.
    const qsizetype lineFeed = text.indexOf(u'\n');
    return measureQuietly(lineFeed < 0 ? text : text.left(lineFeed), true);
}

float AttPrimitives::AttGetTextHeight(const QString& text)
{
    float height = 0;
    guarded(
        "AttGetTextHeight", [&] { return QStringList{text}; },
        [&] { height = target_->textHeight(text); });
    return height;
}

namespace {

// Whether printing the text does more than set it at the pen as it stands: a paragraph indent,
// or a link, to draw as well.
bool HasRunMarks(QStringView text)
{
    // The first character of the indent mark is enough here. A text that has it without the rest
    // of the mark merely takes the longer way, where withIndent looks for the whole mark and
    // leaves the text unchanged.
    for (const QChar c : text) {
        if (c == IndentMark[0] || c == LinkStartMark || c == EmbedLinkOpen)
            return true;
    }
    return false;
}

} // namespace

void AttPrimitives::AttActionPrintRJust(const QString& text, float rightEdge)
{
    guarded(
        "AttActionPrintRJust",
        [&] {
            return QStringList{text, Arg(rightEdge)};
        },
        [&] {
            // A target that aligns text itself answers true and nothing is left to do; only
            // otherwise is the run measured and the pen placed.
            if (target_->printRightAligned(text, rightEdge))
                return;
            const float width = AttGetTextWidth(text);
            // rightEdge counts from the left margin, not from the edge of the page. With a margin
            // of 50, an edge of 400 and a text 120 wide, the pen goes to 330 and the text ends at
            // 450.
            AttSetCurrentX(state_.PageLeftMargin + rightEdge - width);
            if (!page_ || text.isEmpty() || HasRunMarks(text)) {
                AttActionPrintOutNoLF(text);
                return;
            }
            // printed as it stands: not measured a second time
            guarded(
                "AttActionPrintOutNoLF", [&] { return QStringList{text}; },
                [&] { page_->printMeasuredNoLF(text, width); });
        });
}

void AttPrimitives::AttActionNewpage()
{
    try {
        target_->newPage();
    } catch (...) {
        // A page break that fails is skipped; the next primitive finds out what is wrong.
    }
}

void AttPrimitives::AttActionEndDoc()
{
    guarded(
        "AttActionEndDoc", [] { return QStringList(); },
        [&] {
            // A run that failed or was cancelled has no finished document to show.
            target_->endDoc(context_.flags().processActive);
        });
}

void AttPrimitives::AttActionKillDoc()
{
    // Closing a document may need the run flag set on some targets; the caller's flag stays.
    const bool active = context_.flags().processActive;
    // Whatever killDoc throws is dropped, so the line that restores the flag is reached in every
    // case.
    try {
        target_->killDoc();
    } catch (...) {
    }
    context_.flags().processActive = active;
}

QString AttPrimitives::withIndent(const QString& text)
{
    // The search for one character comes first because it is cheap and settles nearly every text
    // without a mark; only then is the whole mark looked for.
    if (text.isEmpty() || !text.contains(IndentMark[0]) || !text.contains(IndentMark))
        return text;
    QString run = text;
    // Such a target gets the indent as characters in place of each mark. On the others the pen
    // moves instead, before the text is printed: at 100 with an indent 20 wide it goes to 120,
    // once per text however many marks are taken out.
    if (target_->writesIndentAsText())
        return run.replace(IndentMark.toString(), state_.ParaIndentText);
    AttSetCurrentX(AttGetCurrentX() + AttGetTextWidth(state_.ParaIndentText));
    return run.remove(IndentMark.toString());
}

void AttPrimitives::AttActionPrintOut(const QString& text)
{
    guarded(
        "AttActionPrintOut", [&] { return QStringList{text}; },
        [&] {
            // running text ends every line with an empty print-out
            if (text.isEmpty())
                target_->printOut(text);
            else
                target_->printOut(withIndent(text));
            // This has to follow printOut, since afterLine compares the pen's height after the
            // line with the bottom of the picture.
            if (target_->placesPicturesUnderLines())
                afterLine();
        });
}

// Under the line just ended comes the pending inline picture; or, once the text has passed the
// bottom of a picture beside it, the column gets its width back.
void AttPrimitives::afterLine()
{
    TextState& s = state_;
    if (s.PendingInlinePic >= 1) {
        const qint32 person = s.PendingInlinePic;
        if (hooks_.placeInlinePicture)
            hooks_.placeInlinePicture(person);
        // The number is cleared only once the hook has returned, and also when no hook is set, so
        // one request is not carried over to the next line. The wrap test below then waits for a
        // later line.
        s.PendingInlinePic = 0;
        return;
    }
    // A bottom of 0 means there is no picture beside the text. Heights grow down the page and the
    // test is strict: with the bottom at 300, a pen at 300 keeps the narrow column and one at 301
    // ends it.
    if (s.PictureBottomY != 0 && (s.NarrativePicWrapOn || s.IndexPicWrapOn) &&
        s.PictureBottomY < AttGetCurrentY())
        s.endPictureWrap();
}

void AttPrimitives::AttActionPrintOutNoLF(const QString& text)
{
    guarded(
        "AttActionPrintOutNoLF", [&] { return QStringList{text}; },
        [&] { target_->printOutNoLF(withIndent(text)); });
}

void AttPrimitives::AttActionPrintOutNoLF(QStringView text, float width)
{
    guarded(
        "AttActionPrintOutNoLF", [&] { return QStringList{text.toString()}; },
        [&] {
            // The page road trusts the given width and does not look for indent marks, hence the
            // demand for a text without any. Elsewhere the width is ignored and the text goes the
            // usual way.
            if (PageTarget* page = target_->pageTarget(); page && !text.isEmpty())
                page->printMeasuredNoLF(text, width);
            else
                target_->printOutNoLF(withIndent(text.toString()));
        });
}

void AttPrimitives::BufferText(float x, float y, const QString& text)
{
    // A negative width means "not measured": bufferRun then measures the text, but only if it
    // really goes into the buffer.
    BufferText(x, y, text, -1);
}

void AttPrimitives::BufferText(float x, float y, QStringView text, float width)
{
    bufferRun(x, y, text, width);
}

void AttPrimitives::BufferText(float x, float y, const QString& text, float width)
{
    bufferRun(x, y, text, width);
}

namespace {

// The pair lets bufferRun take either kind of text: a string passes through by reference without a
// copy, and only a view is turned into a new string.
const QString& Owned(const QString& text)
{
    return text;
}

QString Owned(QStringView text)
{
    return text.toString();
}

} // namespace

template <typename Text>
void AttPrimitives::bufferRun(float x, float y, const Text& text, float width)
{
    guarded(
        "BufferText",
        [&] {
            return QStringList{Arg(x), Arg(y), Owned(text)};
        },
        [&] {
            PageTarget* page = target_->pageTarget();
            if (!page)
                return;
            // With the buffer inactive the text is drawn at once and its width is not needed.
            if (!state_.LineBufferActive) {
                page->drawText(x, y, Owned(text));
                return;
            }
            // The style and size are stored with the run as they are now, since the font may have
            // changed by the time the line is flushed. The pen is not moved here; that is up to
            // the caller.
            addTextRun(x, y, text, width >= 0 ? width : AttGetTextWidth(Owned(text)),
                       page->fontStyle(), state_.RecordedFontSize);
        });
}

void AttPrimitives::addTextRun(float x, float y, QStringView text, float width, qint32 style,
                               float size)
{
    LineBufferEntry& run = lineBuffer_.addRun(text);
    run.X = x;
    run.Y = y;
    // In a text run this field is a flag for the link colour; in an internal link's entry the same
    // field holds the number of the link's target.
    run.Number = state_.PDFHyperColourOn ? 1 : 0;
    run.Italic = style & StyleItalic;
    run.Bold = style & StyleBold;
    run.Underline = style & StyleUnderline;
    run.FontSize = size;
    // The stored width is whole, a half going to the even side: 10.5 becomes 10 and 11.5 becomes
    // 12. Callers that move the pen add the unrounded width, so these roundings do not pile up
    // along the line.
    run.Width = RoundHalfEven(width);
}

void AttPrimitives::BufferTextIn(QStringView text, float size, qint32 style, float width)
{
    guarded(
        "BufferText",
        [&] {
            return QStringList{Arg(state_.PDFCurrentX), Arg(state_.PDFCurrentY), text.toString()};
        },
        [&] {
            // Without an active buffer nothing is drawn and the pen stays, so a caller has to
            // check for one before relying on this call.
            if (!target_->pageTarget() || !state_.LineBufferActive || text.isEmpty())
                return;
            addTextRun(state_.PDFCurrentX, state_.PDFCurrentY, text, width, style, size);
            // The pen's X is changed directly in the state, so the next run starts where this one
            // ends: from 100, a width of 24.6 leads to 124.6.
            state_.PDFCurrentX += width;
        });
}

void AttPrimitives::BufferTextAt(float x, float y, QStringView text, float size, qint32 style,
                                 float width)
{
    guarded(
        "BufferText",
        [&] {
            return QStringList{Arg(x), Arg(y), text.toString()};
        },
        [&] {
            if (!target_->pageTarget() || !state_.LineBufferActive)
                return;
            // The pen goes to x before the test for an empty text, so an empty text still places
            // it.
            state_.PDFCurrentX = x;
            if (text.isEmpty())
                return;
            // Only this run gets the height y; the pen's own Y is left alone and the text after it
            // stays on its line.
            addTextRun(x, float(RoundHalfEven(y)), text, width, style, size);
            state_.PDFCurrentX += width;
        });
}

// While the text flow lays out a line, a link waits in the buffer with the text it belongs to;
// otherwise it is made at once.
template <typename Arguments, typename Now>
void AttPrimitives::bufferOrNow(const char* procedure, Arguments&& arguments, LineBufferEntry entry,
                                Now&& now, const QString& text)
{
    // The entry comes with its kind and numbers filled in, and now does the same job directly on
    // the page. On a target without pages the link is dropped without an error.
    guarded(procedure, arguments, [&] {
        PageTarget* page = target_->pageTarget();
        if (!page)
            return;
        if (state_.LineBufferActive)
            lineBuffer_.add(entry, text);
        else
            now(*page);
    });
}

void AttPrimitives::BufferPDFLink(QChar kind, qint32 target)
{
    LineBufferEntry entry;
    entry.Kind = LineBufferEntry::InternalLink;
    entry.Letter = kind;
    entry.Number = target;
    bufferOrNow(
        "BufferPDFLink",
        [&] {
            return QStringList{QString(kind), QString::number(target)};
        },
        entry, [&](PageTarget& page) { page.writeLinkNow(kind, target); });
}

void AttPrimitives::BufferPDFEmbed(const QString& text)
{
    LineBufferEntry entry;
    entry.Kind = LineBufferEntry::EmbeddedLink;
    bufferOrNow(
        "BufferPDFEmbed", [&] { return QStringList{text}; }, entry,
        [&](PageTarget& page) { page.embedLinkNow(text); }, text);
}

void AttPrimitives::BufferPDFLinkJump(const QString& destination)
{
    // A jump is tied to the text drawn last, so it has to be called after the text it belongs to.
    LineBufferEntry entry;
    entry.Kind = LineBufferEntry::LinkJump;
    bufferOrNow(
        "BufferPDFLinkJump", [&] { return QStringList{destination}; }, entry,
        [&](PageTarget& page) { page.linkLastText(destination); }, destination);
}

void AttPrimitives::AddPDFLinkBookmark(QChar kind, qint32 number, float offset)
{
    guarded(
        "AddPDFLinkBookmark",
        [&] {
            return QStringList{QString(kind), QString::number(number), Arg(offset)};
        },
        [&] {
            // Heights grow down the page, so subtracting moves the destination up. With the pen at
            // 200, an offset of 10 and a line height of 12, it lies at 200 - 10 - 3 = 187.
            const float y = float(double(target_->currentY()) - double(offset) -
                                  double(state_.MainLineHeight) * 0.25);
            target_->defineDestination(ReferenceName({}, kind, number), y);
        },
        LinkModule);
}

void AttPrimitives::PDF_AddBookmark(const QString& title, int level)
{
    guarded(
        "PDF_AddBookmark",
        [&] {
            return QStringList{title, QString::number(level)};
        },
        [&] { target_->addBookmark(title, level, 1); }, LinkModule);
}

void AttPrimitives::BufferExtHyperlink(const QString& address, int part)
{
    LineBufferEntry entry;
    // Part 0 marks where the linked text begins; any other value marks its end.
    entry.Kind = part == 0 ? LineBufferEntry::HyperlinkStart : LineBufferEntry::HyperlinkEnd;
    bufferOrNow(
        "BufferExtHyperlink",
        [&] {
            return QStringList{address, QString::number(part)};
        },
        entry, [&](PageTarget& page) { page.linkLastText(address); }, address);
}

void AttPrimitives::AttOutputWrapBuffer()
{
    if (lineBuffer_.count() == 0)
        return; // (every print-out asks; nearly half of them find the line drawn)
    guarded(
        "AttOutputWrapBuffer", [] { return QStringList(); },
        [&] {
            // The calls here that fill the buffer do so only on a page target, so on other targets
            // there is normally nothing to flush.
            if (PageTarget* page = target_->pageTarget())
                lineBuffer_.flush(*this, *page);
        });
}

void AttPrimitives::AttActionDrawHorLine(float x1, float y, float x2)
{
    guarded(
        "AttActionDrawHorLine",
        [&] {
            return QStringList{Arg(x1), Arg(y), Arg(x2)};
        },
        [&] { target_->drawHorLine(x1, y, x2); });
}

void AttPrimitives::AttActionDrawVertLine(float x, float y1, float y2)
{
    guarded(
        "AttActionDrawVertLine",
        [&] {
            return QStringList{Arg(x), Arg(y1), Arg(y2)};
        },
        [&] {
            // The dashed style holds for one line and has to be asked for again before the next.
            // If drawing throws, the flag stays set for the following line.
            target_->drawVertLine(x, y1, y2, state_.DashedLineNext);
            state_.DashedLineNext = false;
        });
}

void AttPrimitives::AttActionDrawBox(float x1, float y1, float x2, float y2)
{
    guarded(
        "AttActionDrawBox",
        [&] {
            return QStringList{Arg(x1), Arg(y1), Arg(x2), Arg(y2)};
        },
        [&] { target_->drawBox(x1, y1, x2, y2); });
}

void AttPrimitives::AttActionLineSpacer(float fraction)
{
    guarded(
        "AttActionLineSpacer", [&] { return QStringList{Arg(fraction)}; },
        [&] { target_->lineSpacer(fraction); });
}

void AttPrimitives::AttActionDrawHorRef(float x1, float y, float x2, const QString& ref)
{
    guarded(
        "AttActionDrawHorRef",
        [&] {
            return QStringList{Arg(x1), Arg(y), Arg(x2), ref};
        },
        [&] { target_->drawTreeReference(TreeReference::Horizontal, x1, y, x2, ref); });
}

void AttPrimitives::AttActionDrawMarrRef(float x1, float y, float x2, const QString& ref)
{
    guarded(
        "AttActionDrawMarrRef",
        [&] {
            return QStringList{Arg(x1), Arg(y), Arg(x2), ref};
        },
        [&] { target_->drawTreeReference(TreeReference::Marriage, x1, y, x2, ref); });
}

void AttPrimitives::AttActionDrawVertRefDown(float x, float y, float unused, const QString& ref)
{
    // A vertical connector needs only one X, which is passed as both ends; the third number
    // appears in an error report and nowhere else.
    guarded(
        "AttActionDrawVertRefDown",
        [&] {
            return QStringList{Arg(x), Arg(y), Arg(unused), ref};
        },
        [&] { target_->drawTreeReference(TreeReference::VerticalDown, x, y, x, ref); });
}

void AttPrimitives::AttActionDrawVertRefUp(float x, float y, float unused, const QString& ref)
{
    guarded(
        "AttActionDrawVertRefUp",
        [&] {
            return QStringList{Arg(x), Arg(y), Arg(unused), ref};
        },
        [&] { target_->drawTreeReference(TreeReference::VerticalUp, x, y, x, ref); });
}

// The label is the tree's number and "..." (or "=" and the number for a marriage), in the
// reference size, placed beside or centred on the connector's end; on PDF with hyperlinks the
// number is a link to the tree's own page.
void AttPrimitives::PlaceTreeReference(TreeReference kind, float x1, float y, float x2,
                                       const QString& ref)
{
    if (IsNoTree(ref))
        return;
    const float before = AttGetFontSize();
    const float mainSize = settings_.fontSize;
    // The label is never set larger than 9 points: a main size of 12 gives 9, and one of 8 stays
    // 8. The size is then read back, so that the placing below uses what the target really has.
    AttSetFontSize(mainSize <= 9 ? mainSize : 9);
    const float size = AttGetFontSize();
    const QString dots = QStringLiteral("...");
    const QString label = kind == TreeReference::Marriage       ? QStringLiteral("=") + ref
                          : kind == TreeReference::VerticalDown ? dots + ref
                                                                : ref + dots;
    const float width = AttGetTextWidth(label);
    // The label normally starts 2 to the right of the connector's end. A horizontal one running
    // left ends 2 before it: x1 at 100 and a width of 20 give 78. A vertical one is centred, which
    // gives 90.
    float x = x1 + 2;
    if (kind == TreeReference::Horizontal && x2 < x1)
        x = (x1 - 2) - width;
    else if (kind == TreeReference::VerticalDown || kind == TreeReference::VerticalUp)
        x = x1 - width / 2;
    AttSetCurrentX(x);
    // y counts up from the bottom of the page and the pen counts down from the top, hence the
    // subtraction: on a page 800 high, 300 becomes 500.
    AttSetCurrentY(target_->treeReferenceY(kind, AttGetScaleHeight() - y, size));

    PageTarget* page = target_->pageTarget();
    if (page && state_.PDFHyperlinks) {
        const QString jump = QStringLiteral("ref:T.") + GetBookRef(ref);
        auto linkedNumber = [&](bool lineEnd) {
            // The colour is on only while the number is printed, and the link follows at once,
            // because linkLastText would otherwise catch the dots or whatever else is printed
            // next.
            page->hyperColour(true);
            lineEnd ? AttActionPrintOut(ref) : AttActionPrintOutNoLF(ref);
            page->hyperColour(false);
            page->linkLastText(jump);
        };
        // The parts are printed singly, in the same order as in label, so that the number alone
        // becomes the link. The pen was placed from the width of the whole label, so together they
        // fill the same space.
        if (kind == TreeReference::Marriage) {
            AttActionPrintOutNoLF(QStringLiteral("="));
            linkedNumber(true);
        } else if (kind == TreeReference::VerticalDown) {
            AttActionPrintOutNoLF(dots);
            linkedNumber(false);
        } else {
            linkedNumber(false);
            AttActionPrintOutNoLF(dots);
        }
    } else {
        AttActionPrintOut(label);
    }
    // A size of 0 means none could be read at the start; setting it would be an error on a target
    // with fonts.
    if (before > 0)
        AttSetFontSize(before);
}

bool AttPrimitives::PrintPicture(const QString& file, float x, float y, float width, float height)
{
    bool asGiven = false;
    guarded(
        "PrintPicture",
        [&] {
            return QStringList{file, Arg(x), Arg(y), Arg(width), Arg(height)};
        },
        [&] {
            // A target that places no pictures answers true without looking at the file, so the
            // caller does not take it for a missing one.
            if (!target_->placesPictures()) {
                asGiven = true;
                return;
            }
            // A missing picture, or a file that is no picture, shows the no-picture image.
            QString picture = file;
            // The answer is settled before anything is placed: it says whether the given file was
            // chosen or the substitute.
            asGiven = IsReadablePicture(picture);
            if (!asGiven)
                picture = hooks_.NoPicFile;
            // This second check is there for the substitute. An empty or unreadable NoPicFile ends
            // in the error, which names the picture that was asked for.
            if (!IsReadablePicture(picture))
                throw ProgramError(
                    FileNotFoundError,
                    QStringLiteral("The picture \"%1\" cannot be read, and no picture "
                                   "for a missing one is there to show instead.")
                        .arg(file));
            // The notice lives until the end of this block, so its destructor runs after
            // printPicture and also when that throws.
            const LargePictureNotice notice(&hooks_.largePicture, picture);
            target_->printPicture(picture, x, y, width, height);
        });
    return asGiven;
}

} // namespace rw
