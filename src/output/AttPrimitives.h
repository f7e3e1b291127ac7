// AttPrimitives: the page primitives of the report engine. Every section writer sets fonts,
// moves the pen, measures, prints, draws, breaks pages and finishes the document through these
// calls; each does what is common to every target, keeps the layer's state (TextState) and hands
// the rest to the run's one OutputTarget. A target without an operation gives the empty answer
// (0, false, ""); the text and HTML targets report a page 9999999 wide, so no line breaks there.
//
// Errors follow the reporter's convention: a primitive that fails reports to ReportProgramError
// under "Rtpsoutputcontrol:<primitive> (<arguments>)", which stops the run, and returns the empty
// answer. The measuring primitives, AttActionNewpage and AttActionKillDoc keep theirs quiet.
#pragma once

#include "output/LineBuffer.h"
#include "output/OutputSettings.h"
#include "output/OutputTarget.h"
#include "output/TextState.h"
#include "platform/ImageHeader.h"

#include <QString>

#include <cmath>
#include <functional>
#include <vector>

namespace rw {

class PageTarget;
class RunContext;
struct ErrorSite;

// Font sizes a primitive accepts, in points; outside them AttSetFontSize reports an error.
inline constexpr float SmallestFontSize = 1;
inline constexpr float LargestFontSize = 1638;

// The page width that the text and HTML targets report: no line is ever too long there.
inline constexpr qint32 UnboundedPageWidth = 9999999;

// What the layer asks of the program around it.
struct OutputHooks {
    // Opens a finished report for the user (the text file, the printed PDF); empty: nothing.
    std::function<void(const QString& path)> showDocument;
    // Prepares and places a report person's inline picture under the line just ended.
    std::function<void(qint32 person)> placeInlinePicture;
    // The picture shown in place of a missing or unreadable one.
    QString NoPicFile;
    // Told of a large picture while it is read and placed on a page, however that ends.
    LargePictureHooks largePicture;
};

// The page target and the font that a width was measured in (AttFontKey).
struct FontKey {
    quint64 target = 0; // which of the layer's targets; 0: none
    QString face;
    float size = 0;
    qint32 style = 0;
};

class AttPrimitives {
public:
    // The settings are the caller's and stay alive as long as the layer.
    AttPrimitives(RunContext& context, const OutputSettings& settings, OutputTarget& target);
    AttPrimitives(RunContext&, OutputSettings&&, OutputTarget&) = delete;
    AttPrimitives(const AttPrimitives&) = delete;
    AttPrimitives& operator=(const AttPrimitives&) = delete;

    RunContext& context() { return context_; }
    const OutputSettings& settings() const { return settings_; }
    TextState& state() { return state_; }
    const TextState& state() const { return state_; }
    OutputHooks& hooks() { return hooks_; }
    LineBuffer& lineBuffer() { return lineBuffer_; }
    OutputTarget& target() { return *target_; }
    // What the target does by itself; asked before every line, so kept from the target's own.
    const OutputCapabilities& capabilities() const { return capabilities_; }
    // Why the document refused the report (OutputRefused), once it has; empty before.
    const QString& refusal() const { return refusal_; }
    // The system's error number of the write of the document's file that failed (ENOSPC for a
    // full disk), once one has; 0 before.
    int lostWrite() const { return lostWrite_; }
    // The next file of a report split into volume files: the layer writes to target from here
    // on, keeping its text state; the caller begins the new document's pen, margins and fonts.
    void retarget(OutputTarget& target);

