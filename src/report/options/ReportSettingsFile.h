// The report settings file "rtps.ini" and the files of its format: options templates (".opt"),
// per-subject copies, the host-mode file "rtpsbnq.ini" and the one-time hand-over file
// "rtpslast.ini".
//
// Format: one "KEY=value" line per option in the fixed order of ReportOptionKeys(). Written as
// UTF-16LE with its byte-order mark and CR LF after every line, through a temporary file renamed
// over the old one. Read in any encoding the text reader recognises; a line is matched on its
// first five characters (the key and "="), case counts, unknown lines are ignored, and when a key
// occurs twice the last line wins. Numbers with decimals are written with a point and read with a
// point or a comma, so a file moves between locales.
//
// Bad input never stops a read: a value that its key cannot take (not a number, out of the key's
// range) leaves that option at its default (or its value, for an option without default), the
// rest is read, the closing steps run, and one warning names what was dropped; the next write
// puts out a clean file.
#pragma once

#include "report/options/ReportOptions.h"

#include "platform/TextFile.h"

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>

namespace rw {

class TextLookup;
struct ImportOptions;

inline constexpr char ReportSettingsFileName[] = "rtps.ini";
inline constexpr char HostSettingsFileName[] = "rtpsbnq.ini";
inline constexpr char HandOverFileName[] = "rtpslast.ini";
inline constexpr char OptionsTemplatesFolderName[] = "Options Templates";
inline constexpr char SubjectConfigsFolderName[] = "Configuration Files";

// A hand-over file as it was when it was taken, so that one that cannot be deleted is not taken
// again.
struct HandOverMark {
    qint64 size = -1;
    QDateTime modified;
    QByteArray digest;
    friend bool operator==(const HandOverMark&, const HandOverMark&) = default;
};

// What the reader and writer consult of the rest of the report engine, and the little they keep
// between calls. One per program run, owned beside the ReportOptions it serves.
struct ReportSettingsContext {
    // Set elsewhere, only read here.
    bool hostMode = false;               // host mode: read "rtpsbnq.ini", write nothing
    bool reportEmbedded = false;         // inside the editor: no import options file
    bool templateTransfer = false;       // an options template is saved or retrieved
    bool customLangActive = false;       // the last report used the custom language
    bool subjectFromCommandLine = false; // INDI of the file is not taken
    bool gedFileFromCommandLine = false; // INFI of the file is not taken
    QString optionsFolder;            // where "rtps.ini" and "rtpslast.ini" lie; none: no hand-over
    QString hostDataFolder;           // host mode: first place of "rtpsbnq.ini"
    QString runFolder;                // host mode: second place of "rtpsbnq.ini"
    QString reportDataFolder;         // holds "Options Templates" and "Configuration Files"
    const TextLookup* text = nullptr; // the interface language; English when null
    bool printerAvailable = true;
    QStringList printers; // device names of the installed printers
    QString defaultPrinter;
    bool placePicsExist = false;            // the descriptor files offer place pictures
    bool placeMapsExist = false;            // ... and place maps
    ImportOptions* importOptions = nullptr; // the import options file beside, when set

    // Called by the closing steps of a read; each may be empty.
    std::function<void(const QString& language)> loadReportLanguage;
    std::function<void()> renewSectionControl; // an older file held PlaS or MapP
    // Told once per read or write what went wrong; the result carries the same text.
    std::function<void(const QString& message)> warn;

