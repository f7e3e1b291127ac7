// ReportOptions: every option of the report engine, one value that the engine owns and passes to
// whatever reads the options (the loader, the analysis, the sections, the back ends). The report
// window and the Preferences, when they come, read and write this value; nothing keeps options in
// globals.
//
// Each member is named by its option and carries, in its comment, the four-character key under
// which the settings file "rtps.ini" keeps it. The members stand in the order of that file. The
// types are those of the file: qint16 for a 16-bit integer (a box state 0/1, a radio state -1/0,
// a list position), qint32 for a 32-bit one, float for a single, QString for a text.
//
// A value made with ReportOptions{} holds the installation defaults (what SetDefaultOpts gives
// with a printer installed and the interface in English); an option the defaults leave alone is
// 0 or empty, as after a program start. The table of keys (ReportOptionKeys.h) repeats each
// default so that the reader, the writer and SetDefaultOpts work from one list.
//
// (L) marks a loading option: a change means the data must be loaded again. (A) marks an
// analysis option: a change means the analysis must run again.
#pragma once

#include <QString>

#include <array>

namespace rw {

struct ReportOptions {
    // Loading, privacy, media and report-window behaviour.
    qint16 IgnorePrivateData = 0;              // PRIV (L) a value reading PRIVATE is absent
    qint16 IgnoreConfidentialData = 0;         // CONF (L) a value reading CONFIDENTIAL is absent
    qint16 PrepareOccupationEntries = 1;       // PIOO (L) collect occupation-index entries
    qint16 FirstPictureAsPhoto = 0;            // ASPP (L) first picture is the personal photo
    qint16 NotedMediaAsDocuments = 0;          // ASDO (L)
    qint16 NotedMediaAsPhotos = 0;             // ASNP (L)
    qint16 PhotoOnlyIfCutout = 0;              // ASPC (L) ... but only a cut-out
    qint16 StandardizeUnknownNames = 1;        // SUKN (L)
    qint16 StandardizeNameCase = 1;            // SULC (L)
    qint16 AdjustAlternateCalendarDates = 1;   // AJDF (L) apparent Hebrew/French dates
    qint16 ConvertQuarterDates = 0;            // CVQD (L) a quarter-long range as that quarter
    qint16 SortChildrenByBirth = 1;            // LdSC (L)
    qint16 SortSpousesByMarriage = 1;          // LdSS (L)
    qint16 IgnoreUnknownData = 1;              // UNKD (L) empty, UNK..., ???, --- are absent
    qint16 InterpretFormattedDescriptions = 1; // SDSC (L) DSCR data
    qint16 ExcludeConfidentialDetails = 0;     // NoPI
    qint16 ExcludePrivateDetails = 0;          // NoPD
    qint16 ExcludeAdoptionConnected = 0;       // NoAF
    qint16 ExcludeUnreportedAssociates = 0;    // NoAB
    qint16 ExcludeLivingDetails = 0;           // NoLD
    qint16 LivingAsLiving = 0;                 // RALI
    qint16 ConfidentialAsLiving = 0;           // RALC
    qint16 PrivateAsLiving = 0;                // RALP
    qint16 PreparePlaceEntries = 1;            // PIOP (L)
    qint16 PrepareDeathCauseEntries = 1;       // PIOC (L)
    qint16 PrepareDateEntries = 1;             // PIOD (L)
    qint16 AssumeMarriage = 1;                 // ASMR (L) a couple without MARR is married
    qint16 ExcludeCroppedOriginals = 1;        // NCRP
    qint16 ExcludeOtherOriginals = 0;          // NCUF
    qint16 ExcludeAllCutouts = 0;              // NOMC
    qint16 KeepCutoutThumbnails = 0;           // NCxT
    qint16 CroppedTitleIsName = 0;             // UNFC
    qint16 StandardizeSurnamePrefixes = 1;     // NPFX (L)
    qint16 SurnamesUpperCase = 0;              // UCLN (L)
    qint16 LoadPreviousOnStart = 1;            // RLOS
    qint16 SuppressAutoLoad = 0;               // NOAL (stored and shown only)
    qint16 SuppressAutoAnalysis = 0;           // NOAA (stored and shown only)
    qint16 SaveAndResume = 1;                  // SAVR (L) keep the loaded data in the cache file
    qint16 SaveSubjectConfigs = 0;             // SAVC per-subject copies after each report
    qint16 NoMouseSnap = 0;                    // NMSN
    qint16 ProcessCustomEvents = 0;            // CVEV (L) 1 "Yes", 0 "No"
    qint16 CustomEventTypeFilter = 0;          // EXEV (L) the TYPEs below are the exception
    QString CustomEventTypeList;               // EXEL (L) comma-separated TYPE values
    qint16 EvenDataAsType = 0;                 // EVPT (L)
    qint16 MissingMediaIgnored = 1;            // PLCH (L) 1 ignore the OBJE, 0 placeholder
    qint16 IgnoreExtraNames = 0;               // MNOP (L)
    qint16 IgnoreAlternativeEvents = 0;        // MEOP (L)
    qint16 IgnoreRepeatedAddrPlac = 1;         // APOP (L)
    qint16 IgnoreAgeData = 0;                  // IGAG (L, stored and shown only)
    qint16 IgnoreTypeDocumentTags = 0;         // IGTD (L, stored and shown only)
    qint16 IgnoreAssoRela = 0;                 // IGAR (L)
    qint16 IgnoreNonScrapbookMedia = 0;        // SCBK (L, stored and shown only)
    qint16 IgnoreAllMedia = 0;                 // IGME (L)
    qint16 IgnoreParentheticDates = 1;         // SCRD (L)
    qint16 KeepWhollyParentheticDates = 0;     // NSPD (L)
    qint16 DateInterpretation = 0;             // DATI (L) 0 freely, 1 leniently, 2 strictly
    qint32 SuppressExceptionReports = 0;       // NOEX (L)

