// The Index of Individuals: its order (SortIndividuals) and the section, a list in columns of
// report number, family tree and name with life dates, record codes and relationship.
#include "report/indexes/IndexSections.h"

#include "core/ReportMarks.h"
#include "core/RunContext.h"
#include "core/RunControl.h"
#include "core/Strings.h"
#include "output/AttPrimitives.h"
#include "output/html/HtmlTarget.h"
#include "output/html/IndexPages.h"
#include "platform/SideBySide.h"
#include "report/citations/CitationWalk.h"
#include "report/indexes/IndexFrame.h"
#include "report/indexes/IndexRowsAhead.h"
#include "report/language/ReportPhrases.h"
#include "report/layout/PageLayout.h"
#include "report/model/ReportModel.h"
#include "report/narrative/NarrativeText.h"
#include "report/options/ReportOptions.h"
#include "report/population/Population.h"
#include "report/text/LinkMarks.h"
#include "report/text/PersonNames.h"
#include "report/text/Pronouns.h"
#include "report/text/RelationshipNames.h"
#include "report/text/SentenceContext.h"
#include "report/text/TextRoutines.h"

#include <algorithm>
#include <iterator>
#include <numeric>

namespace rw {

namespace {

using P = Phrase::Tag;

// The birth-year part of a sort key: year + 5000 (before the common era negative), within 0
// to 9999; empty for 0 and for a person without a usable birth date.
QString BirthYearCode(const ReportModel& model, qint32 person)
{
    const qint32 birth = model.ReportIndis[person].BirthEvent;
    if (birth <= 0)
        return QString();
    const QString code = model.ReportEvents[birth].EventDateCode;
    if (code.size() != 22)
        return QString();
    int year = code.mid(5, 4).toInt();
    if (code.at(0).isLower())
        year = -year;
    year = std::clamp(year + 5000, 0, 9999);
    return year == 0 ? QString() : QString::number(year);
}

// The given part as it sorts: an unknown person by the title of the sex.
QString SortGiven(const IndiIndexRow& row, const ReportModel& model)
{
    if (row.Given != QLatin1String(" Unknown"))
        return row.Given;
    const QString sex = model.ReportIndis[row.Person].Sex;
    return sex == u"M"   ? QStringLiteral(" Mr.")
           : sex == u"F" ? QStringLiteral(" Ms.")
                         : QStringLiteral(" Mr./Ms.");
}

// A step of the section in its caption ("Sorting index of individuals..."): the section's
// interface name lower-cased by the report language's rules.
QString IndexCaption(IndexRun& run, const QString& step)
{
    return step +
           run.text.phrases().RTPSLCase(run.run.GuiStr(QStringLiteral("Index of Individuals"))) +
           QStringLiteral("...");
}

// Puts the rows in the natural order of their sort keys. Many rows share a key (one family's
// namesakes, the living persons), so the distinct keys are sorted and the rows follow them.
void SortIndex(IndexRun& run)
{
    if (run.progress)
        run.progress(IndexCaption(run, run.run.GuiStr(QStringLiteral("Sorting "))), 0, 0);
    const ReportModel& model = run.text.model();
    std::vector<IndiIndexRow>& rows = run.IndiIndexTable;
    const bool years = run.text.options().IndexLifeDates == 1;
    QHash<QString, qint32> keyNumber;
    std::vector<QString> keys;
    std::vector<qint32> keyOfRow(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        QString key = rows[i].Key + u',' + SortGiven(rows[i], model);
        if (years)
            key += ListSep + BirthYearCode(model, rows[i].Person);
        auto found = keyNumber.constFind(key);
        if (found == keyNumber.constEnd()) {
            found = keyNumber.insert(key, qint32(keys.size()));
            keys.push_back(key);
        }
        keyOfRow[i] = *found;
    }
    std::vector<qint32> sorted(keys.size());
    std::iota(sorted.begin(), sorted.end(), 0);
    std::sort(sorted.begin(), sorted.end(), [&](qint32 a, qint32 b) {
        return run.order.StrCmpLogical(keys[size_t(a)], keys[size_t(b)]) < 0;
    });
    std::vector<qint32> rank(keys.size());
    for (size_t k = 0; k < sorted.size(); ++k)
        rank[size_t(sorted[k])] = qint32(k);
    std::vector<qint32> order(rows.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](qint32 a, qint32 b) {
        return rank[size_t(keyOfRow[size_t(a)])] < rank[size_t(keyOfRow[size_t(b)])];
    });
    std::vector<IndiIndexRow> reordered;
    reordered.reserve(rows.size());
    for (const qint32 i : order)
        reordered.push_back(std::move(rows[size_t(i)]));
    rows = std::move(reordered);
}

} // namespace

