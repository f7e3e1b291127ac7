// GedcomReader: reads one GEDCOM file into the record tables of the store's active slot. It
// settles the character set (byte-order mark, then the header's CHAR line), reads the file line
// by line, joins continuation lines into logical lines, applies the line-level adaptations that
// the import options and the writing program ask for, and hands each logical line to the tag
// parser. After the file it builds the back references and, for the project slot, the media and
// place libraries.
//
// A load that does not complete (Cancel, a file that is refused, a read error) leaves the slot
// empty, never half-filled. Problems met in a file that still loads are listed in
// GedcomLoad::notices for the processing report.
#pragma once

#include "gedcom/GedcomLoad.h"
#include "gedcom/ImportAdaptations.h"
#include "gedcom/ParserHooks.h"
#include "platform/CodePage.h"
#include "platform/TextFile.h"
#include "store/ProjectFiles.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace rw {

class RecordStore;
class GedcomParser;
class LogicalLineSource;
class GedcomInput;
struct LogicalLineView;
struct AncestryLoopsFound;

class GedcomReader {
public:
    GedcomReader(RecordStore& store, GedcomLoad& load, GedcomParserHooks* hooks = nullptr,
                 const ProjectProgress* progress = nullptr, CodePage ansi = CodePage());
    ~GedcomReader();
    GedcomReader(const GedcomReader&) = delete;
    GedcomReader& operator=(const GedcomReader&) = delete;

    // Reads path into the active slot. True when the load completed.
    bool ReadGEDCOMFile(const QString& path);

    // Why the last load did not complete, in the words shown to the user; empty after Cancel
    // and after a completed load.
    const QString& refusal() const { return refusal_; }
    // The encoding the main pass read the file in.
    TextEncoding readEncoding() const { return encoding_; }
    // The line the parser is on while the file is read: its level, tag and value; empty
    // between reads.
    QStringList currentLineFields() const;

private:
    void resetSlot();
    TextEncoding settleEncoding(const QString& path);
    CodePage eightBitPage() const;
    bool readLines(const QString& path);
    void showProgress(const LogicalLineSource& lines, qint64 size, int& shown);
    void parseLine(const LogicalLineView& line);
    bool refuseLongIdentifier(const LogicalLineView& line);
    void afterFile();
    void reportAncestryLoops(const AncestryLoopsFound& found);
    void noteSecondEncodingLines(const GedcomInput& input);
    void noteMissingFamilyLinks();
    void coordinatesFromPlaceDefinitions();
    void fail(const QString& message, const QString& title);
    bool cancelled() const;
    QString guiStr(const char* english) const;

    RecordStore& store_;
    GedcomLoad& load_;
    ImportAdaptations ownHooks_;
    GedcomParserHooks& hooks_;
    ProjectProgress ownProgress_; // shows nothing
    const ProjectProgress& progress_;
    CodePage ansi_;
    std::unique_ptr<GedcomParser> parser_; // the tag parser's state, kept out of this header

    TextEncoding encoding_ = TextEncoding::Ansi;
    bool ibmPc_ = false; // the header declares the IBM PC character set
    bool fontMarkerSeen_ = false;
    qint64 nulLines_ = 0;
    QString refusal_;
    const LogicalLineView* currentLine_ = nullptr; // while readLines runs
};

} // namespace rw