    // Analysis breadth and limits (written here, among the first half of the file).
    qint16 AnalysisBreadth = 3;      // ADEP (A) 0 direct lines .. 3 all individuals
    qint16 DistanceLimit = 0;        // DISL (A) 0 no limit
    qint16 FirstIndirectionOnly = 0; // CIN1 (A)
    qint16 GenerationLimits = 0;     // GENL (A)
    qint16 EarlierGenLimit = 0;      // GEAR (A) 0 no limit
    qint16 LaterGenLimit = 0;        // GLAT (A) 0 no limit

    qint16 PrepareTreeCharts = 1;             // PFTC (A)
    qint16 SeparateAssociatedUnconnected = 1; // SEPA (A)
    qint16 ShowAnalysisOptions = 0;           // SHAO

    // Sources, notes, subtitle and report detail.
    qint16 PrincipalSourcesOnly = 0;          // SOPR radio, -1 chosen
    qint16 AllSources = -1;                   // SOAL radio; nonzero reports all sources
    qint16 SourceTitleInNarrative = 0;        // SOIT
    qint16 ExcludeSourcePage = 0;             // SOPG
    qint16 ExcludeSourceQuality = 0;          // SOQY
    qint16 ExcludeSourceNotes = 0;            // SONO
    qint16 ExcludeSourceMedia = 0;            // SOME
    qint16 ExcludeNoteSources = 0;            // NONS
    qint16 QualityAsNarrative = -1;           // SOQI radio
    qint16 QualityAsRecorded = 0;             // SOQL radio
    qint16 ShortDataSourceAsSection = 0;      // SRSD -1 as section
    qint16 LongDataSourceAsSection = 0;       // SRLD -1 as section
    qint16 ShortSectionSourceInNarrative = 0; // SRSS -1 in narrative
    qint16 LongSectionSourceInNarrative = 0;  // SRLS -1 in narrative
    qint16 SourceShortLinesChoice = 0;        // SOLL 0..6: 1, 2, 3, 5, 10, 15, 25 lines
    qint32 SourceFontReduction = 0;           // REFS 0..3 points
    qint16 SourceNonItalic = 0;               // NOIS
    qint16 ShortDataNoteAsSection = 0;        // NRSD
    qint16 LongDataNoteAsSection = 0;         // NRLD
    qint16 ShortSectionNoteInNarrative = 0;   // NRSS
    qint16 LongSectionNoteInNarrative = 0;    // NRLS
    qint16 NoteShortLinesChoice = 0;          // NOLL as SOLL
    qint32 NoteFontReduction = 0;             // REFN 0..3 points
    qint16 NoteNonItalic = 0;                 // NOIN
    qint16 NoteBlankLineSeparation = 0;       // NOSP
    qint16 IncludeSensitiveTexts = 0;         // ISTX
    qint16 IncludePrivateTexts = 0;           // IPTX
    qint16 InterpretFontCodes = 0;            // NOFO
    QString SubtitleLine1 = QStringLiteral("Prepared by");     // RST1 (translated at defaults)
    QString SubtitleLine2 = QStringLiteral("Preparer's Name"); // RST2 (translated at defaults)
    QString SubtitleLine3;                                     // RST3
    qint32 IncludeSubtitle = 0;                                // RSUB
    qint32 OmitNamePrefixes = 0;                               // NONP
    qint16 AdjustBarMitzvahBySex = 1;                          // BARS
    qint16 BasmAsBatMitzvah = 1;                               // BATM
    qint16 UnknownNameAsQuery = 0;                             // UNQU
    qint16 UnknownNameSubstitute = 0;                          // UNSP
    QString UnknownNameText;                                   // UNST
    qint16 AllFirstNames = 0;                                  // ALFN
    qint16 EmphasizeNicknames = 0;                             // EMNN
    qint16 CousinExplanation = 0;                              // CEXP
    qint16 ShowIndiCodes = 0;                                  // RIND
    qint16 ShowRinCodes = 0;                                   // RRIN
    qint16 ShowAhnentafelCodes = 0;                            // RAhn
    qint16 ShowAbovilleCodes = 0;                              // RdAb
    qint16 AllSpousesInDescendantCharts = 0;                   // IADS
    qint16 DatesAsRecorded = 0;                                // DDES
    qint16 DatesWithWeekday = 0;                               // DOFW
    qint16 DateQualifierSymbols = 0;                           // UDME "<" "~" ">"
    qint16 EventAges = 1;                                      // EVAG
    qint16 IndexLifeDates = 0;                                 // RIXD
    qint16 ReverseAssociations = 1;                            // RBAS
    qint16 EventsAsBullets = 0;                                // BUEV
    qint16 StandardEventTypes = 0;                             // REvT
    qint16 EventParagraphs = 0;                                // PARE
    qint16 EventParagraphIndent = 0;                           // PARI
    qint16 SuppressNameRepetition = 0;                         // SNAR
    qint16 RelationshipDescriptions = 1;                       // RELD
    qint16 ChartReferences = 1;                                // ANCL
    qint16 OmitLivingStatus = 0;                               // XDYN

