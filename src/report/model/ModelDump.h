// The model as text for people and scripts: the counts of its tables and, per person, the
// cleaned name, sex, birth and death date codes and parent families.
#pragma once

#include <QString>
#include <QStringList>

namespace rw {

class ReportModel;

// "PERSONS n", "FAMILIES n", "EVENTS n", "SOURCES n", "NOTES n", "MEDIA n", then "withheld n"
// (persons and families left out).
QStringList ModelCounts(const ReportModel& model);

// One line per person that is not withheld, sorted by identifier (numbers in identifiers by
// value): identifier, name (given names, surname, suffix, and the index form in brackets when it
// differs), sex, birth and death date codes, and each parent family with its kind and partners.
QStringList ModelPersonLines(const ReportModel& model);

} // namespace rw