    // Font attributes and the pen.
    void AttSetFont(const QString& name);
    void AttSetFontSize(float size);
    float AttGetFontSize();
    void AttSetFontBold(bool on);
    void AttSetFontItalic(bool on);
    void AttSetFontUnderline(bool on);
    // Size and the style bits (FontStyleBits) at once, as AttSetFontSize and the three style
    // primitives would leave them, with one font change at most on a page target; a size of 0,
    // or the size given last, leaves the size as it is.
    void AttSetFontAttributes(float size, qint32 style);
    bool AttGetFontBold();
    bool AttGetFontItalic();
    bool AttGetFontUnderline();
    void AttSetCurrentX(float x);
    void AttSetCurrentY(float y);
    float AttGetCurrentX();
    float AttGetCurrentY();
    qint32 AttGetScaleWidth();
    float AttGetScaleHeight();
    qint32 AttGetPrinterPage();

    // Measurement and right-aligned text.
    float AttGetTextWidth(const QString& text);
    // The same for a view into the caller's text, of which no copy is made where the page
    // target's width table can add it up.
    float AttGetTextWidth(QStringView text);
    float AttGetTextWidthToLF(const QString& text);
    // AttGetTextWidth of each of many texts, which the target may measure on up to `threads`
    // threads (0: as many as suit the machine; 1: in turn).
    std::vector<float> AttGetTextWidths(const std::vector<QString>& texts, unsigned threads);
    float AttGetTextHeight(const QString& text);
    // The width of a text without marks in the current face at another size and style
    // (FontStyleBits), the current font left as it is; on page targets only, 0 elsewhere.
    float AttGetTextWidthIn(QStringView text, float size, qint32 style);
    void AttActionPrintRJust(const QString& text, float rightEdge);
    // What a width measured now holds for: the page target and its font as the layer's state
    // has it (face, size, style). A key made on another target is never the current one. On
    // the targets that are not page targets nothing measured is kept.
    bool AttKeepsWidths() const { return page_ != nullptr; }
    FontKey AttFontKey() const;
    bool AttFontIs(const FontKey& key) const
    {
        const QString& face = state_.PDFFontName;
        return page_ && key.target == targets_ && key.size == state_.PDFFontSize &&
               key.style == state_.PDFFontStyle && key.face.size() == face.size() &&
               (key.face.constData() == face.constData() || key.face == face);
    }

    // Pages and the document.
    void AttActionNewpage();
    void AttActionEndDoc();
    void AttActionKillDoc();

    // Text runs.
    void AttActionPrintOut(const QString& text);
    void AttActionPrintOutNoLF(const QString& text);
    // The same for a text without marks whose width in the current font the caller has
    // measured.
    void AttActionPrintOutNoLF(QStringView text, float width);

    // The line buffer of page targets.
    void BufferText(float x, float y, const QString& text);
    // The same for a text whose width in the current font the caller has measured (a view
    // into the caller's text, or a string that is drawn as it stands when nothing is buffered).
    void BufferText(float x, float y, QStringView text, float width);
    void BufferText(float x, float y, const QString& text, float width);
    // Buffers a text without marks at the pen in the current face at another size and style,
    // and moves the pen past it, the current font left as it is; while the line buffer of a
    // page target is active only. width: of the text in that font (AttGetTextWidthIn).
    void BufferTextIn(QStringView text, float size, qint32 style, float width);
    // BufferTextIn of a text set at x and at the height y (rounded as the pen's is) without
    // moving the pen up or down: a raised reference.
    void BufferTextAt(float x, float y, QStringView text, float size, qint32 style, float width);
    void BufferPDFLink(QChar kind, qint32 target);
    void BufferPDFEmbed(const QString& text);
    void BufferPDFLinkJump(const QString& destination);
    void BufferExtHyperlink(const QString& address, int part);
    void AttOutputWrapBuffer();

    // Lines, boxes and tree connectors; every Y measured up from the bottom of the page.
    void AttActionDrawHorLine(float x1, float y, float x2);
    void AttActionDrawVertLine(float x, float y1, float y2);
    void AttActionDrawBox(float x1, float y1, float x2, float y2);
    void AttActionLineSpacer(float fraction);
    void AttActionDrawHorRef(float x1, float y, float x2, const QString& ref);
    void AttActionDrawMarrRef(float x1, float y, float x2, const QString& ref);
    void AttActionDrawVertRefDown(float x, float y, float unused, const QString& ref);
    void AttActionDrawVertRefUp(float x, float y, float unused, const QString& ref);