    // Page, format, fonts, families, trees, dates and the report language.
    qint16 PageHeadings = 1;                                    // ADPH
    qint16 PageNumbers = 1;                                     // ADPN
    qint16 PageNumbersBySection = 0;                            // ADSN
    QString PageFootnote;                                       // PFON
    qint16 GenerationTitles = 0;                                // GSUB
    qint16 GenerationNewPage = 0;                               // GNEW
    qint16 PartnerBlankLine = 0;                                // SEPP
    qint16 NoParenthesizedRelations = 0;                        // NRPA
    QString ReportFontName = QStringLiteral("Times New Roman"); // RFNM
    float ReportFontSize = 10;                                  // RFSZ points; 0 reads as 10
    QString TreeFontName = QStringLiteral("Times New Roman");   // TFNM
    float TreeFontMaxSize = 9;                                  // MTFS points; 0 reads as 9
    qint16 BlockJustify = 0;                                    // BJUS
    qint16 LandscapePages = 0;                                  // PLND
    qint16 BracketRefs = 0;                                     // BRKR
    qint16 BoldDirectAncestors = 0;                             // BFCD
    qint32 BlankLineCompression = 0;                            // CLFS 0..10 tenths
    qint16 TabFormatting = 1;                                   // TABP 0 none, 1 standard, 2 wider
    QString ReportedMarriageTypes;                              // RMTY
    qint16 ChildBirthYearOnly = 1;                              // INBY
    qint16 ChildLifeYears = 0;                                  // IBDY
    qint16 ChildBirthDate = 0;                                  // IDOB
    qint16 ChildBirthPlace = 0;                                 // IPOB
    qint16 ChildDeathDate = 0;                                  // IDOD
    qint16 ChildDeathPlace = 0;                                 // IPOD
    qint16 TreeListSorted = 0;                                  // FTSL
    qint16 TwoTreesPerPage = 0;                                 // NOTC
    qint16 CombineAssociates = 0;                               // FASS
    qint16 IgnoreUnknownPedigreeChildren = 0;                   // NOUP (L)
    qint16 UnmarriedAsNotMarried = 0;                           // RENM
    qint16 TreeListSection = 1;                                 // INTL
    qint16 TreeFirstNamesStyle = 0;                             // TFNA 0..2
    qint16 DateStyle = 0;            // DATS 0 "1 May 1888", 1 "May 1, 1888", 2 year
    qint16 EraStyle = 0;             // ERAF 0 B.C./A.D., 1 B.C.E./C.E.
    qint16 QuarterStyle = 1;         // QTRF 0..3
    qint16 ConvertCalendarDates = 1; // CACV
    qint16 ChartLifeYears = 0;       // CHDT
    QString ReportLanguage = QStringLiteral("English (US)"); // RLAN