namespace {

// Appends the person's row of the Index of Individuals to rows, unless the index leaves the
// person out. It reads the model and the options only.
void AddIndexRow(const SentenceContext& text, qint32 p, std::vector<IndiIndexRow>& rows)
{
    const ReportIndi& person = text.model().ReportIndis[p];
    if (!IsInReport(text, p) || person.Suppressed == -1 ||
        !ReportThisGen(text.options(), text.population()[p].Generation))
        return;
    const qint32 subject = text.ReportSubject();
    IndiIndexRow row;
    const bool living = text.membership().ReportAsLivingPer(p);
    if (NamedAsLiving(text, p)) {
        row.Key = text.phrase(P::LIVING_PERSON_LAST);
        row.Given = text.phrase(P::LIVING_PERSON_FIRST);
    } else {
        row.Key = text.phrases().DataUCase(person.IndexSurname);
        ReplaceEvery(row.Key, u",  ", u", ");
        row.Given = QString(person.GivenNames) + QString(person.NameSuffix);
        if (!living && p != subject && !person.NamePrefix.isEmpty())
            row.Given += QStringLiteral(", ") + QString(person.NamePrefix);
    }
    row.Given = FixCommaSpace(row.Given);
    row.ReportNumber = person.EntryNumber;
    row.Person = p;
    rows.push_back(std::move(row));
}

} // namespace

void SortIndividuals(IndexRun& run)
{
    SentenceContext& text = run.text;
    if (run.progress)
        run.progress(run.run.GuiStr(QStringLiteral("Sorting individuals")) + QStringLiteral("..."),
                     0, 0);
    run.IndiIndexTable.clear();
    // The rows made in slices of persons side by side, each slice in person order.
    constexpr qint32 PersonsASlice = 1024;
    const qint32 count = text.ReportIndiCount();
    const size_t slices = size_t((count + PersonsASlice - 1) / PersonsASlice);
    if (SideBySideThreads(slices, run.rowThreads) < 2) {
        for (qint32 p = 1; p <= count; ++p) {
            if ((p & 1023) == 0) {
                CheckStop(run.run);
                if (!run.active())
                    return;
            }
            AddIndexRow(text, p, run.IndiIndexTable);
        }
        SortIndex(run);
        return;
    }
    std::vector<std::vector<IndiIndexRow>> made(slices);
    RunAllTasks(slices, run.rowThreads, [&](size_t k) {
        const qint32 last = std::min(count, qint32(k + 1) * PersonsASlice);
        for (qint32 p = qint32(k) * PersonsASlice + 1; p <= last; ++p)
            AddIndexRow(text, p, made[k]);
    });
    CheckStop(run.run);
    if (!run.active())
        return;
    size_t rows = 0;
    for (const std::vector<IndiIndexRow>& slice : made)
        rows += slice.size();
    run.IndiIndexTable.reserve(rows);
    for (std::vector<IndiIndexRow>& slice : made)
        std::move(slice.begin(), slice.end(), std::back_inserter(run.IndiIndexTable));
    SortIndex(run);
}

namespace {

// The relation of a row to the root of its branch, or empty (no relation told, or the person
// is not in the report): made ahead of the rows, which repeat a few hundred words in hundreds
// of thousands of phrases.
class RelationTexts final : public IndexRowTexts {
public:
    RelationTexts(const SentenceContext& text, const RelationshipNames* names,
                  const std::vector<IndiIndexRow>& rows)
        : text_(text), names_(names), rows_(rows)
    {
    }

