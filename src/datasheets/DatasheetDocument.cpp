#include "datasheets/DatasheetDocument.h"

#include "core/ErrorReporter.h"
#include "core/RunContext.h"
#include "output/AttPrimitives.h"
#include "output/OutputFileNames.h"
#include "output/pdf/PdfTarget.h"
#include "platform/CodePage.h"
#include "report/layout/OutputSettingsFrom.h"
#include "report/layout/PageLayout.h"
#include "report/layout/PageState.h"
#include "report/options/ReportOptions.h"
#include "report/run/PageMetrics.h"
#include "store/EditorSettings.h"

#include <QDir>

namespace rw {

namespace {

const QString Module = QStringLiteral("RTWVWorksheets");

constexpr float FontSize = 10;
constexpr float TitleSize = 12;
// A text is made smaller to fit its cell down to this size at the least; a text that does not
// fit even then is cut and ends in "…", so that nothing runs out of its cell.
constexpr float SmallestSize = 4;
// The longest file name made from a sheet's title, in bytes of the file system's encoding
// (file systems take 255).
constexpr qsizetype LongestFileName = 200;

const QString Black = QStringLiteral("#000000");
const QString White = QStringLiteral("#FFFFFF");
const QString Shaded = QStringLiteral("#EEEEEE");
const QString Grey = QStringLiteral("#AAAAAA");

bool Shading(int type)
{
    return type == NameBox || type == ShadedNameFirstBox || type == ShadedEventBox;
}

// The name cut to the longest a file name may be made of, at a whole character.
QString WithinFileNameLength(QString name)
{
    while (QFile::encodeName(name).size() > LongestFileName)
        name.chop(name.size() >= 2 && name.at(name.size() - 1).isLowSurrogate() ? 2 : 1);
    return name.trimmed();
}

} // namespace

// The report settings a document borrows while it is open: the PDF engine, the orientation
// and the run flag, given back on every path.
class DatasheetDocument::BorrowedSettings {
public:
    BorrowedSettings(RunContext& context, ReportOptions& options, int engine, bool landscape)
        : context_(context), options_(options), engine_(options.PDFEngine),
          landscape_(options.LandscapePages), processActive_(context.flags().processActive)
    {
        options.PDFEngine = qint16(engine);
        options.LandscapePages = landscape ? 1 : 0;
        context.flags().processActive = true;
    }
    ~BorrowedSettings()
    {
        options_.PDFEngine = engine_;
        options_.LandscapePages = landscape_;
        context_.flags().processActive = processActive_;
    }
    BorrowedSettings(const BorrowedSettings&) = delete;
    BorrowedSettings& operator=(const BorrowedSettings&) = delete;

private:
    RunContext& context_;
    ReportOptions& options_;
    qint16 engine_;
    qint16 landscape_;
    bool processActive_;
};

DatasheetDocument::DatasheetDocument(RunContext& context, ReportOptions& options,
                                     const EditorSettings& settings, DatasheetOutput output)
    : context_(context), options_(options), settings_(settings), output_(std::move(output))
{
}

DatasheetDocument::~DatasheetDocument()
{
    dropDocument();
}

QString DatasheetDocument::GuiStr(const QString& english) const
{
    return context_.GuiStr(english);
}

template <typename Work>
void DatasheetDocument::guarded(const char* procedure, QStringList arguments, Work&& work)
{
    GuardLazily(
        context_.errorReporter(),
        [&] { return ErrorSite(Module, QString::fromLatin1(procedure), arguments); },
        std::forward<Work>(work));
}

void DatasheetDocument::dropDocument()
{
    if (target_) {
        try {
            target_->killDoc();
        } catch (...) {
            // Nothing of an abandoned document is kept; its file is gone either way.
        }
    }
    layout_.reset();
    out_.reset();
    target_.reset();
    borrowed_.reset();
}

QString DatasheetDocument::documentPath(const QString& nameText)
{
    if (!output_.file.isEmpty())
        return QFileInfo(output_.file).absoluteFilePath();
    QDir folder(output_.folder);
    if (!folder.exists() && !QDir().mkpath(output_.folder))
        throw ProgramError(PathNotFoundError, QStringLiteral("The folder \"%1\" could not be made.")
                                                  .arg(QDir::toNativeSeparators(output_.folder)));
    const QString name = WithinFileNameLength(MakeValidFilename(context_, nameText, CodePage()));
    return folder.absoluteFilePath(name + QStringLiteral(".pdf"));
}

void DatasheetDocument::StartWorksheet(const QString& nameText)
{
    guarded("StartWorksheet", {nameText}, [&] {
        dropDocument();
        borrowed_ = std::make_unique<BorrowedSettings>(context_, options_, output_.engine,
                                                       settings_.DatasheetLandscape == 1);
        errorsAtStart_ = context_.errorReporter().errorsSeen();
        file_ = documentPath(nameText);
        outputSettings_ = OutputSettingsFrom(options_);
        PdfDocumentSettings pdf = PdfSettingsFrom(outputSettings_, file_, nameText, false);
        pdf.author = context_.identity().displayName;
        std::unique_ptr<PdfTarget> target = MakePdfTarget(output_.engine, std::move(pdf));
        if (!target)
            throw ProgramError(InvalidArgumentError,
                               QStringLiteral("There is no PDF engine %1.").arg(output_.engine));
        out_ = std::make_unique<AttPrimitives>(context_, outputSettings_, *target);
        target->beginDocument();
        target_ = std::move(target);
        page_ = 1;
        out_->AttSetFont(QStringLiteral("Times New Roman"));
        out_->AttSetFontSize(FontSize);
        const float w = target_->pageWidth();
        SheetPageWidth = RoundHalfEven(w);
        SheetColumnWidths = {0, RoundHalfEven(w * 0.25 - 20), RoundHalfEven(w * 0.30 - 20),
                             RoundHalfEven(w * 0.45 - 20), RoundHalfEven(w * 0.75 - 20)};
        SheetPageHeight = RoundHalfEven(target_->pageHeight());

        pageState_ = std::make_unique<PageState>();
        MarginInputs margins;
        margins.target = MarginInputs::Target::Pdf;
        margins.pageHeight = target_->pageHeight();
        ApplyMargins(ComputeMargins(options_, margins), out_->state(), *pageState_);
        layout_ = std::make_unique<PageLayout>(*out_, *pageState_, options_);
    });
    if (!target_)
        dropDocument(); // it could not be begun: the settings go back at once
}

void DatasheetDocument::BeginSheet(const QString& nameText)
{
    if (FirstSheet) {
        FirstSheet = false;
        StartWorksheet(nameText);
    } else if (target_) {
        // The first sheet is the document's own entry of the outline (it bears the document's
        // title); each later one hangs under it.
        guarded("BeginSheet", {nameText}, [&] {
            newPage();
            out_->PDF_AddBookmark(SheetTitle, 1);
            if (output_.drawing)
                output_.drawing->bookmarks.push_back(SheetTitle);
        });
    }
    if (!target_)
        return;
    ++sheets_;
    SheetPageNo = 1;
    guarded("BeginSheet", {nameText}, [&] {
        out_->AttSetCurrentY(10);
        const qint32 before = RoundHalfEven(out_->AttGetCurrentY());
        out_->AttActionPrintOut(QString());
        SheetLineHeight = RoundHalfEven(out_->AttGetCurrentY() - float(before));
    });
    PrintWorkSheetTitle();
    if (!SheetSubTitle.isEmpty())
        PrintWorkSheetSubTitle();
}

void DatasheetDocument::newPage()
{
    target_->endPage();
    target_->beginPage();
    ++page_;
}

void DatasheetDocument::noteText(float x, float y, float width, int column, const QString& text)
{
    if (output_.drawing)
        output_.drawing->texts.push_back(
            {page_, x, y, width, out_->AttGetFontSize(), column, text});
}

// The text as it fits room after suffix: the font lowered from its size in steps of a twelfth,
// down to the smallest size at the least, and the text cut at last, ending in "…".
QString DatasheetDocument::fitted(QString text, float room, const QString& suffix)
{
    const float size = out_->AttGetFontSize();
    const auto wide = [&] { return RoundHalfEven(out_->AttGetTextWidth(text + suffix)) > room; };
    if (!wide())
        return text;
    for (float s = size; wide() && s - size / 12 >= SmallestSize;)
        out_->AttSetFontSize(s -= size / 12);
    while (text.size() > 1 && wide())
        text = text.left(text.size() - 2).trimmed() + QChar(0x2026);
    return text;
}

// Centred between the report's margins on the first page of a sheet; on a later page with its
// page number.
void DatasheetDocument::PrintWorkSheetTitle()
{
    if (!target_)
        return;
    guarded("PrintWorkSheetTitle", {}, [&] {
        out_->AttSetFontSize(TitleSize);
        out_->AttSetFontBold(true);
        const float room = float(SheetPageWidth - 20);
        const float y = out_->AttGetCurrentY();
        if (SheetPageNo == 1) {
            const QString title = fitted(SheetTitle, room);
            noteText(layout_->CentrePosition(title), y, out_->AttGetTextWidth(title), 0, title);
            layout_->PrintCentre(title);
            out_->AttSetFontBold(false);
        } else {
            const QString suffix = QStringLiteral(" (") + GuiStr(QStringLiteral("page")) + u' ' +
                                   QString::number(SheetPageNo) + u')';
            const QString title = fitted(SheetTitle, room, suffix);
            const float width = out_->AttGetTextWidth(title + suffix);
            const float x = float(RoundHalfEven((float(SheetPageWidth) - width) / 2));
            noteText(x, y, width, 0, title + suffix);
            out_->AttSetCurrentX(x);
            out_->AttActionPrintOutNoLF(title);
            out_->AttSetFontBold(false);
            out_->AttActionPrintOut(suffix);
        }
        out_->AttSetFontSize(FontSize);
        out_->AttSetCurrentX(20);
        NextBoxTop = RoundHalfEven(out_->AttGetCurrentY());
    });
}

void DatasheetDocument::PrintWorkSheetSubTitle()
{
    if (!target_)
        return;
    guarded("PrintWorkSheetSubTitle", {}, [&] {
        const QString line =
            u'(' + fitted(SheetSubTitle, float(SheetPageWidth - 20), QStringLiteral("()")) + u')';
        noteText(layout_->CentrePosition(line), out_->AttGetCurrentY(), out_->AttGetTextWidth(line),
                 0, line);
        layout_->PrintCentre(line);
        out_->AttSetFontSize(FontSize);
        out_->AttSetCurrentX(20);
        NextBoxTop = RoundHalfEven(out_->AttGetCurrentY());
    });
}

void DatasheetDocument::CheckWorksheetCont()
{
    if (out_->AttGetCurrentY() <= float(SheetPageHeight - 6 * SheetLineHeight))
        return;
    const QString continued = GuiStr(QStringLiteral("Continued..."));
    const float width = out_->AttGetTextWidth(continued);
    const float x = float(RoundHalfEven(float(SheetPageWidth - 10) - width));
    out_->AttSetCurrentY(float(BoxBottom + SheetLineHeight));
    out_->AttSetCurrentX(x);
    noteText(x, out_->AttGetCurrentY(), width, 0, continued);
    out_->AttActionPrintOutNoLF(continued);
    newPage();
    ++SheetPageNo;
    out_->AttSetCurrentY(10);
    out_->AttActionPrintOut(QString());
    PrintWorkSheetTitle();
    if (!SheetSubTitle.isEmpty())
        PrintWorkSheetSubTitle();
}

void DatasheetDocument::CreateBoxType(int type)
{
    if (!target_)
        return;
    guarded("CreateBoxType", {QString::number(type)}, [&] {
        CheckWorksheetCont();
        const float l = float(SheetLineHeight);
        drawBox(type, NextBoxTop, type == NameBox ? 1.25f * l : 2.5f * l);
    });
}

void DatasheetDocument::drawBox(int type, qint32 top, float height)
{
    const float w = float(SheetPageWidth);
    const float l = float(SheetLineHeight);
    const float t = float(top);
    if (HeavyBoxLines)
        target_->setLineWidth(1.5f);
    target_->setFillColour(Shading(type) ? Shaded : White);
    target_->setLineColour(Black);
    out_->AttSetCurrentY(t);
    target_->drawRect(10, t, w - 20, height, 4); // filled and outlined
    if (output_.drawing)
        output_.drawing->boxes.push_back({page_, 10, t, w - 20, height, type});
    BoxBottom = RoundHalfEven(t + height - 1);
    NextBoxTop = BoxBottom;
    if (HeavyBoxLines)
        target_->setLineWidth(1);

    target_->setLineColour(Grey);
    const float a = w * 0.25f - 2;
    const float b = w * 0.55f - 2;
    const float row = t + 1.25f * l;
    if (type != NameBox)
        target_->drawLine(a, row, w - 12, row);
    if (type == NameBox) {
        target_->drawLine(a, t + 1, a, row);
    } else if (type == NameFirstBox || type == ShadedNameFirstBox) {
        target_->drawLine(a, t + 1, a, t + 2.5f * l);
        target_->drawLine(b, row, b, t + 2.5f * l);
    } else {
        target_->drawLine(a, t + 1, a, t + 2.5f * l);
        target_->drawLine(b, t + 1, b, row);
    }
    out_->AttSetCurrentY(t + 0.8f * l);
    out_->AttSetCurrentX(13);
    target_->setFillColour(Black);
    target_->setLineColour(Black);
}

void DatasheetDocument::WorksheetWrite(const QString& text, int column, bool endLine)
{
    if (!target_)
        return;
    guarded(
        "WorksheetWrite",
        {text, QString::number(column), endLine ? QStringLiteral("True") : QStringLiteral("False")},
        [&] { writeFitted(text, column, endLine); });
}

void DatasheetDocument::writeFitted(const QString& text, int column, bool endLine)
{
    const float w = float(SheetPageWidth);
    const int c = column >= 1 && column <= 4 ? column : 4;
    const float x = c == 1 ? 13 : c == 3 ? w * 0.55f : w * 0.25f;
    out_->AttSetCurrentX(float(RoundHalfEven(x)));
    const float size = out_->AttGetFontSize();
    const QString shown = fitted(text, float(SheetColumnWidths[size_t(c)]));
    noteText(out_->AttGetCurrentX(), out_->AttGetCurrentY(),
             shown.isEmpty() ? 0 : out_->AttGetTextWidth(shown), c, shown);
    if (endLine)
        out_->AttActionPrintOut(shown);
    else
        out_->AttActionPrintOutNoLF(shown);
    if (out_->AttGetFontSize() != size)
        out_->AttSetFontSize(size);
}

void DatasheetDocument::WorksheetWriteDate(const QString& text, int column, bool endLine)
{
    if (!text.trimmed().isEmpty()) {
        WorksheetWrite(text, column, endLine);
        return;
    }
    SetUnknownData(true);
    WorksheetWrite(GuiStr(QStringLiteral("Date")), column, endLine);
    SetUnknownData(false);
}

void DatasheetDocument::WorksheetWritePlace(const QString& text, int column, bool endLine)
{
    if (!text.trimmed().isEmpty()) {
        WorksheetWrite(text, column, endLine);
        return;
    }
    SetUnknownData(true);
    WorksheetWrite(GuiStr(QStringLiteral("Place")), column, endLine);
    SetUnknownData(false);
}

void DatasheetDocument::SetUnknownData(bool on)
{
    if (!target_)
        return;
    guarded("SetUnknownData", {on ? QStringLiteral("True") : QStringLiteral("False")}, [&] {
        target_->setTextColour(on ? Grey : Black);
        out_->AttSetFontItalic(on);
    });
}

void DatasheetDocument::SetBold(bool on)
{
    if (target_)
        out_->AttSetFontBold(on);
}

void DatasheetDocument::SectionGap()
{
    NextBoxTop = RoundHalfEven(float(NextBoxTop) + 1.5f * float(SheetLineHeight));
}

void DatasheetDocument::SecondRowStep()
{
    if (target_)
        out_->AttSetCurrentY(out_->AttGetCurrentY() + 0.2f * float(SheetLineHeight));
}

void DatasheetDocument::ResetBoxColours()
{
    if (!target_)
        return;
    target_->setLineColour(Black);
    target_->setFillColour(White);
}

void DatasheetDocument::SetLineWidth(float width)
{
    if (target_)
        target_->setLineWidth(width);
}

DatasheetOutcome DatasheetDocument::CloseWorksheet()
{
    DatasheetOutcome outcome;
    outcome.sheets = sheets_;
    outcome.pages = page_;
    if (target_) {
        const bool keep = context_.flags().processActive &&
                          context_.errorReporter().errorsSeen() == errorsAtStart_;
        guarded("CloseWorksheet", {}, [&] {
            target_->endDoc(keep);
            outcome.written = keep;
        });
        target_.reset();
        layout_.reset();
        out_.reset();
        borrowed_.reset();
        if (outcome.written) {
            outcome.file = file_;
            if (output_.showDocument)
                output_.showDocument(file_);
        }
    }
    borrowed_.reset();
    return outcome;
}

} // namespace rw
