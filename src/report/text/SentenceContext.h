// SentenceContext: what every routine that writes report text reads, passed as one value.
//
// The report run makes one for the length of a report: the model, the population of the
// analysis, the options, the phrases of the report language and the kind of output. Beside
// those it carries the few switches that the writers of a report set around their own work
// (names without links for one call, no nicknames inside a heading, the event sentences being
// built, the agency word of the next place phrase). They are members here, not globals: a test
// or a second report run makes a fresh context and starts from the same state.
//
// Texts built with the context carry the in-band marks of core/ReportMarks.h; names and
// places are data and stay so: links are marks, never HTML. The back ends turn the marks into
// mark-up and escape the data as they do.
#pragma once

#include "dates/DatePhrasing.h"
#include "report/language/PhraseTags.h"
#include "report/language/ReportPhrases.h"
#include "report/population/Membership.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <functional>
#include <memory>
#include <vector>

namespace rw {

class PhraseProvider;
class Population;
class ReportModel;
class SharedNameTexts;
struct ReportOptions;

// Where the report goes; set once by the report driver.
struct ReportOutputKind {
    bool OutputToHTML = false;  // HTML site or single page
    bool OutputToPDF = false;   // PDF with or without hyperlinks
    bool PDFHyperlinks = false; // PDF whose names, places and references are links
    bool OutputToWord = false;
};

// Name-link and nickname switches. HTMLNameLinks and PDFNameLinks: 0 names are plain,
// 2 names are links, 1 the next FullName is plain and then the switch goes back to its
// normal value. The others are set and cleared by their owners around their work.
struct NameSwitches {
    qint16 HTMLNameLinks = 0;
    qint16 PDFNameLinks = 0;
    bool NoNicknameInName = false;      // inside a person's heading and narrative
    bool NoNicknameInFirstName = false; // FirstName keeps the given names under EMNN
    bool GermanDative = false;          // the next names stand in the German dative
    bool LinkNextFirstName = false;     // one-shot: the next FirstName becomes a link
    bool TreeTextNames = false;         // family trees written to the plain text file
    bool ReportWriting = false;         // a report is being written: living persons masked
};

// Switches of the sentence writers, set by the caller before each sentence.
struct SentenceSwitches {
    bool EventSentenceActive = false;       // a person's event sentences are being built
    bool ChristeningSentenceActive = false; // ages of christenings leave out "as an infant"
    QString AgencyWord;                     // the phrase put before an event's agency
    bool NoPlacePreposition = false;        // place phrases without their preposition
};

// The display names that FullName has made in a run, kept so that a person named again (as a
// parent, a spouse, a child, in a heading) costs a look-up: per person the text before any link
// and which of its forms it is (see PersonNames.cpp). Made again when the phrases change. It
// lives in the context and so belongs to one thread, as the switches do; the model's names stay
// as they are while a context is in use.
struct NameMemo {
    std::vector<QString> texts;
    std::vector<quint8> forms; // 0: none made yet
    quint64 phrasesRevision = 0;
};

// The date phrasing that the report options ask for (DATS, QTRF, CACV, DDES, SCRD, UDME, ERAF).
DatePhrasingOptions DatePhrasingOf(const ReportOptions& options, const PhraseProvider& phrases);

class SentenceContext {
public:
    SentenceContext(const ReportModel& model, const Population& population,
                    const ReportOptions& options, const ReportPhrases& phrases,
                    ReportOutputKind output = {});

    const ReportModel& model() const { return model_; }
    const Population& population() const { return population_; }
    const ReportOptions& options() const { return options_; }
    const ReportPhrases& phrases() const { return *phrases_; }
    const Membership& membership() const { return membership_; }
    const ReportOutputKind& output() const { return output_; }
    // The year the report is written in, read once: a person born more than 110 years before
    // it counts as dead.
    int currentYear() const { return currentYear_; }

    // The phrase of a tag in the report language.
    const QString& phrase(Phrase::Tag tag) const { return phrases_->text(tag); }
    // The English name of the language whose rules apply ("German", "French", ...).
    QString reportLanguage() const { return phrases_->reportLanguage(); }
    bool isFrench() const;
    qint32 ReportSubject() const;
    qint32 ReportIndiCount() const;

    // The switches as the report driver sets them at the start of a report: every one off,
    // then names linked in HTML (unless the links go by reference number) and in PDF with
    // hyperlinks, and ReportWriting on for the whole run, so that every section names the
    // persons reported as living by the same mask.
    void StartReport();
    // Reads phrases from now on: an unshared copy of its own (ReportPhrases::unsharedCopy), for
    // a context that writes on a thread beside others; the date and era texts are taken over
    // unshared too. The phrases must outlive the context.
    void readPhrasesFrom(const ReportPhrases& phrases);
    // The normal value of each name-link switch, to which a one-name pause returns.
    qint16 normalHtmlNameLinks() const;
    qint16 normalPdfNameLinks() const;

    NameSwitches names;
    SentenceSwitches sentence;
    // Made from the options; the running sections set weekdayInForce and bothDateTypes.
    DatePhrasingOptions dates;

    // The processing log ("GEDCOM Processing Log") that RTPSProcRepAddItem appends to; none
    // when the caller keeps no log.
    QStringList* processLog = nullptr;
    // The entries of the Index of Places when that index is part of the report: the place key
    // (PlaceIndexKey) to the entry's number. Empty: places are not links.
    QHash<QString, qint32> placeIndexEntries;
    NameMemo nameMemo;
    // The names made by any copy of the run's context (PersonNames.h); none: each context makes
    // its own.
    std::shared_ptr<SharedNameTexts> sharedNames;
    // The clause naming the family tree that shows child with the two parents who adopted or
    // fostered him (", as shown in Family Tree 3"), or nothing when no tree shows them. Set by
    // the run when the report has family trees; unset, adoptions name no tree.
    std::function<QString(qint32 father, qint32 mother, qint32 child)> adoptionTree;

private:
    const ReportModel& model_;
    const Population& population_;
    const ReportOptions& options_;
    const ReportPhrases* phrases_;
    Membership membership_;
    ReportOutputKind output_;
    int currentYear_;
};

} // namespace rw