    // Pictures, page layout and book formats. Lengths are in inches.
    qint16 MediaSortOrder = 0;          // SMbT 0 as referenced, 1 by title
    qint16 ThumbnailWidth = 2;          // ILMS (position + 1) quarter inches
    qint16 ThumbnailSide = 0;           // IMLL 0 left, 1 right
    qint16 ThumbsNotInMediaSection = 0; // ILMX
    qint16 ThumbnailFamilyInfo = 0;     // TMFS
    qint16 FrontPicSubject = 0;         // FPME
    qint16 FrontPicSpecified = 0;       // FPIM
    QString FrontPicFile;               // FPIF
    QString WatermarkFile;              // WMKF
    qint16 WatermarkOption = 0;         // AWMK
    qint16 ImageReduction = 1;          // IMAR 0 page size, 1 2 MP, 2 5 MP, 3 8 MP (and NOIR)
    qint16 HTMLImagesPerPage = 0;       // HTIL 0 unlimited, 500, 200, 100, 50, 20
    qint16 HTMLEncoding = 2;            // HTME 0 ANSI, 1 UTF-8, 2 Unicode
    qint16 ImageEdgeFrames = 0;         // PICF
    qint16 TwoLandscapePerPage = 0;     // LAND
    qint16 MediaDescDates = 0;          // IMED
    qint16 FrontPicExcluded = 0;        // EXSP
    qint16 ImagesPerPage = 6;           // PPPg 1, 2, 4 or 6
    qint16 DocumentsPerPage = 1;        // DPPg 1, 2, 4 or 6
    float DuplexOddTop = 0;             // TSLT
    float DuplexOddBottom = 0;          // TSLB
    float DuplexEvenTop = 0;            // TSRT
    float DuplexEvenBottom = 0;         // TSRB
    qint16 DuplexAdjust = 0;            // TSAD (and DUPX)
    float MarginTop = 0.5f;             // SPGT
    float MarginLeft = 0.5f;            // SPGL
    float MarginRight = 0.5f;           // SPGR
    float MarginBottom = 0;             // SPGB
    float BindingTop = 0.5f;            // DPGT
    float BindingInner = 1;             // DPGI
    float BindingOuter = 0.4f;          // DPGO
    float BindingBottom = 0;            // DPGB
    float MetricUnits = 0;              // MARU 0 inches, 1 centimetres (display only)
    qint16 InterfaceContrast = 0;       // GUIC 0..9 tenths towards white

