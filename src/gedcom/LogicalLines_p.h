// LogicalLines: physical GEDCOM lines turned into the logical lines the tag parser takes. A
// logical line is one level, tag and value: its CONT and CONC lines (and lines without a level)
// joined into the value, the tag rewrites of the import options and of the writing program
// applied, an ANSEL value converted, doubled at signs made single; the lines of the tags to ignore
// (the import option IGNT) are dropped with every line below them. None of it needs the store or
// the parser, so the same builder runs on the loading thread or on a worker (LogicalLineSource).
#pragma once

#include "gedcom/GedcomLoad.h"
#include "gedcom/GedcomTags_p.h"
#include "gedcom/ImportOptions.h"

#include <QString>
#include <QStringView>

namespace rw {

// What steers the builder. All of it is fixed while a worker runs the builder; only the writing
// program can change during a load (the parser sets it from a header's SOUR line), so the owner
// of the builder sets it anew where it may have changed.
struct LineRules {
    ImportOptions options;
    qint16 program =
        NoSourceProgram;      // the header's writing program (GedcomLoad::SourceProgramCode)
    bool ansel = false;       // values are ANSEL, one character per byte
    bool fontMarkers = false; // Legacy's font marker is looked for (GEDCOM files only)
};

// The rules of a load as the read loop has settled them.
LineRules LineRulesOf(const GedcomLoad& load);

struct LogicalLine {
    int level = 0;
    TagKey key = 0;
    QString tag;
    QString value;
};

// What one physical line did.
enum class LineStep : quint8 {
    Within,    // blank, or joined to the pending logical line
    Closes,    // it starts a logical line: the one before it is complete in closed()
    NotGedcom, // the file's first line has no level 0: the file is not GEDCOM
};

class LogicalLineBuilder {
public:
    explicit LogicalLineBuilder(LineRules rules);

    void setProgram(qint16 program) { rules_.program = program; }

    // Takes the next physical line (a view that stays valid until open()). After Closes the
    // caller hands closed() on, with nextTag() and nextValue(), and then calls open().
    LineStep take(QStringView raw);
    LogicalLine& closed() { return pending_; }
    // The tag (as rewritten) and the raw value of the physical line that closed the line.
    QStringView nextTag() const { return opening_.tag; }
    QStringView nextValue() const { return opening_.value; }
    // The line that closed the last one becomes the pending line.
    void open();
    // The tag and the value that the pending line (or, after Closes, the closed one) had when
    // it opened, which were the look-ahead of the line before it. Valid until the next open().
    QStringView openedTag() const { return opened_.saved ? opened_.tag : pending_.tag; }
    QStringView openedValue() const
    {
        return opened_.saved ? QStringView(opened_.value)
                             : QStringView(pending_.value).first(opened_.valueSize);
    }
    // Whether the line's tag is still the opened tag and its value still starts with the opened
    // value: joined lines only added to them.
    bool openingKept() const { return !opened_.saved; }
    // At the end of the file: completes the pending line into closed(); false when there is none.
    bool closeLast();

    // Gives the pending line's texts new buffers from the calling thread's heap: a worker that
    // takes the builder over then writes memory of its own.
    void renewBuffers();

    // How many physical lines back from the last one taken the closed line (after Closes or
    // closeLast) or else the pending line began, blank and joined lines counted: its own line
    // number is the caller's count less this.
    qint64 linesBackToStart() const { return taken_ - pendingTaken_; }

    bool sawFirstLine() const { return !first_; }
    // A value held Legacy's font marker (whose fonts are converted after the file).
    bool fontMarkerSeen() const { return fontMarkerSeen_; }

private:
    struct Opening {
        int level = 0;
        TagKey key = 0;
        QStringView tag;
        QStringView value;
    };
    // How the pending line opened: its value's size then, and its texts as they were, once a
    // change to its tag or to the start of its value made it keep them.
    struct Opened {
        qsizetype valueSize = 0;
        bool saved = false;
        QString tag, value;
    };

    // Before the pending line's tag or the start of its value changes.
    void keepOpening();
    void continueValue(QStringView levelText, QStringView tag, QStringView value);
    bool mayAdaptLine() const;
    TagKey adaptLine(QStringView tag, TagKey key, QStringView value, const char16_t*& renamed);
    bool inPreservedGroup() const;
    void complete();

    LineRules rules_;
    QString ignoredTags_;    // the IGNT list with a blank at each end; empty: none
    int ignoringBelow_ = -1; // the level of an ignored line while the lines below it pass
    LogicalLine pending_;
    Opening opening_;
    Opened opened_;
    bool pendingExists_ = false;
    qint64 taken_ = 0;        // physical lines taken
    qint64 openingTaken_ = 0; // taken_ at the line that closed the last line
    qint64 pendingTaken_ = 0; // taken_ at the pending line's first physical line
    bool first_ = true;
    bool reunionNoteFlag_ = false;
    bool fontMarkerSeen_ = false;
};

// True when the parser may read the logical line as the start of a header record, whose SOUR
// line names the writing program and so changes the rules of the lines after it. Generous: it
// also holds for lines that the parser's own clean-ups (HTML) could turn into one.
bool MayStartHeader(const LogicalLine& line);

// The date text with the Hebrew calendar escape marked as after sunset ("@#DHEBREW/Y@"),
// unless flag is "N".
QString ApplyHebrewSunset(const QString& date, const QString& flag);

} // namespace rw
