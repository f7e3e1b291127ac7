// The GEDCOM import options and their files, the editor's "rtwvimp.ini" and the report program's
// "rtpsimp.ini". The options steer the reader
// (how continuations join, which texts are sensitive or private, HTML clean-up, conversions of
// other programs' tags, the default media folder); the import options dialog sets them and the
// settings readers and writers keep them between runs. Each option is named by its settings key,
// as the file writes it.
//
// The file is UTF-16LE with a byte-order mark: "KEY=value" lines ended by CR LF, always in the
// order of ImportOptionKeys(). The editor's has sixteen lines, with PUNT and NOCO; the report
// program's fifteen, with IGNT in their place: each program skips the other's keys. It is
// rewritten whole and atomically. Reading takes ANSI and UTF-8 as well, ignores lines it does not
// know, and a bad value leaves its option at the value it had; the reader says so, so that the
// caller can write the file anew.
#pragma once

#include "platform/TextFile.h"

#include <QString>
#include <QStringList>
#include <QStringView>

namespace rw {

inline constexpr char ImportOptionsFileName[] = "rtwvimp.ini";

// Whose file: the editor's or the report program's.
enum class ImportOptionsOwner { Editor, ReportProgram };

struct ImportOptions {
    qint16 AJPD = 0; // a PLAC below an OCCU without description is split at ")) Occupation: "
    qint16 ATTR = 1; // _ATTR lines are read as EVEN
    qint16 RPIN = 1; // a "Private" child relationship in _FREL/_MREL is read as natural
    QString IGNT;    // report program: tags whose lines are skipped with the lines below them,
                     // upper case, blank-separated (not reset)
    qint16 PUNT = 1; // unrecognised tags are kept as preserved tags (the editor's; the report
                     // program keeps none)
    qint16 NOCO = 0; // place values get the standard comma form
    qint16 IETC = 1; // the sensitive and private text convention, 0 to 5
    qint16 UNWC = 0; // full unwrap: every CONT with text joins as CONC
    qint16 CVPS = 0; // in-record citation sources become shared sources (not reset)
    qint16 CVSL = 0; // their TEXT and notes go with the shared source (not reset)
    qint16 SUNC = 0; // partial unwrap: a CONT after a value ending in ">" joins as CONC
    qint16 SPCO = 0; // a blank before the value of each CONC line
    qint16 HTMS = 0; // values that contain "</" are cleaned of HTML
    qint16 HTKF = 0; // the clean-up keeps <b>, <i>, <u>, <sup>
    QString PSNT;    // tags read as NOTE: upper case, blank-separated, a blank at each end
    qint16 IEVS = 0; // an event with no date, no place and no "Y" did not occur
    QString PMEF;    // the default media folder, as typed (not reset)

    friend bool operator==(const ImportOptions&, const ImportOptions&) = default;
};

// The settings keys of the owner's file, in its order.
const QStringList& ImportOptionKeys(ImportOptionsOwner owner = ImportOptionsOwner::Editor);

// Every option to the owner's default except CVPS, CVSL, IGNT and PMEF, which keep their values.
// The editor keeps unrecognised lines, so that a default import loses nothing; the report
// program, whose model has no place for them, does not.
void SetDefaultImportOpts(ImportOptions& options,
                          ImportOptionsOwner owner = ImportOptionsOwner::Editor);

// The value of the option under key as the file writes it ("0", "1", a text); null for an
// unknown key.
QString ImportOptionValue(const ImportOptions& options, QStringView key);
// Sets the option under key from its written form: a number with blanks around it allowed and
// within the option's range (0 or 1, IETC 0 to 5); PSNT trimmed with one blank put at each end;
// IGNT and PMEF as they stand. False, with the option unchanged, for an unknown key or a bad
// value.
bool SetImportOptionValue(ImportOptions& options, QStringView key, QStringView value);

// The text of the owner's options file, each line ended by CR LF.
QString ImportOptionsText(const ImportOptions& options,
                          ImportOptionsOwner owner = ImportOptionsOwner::Editor);

// Writes the options file at path, replacing the old one only when the whole file was written.
WriteResult SaveImportINI(const QString& path, const ImportOptions& options,
                          ImportOptionsOwner owner = ImportOptionsOwner::Editor);

struct ImportIniRead {
    bool found = false;   // the file existed and could be read
    int keysRead = 0;     // lines whose value was taken
    int keysOwned = 0;    // lines the owner's file has
    QStringList problems; // one line for each line whose value was not taken
    // The file is missing, unreadable, incomplete or holds a bad value: it should be written anew.
    bool needsRewrite() const { return !found || !problems.isEmpty() || keysRead < keysOwned; }
};

// Sets the options from the lines of the file at path; options it does not name keep their
// values, and when a key occurs twice the later line wins. A line whose key is unknown (letter
// case counts) or the other program's is skipped without a word; one whose value is bad is
// skipped and reported, and the lines after it are read.
ImportIniRead ReadImportINI(const QString& path, ImportOptions& options,
                            ImportOptionsOwner owner = ImportOptionsOwner::Editor);

// The options of a program start: the defaults, then the file at path; a file that is missing,
// unreadable or malformed is written anew from what was read.
ImportOptions LoadImportOptions(const QString& path, ImportIniRead* read = nullptr);

} // namespace rw