    QString make(size_t row) override
    {
        const qint32 p = rows_[row].Person;
        if (!names_ || text_.options().RelationshipDescriptions == 0 || !IsInReport(text_, p))
            return QString();
        const qint32 root = text_.population()[p].LatchRoot;
        return names_->DescribeRelationAfterName(p, root == text_.ReportSubject() ? 3 : 1);
    }

private:
    const SentenceContext& text_;
    const RelationshipNames* names_;
    const std::vector<IndiIndexRow>& rows_;
};

class IndividualIndexWriter {
public:
    IndividualIndexWriter(IndexRun& run)
        : run_(run), text_(run.text), frame_(run, 52), out_(frame_.out()),
          number_(out_.AttGetTextWidth(QStringLiteral("9999. "))),
          trees_(text_.options().IncludeTreeCharts == 1),
          toText_(out_.AttGetScaleWidth() >= UnboundedPageWidth),
          relations_(
              run, run.IndiIndexTable.size(),
              [&rows = run.IndiIndexTable](SentenceContext& text, const RelationshipNames* names) {
                  return std::make_unique<RelationTexts>(text, names, rows);
              },
              run.names && text_.options().RelationshipDescriptions != 0)
    {
    }

    void write(const QString& heading)
    {
        frame_.title(heading);
        if (run_.names)
            const_cast<RelationshipNames*>(run_.names)->setInIndexOfIndividuals(true);
        if (HtmlTarget* site = out_.target().siteTarget())
            writePage(*site);
        else
            writeList();
        if (run_.names)
            const_cast<RelationshipNames*>(run_.names)->setInIndexOfIndividuals(false);
    }

private:
    void progressCaption()
    {
        if (run_.progress)
            run_.progress(IndexCaption(run_, run_.run.GuiStr(QStringLiteral("Adding "))), 0, 0);
    }

    // Every entry of the table, in order, until the run is cancelled; the relations of the
    // entries named ahead.
    template <typename Entry> void eachEntry(Entry&& entry)
    {
        relations_.eachRowShown([&](size_t i) { entry(i, run_.IndiIndexTable[i]); });
    }

    // The entry as the site shows it: the surname always in full; the number and the tree
    // links to the entry and the tree's page.
    void writePage(HtmlTarget& site)
    {
        std::array<bool, 26> used{};
        for (const IndiIndexRow& row : run_.IndiIndexTable) {
            const QChar letter = entryLetter(row);
            if (letter >= u'A' && letter <= u'Z')
                used[size_t(letter.unicode() - u'A')] = true;
        }
        HTMLInsertButtonsAZ(site.site(), used);
        frame_.sectionText();
        IndividualsIndexPage page(site.site(), trees_, text_.phrase(P::TITLE_REF),
                                  text_.phrase(P::TITLE_TREE),
                                  text_.phrase(P::TITLE_NAME) + QStringLiteral(" (") +
                                      text_.phrase(P::TITLE_RELATIONSHIP) + u')');
        progressCaption();
        QChar previousLetter;
        eachEntry([&](size_t i, const IndiIndexRow& row) {
            const qint32 p = row.Person;
            if (!IsInReport(text_, p))
                return;
            IndividualsIndexRow shown;
            shown.number = QString::number(row.ReportNumber);
            shown.numberHref = site.resolve(PersonLinkKind, shown.number);
            if (trees_) {
                if (const qint32 tree = std::abs(text_.model().ReportIndis[p].TreeIndexMark)) {
                    shown.tree = QString::number(tree);
                    shown.treeHref = site.resolve(u'T', shown.tree);
                }
            }
            const QString last = shownSurname(row.Key, row.Person);
            QString entryText = row.Given.isEmpty()
                                    ? last
                                    : last + QStringLiteral(", ") + unknownFirst(row.Given, p);
            if (entryText.startsWith(QLatin1String(", ")))
                entryText.remove(0, 2);
            shown.nameHtml = site.html(entryText + lifeDates(p) + extras(i, p));
            const QChar letter = entryLetter(row);
            if (!letter.isNull() && letter != previousLetter)
                shown.letter = letter;
            previousLetter = letter;
            page.row(shown);
        });
    }

