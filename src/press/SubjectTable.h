// SelectionTable: the loaded persons with a name, sorted for the subject dialog's two lists and
// searched by the Find Individual dialog. Each row's entry text is
//   IndexSurname ", " LRM GivenNames NameSuffix "  {" IndiId "} " span
// and the rows stand in the locale's collation of those texts. The surname list holds the
// surnames in list form ("a,  b" written "a, b"), one item per run of rows with the same
// IndexSurname; the first-name list holds a surname's persons as "given names suffix  {id} span",
// in collation order of those texts.
#pragma once

#include "press/ReportWork.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace rw {

class TextOrder;

QString SelectionEntryText(const SubjectEntry& person);
// The entry text less its surname part: given names, suffix, "  {id} " and the span.
QString FirstNameItemText(const SubjectEntry& person);
// A surname as the surname list shows it: each ",  " written ", ", in one pass from the left.
QString SurnameListForm(const QString& indexSurname);
// The value of the digits of a record id (of an entry's braces, or of the whole text): "I0012"
// gives 12, "F3a4" 34, a text without digits 0.
double NumericExtractINDI(const QString& text);

// The person to preselect: the stored subject when listed, else the one whose id carries the
// smallest positive number (the first in table order on a tie), else the first row.
struct Preselection {
    qsizetype row = -1; // -1: the table is empty
    QString id;
    bool storedFound = false; // the stored subject itself is listed
};

class SelectionTable {
public:
    // Sorts persons into rows. progress is asked as each step after the first begins, with the
    // English words of its caption ("Sorting subject names", then "Identifying subject"), and
    // now and then with no caption and how far the step has come, done of total; false stops
    // the build, leaving the table empty.
    bool
    build(std::vector<SubjectEntry> persons, const TextOrder& order,
          const std::function<bool(const char* step, qint64 done, qint64 total)>& progress = {});

    qsizetype count() const { return qsizetype(persons_.size()); }
    bool isEmpty() const { return persons_.empty(); }
    const SubjectEntry& person(qsizetype row) const { return persons_[size_t(row)]; }
    const QString& entryText(qsizetype row) const { return entries_[size_t(row)]; }
    // The entry text lower-cased, as Find compares it (kept in table order in one text, so
    // that a search walks the memory in order).
    QStringView lowerEntryText(qsizetype row) const
    {
        return QStringView(lowered_).sliced(lowerStart_[size_t(row)], lowerStart_[size_t(row) + 1] -
                                                                          lowerStart_[size_t(row)]);
    }

    // The surname list's items in table order, and the item a row belongs to.
    const QStringList& surnameItems() const { return surnameItems_; }
    int surnameItemOfRow(qsizetype row) const { return surnameItemOfRow_[size_t(row)]; }

    // The first-name list for a surname item's text: the rows of every person whose surname
    // has that list form, in collation order of their first-name texts.
    std::vector<qsizetype> rowsOfSurname(const QString& listForm, const TextOrder& order) const;
    // The row of a record id; -1 when it is not listed.
    qsizetype rowOfId(const QString& id) const;

    Preselection preselect(const QString& subjectId) const;

private:
    std::vector<qsizetype> sortedByItemText(std::vector<qsizetype> rows,
                                            const TextOrder& order) const;

    std::vector<SubjectEntry> persons_;
    std::vector<QString> entries_;
    QString lowered_;
    std::vector<qsizetype> lowerStart_;
    QStringList surnameItems_;
    std::vector<int> surnameItemOfRow_;
    std::vector<int> listFormOfRow_; // rows of equal list form share a number
    QStringList listForms_;          // by that number
};

// What "Recover Configuration" finds of a subject's settings copy "Surname_Given_Id.ini": the
// row of the person whose surname item (without the characters a file name cannot hold) is the
// surname part, whose id is the id part and whose entry holds the given-name part.
std::optional<qsizetype> RecoverableSubjectRow(const SelectionTable& table,
                                               const QString& copyPath);

} // namespace rw
