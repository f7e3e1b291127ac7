// The open file with everything the editor does to it: the selection, the view's top line, edits
// under GEDCOM's level rule as undoable steps, cut, copy and paste, and search and replace. A
// window shows this state and calls these commands; nothing here knows of windows.
//
// Every edit keeps the file one that the editor and the suite's reader take: a line may be at
// most one level deeper than the live line before it, and the live line after new lines at most
// one level deeper than the last of them. The first line (the header) is never changed, deleted,
// inserted or pasted above. Lines an edit removes stay in the list, marked deleted, until Apply;
// lines it makes are appended rows linked into the list. Each line carries the step that made or
// removed it, and undo, redo and apply work from those stamps.
#pragma once

#include "textedit/GedDocument.h"
#include "textedit/GedFileReader.h"
#include "textedit/LinkTables.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <unordered_map>
#include <vector>

namespace rw::textedit {

// The view and selection when a step began.
struct ViewState {
    LineNo top = 0;
    LineNo selStart = 0;
    LineNo selEnd = 0;
    bool backward = false;
};

// The lines of the copy buffer.
struct CopiedLine {
    qint16 level = 0;
    QString text; // as ConstructRec gives it
};

// How a search is narrowed by the "{aft}" operator in its text.
struct FindPattern {
    QString first;          // the text searched for
    QString second;         // the text the earlier line must hold; empty: no operator
    int ancestorLevel = -1; // -1: the line directly before; else the nearest line of that level
    bool hasSecond = false;
};
FindPattern ParseFindText(const QString& text);

class LineEditor {
public:
    LineEditor();
    ~LineEditor();
    LineEditor(const LineEditor&) = delete;
    LineEditor& operator=(const LineEditor&) = delete;

    GedDocument& document() { return doc_; }
    const GedDocument& document() const { return doc_; }

    // Makes a document read elsewhere (on a worker thread) the open file.
    void adopt(GedDocument&& doc);

    // Selection and view.
    LineNo SelStart = 0;
    LineNo SelEnd = 0;
    bool SelBackward = false;
    LineNo CurrentLine = 0;
    void SetSelect(LineNo line, bool on);
    bool GroupSelect() const { return SelStart != 0 && SelEnd != 0 && SelEnd != SelStart; }
    // Selects one line alone.
    void selectLine(LineNo line);

    // Undo steps.
    qint32 EditSeq = 0;
    qint32 EditSeqLimit = 0;
    bool canUndo() const { return EditSeq > 0; }
    bool canRedo() const { return EditSeq < EditSeqLimit; }
    void Undo();
    void Redo();
    void Apply();
    // True while the lines or the encoding differ from the ones last saved or read. Each step
    // the lines passed through has an identity of its own, so undoing or redoing back to the
    // saved lines is no change, while undoing to the saved step and editing again is one.
    bool isModified() const
    {
        return stateId() != savedStateId_ || doc_.encoding() != savedEncoding_;
    }
    void markSaved()
    {
        savedStateId_ = stateId();
        savedEncoding_ = doc_.encoding();
    }
    void setEncoding(FileEncodingCode code);

    // The refusal of the last command that changed nothing, empty when none.
    QString EditMessage;
    // EditMessage refuses to change the first line: a warning rather than an error.
    bool firstLineRefused() const;
    // The interface language of the messages (English when none); it outlives the editor.
    void setTextLookup(const TextLookup* text) { text_ = text; }

    // The commands; each makes one undo step, or none when it is refused (EditMessage says
    // why) or changes nothing.
    bool change(LineNo line, const QString& text);
    bool insert(LineNo before, const QString& text);
    bool deleteSelection();
    // The selection into the copy buffer; the clipboard text (each line ended by CR LF) is
    // returned for the window to put on the clipboard.
    QString copy();
    QString cut();
    bool paste();
    const std::vector<CopiedLine>& copyBuffer() const { return copyBuffer_; }

    // Finds from line 1 (direction 0), after the selection (1) or before it (-1); selects the
    // line found and makes it the top line. 0 when nothing is found.
    LineNo findString(int direction, bool includeDeleted, const QString& findText,
                      bool caseSensitive);
    // The next DATE line whose value fails the date check, with its text and the repaired line
    // to offer (the same text when no repair passes the check).
    LineNo findDate(int direction, QString* lineText = nullptr, QString* proposal = nullptr);
    // Replaces the first occurrence of findText in the selected line, under the same case rule
    // as the search; an empty findText replaces the whole line.
    bool replace(const QString& findText, const QString& replacement, bool caseSensitive);
    struct ReplaceAllResult {
        int changed = 0;
        int refused = 0;
        int skipped = 0;      // FILE lines, which Replace All leaves alone
        LineNo lastMatch = 0; // the last line the search matched, 0 when none
        QString message;      // ReplaceAllMessage of the counts
    };
    ReplaceAllResult replaceAll(const QString& findText, const QString& replacement,
                                bool caseSensitive);

    // The line's place in the list, from 1, deleted lines counted (0 for a line not in it); the
    // line at a place (the first line for places below 1, 0 past the end); the number of places.
    // An index of every stride-th line keeps each answer to a short walk, so a window can scroll
    // anywhere in a big file at once. A line an edit adds moves the marks after it; undo, redo
    // and apply, which relink lines all over the list, have it built again when next asked.
    qint64 listPosition(LineNo line) const;
    LineNo lineAt(qint64 position) const;
    qint64 listLength() const;
    void setPositionStride(qint64 stride) { positionStride_ = stride, positionsStale_ = true; }
    // The nearest live line before / after row, 0 at the end of the list.
    LineNo liveBefore(LineNo row) const;
    LineNo liveAfter(LineNo row) const;