    // The first letter of the surname the entry shows; null when it shows none.
    QChar entryLetter(const IndiIndexRow& row)
    {
        if (!IsInReport(text_, row.Person))
            return {};
        const QString& last = shownSurname(row.Key, row.Person);
        return last.isEmpty() ? QChar() : last.at(0);
    }

    QString lifeDates(qint32 p) const
    {
        if (text_.options().IndexLifeDates != 1)
            return QString();
        // The span's blank for an unknown end would stand before the comma ("1900- ,") or
        // double the one after it (",  -1870").
        const QString span = BornDied(text_, p, false).trimmed();
        return span.isEmpty() ? QString() : QStringLiteral(", ") + span;
    }

    void writeList()
    {
        const bool whole = frame_.letterBar([&](const auto& key) {
            for (const IndiIndexRow& row : run_.IndiIndexTable) {
                if (row.Key == QLatin1String(" UNKNOWN"))
                    continue;
                key(row.Key);
            }
            return run_.active();
        });
        if (whole) {
            if (frame_.sectionText())
                frame_.emptyLine();
            columnHeadings();
            progressCaption();
            eachEntry([this](size_t i, const IndiIndexRow& row) { entry(i, row); });
        }
    }

    float nameColumn() const { return trees_ ? 2.7f * number_ : 1.4f * number_; }

    void columnHeadings()
    {
        const float y = out_.AttGetCurrentY();
        out_.AttSetFontUnderline(true);
        out_.AttActionPrintRJust(text_.phrase(P::TITLE_REF), number_);
        if (toText_)
            out_.AttActionPrintOutNoLF(QStringLiteral(" "));
        out_.AttSetCurrentY(y);
        if (trees_) {
            out_.AttActionPrintRJust(text_.phrase(P::TITLE_TREE), 2.3f * number_);
            if (toText_)
                out_.AttActionPrintOutNoLF(QStringLiteral(" "));
            out_.AttSetCurrentY(y);
        }
        frame_.layout().PrintWrap(0, nameColumn(),
                                  text_.phrase(P::TITLE_NAME) + QStringLiteral(" (") +
                                      text_.phrase(P::TITLE_RELATIONSHIP) + u')',
                                  0);
        out_.AttSetFontUnderline(false);
        if (!toText_)
            out_.AttSetCurrentY(out_.AttGetCurrentY() +
                                out_.AttGetTextHeight(QStringLiteral("G")) / 2);
    }

    QString unknownLast(const QString& key, QStringView sex) const
    {
        if (key.compare(QLatin1String(" Unknown"), Qt::CaseInsensitive) == 0)
            return UnknownLastName(text_, sex);
        if (key.compare(QLatin1String("<UNKNOWN>"), Qt::CaseInsensitive) == 0)
            return QString();
        return key;
    }

    // The surname of a sort key as the entries show it, upper-cased once for the rows of one
    // key, which follow each other.
    // An unknown surname agrees with the person's sex ("(SCONOSCIUTA)").
    const QString& shownSurname(const QString& key, qint32 person)
    {
        const bool feminine = SexOf(text_, person) == u"F";
        if (key != surnameKey_ || feminine != surnameFeminine_) {
            surnameKey_ = key;
            surnameFeminine_ = feminine;
            shownSurname_ = text_.phrases().DataUCase(unknownLast(key, feminine ? u"F" : u"M"));
        }
        return shownSurname_;
    }

    QString unknownFirst(const QString& given, qint32 person) const
    {
        if (given != QLatin1String(" Unknown"))
            return given;
        const QString sex = text_.model().ReportIndis[person].Sex;
        return text_.phrase(sex == u"M" ? P::UNK_MR : sex == u"F" ? P::UNK_MS : P::UNK_MR_MS);
    }

