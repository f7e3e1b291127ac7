/*
 * Ties each key of the settings file to a member of ReportOptions in one constant table and serves
 * that table in two ways: whole and in order, for code that walks over the keys, and by head, for
 * code that has just read a line. A row is written short, as a Row whose left-out fields fill
 * themselves in, and key() turns it into the ReportOptionKey that callers see. The lookup builds
 * its hash from the same table at its first call and hands out pointers into it, so both ways lead
 * to the same entries.
 */
#include "report/options/ReportOptionKeys.h"

#include <QHash>

#include <algorithm>

namespace rw {

namespace {

using RO = ReportOptions;
using enum OptionEffect;
using enum KeyWrite;
using enum KeyConversion;

// The short form in which the table is written. It is filled by position, so a row may leave off
// its last fields, but to set a late one it must spell out those before it: RFSZ names None and
// Always just to reach ZeroIsDefault. A new field belongs at the end, or the values in existing
// rows would shift.
struct Row {
    const char* key;
    // OPT makes this text from the member's own name. Rows for an array element write it by hand,
    // as in "RecentGedFiles(0)", so there the name and the index have to be kept in step.
    const char* option;
    // The member's type picks the alternative of the variant: IgnorePrivateData gives a qint16
    // pointer, ReportFontSize a float one. Changing a member's type in ReportOptions therefore
    // changes the value's form in the file, and a type the variant does not list will not compile.
    OptionField field;
    const char16_t* defaultValue = nullptr;
    // None here is OptionEffect's. DefaultKind has a None too, so it is not among the using enum
    // lines, where the two would clash, and its values are written out in full.
    OptionEffect effect = None;
    KeyWrite write = Always;
    // A row names another conversion where the file's number is not the option's value, as in
    // REPO, where 3 stands for a ReportAscending of -1 and 4 for 0.
    KeyConversion conversion = Plain;
    // Worked out from defaultValue, which is declared earlier and so already set; placed above it,
    // this field would read a member that has no value yet. Rows name the kind themselves where
    // the text alone does not settle it: RST1 and RST2 take Translated, PDFP takes WithPrinter.
    DefaultKind defaultKind = defaultValue ? DefaultKind::Fixed : DefaultKind::None;
};

// Reorders a Row into a ReportOptionKey, where defaultKind stands before defaultValue. For
// example, {"PRIV", OPT(IgnorePrivateData), Zero, Reload} becomes PRIV with Fixed, "0", Reload,
// Always and Plain, while {"UNST", OPT(UnknownNameText)} gets no default, no effect, Always and
// Plain.
constexpr ReportOptionKey key(Row row)
{
    // A null defaultValue forces the kind to None, even if the row named another, so whenever
    // hasDefault() is true the text can be read without a null check. The test is on the pointer
    // and not on the text, so "0" counts as a default.
    return {row.key,          row.option,
            row.field,        row.defaultValue ? row.defaultKind : DefaultKind::None,
            row.defaultValue, row.effect,
            row.write,        row.conversion};
}

// The option's name and member together, so that the two never part.
#define OPT(member) #member, &RO::member

// OPT can name just a whole member, so an element of an array option is given as the array's
// member pointer plus an index. The element type and length are part of the result's type, which
// makes each of the three arrays its own alternative of OptionField.
constexpr OptionElement<QString, 5> recentFile(int i)
{
    // The index counts from 0 and the keys from 1: INr1 is element 0 and INr5 element 4. It must
    // stay within 0 to 4.
    return {&RO::RecentGedFiles, i};
}
constexpr OptionElement<qint16, 9> detailBox(int i)
{
    // doX0 to doX7 take 0 to 7 from their digit; doRN, which has none, takes 8, the last element.
    return {&RO::IndexDetailBoxes, i};
}
// The elements are qint32 because a colour fills 24 bits: pure blue is 255 * 65536 = 16711680, far
// beyond a qint16.
constexpr OptionElement<qint32, 16> customColour(int i)
{
    // The key's last character is the index as a hexadecimal digit: CUC9 is 9, CUCA is 10 and CUCF
    // is 15, the last of the sixteen.
    return {&RO::CustomColors, i};
}

// Defaults stay text whatever the option's type, so this one serves the qint16 of CONF, the qint32
// of REFS and the float of TSLT alike.
constexpr const char16_t* Zero = u"0";
constexpr const char16_t* One = u"1";
// A chosen radio button is -1, unlike a ticked box, which is 1. For SCOP and REPO this is the
// value of the option and not the code in the file, which would be 7 and 3.
constexpr const char16_t* True = u"-1";

// The rows stand in the order of the written file, so a new key goes where its line should appear,
// and its default has to match the member's in ReportOptions. An option may have two rows: OUTP
// and DEST both store OutputFormat, eCM? and COUS both store CousinMethod. The older row is marked
// Never and has no default, so the option gets its default from one row. ScopeEarlier, ScopeLater
// and PDFMixedFonts have no row; the values of SCOP and PDEN carry their state.
const ReportOptionKey Keys[] = {
    // Loading, privacy, media and report-window behaviour.
    key({"PRIV", OPT(IgnorePrivateData), Zero, Reload}),
    key({"CONF", OPT(IgnoreConfidentialData), Zero, Reload}),
    key({"PIOO", OPT(PrepareOccupationEntries), One, Reload}),
    key({"ASPP", OPT(FirstPictureAsPhoto), nullptr, Reload}),
    key({"ASDO", OPT(NotedMediaAsDocuments), nullptr, Reload}),
    key({"ASNP", OPT(NotedMediaAsPhotos), nullptr, Reload}),
    key({"ASPC", OPT(PhotoOnlyIfCutout), nullptr, Reload}),
    key({"SUKN", OPT(StandardizeUnknownNames), One, Reload}),
    key({"SULC", OPT(StandardizeNameCase), One, Reload}),
    key({"AJDF", OPT(AdjustAlternateCalendarDates), One, Reload}),
    key({"CVQD", OPT(ConvertQuarterDates), Zero, Reload}),
    key({"LdSC", OPT(SortChildrenByBirth), One, Reload}),
    key({"LdSS", OPT(SortSpousesByMarriage), One, Reload}),
    key({"UNKD", OPT(IgnoreUnknownData), One, Reload}),
    key({"SDSC", OPT(InterpretFormattedDescriptions), One, Reload}),
    key({"NoPI", OPT(ExcludeConfidentialDetails), Zero}),
    key({"NoPD", OPT(ExcludePrivateDetails), Zero}),
    key({"NoAF", OPT(ExcludeAdoptionConnected), Zero}),
    key({"NoAB", OPT(ExcludeUnreportedAssociates), Zero}),
    key({"NoLD", OPT(ExcludeLivingDetails), Zero}),
    key({"RALI", OPT(LivingAsLiving), Zero}),
    key({"RALC", OPT(ConfidentialAsLiving), Zero}),
    key({"RALP", OPT(PrivateAsLiving), Zero}),
    key({"PIOP", OPT(PreparePlaceEntries), One, Reload}),
    key({"PIOC", OPT(PrepareDeathCauseEntries), One, Reload}),
    key({"PIOD", OPT(PrepareDateEntries), One, Reload}),
    key({"ASMR", OPT(AssumeMarriage), One, Reload}),
    key({"NCRP", OPT(ExcludeCroppedOriginals), One}),
    key({"NCUF", OPT(ExcludeOtherOriginals), Zero}),
    key({"NOMC", OPT(ExcludeAllCutouts), Zero}),
    key({"NCxT", OPT(KeepCutoutThumbnails), Zero}),
    key({"UNFC", OPT(CroppedTitleIsName), Zero}),
    key({"NPFX", OPT(StandardizeSurnamePrefixes), One, Reload}),
    key({"UCLN", OPT(SurnamesUpperCase), Zero, Reload}),
    key({"RLOS", OPT(LoadPreviousOnStart), One}),
    key({"NOAL", OPT(SuppressAutoLoad), Zero}),
    key({"NOAA", OPT(SuppressAutoAnalysis), Zero}),
    key({"SAVR", OPT(SaveAndResume), One, Reload}),
    key({"SAVC", OPT(SaveSubjectConfigs), Zero}),
    key({"NMSN", OPT(NoMouseSnap), Zero}),
    key({"CVEV", OPT(ProcessCustomEvents), Zero, Reload}),
    key({"EXEV", OPT(CustomEventTypeFilter), Zero, Reload}),
    key({"EXEL", OPT(CustomEventTypeList), u"", Reload}),
    key({"EVPT", OPT(EvenDataAsType), Zero, Reload}),
    key({"PLCH", OPT(MissingMediaIgnored), One, Reload}),
    key({"MNOP", OPT(IgnoreExtraNames), Zero, Reload}),
    key({"MEOP", OPT(IgnoreAlternativeEvents), Zero, Reload}),
    key({"APOP", OPT(IgnoreRepeatedAddrPlac), One, Reload}),
    key({"IGAG", OPT(IgnoreAgeData), Zero, Reload}),
    key({"IGTD", OPT(IgnoreTypeDocumentTags), Zero, Reload}),
    key({"IGAR", OPT(IgnoreAssoRela), Zero, Reload}),
    key({"SCBK", OPT(IgnoreNonScrapbookMedia), Zero, Reload}),
    key({"IGME", OPT(IgnoreAllMedia), Zero, Reload}),
    key({"SCRD", OPT(IgnoreParentheticDates), One, Reload}),
    key({"NSPD", OPT(KeepWhollyParentheticDates), Zero, Reload}),
    key({"DATI", OPT(DateInterpretation), Zero, Reload}),
    key({"NOEX", OPT(SuppressExceptionReports), Zero, Reload}),
    // The analysis breadth and limits come here, among the first half of the file.
    key({"ADEP", OPT(AnalysisBreadth), u"3", Reanalysis}),
    key({"DISL", OPT(DistanceLimit), Zero, Reanalysis}),
    key({"CIN1", OPT(FirstIndirectionOnly), nullptr, Reanalysis}),
    key({"GENL", OPT(GenerationLimits), Zero, Reanalysis}),
    key({"GEAR", OPT(EarlierGenLimit), Zero, Reanalysis, Always, KeepWhenEmpty}),
    key({"GLAT", OPT(LaterGenLimit), Zero, Reanalysis, Always, KeepWhenEmpty}),
    key({"PFTC", OPT(PrepareTreeCharts), One, Reanalysis}),
    key({"SEPA", OPT(SeparateAssociatedUnconnected), One, Reanalysis}),
    key({"SHAO", OPT(ShowAnalysisOptions), Zero}),

    // Sources, notes, subtitle and report detail.
    key({"SOPR", OPT(PrincipalSourcesOnly), Zero}),
    key({"SOAL", OPT(AllSources), True}),
    key({"SOIT", OPT(SourceTitleInNarrative), Zero}),
    key({"SOPG", OPT(ExcludeSourcePage), Zero}),
    key({"SOQY", OPT(ExcludeSourceQuality), Zero}),
    key({"SONO", OPT(ExcludeSourceNotes), Zero}),
    key({"SOME", OPT(ExcludeSourceMedia), Zero}),
    key({"NONS", OPT(ExcludeNoteSources), Zero}),
    key({"SOQI", OPT(QualityAsNarrative), True}),
    key({"SOQL", OPT(QualityAsRecorded), Zero}),
    key({"SRSD", OPT(ShortDataSourceAsSection), Zero}),
    key({"SRLD", OPT(LongDataSourceAsSection), Zero}),
    key({"SRSS", OPT(ShortSectionSourceInNarrative), Zero}),
    key({"SRLS", OPT(LongSectionSourceInNarrative), Zero}),
    key({"SOLL", OPT(SourceShortLinesChoice), Zero}),
    key({"REFS", OPT(SourceFontReduction), Zero}),
    key({"NOIS", OPT(SourceNonItalic), Zero}),
    key({"NRSD", OPT(ShortDataNoteAsSection), Zero}),
    key({"NRLD", OPT(LongDataNoteAsSection), Zero}),
    key({"NRSS", OPT(ShortSectionNoteInNarrative), Zero}),
    key({"NRLS", OPT(LongSectionNoteInNarrative), Zero}),
    key({"NOLL", OPT(NoteShortLinesChoice), Zero}),
    key({"REFN", OPT(NoteFontReduction), Zero}),
    key({"NOIN", OPT(NoteNonItalic), Zero}),
    key({"NOSP", OPT(NoteBlankLineSeparation), Zero}),
    key({"ISTX", OPT(IncludeSensitiveTexts), Zero}),
    key({"IPTX", OPT(IncludePrivateTexts), Zero}),
    key({"NOFO", OPT(InterpretFontCodes), Zero}),
    key({"RST1", OPT(SubtitleLine1), u"Prepared by", None, Always, Plain, DefaultKind::Translated}),
    key({"RST2", OPT(SubtitleLine2), u"Preparer's Name", None, Always, Plain,
         DefaultKind::Translated}),
    key({"RST3", OPT(SubtitleLine3), u""}),
    key({"RSUB", OPT(IncludeSubtitle), Zero}),
    key({"NONP", OPT(OmitNamePrefixes), Zero}),
    key({"BARS", OPT(AdjustBarMitzvahBySex), One}),
    key({"BATM", OPT(BasmAsBatMitzvah), One}),
    key({"UNQU", OPT(UnknownNameAsQuery), Zero}),
    key({"UNSP", OPT(UnknownNameSubstitute), Zero}),
    key({"UNST", OPT(UnknownNameText)}),
    key({"ALFN", OPT(AllFirstNames), Zero}),
    key({"EMNN", OPT(EmphasizeNicknames), Zero}),
    key({"CEXP", OPT(CousinExplanation), Zero}),
    key({"RIND", OPT(ShowIndiCodes), Zero}),
    key({"RRIN", OPT(ShowRinCodes), Zero}),
    key({"RAhn", OPT(ShowAhnentafelCodes), Zero}),
    key({"RdAb", OPT(ShowAbovilleCodes), Zero}),
    key({"IADS", OPT(AllSpousesInDescendantCharts)}),
    key({"DDES", OPT(DatesAsRecorded), Zero}),
    key({"DOFW", OPT(DatesWithWeekday), Zero}),
    key({"UDME", OPT(DateQualifierSymbols), Zero}),
    key({"EVAG", OPT(EventAges), One}),
    key({"RIXD", OPT(IndexLifeDates), Zero}),
    key({"RBAS", OPT(ReverseAssociations), One}),
    key({"BUEV", OPT(EventsAsBullets), Zero}),
    key({"REvT", OPT(StandardEventTypes), Zero}),
    key({"PARE", OPT(EventParagraphs)}),
    key({"PARI", OPT(EventParagraphIndent)}),
    key({"SNAR", OPT(SuppressNameRepetition)}),
    key({"RELD", OPT(RelationshipDescriptions), One}),
    key({"ANCL", OPT(ChartReferences), One}),
    key({"XDYN", OPT(OmitLivingStatus), Zero}),

    // Page, format, fonts, families, trees, dates and the report language.
    key({"ADPH", OPT(PageHeadings), One}),
    key({"ADPN", OPT(PageNumbers), One}),
    key({"ADSN", OPT(PageNumbersBySection), Zero}),
    key({"PFON", OPT(PageFootnote), u""}),
    key({"GSUB", OPT(GenerationTitles), Zero}),
    key({"GNEW", OPT(GenerationNewPage), Zero}),
    key({"SEPP", OPT(PartnerBlankLine), Zero}),
    key({"NRPA", OPT(NoParenthesizedRelations), Zero}),
    key({"RFNM", OPT(ReportFontName), u"Times New Roman"}),
    key({"RFSZ", OPT(ReportFontSize), u"10", None, Always, ZeroIsDefault}),
    key({"TFNM", OPT(TreeFontName), u"Times New Roman"}),
    key({"MTFS", OPT(TreeFontMaxSize), u"9", None, Always, ZeroIsDefault}),
    key({"BJUS", OPT(BlockJustify), Zero}),
    key({"PLND", OPT(LandscapePages), Zero}),
    key({"BRKR", OPT(BracketRefs), Zero}),
    key({"BFCD", OPT(BoldDirectAncestors), Zero}),
    key({"CLFS", OPT(BlankLineCompression), Zero}),
    key({"TABP", OPT(TabFormatting), One}),
    key({"RMTY", OPT(ReportedMarriageTypes), u""}),
    key({"INBY", OPT(ChildBirthYearOnly), One}),
    key({"IBDY", OPT(ChildLifeYears), Zero}),
    key({"IDOB", OPT(ChildBirthDate), Zero}),
    key({"IPOB", OPT(ChildBirthPlace), Zero}),
    key({"IDOD", OPT(ChildDeathDate), Zero}),
    key({"IPOD", OPT(ChildDeathPlace), Zero}),
    key({"FTSL", OPT(TreeListSorted), Zero}),
    key({"NOTC", OPT(TwoTreesPerPage), Zero}),
    key({"FASS", OPT(CombineAssociates), Zero}),
    key({"NOUP", OPT(IgnoreUnknownPedigreeChildren), Zero, Reload}),
    key({"RENM", OPT(UnmarriedAsNotMarried), Zero}),
    key({"INTL", OPT(TreeListSection), One}),
    key({"TFNA", OPT(TreeFirstNamesStyle), Zero}),
    key({"DATS", OPT(DateStyle), Zero}),
    key({"ERAF", OPT(EraStyle), Zero}),
    key({"QTRF", OPT(QuarterStyle), One}),
    key({"CACV", OPT(ConvertCalendarDates), One}),
    key({"CHDT", OPT(ChartLifeYears), Zero}),
    key({"RLAN", OPT(ReportLanguage), u"English (US)", None, Always, ReportLanguage}),

    // Pictures, page layout and book formats.
    key({"SMbT", OPT(MediaSortOrder)}),
    key({"ILMS", OPT(ThumbnailWidth), u"2"}),
    key({"IMLL", OPT(ThumbnailSide), Zero}),
    key({"ILMX", OPT(ThumbsNotInMediaSection), Zero}),
    key({"TMFS", OPT(ThumbnailFamilyInfo), Zero}),
    key({"FPME", OPT(FrontPicSubject), Zero}),
    key({"FPIM", OPT(FrontPicSpecified), Zero}),
    key({"FPIF", OPT(FrontPicFile)}),
    key({"WMKF", OPT(WatermarkFile)}),
    key({"AWMK", OPT(WatermarkOption), Zero}),
    key({"IMAR", OPT(ImageReduction), One, None, Always, ImageReduction}),
    key({"HTIL", OPT(HTMLImagesPerPage), Zero}),
    key({"HTME", OPT(HTMLEncoding), u"2"}),
    key({"PICF", OPT(ImageEdgeFrames), Zero}),
    key({"LAND", OPT(TwoLandscapePerPage), Zero}),
    key({"IMED", OPT(MediaDescDates), Zero}),
    key({"EXSP", OPT(FrontPicExcluded), Zero}),
    key({"PPPg", OPT(ImagesPerPage), u"6"}),
    key({"DPPg", OPT(DocumentsPerPage), One}),
    key({"TSLT", OPT(DuplexOddTop), Zero}),
    key({"TSLB", OPT(DuplexOddBottom), Zero}),
    key({"TSRT", OPT(DuplexEvenTop), Zero}),
    key({"TSRB", OPT(DuplexEvenBottom), Zero}),
    key({"TSAD", OPT(DuplexAdjust), Zero}),
    key({"SPGT", OPT(MarginTop), u"0.5"}),
    key({"SPGL", OPT(MarginLeft), u"0.5"}),
    key({"SPGR", OPT(MarginRight), u"0.5"}),
    key({"SPGB", OPT(MarginBottom), Zero}),
    key({"DPGT", OPT(BindingTop), u"0.5"}),
    key({"DPGI", OPT(BindingInner), One}),
    key({"DPGO", OPT(BindingOuter), u"0.4"}),
    key({"DPGB", OPT(BindingBottom), Zero}),
    key({"MARU", OPT(MetricUnits)}),
    key({"GUIC", OPT(InterfaceContrast)}),

    // PDF output.
    key({"PDEN", OPT(PDFEngine), Zero, None, Always, PdfEngine}),
    key({"PDFE", OPT(PDFEmbedFonts), One}),
    key({"PDFC", OPT(PDFCompress), Zero}),
    key({"PDFX", OPT(PDFProtect), Zero}),
    key({"PDSU", OPT(PDFShowRefNumbers), Zero}),
    key({"PDFM", OPT(PDFLinkHighlight), Zero}),
    key({"PDHC", OPT(PDFLinkColored), One}),
    key({"PDBT", OPT(PDFTreeBookmarks), Zero}),
    key({"PDOI", OPT(PDFOmitIndexBars), Zero}),

    // Report-language options.
    key({"GGlm", OPT(GreatGreatLimit), u"3"}),
    key({"eCM?", OPT(CousinMethod), Zero}),
    key({"ECDI", OPT(CousinNaming), One}),
    key({"ECLS", OPT(PossessiveForm), Zero}),
    key({"NOCR", OPT(SuppressRemoved), Zero}),
    key({"nNN?", OPT(DutchNephewWord), One}),
    key({"nNC?", OPT(DutchCousinWord), Zero}),
    key({"iNI?", OPT(ItalianGrandsonWord), Zero}),
    key({"iNZ?", OPT(ItalianNephewWord), Zero}),
    key({"sKS?", OPT(SwedishCousinWords), Zero}),
    key({"nSS?", OPT(NorwegianCousinWord)}),

    // The file, the recent files, the subject and the printer.
    key({"INFI", OPT(CurrentGedFile), nullptr, None, NotInTemplate, GedFile}),
    key({"INr1", "RecentGedFiles(0)", recentFile(0), nullptr, None, NotInTemplate, RecentFile}),
    key({"INr2", "RecentGedFiles(1)", recentFile(1), nullptr, None, NotInTemplate, RecentFile}),
    key({"INr3", "RecentGedFiles(2)", recentFile(2), nullptr, None, NotInTemplate, RecentFile}),
    key({"INr4", "RecentGedFiles(3)", recentFile(3), nullptr, None, NotInTemplate, RecentFile}),
    key({"INr5", "RecentGedFiles(4)", recentFile(4), nullptr, None, NotInTemplate, RecentFile}),
    key({"INDI", OPT(SubjectIndiId), nullptr, None, NotInTemplate, SubjectId}),
    key({"PRIN", OPT(ReportPrinter)}),

    // The report-content boxes.
    key({"doIN", OPT(IncludeIntroduction)}),
    key({"doPA", OPT(IncludeParentsAncestries)}),
    key({"doDE", OPT(IncludeDescendants)}),
    key({"doIR", OPT(IncludeIndirect)}),
    key({"doAS", OPT(IncludeAssociated)}),
    key({"doUN", OPT(IncludeUnconnected)}),
    key({"doFT", OPT(IncludeTreeCharts)}),
    key({"doFD", OPT(TreeChartsDirectOnly)}),
    key({"doNO", OPT(IncludeNotes)}),
    key({"doSR", OPT(IncludeSources)}),
    key({"doSx", OPT(SourcesContentsList)}),
    key({"doNT", OPT(IncludeThumbnails)}),
    key({"doMS", OPT(IncludeMediaSection)}),
    key({"doMx", OPT(MediaContentsList)}),
    key({"doIO", OPT(IncludeOccupationIndex)}),
    key({"doIP", OPT(IncludePlaceIndex)}),
    key({"doID", OPT(IncludeDateIndex)}),
    key({"doIA", OPT(IncludeAnniversaryIndex)}),
    key({"doIC", OPT(IncludeDeathCauses)}),
    key({"doRP", OPT(IncludeRelationPaths)}),
    key({"doX0", "IndexDetailBoxes(0)", detailBox(0)}),
    key({"doX1", "IndexDetailBoxes(1)", detailBox(1)}),
    key({"doX2", "IndexDetailBoxes(2)", detailBox(2)}),
    key({"doX3", "IndexDetailBoxes(3)", detailBox(3)}),
    key({"doX4", "IndexDetailBoxes(4)", detailBox(4)}),
    key({"doX5", "IndexDetailBoxes(5)", detailBox(5)}),
    key({"doX6", "IndexDetailBoxes(6)", detailBox(6)}),
    key({"doX7", "IndexDetailBoxes(7)", detailBox(7)}),
    key({"doRN", "IndexDetailBoxes(8)", detailBox(8)}),
    key({"doII", OPT(IncludeIndividualsIndex)}),
    key({"doCS", OPT(IncludeCustomSections)}),

    // Scope and order.
    key({"exBM", OPT(ExcludeByMarriage), Zero}),
    key({"unMD", OPT(KeepMarriedToDescendant)}),
    key({"unHC", OPT(KeepWithChildren)}),
    key({"SHRO", OPT(ShowScopeOptions), Zero}),
    key({"SCOP", OPT(ScopeAll), True, None, WhenScopeSet, Scope}),
    key({"REPO", OPT(ReportAscending), True, None, Always, Order}),
    key({"inPG", OPT(IncludePeerGeneration)}),
    key({"PGAF", OPT(PeerGenerationFirst), Zero}),

    // Output file, paper and web reports.
    key({"PDFL", OPT(OutputFileNaming), One}),
    key({"PDFP", OPT(PaperSize), Zero, None, Always, Plain, DefaultKind::WithPrinter}),
    key({"HTBN", OPT(HTMLLinkByNumber), Zero}),
    key({"HTMS", OPT(HTMLShortcut), One}),
    key({"HTMF", OPT(HTMLChooseFolder), Zero}),
    key({"PHTF", OPT(LastWebFolder)}),
    key({"HTMC", OPT(WebMediaCopies), Zero}),
    key({"HTRF", OPT(HTMLFontName), u"Arial"}),
    key({"HTFZ", OPT(HTMLFontSize), u"3", None, Always, ZeroIsDefault}),

    // Colours.
    key({"TBXT", OPT(TintTreeBoxes), Zero}),
    key({"colM", OPT(MaleBoxColor), u"16773345"}),
    key({"colF", OPT(FemaleBoxColor), u"16771839"}),
    key({"colH", OPT(HTMLLinkColor), u"#3333CC"}),
    key({"coHB", OPT(HTMLBackColor), u"#FFFFFF"}),
    key({"colP", OPT(PDFLinkColor), u"#000080"}),
    key({"CUC0", "CustomColors(0)", customColour(0)}),
    key({"CUC1", "CustomColors(1)", customColour(1)}),
    key({"CUC2", "CustomColors(2)", customColour(2)}),
    key({"CUC3", "CustomColors(3)", customColour(3)}),
    key({"CUC4", "CustomColors(4)", customColour(4)}),
    key({"CUC5", "CustomColors(5)", customColour(5)}),
    key({"CUC6", "CustomColors(6)", customColour(6)}),
    key({"CUC7", "CustomColors(7)", customColour(7)}),
    key({"CUC8", "CustomColors(8)", customColour(8)}),
    key({"CUC9", "CustomColors(9)", customColour(9)}),
    key({"CUCA", "CustomColors(10)", customColour(10)}),
    key({"CUCB", "CustomColors(11)", customColour(11)}),
    key({"CUCC", "CustomColors(12)", customColour(12)}),
    key({"CUCD", "CustomColors(13)", customColour(13)}),
    key({"CUCE", "CustomColors(14)", customColour(14)}),
    key({"CUCF", "CustomColors(15)", customColour(15)}),

    key({"ILND", OPT(IncludeNameDerivations)}),

    // Descriptor-file details.
    key({"IPLD", OPT(PlaceDescriptions)}),
    key({"IOCD", OPT(OccupationDescriptions)}),
    key({"IDED", OPT(DeathDescriptions)}),
    key({"IYRD", OPT(YearDescriptions)}),
    key({"PlaP", OPT(PlacePictures)}),
    key({"PlaM", OPT(PlaceMaps)}),
    key({"NamP", OPT(NamePictures)}),
    key({"OccP", OPT(OccupationPictures)}),

    // Book formats.
    key({"BINM", OPT(AlternateBinding), Zero}),
    key({"SECR", OPT(SectionsOnRightPages), Zero}),
    key({"FBLP", OPT(BlankLeftPages), Zero}),
    key({"ALPH", OPT(AlternateHeadings), Zero}),
    key({"BBEP", OPT(BookletEndpages), Zero}),
    key({"APPV", OPT(ApplyVolumeBreaks), Zero}),
    key({"SEPF", OPT(SeparateVolumeFiles), Zero}),

    key({"OUTP", OPT(OutputFormat)}),
    key({"GuiL", OPT(GuiLanguage), nullptr, None, Always, GuiLanguage}),

    // Keys of older files, only read.
    key({"COUS", OPT(CousinMethod), nullptr, None, Never, OlderCousinMethod}),
    key({"NOIR", OPT(ImageReduction), nullptr, None, Never, OlderImageReduction}),
    key({"DUPX", OPT(DuplexAdjust), nullptr, None, Never}),
    key({"DEST", OPT(OutputFormat), nullptr, None, Never, OlderOutput}),
    key({"PlaS", OPT(PlacePicSize), nullptr, None, Never, OlderSectionControlKey}),
    key({"MapP", OPT(MapsPerPage), nullptr, None, Never, OlderSectionControlKey}),
};

#undef OPT

} // namespace

// Gives a view of the table, not a copy. The table has static storage, so the span and pointers
// into it stay valid until the program ends. Rows marked Never are included: code that writes
// lines has to look at write, and code that sets defaults at hasDefault().
std::span<const ReportOptionKey> ReportOptionKeys()
{
    return Keys;
}

// Takes the first five characters of a line, equals sign included: "OUTP=" finds the row for
// OutputFormat, while "OUTP" and "outp=" both give null. The result has to be tested before use.
// The language guards the set-up of a static local, so first calls from several threads at once
// still build a single hash.
const ReportOptionKey* FindReportOptionKey(QStringView head)
{
    // Built once from the table above and never changed.
    static const QHash<QString, const ReportOptionKey*> byHead = [] {
        // The heads are stored with their equals sign so that the start of a line can be looked up
        // as it stands. Keys must be unique: insert replaces an earlier entry with the same head,
        // so of two rows with one key the later would win here, while ReportOptionKeys would still
        // show both.
        QHash<QString, const ReportOptionKey*> heads;
        // The loop has to go by reference, because the hash stores the address of entry. A copy
        // would end with each pass and leave a pointer to nothing, whereas the rows of Keys stay
        // in place.
        for (const ReportOptionKey& entry : Keys)
            heads.insert(QString::fromLatin1(entry.key) + u'=', &entry);
        return heads;
    }();
    // The heads in the hash are five characters long, four of key and the sign, so another length
    // cannot match; testing it first spares the copy below. An empty head ends here too.
    if (head.size() != 5)
        return nullptr;
    // The hash is keyed by QString, so the view is copied into one. The comparison is exact,
    // letter case included, and an unknown head gives the null named here.
    return byHead.value(head.toString(), nullptr);
}

} // namespace rw