    // The link tables of the open file, built when first asked for and again after the lines
    // changed, so that checks run one after another share one build. A build started by
    // linksIfBuilt() is waited for.
    const LinkTables& links();
    // For a window that must not wait: the tables when they are built for the lines as they
    // stand, else nullptr, and a build of them starts on a worker thread unless one runs. Any
    // change of the lines stops that build first; a later call starts another.
    const LinkTables* linksIfBuilt();

    // Name lines whose record is due for the name repair after an edit.
    LineNo PendingNameLine = 0;
    LineNo PendingNamePartLine = 0;
    // 0: NAME lines and all five piece lines kept in step; 1: GIVN and SURN only.
    int NameFixMode = 0;
    // Brings the NAME line of the last edited name record and its piece lines into agreement,
    // within the step of that edit: a changed NAME rewrites its pieces (adding the missing GIVN,
    // SURN or NSFX line), a changed piece rebuilds the NAME. The commands run it at their end.
    void repairPendingNames();

    // A step for a batch of edits (the check frames' Fix All, Delete All): the edits between
    // beginBatch and endBatch make one step; an empty batch leaves none.
    void beginBatch();
    int endBatch(); // the number of lines changed or deleted in the batch

    // Building blocks of the commands, used by the batches inside their step.
    bool changeLine(LineNo line, const QString& text);
    bool deleteWithDeeperLines(LineNo line);

    // The walk of a search: the next line from row in direction (-1 back, else on), deleted lines
    // passed over unless includeDeleted; where a search in direction begins (0: the first line,
    // else the line after or before the selection, or the top line without one). 0 at the end.
    LineNo stepFrom(LineNo row, int direction, bool includeDeleted) const;
    LineNo searchStart(int direction, bool includeDeleted) const;

private:
    void IncEditSeq();
    void withdrawStep();
    void resetState();
    // The view and selection as a step found them.
    void restoreView(const ViewState& view);
    // Every change to the lines, undo, redo and apply included; the link tables hold views into
    // the edit arena, which any edit may move, so they are built again after it.
    void touched() { linksStale_ = true; }
    // Ends the background build of the link tables before the lines change under it.
    void stopLinkBuild();
    // Takes the tables of a background build that ran to its end; with wait, waits for it.
    void collectLinkBuild(bool wait);
    void buildPositions() const;
    // Row has just been linked into the list: the places after it move by one.
    void noteLinked(LineNo row);
    // The text a command stores for a typed line, or an empty string and EditMessage set.
    QString lineTextFor(const QString& typed, QStringView closing);
    // The same for a text that is to replace line, held to the level rule against the live
    // lines around it.
    QString replacementText(LineNo line, const QString& typed);
    LineNo makeLine(const QString& text, LineNo before, LineNo endOf);
    void markDeleted(LineNo row);
    void noteContent(LineNo row);
    bool lineMatches(LineNo row, const FindPattern& pattern, bool includeDeleted,
                     bool caseSensitive, QString& scratch) const;

    GedDocument doc_;
    std::vector<ViewState> EditHistory;
    std::vector<CopiedLine> copyBuffer_;
    // The identity of the lines as they stand: the newest done step's, or the base's when none.
    quint64 stateId() const { return EditSeq > 0 ? stepIds_[size_t(EditSeq)] : baseId_; }
    std::vector<quint64> stepIds_;
    quint64 baseId_ = 0;
    quint64 nextStateId_ = 1;
    quint64 savedStateId_ = 0;
    FileEncodingCode savedEncoding_ = EncodingAnsiCrLf;
    LinkTables links_;
    bool linksStale_ = true;
    // The build on a worker thread: its own tables, taken over when it ran to its end.
    struct LinkBuild;
    std::unique_ptr<LinkBuild> linkBuild_;
    // Marked lines in list order with their places (every stride-th line when built), and the
    // mark of each marked row.
    struct PlaceMark {
        qint64 position;
        LineNo row;
    };
    mutable std::vector<PlaceMark> marks_;
    mutable std::unordered_map<LineNo, size_t> markOfRow_;
    mutable qint64 listLength_ = 0;
    mutable int markMoves_ = 0; // lines added since the build; the walks grow with them
    qint64 positionStride_ = 1024;
    mutable bool positionsStale_ = true;
    int batchDepth_ = 0;
    int batchEdits_ = 0;
    TextLookup english_;
    const TextLookup* text_ = nullptr;
    const TextLookup& texts() const { return text_ ? *text_ : english_; }
    QString gui(const QString& english) const { return texts().GuiStr(english); }
};

// What Change All tells: the lines changed, the level refusals and the FILE lines passed over.
QString ReplaceAllMessage(int changed, int refused, int skipped,
                          const TextLookup& text = TextLookup());

// The text of a line as it is searched: ConstructRec, upper-cased unless caseSensitive, built
// into scratch so that a search allocates nothing per line.
QStringView SearchText(const GedDocument& doc, LineNo row, bool caseSensitive, QString& scratch);

} // namespace rw::textedit
