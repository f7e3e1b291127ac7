#!/usr/bin/env python3
"""Writes the GEDCOM files of bad input whose cost must grow no faster than their size.

    scripts/hostile-input.py KIND SIZE OUT.ged

KIND is one of
  note        one note record of SIZE letters without a blank, on CONC lines of 200 letters
  line        the same note as one line of SIZE letters
  cont        a person whose note goes on in SIZE identical CONT lines
  cont-merge  the same person with an occupation more: merged into the first, the two records
              are compared line by line
  generations one line of SIZE generations: I1 the youngest, each person the only child of a
              father and a mother, the oldest pair at the top
  children    one family of SIZE children, each with a birth year (in an order the report sorts)
  name        a person whose name is SIZE letters long, married, with a child and a birth

Every file is small apart from the one thing that is large, and the same SIZE writes the same
bytes, so two sizes can be timed against each other.
"""
import sys

HEAD = "0 HEAD\n1 SOUR hostile-input\n1 GEDC\n2 VERS 5.5.1\n2 FORM LINEAGE-LINKED\n1 CHAR UTF-8\n"
TRLR = "0 TRLR\n"


def letters(n):
    # Letters without a blank, not one repeated letter, so that no step can shortcut a run.
    alphabet = "abcdefghijklmnopqrstuvwxyz"
    return "".join(alphabet[(i * 7) % 26] for i in range(n))


def note(out, size, one_line):
    out.write("0 @I1@ INDI\n1 NAME Long /Note/\n1 SEX F\n1 NOTE @N1@\n")
    text = letters(size)
    if one_line:
        out.write("0 @N1@ NOTE " + text + "\n")
        return
    out.write("0 @N1@ NOTE " + text[:200] + "\n")
    for at in range(200, size, 200):
        out.write("1 CONC " + text[at:at + 200] + "\n")


def cont(out, size, occupation=False):
    out.write("0 @I1@ INDI\n1 NAME Many /Lines/\n1 SEX M\n1 BIRT\n2 DATE 1 JAN 1900\n")
    if occupation:
        out.write("1 OCCU Miller\n")
    out.write("1 NOTE The same line again and again\n")
    for _ in range(size):
        out.write("2 CONT The same line again and again\n")


def generations(out, size):
    # Person 2k+1 is the child of family k+1, whose husband is 2k+3 and wife 2k+2 (k from 0);
    # the last family has neither parents above it.
    people = 2 * size + 1
    for p in range(1, people + 1):
        out.write("0 @I%d@ INDI\n1 NAME Gen%d /Line/\n1 SEX %s\n" % (p, p, "F" if p % 2 == 0 else "M"))
        if p % 2 == 1 and p < people:
            out.write("1 FAMC @F%d@\n" % ((p + 1) // 2))
        if p > 1:
            out.write("1 FAMS @F%d@\n" % (p // 2))
    for f in range(1, size + 1):
        out.write("0 @F%d@ FAM\n1 HUSB @I%d@\n1 WIFE @I%d@\n1 CHIL @I%d@\n" % (f, 2 * f + 1, 2 * f, 2 * f - 1))


def children(out, size):
    out.write("0 @I1@ INDI\n1 NAME Father /Many/\n1 SEX M\n1 FAMS @F1@\n")
    out.write("0 @I2@ INDI\n1 NAME Mother /Many/\n1 SEX F\n1 FAMS @F1@\n")
    for c in range(size):
        # Years that go down and up again, so that the children's order has to be sorted.
        year = 1800 + (c * 37) % 97
        out.write("0 @I%d@ INDI\n1 NAME Child%d /Many/\n1 SEX %s\n1 BIRT\n2 DATE %d\n1 FAMC @F1@\n"
                  % (c + 3, c, "MF"[c % 2], year))
    out.write("0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n")
    for c in range(size):
        out.write("1 CHIL @I%d@\n" % (c + 3))


def name(out, size):
    given = letters(size // 2)
    surname = letters(size - size // 2).capitalize()
    out.write("0 @I1@ INDI\n1 NAME %s /%s/\n1 SEX M\n1 BIRT\n2 DATE 3 MAR 1850\n2 PLAC Leeds\n"
              "1 FAMS @F1@\n" % (given, surname))
    out.write("0 @I2@ INDI\n1 NAME Ann /Short/\n1 SEX F\n1 FAMS @F1@\n")
    out.write("0 @I3@ INDI\n1 NAME Tom /%s/\n1 SEX M\n1 BIRT\n2 DATE 1880\n1 FAMC @F1@\n" % surname)
    out.write("0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n1 MARR\n2 DATE 1875\n1 CHIL @I3@\n")


KINDS = {
    "note": lambda out, size: note(out, size, False),
    "line": lambda out, size: note(out, size, True),
    "cont": cont,
    "cont-merge": lambda out, size: cont(out, size, True),
    "generations": generations,
    "children": children,
    "name": name,
}


def main():
    if len(sys.argv) != 4 or sys.argv[1] not in KINDS or not sys.argv[2].isdigit():
        sys.stderr.write(__doc__)
        return 2
    with open(sys.argv[3], "w", encoding="utf-8", newline="\r\n") as out:
        out.write(HEAD)
        KINDS[sys.argv[1]](out, int(sys.argv[2]))
        out.write(TRLR)
    return 0


if __name__ == "__main__":
    sys.exit(main())
