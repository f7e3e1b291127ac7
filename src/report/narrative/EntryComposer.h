// EntryComposer: the texts of one narrative entry, made before the entry is laid out.
//
// An entry's sentences (name and relationship, birth and parentage, events, associations,
// further marriages, and for each family the partners' relationship, the marriage or
// parentage sentence, the children, the family's events) read the report model and the
// sentence context only, never the page. So they are made first, into EntryTexts, and the
// narrative writer lays them out in order afterwards. What depends on the page (page breaks,
// pictures, section numbers) stays with the writer. The note and citation lists are made with
// the sentences: their numbers and places were settled by the numbering pass, so they read the
// report's citations and change nothing (CitationContext::readOnly); an entry whose lists would
// change them is marked unsettled and its lists are made again in turn.
//
// Each entry starts from the switches the section started with (EntrySwitches), so that an
// entry reads the same whichever context made it and whatever was written before it: the
// entries of a section can be made side by side, each composer over a sentence context of its
// own (EntryComposers), and the writer takes them in order.
#pragma once

#include "report/narrative/NarrativePage.h"
#include "report/text/RelationshipNames.h"
#include "report/text/SentenceContext.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <array>
#include <memory>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <vector>

namespace rw {

class AheadMeasurers;
class NarrativeText;
class PageLayout;
class PartnerRelations;
class RelationshipNames;
class TextLookup;
struct NarrativeHooks;

// The next full name is written without its link: both link switches pause for one name.
void PauseNameLinks(SentenceContext& context);
// The person's full name without a link.
QString PlainName(SentenceContext& context, qint32 person);

// One child's line under a family.
struct ChildLine {
    int position = 0;  // among the family's children, from 1, suppressed children counted
    bool bold = false; // a direct ancestor, printed bold by the options
    QString text;
};

// A person's or family's notes or citations (joined by EntrySep) as their paragraphs: the label
// with the one reference, or the label alone and then each reference, to be bulleted.
struct ReferenceTexts {
    QString first;
    QStringList items;
};

// The texts of one of the entry's families.
struct FamilyEntryTexts {
    qint32 family = 0;
    QString bloodRelation; // "John married his second cousin, ...": empty when none is told
    bool spouseInReport = false;
    qint32 children = 0; // the family's children in the report
    bool childrenPrinted = false;
    bool hasText = false; // the family sentence is not empty
    QString text;         // the family sentence as printed
    std::vector<ChildLine> kids;
    // With the children: which family tree shows the family ("This family is shown as Family
    // Tree 4."), printed in italics; empty when none does.
    QString treeRef;
    QString events;
    QString assocs;
    QString pictureOwner; // the partners, for the sentence naming the family's pictures
    // The family's notes and citations, joined by EntrySep; made where the family block is
    // printed (hasText or childrenPrinted).
    QString notes;
    QString sources;
    // Their paragraphs, made where the paragraphs are formed ahead; none elsewhere.
    std::optional<ReferenceTexts> notesTexts, sourcesTexts;
};

struct EntryTexts {
    QString paragraph;
    QString assocs; // who named this person in an association, printed in italics
    QString furtherMarriages;
    QString seeAlso;
    QString pictureOwner; // the person, for the sentence naming his pictures
    QString notes;        // the person's notes and citations, joined by EntrySep
    QString sources;
    std::optional<ReferenceTexts> notesTexts, sourcesTexts; // as the family's
    std::vector<FamilyEntryTexts> families;
    QStringList log; // lines for the processing log, added as the entry is written
    // The entry's paragraphs formed ahead for the target (EntrySection::forms); empty when not.
    std::vector<FormedText> formed;
    // Made on a helper thread and an error came: made again where errors are reported.
    bool failed = false;
    // The lists were made over citations that may not change, and would have changed them:
    // they are to be made again (EntryComposer::cite) where the citations may change.
    bool unsettled = false;
};

// The switches an entry starts from: those of the section's start.
struct EntrySwitches {
    NameSwitches names;
    SentenceSwitches sentence;
    DatePhrasingOptions dates;

