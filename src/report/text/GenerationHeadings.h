// Generation headings of a narrative section: "Generation of the grandparents", "Generation of
// Anna's great-grandchildren", in the report language, with the Danish, Italian, Spanish and
// Swedish forms of distant generations.
#pragma once

#include <QString>
#include <QtGlobal>

namespace rw {

class RelationshipNames;

// DescribeGeneration: the heading of generation (relative to the subject: 0 the subject's own,
// -1 the parents, +1 the children) for a section whose persons include person; a person of an
// indirect branch gets the generation counted from that branch's root, tied to the root's first
// name. Empty after an error.
QString DescribeGeneration(const RelationshipNames& names, qint32 generation, qint32 person);

// DescribeRelativeGeneration: the heading of a generation by its distance from the root of its
// branch (negative the ancestors, positive the descendants, 0 the root's own): "2nd Generation
// of Ancestors", "2. pokolenie przodków", "Esivanhempien 2. sukupolvi".
QString DescribeRelativeGeneration(const RelationshipNames& names, qint32 distance);

} // namespace rw
