// A person of the report model as a name in report text.
//
//   FullName     the display name used everywhere: title (when asked), given names, nickname
//                (option EMNN), surname and suffix in the language's name order, with the texts
//                of unknown and living persons, and a link to the person's entry when names
//                are links (SentenceContext::names);
//   FirstName    the short form by which a person is named again in his or her own text;
//   IsInReport   the person is placed in the report being written;
//   ReverseName  surname first, upper-cased, for person lists.
//
// A name that ends with a full stop ends with NameStopMark instead, so that a sentence's own
// full stop merges with it (CheckDateNamePlacePeriods). Links are in-band marks (LinkMarks.h),
// never HTML: names are data.
#pragma once

#include <QString>
#include <QtGlobal>

#include <memory>

namespace rw {

class SentenceContext;

// The display name; empty only for person 0. withTitle puts the title (NPFX) first: only
// headings ask for it. A one-name pause of the name links (the switch at 1) ends here.
QString FullName(SentenceContext& context, bool withTitle, qint32 person);

// The first word of given names that is not wholly in brackets ("(Sophia) Charlotte" gives
// "Charlotte"); the first word when every word is.
QString FirstGivenName(const QString& given);

// The first given name (all of them under ALFN), or the nickname: always when one is recorded
// and nicknameByOption is false, only under EMNN when it is true. A request for a link
// (names.LinkNextFirstName) is taken and cleared. Empty for 0 and rows past the model.
QString FirstName(SentenceContext& context, qint32 person, bool nicknameByOption);

// The person is placed in the report being written (false for 0 and rows past the model).
bool IsInReport(const SentenceContext& context, qint32 person);

// The person is named as a living person (the phrases LIVING_PERSON_FIRST and _LAST, no title,
// suffix or nickname): not the subject, while a report is written, and flagged so under the
// options RALP, RALC and RALI. Every text of a report that names a person asks this.
bool NamedAsLiving(const SentenceContext& context, qint32 person);

// "SURNAME SFX, Title Given" for person lists; no links, no living mask.
QString ReverseName(const SentenceContext& context, qint32 person);

// The name as the file records it, in the language's name order: no text for an unknown given
// name or surname, no title, nickname, link or living mask ("Joerg" for "Joerg //", which
// FullName writes "Joerg (unknown)"). Empty for 0 and rows past the model.
QString RecordedName(const SentenceContext& context, qint32 person);

// The display names of a run's persons, for every sentence context copied from the run's (each
// helper thread has one): a context that has not yet made a person's name in the form it needs
// reads the one another context made in that form, under the phrases it was made with, instead
// of making it again. Each person's first name made is kept; any thread may keep and read.
class SharedNameTexts {
public:
    // Room for the persons 1 to persons, named under the phrases at phrasesRevision.
    SharedNameTexts(qint32 persons, quint64 phrasesRevision);
    ~SharedNameTexts();
    SharedNameTexts(const SharedNameTexts&) = delete;
    SharedNameTexts& operator=(const SharedNameTexts&) = delete;

    // The person's name in form (NameForm) under the phrases at revision, as make() makes it:
    // the one kept, or make()'s, kept when none is.
    template <typename Make>
    QString nameOf(qint32 person, quint8 form, quint64 revision, Make&& make)
    {
        QString kept;
        if (revision != revision_ || person <= 0 || person > persons_)
            return make();
        if (read(person, form, kept))
            return kept;
        QString made = make();
        keep(person, form, made);
        return made;
    }

private:
    struct Slot;
    bool read(qint32 person, quint8 form, QString& text) const;
    void keep(qint32 person, quint8 form, const QString& text);

    const qint32 persons_;
    const quint64 revision_;
    std::unique_ptr<Slot[]> slots_;
};

} // namespace rw