    QString extras(size_t i, qint32 p)
    {
        const ReportOptions& o = text_.options();
        const ReportIndi& person = text_.model().ReportIndis[p];
        QString x;
        const QString rin = person.IndiRin;
        const bool withRin = o.ShowRinCodes == 1 && !rin.isEmpty();
        if (o.ShowIndiCodes == 1)
            x = QStringLiteral(" {") + QString(person.IndiId) +
                (withRin ? text_.phrases().separator(LangSeparator::SemicolonSpace) + rin
                         : QString()) +
                u'}';
        else if (withRin)
            x = QStringLiteral(" {") + rin + u'}';
        if (o.RelationshipDescriptions != 0 && run_.names) {
            const QString phrase = relations_.of(i);
            if (!phrase.isEmpty())
                x += o.NoParenthesizedRelations != 0 ? QStringLiteral(", ") + phrase
                                                     : QStringLiteral(" (") + phrase + u')';
        }
        return x;
    }

    void entry(size_t i, const IndiIndexRow& row)
    {
        const qint32 p = row.Person;
        if (!IsInReport(text_, p))
            return;
        if (frame_.linesLeft() < 5) {
            frame_.newPage();
            columnHeadings();
            previousSurname_.clear();
        }
        const QString dates = lifeDates(p);
        const QString x = extras(i, p);
        const float y = out_.AttGetCurrentY();
        frame_.letterDestination(row.Key);
        out_.AttActionPrintRJust(QString::number(row.ReportNumber), number_);
        if (toText_)
            out_.AttActionPrintOutNoLF(QStringLiteral(" "));
        out_.AttSetCurrentY(y);
        if (trees_) {
            const qint32 tree = std::abs(text_.model().ReportIndis[p].TreeIndexMark);
            if (tree != 0) {
                out_.AttActionPrintRJust(QString::number(tree), 2.3f * number_);
                if (toText_)
                    out_.AttActionPrintOutNoLF(QStringLiteral(" "));
                out_.AttSetCurrentY(y);
            }
        }
        const float column = nameColumn();

        const QString last = shownSurname(row.Key, row.Person);
        QString surname = row.Given.isEmpty() ? last : last + QStringLiteral(", ");
        if (surname == QLatin1String(", "))
            surname.clear();
        const QString given = unknownFirst(row.Given, p);
        // The name with its life dates, and what follows it (codes, relationship), whose own
        // links (the root's name) stand beside the name's rather than inside it.
        QString name;
        QString after = x;
        float surnameWidth = 0; // the dots' room before the first line of a repeated surname
        if (surname != previousSurname_ || surname.size() < 3) {
            name = (row.Given.isEmpty() ? surname : last + QStringLiteral(", ") + given) + dates;
            QString& lead = name.isEmpty() ? after : name;
            if (lead.startsWith(QLatin1String(", ")))
                lead.remove(0, 2);
            previousSurname_ = surname;
        } else if (toText_) {
            name = QStringLiteral("...") + given + dates;
        } else {
            name = given + dates;
            const float width = out_.AttGetTextWidth(surname);
            frame_.layout().PrintWrap(
                0, column,
                Dots([&](const QString& t) { return out_.AttGetTextWidth(t); }, width - 3), 0);
            out_.AttSetCurrentY(y);
            surnameWidth = width;
        }
        if (frame_.pdfLinks() && row.ReportNumber > 0 && !name.isEmpty())
            name = InBandLink(PersonLinkKind, QString::number(row.ReportNumber), name);
        const QString entryText = name + after;
        // The given names stand after the dots; on a page a line more of the entry goes back to
        // the name column, as the lines of every other entry do. Word sets the dots and the
        // given names in cells of its own.
        if (out_.capabilities().ownFlow)
            frame_.layout().PrintWrap(0, column + surnameWidth, entryText + u'.', 0);
        else
            frame_.layout().PrintWrap(surnameWidth, column, entryText + u'.', 0);
    }

    IndexRun& run_;
    SentenceContext& text_;
    IndexFrame frame_;
    AttPrimitives& out_;
    float number_;
    bool trees_;
    bool toText_;
    IndexRowsAhead relations_;
    QString previousSurname_;
    QString surnameKey_; // the key of shownSurname_: the empty key shows the empty surname
    bool surnameFeminine_ = false;
    QString shownSurname_;
};

} // namespace

void ReportIndexOfIndividuals(IndexRun& run, const QString& heading)
{
    IndividualIndexWriter(run).write(heading);
}

} // namespace rw
