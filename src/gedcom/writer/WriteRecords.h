// The GEDCOM record writers: one level-0 record, or one part of a record, of the store's active
// slot, written through the context's line writer. The export driver calls the record writers
// for every row of each table; the record text renderers (gedcom/writer/WriteRecordText.h) call the
// same writers on a line writer of their own, so a record's text is the export's lines for it.
//
// Every writer traps its own errors: it reports them as "Rtwvappfiles:<name> (<arguments>)" and
// returns, leaving the lines written before the error in place.
#pragma once

#include "gedcom/writer/WriteContext.h"

namespace rw {

// The maker named on the header's source lines (settings of the build).
inline constexpr char16_t ProgramCorporation[] = u"Rootweave Project";
inline constexpr char16_t ProgramWebAddress[] = u"https://rootweave.example";

// Header, submission and every submitter record.
void SaveHeader(WriteContext& c, const QString& path);
// The submitter the header names (without at signs): the submission's; when the submission names
// none, the one the header of the file read named, while the slot holds that submitter. Empty
// when there is neither.
QString HeaderSubmitter(const SlotTables& t);

// Level-0 records.
void SaveINDIRec(WriteContext& c, Row index);
void SaveFAMRec(WriteContext& c, Row index);
void SaveSOURRec(WriteContext& c, Row index);
void SaveREPORec(WriteContext& c, Row index);
void SaveNOTERec(WriteContext& c, Row index);
void SaveSUBMRec(WriteContext& c, Row index);

// Rebuilds the BackRefs of every submitter of the active slot ("UP1" the submission, "US", "UA"
// and "UD" with the row of an individual naming it as SUBM, ANCI or DESI). An identifier goes to
// the first submitter holding it.
void BuildSubmitterRefs(RecordStore& store, ReportProgramError& reporter);

// Parts of records; lists are ListSep lists of rows or identifiers.
void SaveNames(WriteContext& c, int level, QStringView nameRows);
QString MakeNameRec(const NameRecord& name);
// The value of the NAME line: the name as the editors last composed it, else as it was
// imported (its parts may be written otherwise, "Joseph, Patrick"), else built from the parts.
QString NameLineValue(const NameRecord& name);
// The NAME value once an editor has changed the parts of `before` into those of `after`: the
// value as it stood, with only the text of each changed part replaced where it stands (a part
// newly filled is added beside its neighbours, a title only where the value already carried
// one); NameValue unchanged when no part changed.
QString EditedNameValue(const NameRecord& before, const NameRecord& after);
void SaveAssociates(WriteContext& c, int level, QStringView assoRows);
void SaveFAMCLinks(WriteContext& c, int level, QStringView linkRows);
void SaveFAMSLinks(WriteContext& c, int level, QStringView linkRows);
void SaveChildren(WriteContext& c, int level, Row family);
// A branch export leaves the family out: at most one member is in the branch, one is outside.
bool SkipFamExport(WriteContext& c, Row family);
// kind 0: an individual's events, any other: a family's.
void SaveEvents(WriteContext& c, int level, QStringView eventRows, int kind);
void SaveCitations(WriteContext& c, int level, QStringView citeRows);
// A source's REPO pointer at level with its call numbers, notes and kept lines.
void SaveRepositoryCitation(WriteContext& c, int level, Row repoCiteRow);
// The note pointers and notes in place of a structure; tagRows, its groups of kept lines, some
// of which may stand under one of the pointers.
void SaveNotes(WriteContext& c, int level, QStringView noteRows, QStringView tagRows = {});
void SaveNotesAsText(WriteContext& c, int level, QStringView noteRows);
void SaveMedia(WriteContext& c, int level, QStringView mediaRows);
// The own dialect: an object that came from an object record, as a record of its own with its
// change date, reference numbers, record number and kept lines (its links point to it); in a
// rendering, only an object that nothing links to (the links write the others in place).
void SaveMediaRec(WriteContext& c, Row row);
// The ADDR structure; the kept lines of tagRows that stood below the ADDR line go out right
// after it, inside the address.
void SaveAddress(WriteContext& c, int level, Row addr, QStringView tagRows = {});
void SaveAddrRec(WriteContext& c, int level, Row addr);
// The address as one line: its free text with ", " for each line break, else ADR1 and ADR2.
QString CreateAddrString(const WriteContext& c, Row addr);
// The identifier number of shared media record shared (targets 2 and 5): given at the record's
// first link, so that the records are numbered in the order a reader meets them.
qint32 SharedMediaIdNumber(WriteContext& c, qint32 shared);
// The media path as written: relative to the export's folder when the settings ask for it.
QString CheckRelativeGEDPath(const WriteContext& c, const QString& path);
// The FORM of a media file: the form stored with it, else the extension of its file name (of a
// link's path, not its host); empty when there is neither.
QString MediaFormOf(QStringView storedForm, const QString& file);

// The Master Genealogist's place value: the place, ", " and the row's coordinates in degrees,
// minutes and seconds (513027N0000740W); the place alone when a coordinate is missing or bad.
QString AddTMGLatLong(WriteContext& c, const QString& place, Row placeRow);
QString MakeTMGLati(QStringView latitude);
QString MakeTMGLong(QStringView longitude);
// Moves the coordinates of a place text in the older stored form "place" ListSep "latitude:
// longitude" into the row's Latitude and Longitude (a decimal comma becomes a point when the run
// writes decimals with one); any other place text is left as it is.
void CheckPlaceLatLongFormat(WriteContext& c, Row placeRow);

// Preserved lines of the import: those that stood under the line just written, and those of a
// structure not written yet at its end.
void CheckForInlineTags(WriteContext& c, QStringView tagRows);
void SaveTags(WriteContext& c, int level, QStringView tagRows);

// Restrictions.
QString CheckRESNDesc(QStringView restriction);
bool IsPrivateRestriction(QStringView restriction);
bool IsConfidentialRestriction(QStringView restriction);
bool INDIExportRestrict(WriteContext& c, Row index);
bool FAMExportRestrict(WriteContext& c, Row index);
bool INDIExportRestrictID(WriteContext& c, QStringView id);
bool FAMExportRestrictID(WriteContext& c, QStringView id);

// Branch membership (true outside a branch export).
bool ExportIndi(const WriteContext& c, QStringView id);
bool ExportFam(const WriteContext& c, QStringView id);
bool ExportSource(const WriteContext& c, QStringView id);
bool ExportRepo(const WriteContext& c, QStringView id);
bool ExportNote(const WriteContext& c, QStringView id);
bool ExportSubmitter(const WriteContext& c, QStringView id);
bool ExportMedia(const WriteContext& c, Row mediaRow);

// A text's mark-up in the target's form: spans kept or dropped by the sensitive-text setting
// (0 neither, 1 sensitive, 2 sensitive and private), emphasis converted or removed. The own
// dialect keeps the text as it is.
QString CheckFontCodes(QStringView text, int target, int sensitiveText);

// Long texts and dates through the target's rules.
void SaveTextString(WriteContext& c, int level, QStringView tag, QStringView text);
// A long text that heads sub-lines: a text that comes out empty still writes its line, without
// a value, when lines follow under it.
void SaveTextHead(WriteContext& c, int level, QStringView tag, QStringView text,
                  bool subLinesFollow);
void WriteGEDCOMDate(WriteContext& c, int level, QStringView tag, QStringView date);

} // namespace rw