    // PDF output.
    qint16 PDFEngine = 0;     // PDEN 0 built-in writer, 1 multilingual (2 in the file: 1 + mixed)
    qint16 PDFMixedFonts = 0; //      with PDFEngine 1: text in script runs
    qint16 PDFEmbedFonts = 1; // PDFE: 0 the readers' own built-in faces, not embedded
    qint16 PDFCompress = 0;   // PDFC
    qint16 PDFProtect = 0;    // PDFX
    qint16 PDFShowRefNumbers = 0; // PDSU
    qint16 PDFLinkHighlight = 0;  // PDFM 0 none, 1 frame, 2 inversion
    qint16 PDFLinkColored = 1;    // PDHC
    qint16 PDFTreeBookmarks = 0;  // PDBT
    qint16 PDFOmitIndexBars = 0;  // PDOI

    // Report-language options.
    qint16 GreatGreatLimit = 3;     // GGlm 3..10
    qint16 CousinMethod = 0;        // eCM? 0 symmetrical, 1 asymmetrical (and COUS)
    qint16 CousinNaming = 1;        // ECDI 0..2
    qint16 PossessiveForm = 0;      // ECLS 0 language default, 1 "James'", 2 "James's"
    qint16 SuppressRemoved = 0;     // NOCR
    qint16 DutchNephewWord = 1;     // nNN? 0..2
    qint16 DutchCousinWord = 0;     // nNC? 0..1
    qint16 ItalianGrandsonWord = 0; // iNI? 0..1
    qint16 ItalianNephewWord = 0;   // iNZ? 0..1
    qint16 SwedishCousinWords = 0;  // sKS? 0..3
    qint16 NorwegianCousinWord = 0; // nSS? 0 "andre fetter", 1 "tremenning"

    // The file, the recent files, the subject and the printer (never in a template).
    QString CurrentGedFile;                // INFI
    std::array<QString, 5> RecentGedFiles; // INr1 .. INr5, most recent first
    QString SubjectIndiId;                 // INDI the subject's record id, e.g. "I12"
    QString ReportPrinter;                 // PRIN printer device name

    // The report-content boxes, 1 ticked.
    qint16 IncludeIntroduction = 0;      // doIN
    qint16 IncludeParentsAncestries = 0; // doPA
    qint16 IncludeDescendants = 0;       // doDE
    qint16 IncludeIndirect = 0;          // doIR
    qint16 IncludeAssociated = 0;        // doAS
    qint16 IncludeUnconnected = 0;       // doUN
    qint16 IncludeTreeCharts = 0;        // doFT
    qint16 TreeChartsDirectOnly = 0;     // doFD
    qint16 IncludeNotes = 0;             // doNO
    qint16 IncludeSources = 0;           // doSR
    qint16 SourcesContentsList = 0;      // doSx
    qint16 IncludeThumbnails = 0;        // doNT
    qint16 IncludeMediaSection = 0;      // doMS
    qint16 MediaContentsList = 0;        // doMx
    qint16 IncludeOccupationIndex = 0;   // doIO
    qint16 IncludePlaceIndex = 0;        // doIP
    qint16 IncludeDateIndex = 0;         // doID
    qint16 IncludeAnniversaryIndex = 0;  // doIA
    qint16 IncludeDeathCauses = 0;       // doIC
    qint16 IncludeRelationPaths = 0;     // doRP
    // The sub-boxes doX0 .. doX7 and doRN: 0 occupations with descriptions, 1 places with
    // descriptions, 2 dates with descriptions, 3 places with pictures, 4 places with maps, 5 causes
    // of death with descriptions, 6 name derivations with pictures, 7 occupations with pictures,
    // 8 relationship paths with names. Reading derives 0 to 7 from the descriptor options below.
    std::array<qint16, 9> IndexDetailBoxes{};
    qint16 IncludeIndividualsIndex = 0; // doII
    qint16 IncludeCustomSections = 0;   // doCS

