// DatasheetDocument: the PDF document of one datasheet command and the drawing that the
// individual and family sheets share. A sheet is a title (with a subtitle in parentheses),
// then a column of ruled boxes, each with a label on the left and cells for a name, a date and
// a place; the document breaks a sheet onto further pages with "Continued..." and repeats the
// title there with its page number.
//
// The document is drawn through the report engine's output layer on one of its PDF back ends,
// as a run of its own: while it is open it borrows the report settings it needs (the PDF
// engine, the page orientation, the run flag) and gives them back when it closes, when it
// fails and when it is dropped unfinished. A document during which an error was reported is
// thrown away at the close instead of shown; the file of an earlier document of the same name
// stays then.
#pragma once

#include "output/OutputSettings.h"
#include "store/Records.h"

#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace rw {

class AttPrimitives;
class PageLayout;
class PdfTarget;
class RunContext;
struct EditorSettings;
struct PageState;
struct ReportOptions;

// The kinds of box a sheet is made of.
enum DatasheetBox : int {
    NameBox = 1,            // one shaded row: label, then one wide cell
    NameFirstBox = 2,       // two white rows: label and wide cell; date and place cells
    ShadedNameFirstBox = 3, // the same, shaded
    EventBox = 4,           // two white rows: label, date and place cells; one wide cell
    ShadedEventBox = 5,     // the same, shaded
};

// What the document drew, page by page (pages from 1 in document order), for the tests that
// hold the drawing against what a PDF reader finds on the pages.
struct DrawnBox {
    qint32 page = 0;
    float left = 0, top = 0, width = 0, height = 0;
    int type = 0;
};
struct DrawnText {
    qint32 page = 0;
    float x = 0;
    float baseline = 0;
    float width = 0; // as measured in the size it was printed in
    float size = 0;
    int column = 0; // 1 to 4 inside a box; 0 a title, subtitle or "Continued..."
    QString text;
};
struct DatasheetDrawing {
    std::vector<DrawnBox> boxes;
    std::vector<DrawnText> texts;
    std::vector<QString> bookmarks; // top-level outline entries, in document order
};

// Where a document goes and what becomes of it.
struct DatasheetOutput {
    // The document is named after the first sheet's name text, in this folder (made when
    // missing) ...
    QString folder;
    // ... or goes to this path when it is not empty.
    QString file;
    int engine = 1; // the PDF back end: 1 the multilingual one, 0 the suite's own writer
    // Opens a finished document for the user; empty: nothing is opened.
    std::function<void(const QString& path)> showDocument;
    // Receives the geometry of everything drawn, when set.
    DatasheetDrawing* drawing = nullptr;
};

// What a datasheet command left.
struct DatasheetOutcome {
    bool written = false; // a whole document took its name
    QString file;         // its path
    QString refusal;      // why nothing was drawn, in the user's words; empty otherwise
    qint32 sheets = 0;
    qint32 pages = 0;
};

class DatasheetDocument {
public:
    DatasheetDocument(RunContext& context, ReportOptions& options, const EditorSettings& settings,
                      DatasheetOutput output);
    ~DatasheetDocument(); // an open document is abandoned, the settings given back
    DatasheetDocument(const DatasheetDocument&) = delete;
    DatasheetDocument& operator=(const DatasheetDocument&) = delete;

    RunContext& context() { return context_; }
    const EditorSettings& settings() const { return settings_; }
    QString GuiStr(const QString& english) const;

    // The state the sheets set and read.
    bool FirstSheet = true;   // the next sheet opens the document
    bool MultiSheets = false; // a set: every sheet gets a top-level bookmark
    QString SheetTitle;
    QString SheetSubTitle; // empty: none
    bool IndiSheetMode = false;
    bool HeavyBoxLines = false;

    // The sheet start: opens the document (the first sheet, named after nameText) or begins a
    // new page with a bookmark of SheetTitle, then prints the title and the subtitle.
    void BeginSheet(const QString& nameText);
    // Draws the next box (after the continuation test) and leaves the pen in its first row at
    // the label column.
    void CreateBoxType(int type);
    // Writes text at the left edge of a column (1 labels, 2 dates, 3 places, 4 the wide cell),
    // smaller when it is too wide for it; endLine ends the line after it.
    void WorksheetWrite(const QString& text, int column, bool endLine);
    // The same; an empty or blank text becomes the grey placeholder "Date" or "Place".
    void WorksheetWriteDate(const QString& text, int column, bool endLine);
    void WorksheetWritePlace(const QString& text, int column, bool endLine);
    // The placeholder style (grey italic) on or off.
    void SetUnknownData(bool on);
    void SetBold(bool on);
    // One and a half line heights before the next box.
    void SectionGap();
    // Moves the pen from a box's first row into its second.
    void SecondRowStep();
    // The outline black, the fill white again after a person's or a family's boxes.
    void ResetBoxColours();
    void SetLineWidth(float width);

    // Finishes the document and shows it, or throws it away when an error was reported while it
    // was open; gives the borrowed settings back.
    DatasheetOutcome CloseWorksheet();

    bool isOpen() const { return target_ != nullptr; }
    qint32 sheetCount() const { return sheets_; }

private:
    void StartWorksheet(const QString& nameText);
    void CheckWorksheetCont();
    void PrintWorkSheetTitle();
    void PrintWorkSheetSubTitle();
    void newPage();
    void drawBox(int type, qint32 top, float height);
    void writeFitted(const QString& text, int column, bool endLine);
    QString fitted(QString text, float room, const QString& suffix = {});
    void noteText(float x, float y, float width, int column, const QString& text);
    QString documentPath(const QString& nameText);
    void dropDocument();
    template <typename Work>
    void guarded(const char* procedure, QStringList arguments, Work&& work);

    class BorrowedSettings;

    RunContext& context_;
    ReportOptions& options_;
    const EditorSettings& settings_;
    DatasheetOutput output_;
    std::unique_ptr<BorrowedSettings> borrowed_;
    OutputSettings outputSettings_; // the document's, from the borrowed options
    std::unique_ptr<PdfTarget> target_;
    std::unique_ptr<AttPrimitives> out_;
    std::unique_ptr<PageState> pageState_;
    std::unique_ptr<PageLayout> layout_;
    QString file_;

    qint32 SheetPageWidth = 0;
    qint32 SheetPageHeight = 0;
    std::array<qint32, 5> SheetColumnWidths{}; // items 1 to 4
    qint32 SheetPageNo = 0;
    qint32 SheetLineHeight = 0;
    qint32 NextBoxTop = 0;
    qint32 BoxBottom = 0;
    qint32 page_ = 0;           // in the document
    quint64 errorsAtStart_ = 0; // the reporter's count when the document was begun
    qint32 sheets_ = 0;
};

} // namespace rw
