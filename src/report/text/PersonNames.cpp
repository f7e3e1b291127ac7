#include "report/text/PersonNames.h"

#include "core/FieldParts.h"
#include "core/ReportMarks.h"
#include "report/model/ReportModel.h"
#include "report/options/ReportOptions.h"
#include "report/text/LinkMarks.h"
#include "report/text/Pronouns.h"
#include "report/text/SentenceContext.h"
#include "report/text/TextRoutines.h"

#include <QRegularExpression>

#include <atomic>

namespace rw {

namespace {

const QString UnknownSentinel = QStringLiteral(" Unknown");
const QString UnrecordedSurname = QStringLiteral("<Unknown>");

bool RealPerson(const SentenceContext& context, qint32 person)
{
    return person > 0 && person <= context.ReportIndiCount();
}

QString UnknownGivenName(const SentenceContext& context, QStringView sex)
{
    if (sex == u"M")
        return context.phrase(Phrase::UNK_MR);
    if (sex == u"F")
        return context.phrase(Phrase::UNK_MS);
    return context.phrase(Phrase::UNK_MR_MS);
}

// A suffix stored as ", Jr." follows the name after one space, without the comma.
QString SuffixAfterName(const QString& stored, bool dropLeadingBlankOfComma)
{
    if (!stored.startsWith(QStringLiteral(", ")))
        return stored;
    QString suffix = u' ' + stored.mid(2);
    if (dropLeadingBlankOfComma && suffix.startsWith(QStringLiteral(" ,")))
        suffix.remove(0, 1);
    return suffix;
}

// The nickname quoted where it stands among the given names as a whole word, else after them
// in brackets; given names that quote it already stay as they are.
QString WithNickname(const QString& given, const QString& nickname)
{
    // Given names that quote the nickname already show it ("John Francis "Honey Fitz"").
    if (given.contains(u'"' + nickname + u'"'))
        return given;
    QString padded = u' ' + given + u' ';
    const QString word = u' ' + nickname + u' ';
    const qsizetype at = FindText(padded, word);
    if (at >= 0)
        padded.replace(at, word.size(), QStringLiteral(" \"") + nickname + QStringLiteral("\" "));
    else
        padded += QStringLiteral("(\"") + nickname + QStringLiteral("\")");
    return padded.trimmed();
}

QString PersonLink(const SentenceContext& context, qint32 person, const QString& text)
{
    const qint32 number = context.model().ReportIndis[person].EntryNumber;
    return InBandLink(PersonLinkKind, QString::number(number), text);
}

// A name becomes a link only to an entry that exists: the person has a report number.
bool HasEntry(const SentenceContext& context, qint32 person)
{
    return RealPerson(context, person) && context.model().ReportIndis[person].EntryNumber > 0;
}

void EndNamePause(SentenceContext& context)
{
    NameSwitches& names = context.names;
    if (names.HTMLNameLinks == 1)
        names.HTMLNameLinks = context.options().HTMLLinkByNumber != 0 ? 0 : 2;
    if (names.PDFNameLinks == 1)
        names.PDFNameLinks = context.normalPdfNameLinks();
}

QString ReverseNameOf(const QString& given, const QString& surname, const QString& title,
                      const QString& suffix, const PhraseProvider& phrases)
{
    if (surname.isEmpty())
        return title.isEmpty() ? given : title + u' ' + given;
    QString out = phrases.DataUCase(surname + suffix);
    if (!given.isEmpty()) {
        out += QStringLiteral(", ");
        if (!title.isEmpty())
            out += title + u' ';
        out += given;
    } else if (!title.isEmpty()) {
        out += QStringLiteral(", ") + title;
    }
    return out;
}

} // namespace

bool IsInReport(const SentenceContext& context, qint32 person)
{
    return RealPerson(context, person) && context.model().ReportIndis[person].InReport != 0;
}

bool NamedAsLiving(const SentenceContext& context, qint32 person)
{
    return RealPerson(context, person) && person != context.ReportSubject() &&
           context.names.ReportWriting && context.membership().ReportAsLivingPer(person);
}

namespace {

// The display name before any link: title, given names, nickname, surname and suffix in the
// language's order, the masks of unknown and living persons applied.
QString NameText(const SentenceContext& context, bool withTitle, qint32 person)
{
    const bool real = RealPerson(context, person);
    const bool living = NamedAsLiving(context, person);
    QString given, surname, title, suffix;
    if (living) {
        given = context.phrase(Phrase::LIVING_PERSON_FIRST);
        surname = context.phrase(Phrase::LIVING_PERSON_LAST);
    } else if (real) {
        const ReportIndi& p = context.model().ReportIndis[person];
        given = p.GivenNames;
        surname = p.Surname;
        title = p.NamePrefix;
        suffix = SuffixAfterName(p.NameSuffix, true);
        // The title that stands for unknown given names takes the article or the case of the
        // person's sex in running text (TitleArticles.h).
        if (given == UnknownSentinel) {
            given = UnknownGivenName(context, p.Sex.view());
            if (context.phrases().rules().titlesInRunningText()) {
                if (p.Sex == QStringView(u"M"))
                    given.prepend(TitleNameMark);
                else if (p.Sex == QStringView(u"F"))
                    given.prepend(WomansTitleMark);
            }
        }
    }
    if (context.names.GermanDative && given.startsWith(QStringLiteral("Herr")))
        given.insert(4, u'n');

    if (surname == UnrecordedSurname)
        surname.clear();
    else if (surname.compare(UnknownSentinel, Qt::CaseInsensitive) == 0)
        surname = UnknownLastName(context, SexOf(context, person));

    if (real && !living && context.options().EmphasizeNicknames == 1 &&
        !context.names.NoNicknameInName) {
        const QString nickname = context.model().ReportIndis[person].Nickname;
        if (!nickname.isEmpty())
            given = WithNickname(given, nickname);
    }

    QString name = context.phrase(Phrase::NAME_LAST_FIRST) == u"Y" ? surname + u' ' + given
                                                                   : given + u' ' + surname;
    name = name.trimmed();
    if (name.isEmpty())
        name = UnknownLastName(context, SexOf(context, person));

    QString text = withTitle && !title.isEmpty() && context.options().OmitNamePrefixes != 1
                       ? title + u' ' + name
                       : name;
    text += suffix;
    if (text.endsWith(u'.'))
        text.back() = NameStopMark;
    return text;
}

// Which form of a person's name NameText makes under the switches now set: bit 0 marks a form
// as made, then the living mask, the nickname and the title. 0 for a form that is not kept
// (the German dative, which a few names take once).
quint8 NameForm(const SentenceContext& context, bool withTitle, qint32 person)
{
    if (context.names.GermanDative)
        return 0;
    const ReportIndi& p = context.model().ReportIndis[person];
    const bool living = NamedAsLiving(context, person);
    const bool nickname = !living && context.options().EmphasizeNicknames == 1 &&
                          !context.names.NoNicknameInName && !p.Nickname.isEmpty();
    const bool titled =
        withTitle && !living && !p.NamePrefix.isEmpty() && context.options().OmitNamePrefixes != 1;
    return quint8(1 | (living ? 2 : 0) | (nickname ? 4 : 0) | (titled ? 8 : 0));
}

// NameText through the context's memo: made once per person and form, or read from the names
// the run's contexts share.
QString RememberedNameText(SentenceContext& context, bool withTitle, qint32 person)
{
    if (!RealPerson(context, person))
        return NameText(context, withTitle, person);
    const quint8 form = NameForm(context, withTitle, person);
    if (form == 0)
        return NameText(context, withTitle, person);
    NameMemo& memo = context.nameMemo;
    const size_t rows = size_t(context.ReportIndiCount()) + 1;
    if (memo.texts.size() != rows || memo.phrasesRevision != context.phrases().revision()) {
        memo.texts.assign(rows, QString());
        memo.forms.assign(rows, 0);
        memo.phrasesRevision = context.phrases().revision();
    }
    const size_t row = size_t(person);
    if (memo.forms[row] != form) {
        const auto make = [&] { return NameText(context, withTitle, person); };
        memo.texts[row] =
            context.sharedNames
                ? context.sharedNames->nameOf(person, form, context.phrases().revision(), make)
                : make();
        memo.forms[row] = form;
    }
    return memo.texts[row];
}

} // namespace

namespace {

// A regnal number after the first given name ("Elizabeth II Alexandra Mary"): I to XXXIX,
// written in capitals.
bool IsRegnalNumber(const QString& word)
{
    static const QRegularExpression numeral(QStringLiteral("^X{0,3}(IX|IV|V?I{0,3})$"));
    return !word.isEmpty() && numeral.match(word).hasMatch();
}

// The given names of a tree box: the first given name and the middle initials, or, for a
// monarch, the first given name and the regnal number whole ("Elizabeth II", never
// "Elizabeth I A M"), also where the file joins them with an underscore ("Elizabeth_II").
QString TreeBoxGivenName(const QString& first, const ReportIndi& p)
{
    const qsizetype join = first.lastIndexOf(u'_');
    if (join > 0 && IsRegnalNumber(first.mid(join + 1)))
        return first.left(join) + u' ' + first.mid(join + 1);
    const QStringList words = p.GivenNames.toString().simplified().split(u' ');
    if (words.size() > 1 && IsRegnalNumber(words[1]))
        return first + u' ' + words[1];
    return first + p.MiddleInitials.toString();
}

} // namespace

QString FullName(SentenceContext& context, bool withTitle, qint32 person)
{
    if (person == 0)
        return {};
    QString text = RememberedNameText(context, withTitle, person);
    const ReportOutputKind& out = context.output();
    const bool link =
        IsInReport(context, person) && ((out.OutputToHTML && context.names.HTMLNameLinks == 2) ||
                                        (out.OutputToPDF && context.names.PDFNameLinks == 2));
    if (link && HasEntry(context, person))
        text = PersonLink(context, person, text);

    EndNamePause(context);
    return text;
}

QString FirstGivenName(const QString& given)
{
    // "(Sophia) Charlotte" is called Charlotte: a name in brackets is not the one in use.
    QStringView first;
    for (const QStringView word : FieldParts(given, u' ', Qt::SkipEmptyParts)) {
        if (first.isEmpty())
            first = word;
        const bool bracketed = word.size() > 1 && word.front() == u'(' && word.back() == u')';
        if (!bracketed)
            return word.toString();
    }
    return first.toString();
}

QString FirstName(SentenceContext& context, qint32 person, bool nicknameByOption)
{
    if (!RealPerson(context, person))
        return {};
    NameSwitches& names = context.names;
    const ReportIndi& p = context.model().ReportIndis[person];
    QString text;
    if (NamedAsLiving(context, person)) {
        text = context.phrase(Phrase::LIVING_PERSON_FIRST) + u' ' +
               context.phrase(Phrase::LIVING_PERSON_LAST);
    } else if (!p.Nickname.isEmpty() &&
               (!nicknameByOption ||
                (context.options().EmphasizeNicknames == 1 && !names.NoNicknameInFirstName))) {
        text = p.Nickname;
    } else if (p.GivenNames.isEmpty() && context.sentence.EventSentenceActive && p.Sex != u"M" &&
               p.Sex != u"F") {
        // Neither a given name nor a pronoun to say: the whole name.
        text = FullName(context, false, person);
    } else {
        QString given = p.GivenNames;
        if (given.isEmpty() && context.sentence.EventSentenceActive)
            given = HeShe(context, person, false, false);
        const bool unknown = given == UnknownSentinel;
        if (unknown)
            given = UnknownGivenName(context, p.Sex.view());
        given = given.trimmed();
        if (context.options().AllFirstNames == 0 || names.TreeTextNames)
            given = FirstGivenName(given);
        if (unknown && !names.TreeTextNames) {
            names.PDFNameLinks = 1;
            text = FullName(context, false, person);
        } else if (!unknown && names.TreeTextNames) {
            text = TreeBoxGivenName(given, p);
        } else {
            text = given;
        }
    }
    if (names.LinkNextFirstName) {
        const ReportOutputKind& out = context.output();
        if (((names.HTMLNameLinks == 2 && out.OutputToHTML) ||
             (names.PDFNameLinks == 2 && out.OutputToPDF)) &&
            HasEntry(context, person))
            text = PersonLink(context, person, text);
        names.LinkNextFirstName = false;
    }
    return text;
}

namespace {

struct GivenAndSurname {
    QString given;
    QString surname;
};

// The person's given names and surname with the texts for an unknown one ("Mr.", "(unknown)")
// where masked, else with none.
GivenAndSurname KnownNames(const SentenceContext& context, const ReportIndi& p, bool masked)
{
    GivenAndSurname names{p.GivenNames, p.Surname};
    if (names.given == UnknownSentinel)
        names.given = masked ? UnknownGivenName(context, p.Sex.view()) : QString();
    if (names.surname == UnrecordedSurname)
        names.surname.clear();
    else if (names.surname.compare(UnknownSentinel, Qt::CaseInsensitive) == 0)
        names.surname = masked ? UnknownLastName(context, p.Sex.view()) : QString();
    return names;
}

} // namespace

QString ReverseName(const SentenceContext& context, qint32 person)
{
    if (!RealPerson(context, person))
        return {};
    const ReportIndi& p = context.model().ReportIndis[person];
    const GivenAndSurname names = KnownNames(context, p, true);
    return ReverseNameOf(names.given, names.surname, p.NamePrefix,
                         SuffixAfterName(p.NameSuffix, false), context.phrases());
}

QString RecordedName(const SentenceContext& context, qint32 person)
{
    if (!RealPerson(context, person))
        return {};
    const ReportIndi& p = context.model().ReportIndis[person];
    const GivenAndSurname names = KnownNames(context, p, false);
    const QString name = context.phrase(Phrase::NAME_LAST_FIRST) == u"Y"
                             ? names.surname + u' ' + names.given
                             : names.given + u' ' + names.surname;
    return name.trimmed() + SuffixAfterName(p.NameSuffix, true);
}

// A person's slot: empty, being written, or holding the name in one form, which never changes
// after.
struct SharedNameTexts::Slot {
    enum State : quint8 { Empty, Busy, Kept };
    std::atomic<quint8> state{Empty};
    quint8 form = 0;
    QString text;
};

SharedNameTexts::SharedNameTexts(qint32 persons, quint64 phrasesRevision)
    : persons_(persons), revision_(phrasesRevision),
      slots_(std::make_unique<Slot[]>(size_t(persons) + 1))
{
}

SharedNameTexts::~SharedNameTexts() = default;

bool SharedNameTexts::read(qint32 person, quint8 form, QString& text) const
{
    const Slot& slot = slots_[size_t(person)];
    if (slot.state.load(std::memory_order_acquire) != Slot::Kept || slot.form != form)
        return false;
    text = slot.text;
    return true;
}

void SharedNameTexts::keep(qint32 person, quint8 form, const QString& text)
{
    Slot& slot = slots_[size_t(person)];
    quint8 expected = Slot::Empty;
    if (!slot.state.compare_exchange_strong(expected, Slot::Busy, std::memory_order_acquire))
        return;
    slot.form = form;
    slot.text = text;
    slot.state.store(Slot::Kept, std::memory_order_release);
}

} // namespace rw