    // Scope and order of the report.
    qint16 ExcludeByMarriage = 0;       // exBM
    qint16 KeepMarriedToDescendant = 0; // unMD
    qint16 KeepWithChildren = 0;        // unHC
    qint16 ShowScopeOptions = 0;        // SHRO
    qint16 ScopeEarlier = 0;            // SCOP=5, -1 chosen
    qint16 ScopeLater = 0;              // SCOP=6
    qint16 ScopeAll = -1;               // SCOP=7
    qint16 ReportAscending = -1;        // REPO 3 ascending (-1), 4 descending (0)
    qint16 IncludePeerGeneration = 0;   // inPG
    qint16 PeerGenerationFirst = 0;     // PGAF

    // Output file, paper and web reports.
    qint16 OutputFileNaming = 1; // PDFL 1 reports folder, 2 beside the GEDCOM file, 3 ask
    qint16 PaperSize = 0;        // PDFP 0 printer's, 1 Letter, 2 A4 (defaults to 1 without printer)
    qint16 HTMLLinkByNumber = 0; // HTBN
    qint16 HTMLShortcut = 1;     // HTMS
    qint16 HTMLChooseFolder = 0; // HTMF
    QString LastWebFolder;       // PHTF
    qint16 WebMediaCopies = 0;   // HTMC
    QString HTMLFontName = QStringLiteral("Arial"); // HTRF
    qint16 HTMLFontSize = 3;                        // HTFZ 1..5: 8, 10, 12, 14, 16 points

    // Colours: numbers are red + 256 green + 65536 blue, texts "#RRGGBB".
    qint16 TintTreeBoxes = 0;                          // TBXT
    qint32 MaleBoxColor = 16773345;                    // colM
    qint32 FemaleBoxColor = 16771839;                  // colF
    QString HTMLLinkColor = QStringLiteral("#3333CC"); // colH
    QString HTMLBackColor = QStringLiteral("#FFFFFF"); // coHB
    QString PDFLinkColor = QStringLiteral("#000080");  // colP
    std::array<qint32, 16> CustomColors{};             // CUC0 .. CUCF

    qint16 IncludeNameDerivations = 0; // ILND box "Name Derivations"

    // Descriptor-file details of the indexes.
    qint16 PlaceDescriptions = 0;      // IPLD
    qint16 OccupationDescriptions = 0; // IOCD
    qint16 DeathDescriptions = 0;      // IDED
    qint16 YearDescriptions = 0;       // IYRD
    qint16 PlacePictures = 0;          // PlaP
    qint16 PlaceMaps = 0;              // PlaM
    qint16 NamePictures = 0;           // NamP
    qint16 OccupationPictures = 0;     // OccP

    // Book formats.
    qint16 AlternateBinding = 0;     // BINM
    qint16 SectionsOnRightPages = 0; // SECR
    qint16 BlankLeftPages = 0;       // FBLP
    qint16 AlternateHeadings = 0;    // ALPH
    qint16 BookletEndpages = 0;      // BBEP
    qint16 ApplyVolumeBreaks = 0;    // APPV
    qint16 SeparateVolumeFiles = 0;  // SEPF

    qint16 OutputFormat = 0; // OUTP 0 PDF, 1 PDF with links, 2 Word, 3 printer, 4 HTML,
                             //      5 HTML with frames, 6 text (and DEST)
    QString GuiLanguage = QStringLiteral("English (US)"); // GuiL the interface language

    // Kept by older files only (PlaS, MapP); the section control file holds them now.
    qint16 PlacePicSize = 0;
    qint16 MapsPerPage = 0;

    friend bool operator==(const ReportOptions&, const ReportOptions&) = default;
};

} // namespace rw
