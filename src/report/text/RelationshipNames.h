// RelationshipNames: the relationship of a report person to the root of the person's branch
// (the report subject for the direct relations) in the words of the report language: father,
// great-grandmother, half-brother, aunt by marriage, second cousin once removed, the nephew's
// wife, adopted son, followed by the root's name when a person is named.
//
// The relationship path (one step letter per family step, see Population::RelPath) is folded
// into a shape of marks: "^" up, "+" down, "=" a spouse, folded further into "@" a cousin
// block, "%" uncle or aunt, "!" nephew or niece, "&" and "~" the last step of a straight line.
// The shape chooses the phrases; greats, cousin degrees and removals, the half, step, ex-,
// in-law, adoptive and by-marriage forms, the language's own rewrites, case and gender follow in
// that order, then the root's name in the possessive and the link to the person's entry in the
// Relationship Paths section. Swedish, Finnish and Danish name the path by their own words
// (NordicRelations.h) and join the common road for its last stage.
//
// One person's relationship is often asked for twice (the narrative's entry, the row of the
// Index of Individuals), on different threads, each in a sentence context of its own: names made
// alike can share the texts they make through one SharedRelations (shareTexts), so that the
// second call reads what the first made.
//
// The same object tells any path as a chain of possessives ("Father's mother's brother.") or
// with the name of each person along it, for the Relationship Paths section and the Nordic
// words.
#pragma once

#include "report/text/PathShape.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace rw {

class Population;
class RelationshipWords;
class ReportModel;
class SentenceContext;

// Other names than the sentence context's FirstName and FullName for relationship naming to
// join (an empty hook leaves the context's).
struct RelationNameHooks {
    std::function<QString(qint32 person)> firstName; // FirstName (person, known-as)
    std::function<QString(qint32 person)> fullName;  // FullName (no suffix, person)
    // AssocDesc (person, 0) inside the index of individuals.
    std::function<QString(qint32 person)> assocDesc;
};

// What of the output the names depend on; the kind of output comes from the context.
struct RelationOutput {
    bool html = false;                 // OutputToHTML
    bool pdfLinks = false;             // PDF output with internal links
    bool pdf = false;                  // PDF output, with or without links
    bool inIndexOfIndividuals = false; // the index of individuals is being written
};

// The relationship texts of a run's persons, kept by the first call that makes one and taken
// out by the next call that would make the same: the same person, mode and case, the same names
// output, and switches that the names read alike. A text is kept only where its call met no
// error and left the switches as it found them, so that taking it leaves the taker's context as
// its own call would have. Calls that differ, and texts being kept or taken meanwhile, are made
// again by the caller. Any thread may keep and take; each text is handed over once.
class SharedRelations {
public:
    // Room for the persons 1 to persons.
    explicit SharedRelations(qint32 persons);
    ~SharedRelations();
    SharedRelations(const SharedRelations&) = delete;
    SharedRelations& operator=(const SharedRelations&) = delete;

    qint32 persons() const;

private:
    friend class RelationshipNames;
    struct Call;
    struct Table;
    // The text kept for the call to person, taken out; false when none is kept for that call.
    bool take(qint32 person, const Call& call, QString& text);
    // Keeps the text of the call to person, unless the person's text is kept already.
    void keep(qint32 person, const Call& call, QString text);

    std::unique_ptr<Table> table_;
};

class RelationshipNames {
public:
    RelationshipNames(const RelationshipWords& words, SentenceContext& context,
                      RelationNameHooks hooks = {});

    void setOutput(const RelationOutput& output) { output_ = output; }
    const RelationOutput& output() const { return output_; }
    const RelationNameHooks& hooks() const { return hooks_; }
    // Set while the index of individuals is written, cleared before a report.
    void setInIndexOfIndividuals(bool on) { output_.inIndexOfIndividuals = on; }
    // DescribeRelation keeps its texts in shared and reads those that names made alike (the
    // same hooks and output, the same phrases, options and population) kept there.
    void shareTexts(std::shared_ptr<SharedRelations> shared) { shared_ = std::move(shared); }
    const std::shared_ptr<SharedRelations>& sharedTexts() const { return shared_; }