    static EntrySwitches of(const SentenceContext& context);
    void applyTo(SentenceContext& context) const;
};

// What the entries of one section share; read only while they are made.
struct EntrySection {
    EntrySwitches switches;
    QString ofText; // " of " between a branch heading's words and the root's name
    const std::array<QString, 6>* headings = nullptr;
    const std::vector<qint32>* branchSectionNumbers = nullptr;
    const std::unordered_map<qint32, qint32>* branchOfRoot = nullptr;
    // Where the helpers form each entry's paragraphs ahead for the target, with the style
    // tokens read as the section starts (the references always read them); null: not formed.
    const PageLayout* forms = nullptr;
    bool styleTokens = false;
    bool bulletsDrawn = false; // the target draws the references' bullets itself
    // The entry's indent as the writer lays entries out (NarrativePage::EntryIndent), when it
    // was known as forming began: the paragraphs' indents are then known too.
    std::optional<float> entryIndent;
};

ReferenceTexts ReferenceTextsOf(const SentenceContext& context, const QString& refs, bool notes);

class EntryComposer {
public:
    EntryComposer(SentenceContext& context, RelationshipNames& names, NarrativeText& text,
                  const NarrativeHooks& hooks, const TextLookup& lookup);

    // The texts of person's entry in branch latch. With a processing log, its lines go into
    // the entry's log instead (helpers) or straight into the log (logDirectly). With
    // citationsReadOnly the lists leave the report's citations as they are (helpers beside).
    EntryTexts compose(const EntrySection& section, qint32 latch, qint32 person, bool logDirectly,
                       bool citationsReadOnly);
    // The entry's note and citation lists (again), from the section's switches.
    void cite(const EntrySection& section, qint32 person, EntryTexts& e, bool readOnly);

private:
    void composePerson(const EntrySection& section, qint32 latch, qint32 person, EntryTexts& e);
    void composeFamilies(qint32 person, EntryTexts& e);
    void composeKids(qint32 family, FamilyEntryTexts& f);
    void composeLists(qint32 person, EntryTexts& e, bool readOnly);
    QString seeAlso(const EntrySection& section, qint32 person);
    QString knownAsSentence(qint32 person, const QString& knownAs);
    void dropRepeatedBirthVerb(const QString& birth, QString& parents) const;
    bool isBareBirthVerb(const QString& birth) const;
    bool endsWithPlace(const QString& birth, bool ofParts) const;
    QString parentsTreeRef(qint32 person) const;
    QString childLifeText(qint32 child);

    SentenceContext& ctx_;
    RelationshipNames& names_;
    NarrativeText& text_;
    const NarrativeHooks& hooks_;
    const TextLookup& lookup_;
};

// The composers of the helper threads: each with a sentence context, relationship words and
// names, a partner search and a run of its own, copied from the writer's as they were when
// this was made (on the writer's thread). Made when first asked for and kept for the report.
class EntryComposers {
public:
    EntryComposers(const SentenceContext& context, const RelationshipNames& names,
                   const PartnerRelations* partners, const NarrativeHooks& hooks,
                   const TextLookup& lookup);
    ~EntryComposers();

    // The section the entries made from now on belong to; read only while they are made. Each
    // composer makes them from a copy of its own, over phrases of its own: the threads then
    // share none of the texts they copy.
    void beginSection(const EntrySection& section);
    // Makes the entry on a free composer (any thread): failed when an error came. Its
    // paragraphs are formed with measurers, the calling thread's own (see PageLayout).
    EntryTexts compose(qint32 latch, qint32 person, AheadMeasurers* measurers);

private:
    struct Helper;
    std::unique_ptr<Helper> acquire();
    void release(std::unique_ptr<Helper> helper);

    SentenceContext context_;
    RelationNameHooks nameHooks_;
    RelationOutput nameOutput_;
    std::shared_ptr<SharedRelations> sharedRelations_;
    const PartnerRelations* partners_;
    const NarrativeHooks& hooks_;
    const TextLookup& lookup_;
    const EntrySection* section_ = nullptr;
    quint64 sectionCount_ = 0; // the sections begun
    std::mutex lock_;
    std::vector<std::unique_ptr<Helper>> free_;
};

} // namespace rw