    // Kept between calls.
    QString loadedReportLanguage;
    HandOverMark handOverTaken;
};

struct ReportSettingsRead {
    QString path;           // the file that was read
    bool found = false;     // the file existed
    int keysRead = 0;       // lines whose value was taken
    QStringList problems;   // "line N: KEY=value" of every value that was not taken
    QString warning;        // the one message about them, or about an unreadable file
    bool olderFile = false; // the file held PlaS or MapP
    // The options the file set under a key of older files that takes the value as it stands
    // (DUPX): that key, by the key that writes the option (TSAD).
    QHash<QString, QString> olderKeys;
    bool handOverTaken = false;
    std::array<bool, 9> indexDetailEnabled{}; // enabled states of the nine sub-boxes
    QDateTime gedFileTime;                    // last-write time of CurrentGedFile, when it exists
    bool needsRewrite() const { return !problems.isEmpty() || !warning.isEmpty(); }
};

// The installation defaults: every option with a default takes it; the few without keep theirs.
void SetDefaultOpts(ReportOptions& options, const ReportSettingsContext& context);

// The front page's default subtitle lines, "Prepared by" and "Preparer's Name", in an interface
// language (English for none).
struct DefaultSubtitles {
    QString line1, line2;
};
DefaultSubtitles DefaultSubtitlesIn(const TextLookup* text);
// The defaults follow the interface language: a subtitle line that holds its default of before
// (the language the settings were read or last shown in) takes its default of now; a text the
// user wrote stays.
void FollowDefaultSubtitles(ReportOptions& options, const DefaultSubtitles& before,
                            const DefaultSubtitles& now);

// Reads path into options (in host mode the host-mode file instead) and runs the closing steps:
// sub-box states, the hand-over file, the report language, the GEDCOM file's time, the printer
// and the import options beside the file. A missing file is no error: the start values and the
// closing steps apply.
ReportSettingsRead ReadRTPSini(const QString& path, ReportOptions& options,
                               ReportSettingsContext& context);

// The text SaveRTPSini writes, one line per key ended by CR LF.
QString ReportSettingsText(const ReportOptions& options, const ReportSettingsContext& context);

// Writes every option to path, replacing the file only when the whole file was written, then the
// import options file beside it. Nothing in host mode. A failure is told through context.warn.
WriteResult SaveRTPSini(const QString& path, const ReportOptions& options,
                        const ReportSettingsContext& context);

// "rtps.ini" in the options folder.
QString ReportSettingsPath(const ReportSettingsContext& context);

// Options templates: a settings file without the GEDCOM file, the recent files and the subject.
// The folder "Options Templates" in the report folder, created when missing; empty when it cannot
// be.
QString OptionsTemplateFolder(const ReportSettingsContext& context);
// The template's path with ".opt" added when the name lacks it.
QString OptionsTemplatePath(const QString& chosen);
WriteResult SaveOptionsTemplate(const QString& chosen, const ReportOptions& options,
                                ReportSettingsContext& context);

struct TemplateRetrieved {
    ReportSettingsRead read;
    bool reloadNeeded = false;     // a loading option changed
    bool reanalysisNeeded = false; // an analysis option changed
};
TemplateRetrieved RetrieveOptionsTemplate(const QString& path, ReportOptions& options,
                                          ReportSettingsContext& context);

// Which options differ between two values, by their marks in the key table.
struct OptionChanges {
    bool reload = false;
    bool reanalysis = false;
};
OptionChanges ChangedOptionEffects(const ReportOptions& before, const ReportOptions& after);

// Per-subject copies: "rtps.ini" as it was after a report, kept in "Configuration Files" of the
// report folder under the subject's surname, given names and record id.
struct SubjectConfigName {
    QString surname;
    QString givenNames;
    QString id;
};
// "Smith_Mary Ann_I12.ini", each part without the characters a file name cannot hold.
QString SubjectConfigFileName(const SubjectConfigName& subject);
// The parts of a copy's file name (a folder before it is dropped); empty parts when the name
// does not have them.
SubjectConfigName ParseSubjectConfigFileName(const QString& fileName);
// The folder of the copies; created when missing and SaveSubjectConfigs is 1.
QString SubjectConfigFolder(const ReportOptions& options, const ReportSettingsContext& context);
// Copies "rtps.ini" to the subject's copy, replacing an older one.
WriteResult SaveSubjectConfig(const SubjectConfigName& subject, const ReportOptions& options,
                              const ReportSettingsContext& context);
// Puts a copy back: it replaces "rtps.ini", is read (SaveSubjectConfigs stays as it was) and
// written again.
ReportSettingsRead RecoverSubjectConfig(const QString& copyPath, ReportOptions& options,
                                        ReportSettingsContext& context);

// The record id of a subject-list entry: the text between its last "}" and the last "{" before
// that (empty when either is missing), or the whole text trimmed when it holds no "{".
QString ExtractINDI(const QString& text);
// text without the characters that cannot stand in a file name: " * ¦ \ / : < > ?
QString ValidFileString(const QString& text);

} // namespace rw