    // Named destinations and the outline: on PDF, nothing on the other targets. Errors go to
    // the reporter under "RTPSPDF:<procedure> (<arguments>)".
    // Defines the destination kind "." number (the target of links to "ref:" kind "." number)
    // a quarter of the main line height above the pen, less offset.
    void AddPDFLinkBookmark(QChar kind, qint32 number, float offset);
    // An outline entry that opens the current page from its top; level 1 is the top, and an
    // entry hangs under the nearest earlier entry of a lower level.
    void PDF_AddBookmark(const QString& title, int level = 1);

    // Pictures. A file that the target cannot read is shown as the missing picture (NoPicFile);
    // the result is false then, or when nothing could be placed.
    bool PrintPicture(const QString& file, float x, float y, float width, float height);

    // The label of a tree reference as page targets and the printer draw it: the tree's number
    // and "..." (or "=" and the number), beside or centred on the connector's end.
    void PlaceTreeReference(TreeReference kind, float x1, float y, float x2, const QString& ref);

private:
    template <typename Arguments, typename Work>
    void guarded(const char* procedure, Arguments&& arguments, Work&& work,
                 const QString& module = {});
    template <typename Arguments, typename Now>
    void bufferOrNow(const char* procedure, Arguments&& arguments, LineBufferEntry entry, Now&& now,
                     const QString& text = QString());
    template <typename Text> void bufferRun(float x, float y, const Text& text, float width);
    QString withIndent(const QString& text);
    void afterLine();
    [[gnu::noinline]] void movePen(const char* procedure, void (OutputTarget::*move)(float),
                                   float value);
    // A text run of the line buffer in the font of size and style.
    void addTextRun(float x, float y, QStringView text, float width, qint32 style, float size);
    float measureQuietly(const QString& text, bool toLineFeed);
    // AttGetTextWidth on a page target (whole: the text itself, when the caller has it); out of
    // line, so that the other targets' road stays as short as it was.
    [[gnu::noinline]] float pageTextWidth(QStringView text, const QString* whole);

    RunContext& context_;
    const OutputSettings& settings_;
    OutputTarget* target_;
    OutputCapabilities capabilities_;
    // The target when it keeps its font in state_ (a page target): the font primitives that
    // would change nothing, and the style getters, need not go to it.
    PageTarget* page_ = nullptr;
    quint64 targets_ = 1; // counts the targets the layer has written to (FontKey::target)
    bool styleStays(qint32 bit, bool on, bool recorded) const
    {
        return page_ && recorded == on && ((state_.PDFFontStyle & bit) != 0) == on;
    }
    bool styleOf(qint32 bit);
    [[gnu::noinline]] bool askStyle(qint32 bit);
    TextState state_;
    OutputHooks hooks_;
    LineBuffer lineBuffer_;
    QString refusal_;
    int lostWrite_ = 0;
};

// Runs a primitive's work; what escapes goes to the reporter under site, and an OutputLost
// error stops the run as well. An OutputRefused error is shown in its own words, and stops; a
// FileNotWritten one (but a full disk) is kept untold for the run to tell, and stops.
void GuardOutput(RunContext& context, const ErrorSite& site, const std::function<void()>& work);

// The HTML font size "1" to "7" for a size in points; base is that of ordinary text.
QString HTMLFontSizeFor(float points, qint16 base);

// The number of blanks and no-break spaces in a text.
qint32 Spacecount(QStringView text);

// A value to the nearest whole number, a half to the even neighbour (the default rounding mode
// sends a half to the even side).
inline qint32 RoundHalfEven(double value)
{
    return qint32(std::rint(value));
}

} // namespace rw