    // The relationship of person (a ReportIndis row) to its branch root. mode 1 or 2 joins the
    // root's full name when the root is not the subject (a branch heading, the index of
    // individuals outside the subject's branch), any other mode the first name; lowerCase with
    // the phrase LOWERCASE_RELATION lower-cases the words. Empty after an error.
    QString DescribeRelation(qint32 person, int mode, bool lowerCase) const;
    // The relationship as it stands in a bracket after the person's name, in an entry or an
    // index: a reversed possessive begins with a capital where it stands alone, but a language
    // that writes its relationship words in lower case keeps it there ("(fille de Bobby)",
    // "(seconda cugina di William)").
    QString DescribeRelationAfterName(qint32 person, int mode) const;
    // A bare path named without a person: no root, no name, no link; female is the sex at the
    // path's end. halfRelated, for Swedish, Finnish and Danish, turns a sibling into a half
    // sibling.
    QString DescribePath(const QString& path, bool female, bool halfRelated = false) const;
    // A path from a root that is not a report person (the editor's branch analysis): its
    // generations below the root (negative above it) and the root's sex, which the words take.
    struct RootedPath {
        StepRuns path;
        bool female = false;
        bool halfRelated = false;
        int generation = 0;
        QString rootSex;
    };
    QString DescribePath(const RootedPath& rooted) const;

    // The path simplified: a birth parent step followed by a birth child step becomes a sibling
    // step (E, F, G).
    static QString RelPathOpt(const QString& path);
    // The path told as a chain of possessives; with names (the persons along the path, rows as
    // decimal texts joined by Chr(7)) and the section's names switch on, told with names.
    QString DescribeRelPath(const QString& path, const QString& names) const;

    // The Swedish, Finnish or Danish word for a path (the person's path from its root), or
    // the empty text in every other language; sexUnknown: the person reached is a spouse
    // whose sex is not recorded.
    QString NordicRelation(const QString& path, bool halfRelated, bool sexUnknown = false) const;

    // The first name and the full name that relationship words join.
    QString firstNameOf(qint32 person) const;
    QString fullNameOf(qint32 person) const;
    // The association through which an associated branch joined the report, in parentheses:
    // the associated report person's full name and the association's relation.
    QString assocDescOf(qint32 person) const;

    const RelationshipWords& words() const { return words_; }
    SentenceContext& context() const { return *context_; }
    const ReportModel& model() const { return model_; }
    const Population& population() const { return pop_; }

private:
    struct Naming;
    QString describeGuarded(qint32 person, int mode, bool lowerCase) const;
    bool sharesCall(qint32 person) const;
    SharedRelations::Call callOf(qint32 person, int mode, bool lowerCase) const;
    qint32 rootOf(qint32 person) const;
    QString describe(qint32 person, int mode, bool lowerCase, const RootedPath& given) const;
    bool isAssociatedRoot(qint32 person) const;
    bool relativeSexUnknown(qint32 person) const;
    bool namesWithRoot(Naming& n) const;
    void stepParentOfAncestor(Naming& n) const;
    void foldShape(Naming& n) const;
    void chooseWord(Naming& n) const;
    void cousinWords(Naming& n) const;
    QString throughTheCousin(const Naming& n,
                             const std::function<QString(bool female)>& cousinWord) const;
    QString dutchStepAncestor(const Naming& n) const;
    QString spanishOrdinalAfter(int degree, bool female) const;
    void languageRewrites(Naming& n) const;
    void qualifiers(Naming& n) const;
    void italianSiblingOfAncestor(Naming& n) const;
    void finish(Naming& n) const;
    bool nameFirst(const Naming& n) const;
    void joinRootName(Naming& n) const;
    QString describeRelPath(const QString& path, const QString& names) const;
    struct StepForm;
    QString chainOfSteps(const QString& path, const std::vector<StepForm>& forms) const;
    QString namedRelPath(const QString& path, const QString& names) const;
    QString inflectedNamedPath(const QString& path, const QStringList& words,
                               const std::vector<qint32>& persons, const QStringList& names) const;
    // What the persons along a path change in a step's word: a half-sibling, a spouse of
    // unrecorded sex, a step that is the whole path printed (no possessive before its word).
    struct StepForm {
        bool half = false;
        bool sexUnknown = false;
        bool alone = false;
    };
    QString stepPhrase(QChar letter, StepForm form) const;
    QString stepWord(QChar letter, StepForm form) const;
    std::vector<StepForm> stepForms(const QString& path, const QString& names) const;

    const RelationshipWords& words_;
    SentenceContext* context_;
    const ReportModel& model_;
    const Population& pop_;
    RelationNameHooks hooks_;
    RelationOutput output_;
    std::shared_ptr<SharedRelations> shared_;
    // The population's associated branch roots, made once on the first question from any
    // thread and only read after.
    mutable std::once_flag associatedRootsMade_;
    mutable QSet<qint32> associatedRoots_;
};

} // namespace rw
