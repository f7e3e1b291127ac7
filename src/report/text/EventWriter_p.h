// EventWriter: the state of one call of EventDetail, the walk over a person's events and the
// steps its event branches share. Internal to the event sentences; the branches live in
// EventSentences.cpp (the walk and the shared steps), EventDateLed.cpp (sentences that may open
// with their date), EventRites.cpp (christening to burial) and EventSupplement.cpp (the
// supplementary list of associations, attributes and custom events).
#pragma once

#include "report/language/LanguageRules.h"
#include "report/language/PhraseTags.h"
#include "report/model/ReportModel.h"
#include "report/text/EventCleanup.h"

#include <QString>

#include <vector>

namespace rw {

class SentenceContext;
struct ReportOptions;
struct EventDates;

class EventWriter {
public:
    EventWriter(SentenceContext& context, qint32 person);
    // The person's finished event text (see EventDetail).
    QString run();

private:
    // The walk (EventSentences.cpp).
    void writeEvent(qint32 code);

    // Shared steps.
    const QString& phrase(Phrase::Tag tag) const;
    QString eventType() const { return ev().TypeText.toString(); }
    bool occurred() const { return ev().HappenedFlag != 0; }
    bool hasDate() const { return !ev().DateText.isEmpty() || !ev().AltCalendarText.isEmpty(); }
    bool hasPlaceDetails() const;
    bool residenceHasNoPlace() const;
    bool agesWanted() const;
    bool typesWanted() const;
    const LanguageRules& rules() const { return rules_; }
    bool isSwedishOrFinnish() const;
    // "<type>" filled from the event's type (or typeText) or removed.
    void typeStep(QString& text) const;
    void typeStep(QString& text, const QString& typeText) const;
    void swedishStep(QString& text) const;
    void norwegianStep(QString& text);
    QString pronoun() const;
    QString heShe(bool lowerCase, bool firstNameAllowed) const;
    QString firstName() const;
    QString dateAge() const;
    QString datePhrase() const;
    QString ageAtEvent(bool rangeStart) const;
    QString placePhrase(int kind = 0, const QString& note = {}) const;
    void setAgencyWord(Phrase::Tag tag);
    // Close step: the sentence appended, then the paragraph count, the separator or the break.
    void closeSentence(const QString& sentence);
    void closeAppended();
    const ReportEvent& ev() const { return model_.ReportEvents[event_]; }
    EventDates datesOf(qint32 event) const;

    // Sentences that may open with their date (EventDateLed.cpp).
    void dateLed(qint32 code);
    void occupation();
    void adoption();
    void barMitzvah(qint32 code);
    void education(qint32 code);
    void residence();
    void migration(qint32 code);
    bool datedClause(bool ageFlag);
    void subject();
    void fillDeferredSubject();
    void appendVerbPhrase(const QString& phraseText);
    void fillPlace(const QString& phraseText, int kind);
    void placeInOrAfterText();
    QString adoptionParents(const QString& byPhrase, const QString& andPhrase, qint32& father,
                            qint32& mother) const;

    // Christening to burial (EventRites.cpp).
    void rite(qint32 code);
    void death();
    void cremation();
    void burial();
    QString deathSubject() const;
    void fillDateAndPlace(QString& sentence) const;
    void continuePreviousSentence(const QString& joint);
    void closeJoined(const QString& clause);
    bool disposalJoins() const;

    // The supplementary list (EventSupplement.cpp).
    void association();
    void religiousEvent();
    void attribute();
    void customDateAndPlace();
    void addToList(bool isAssociation);
    void listEmptyResidences();
    bool commonAssociate() const;

    SentenceContext& ctx_;
    const ReportModel& model_;
    const ReportOptions& options_;
    const qint32 person_;
    const ReportIndi& indi_;
    const QString language_;     // the report language's English name
    const LanguageRules& rules_; // the grammar of that language

    qint32 event_ = 0;
    qint32 lastEvent_ = 0;
    QString text_;     // EventText: every sentence written so far
    QString sentence_; // SentenceText: the sentence or list item being built
    int paragraphCount_ = 0;
    bool nameNext_ = false;
    bool pronounAfterDate_ = false;
    bool swedishHasDate_ = false;
    bool swedishHasPlace_ = false;
    std::vector<qint32> emptyResidences_;
    std::vector<qint32> placelessResidences_; // with a date or more, listed as facts
    bool disposalMayJoin_ = false;
    bool burialSaid_ = false;
    bool listOpen_ = false;
    bool dateFirst_ = false;
    bool paragraphBreakUndone_ = false;
    QString deferredSubject_;
    QString ageAfterVerb_;          // an opening date's age that follows the verb (Finnish)
    qsizetype namedSubjectAt_ = -1; // where a name after an opening date stands in text_
    qsizetype namedSubjectSize_ = 0;
    SentenceEnd joinedEnd_ = SentenceEnd::Plain; // how the sentence a clause continues ended
    bool joining_ = false;
};

} // namespace rw
