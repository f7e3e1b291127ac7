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
// The same object tells any path as a chain of possessives ("Father's mother's brother.") or
// with the name of each person along it, for the Relationship Paths section and the Nordic
// words.
#pragma once

#include <QSet>
#include <QString>
#include <QtGlobal>

#include <functional>
#include <mutex>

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
    bool inIndexOfIndividuals = false; // the index of individuals is being written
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

    // The relationship of person (a ReportIndis row) to its branch root. mode 1 or 2 joins the
    // root's full name when the root is not the subject (a branch heading, the index of
    // individuals outside the subject's branch), any other mode the first name; lowerCase with
    // the phrase LOWERCASE_RELATION lower-cases the words. Empty after an error.
    QString DescribeRelation(qint32 person, int mode, bool lowerCase) const;
    // A bare path named without a person: no root, no name, no link; female is the sex at the
    // path's end. halfRelated, for Swedish, Finnish and Danish, turns a sibling into a half
    // sibling.
    QString DescribePath(const QString& path, bool female, bool halfRelated = false) const;
    // A path from a root that is not a report person (the editor's branch analysis): its
    // generations below the root (negative above it) and the root's sex, which the words take.
    struct RootedPath {
        QString path;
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
    QString NamedRelPath(const QString& path, const QString& names) const;

    // The Swedish, Finnish or Danish word for a path (the person's path from its root), or
    // the empty text in every other language.
    QString NordicRelation(const QString& path, bool halfRelated) const;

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
    QString describe(qint32 person, int mode, bool lowerCase, const RootedPath& given) const;
    bool isAssociatedRoot(qint32 person) const;
    bool namesWithRoot(Naming& n) const;
    void foldShape(Naming& n) const;
    void chooseWord(Naming& n) const;
    void cousinWords(Naming& n) const;
    void languageRewrites(Naming& n) const;
    void qualifiers(Naming& n) const;
    void finish(Naming& n) const;
    void joinRootName(Naming& n) const;
    QString describeRelPath(const QString& path, const QString& names) const;
    QString namedRelPath(const QString& path, const QString& names) const;
    QString stepPhrase(QChar letter) const;

    const RelationshipWords& words_;
    SentenceContext* context_;
    const ReportModel& model_;
    const Population& pop_;
    RelationNameHooks hooks_;
    RelationOutput output_;
    // The population's associated branch roots, made once on the first question from any
    // thread and only read after.
    mutable std::once_flag associatedRootsMade_;
    mutable QSet<qint32> associatedRoots_;
};

} // namespace rw
