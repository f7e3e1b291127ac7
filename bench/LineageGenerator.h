// A generated family history around one subject, I1, shaped as the charts of a report see it:
// his whole pedigree over a number of generations, a brother or sister in every ancestral
// family who married and had two children, and his descendants, four children to a family.
// Every sixteenth ancestor six generations up is the brother or sister of the one before, so
// the pedigree collapses and the ancestors above them are reached along two paths. With 14
// generations of ancestors and 6 of descendants the file holds about 100,000 individuals. The
// same arguments give the same file.
#pragma once

#include <QString>

#include <vector>

namespace rw::bench {

class LineageGenerator {
public:
    QString text(int ancestorGenerations, int descendantGenerations)
    {
        *this = LineageGenerator();
        generations_ = ancestorGenerations;
        const int subject = person(true, 1950);
        ancestors(subject, 1, 1950);
        descendants(subject, 1950, descendantGenerations);
        return write();
    }

    int persons() const { return int(people_.size()) - 1; }

private:
    struct Person {
        bool male = true;
        int year = 0;
        int famc = 0;
        std::vector<int> fams;
    };
    struct Family {
        int husband = 0, wife = 0, year = 0;
        std::vector<int> children;
    };

    int person(bool male, int year)
    {
        people_.push_back({male, year, 0, {}});
        return int(people_.size()) - 1;
    }

    int family(int a, int b, const std::vector<int>& children, int year)
    {
        const bool aMale = people_[size_t(a)].male;
        families_.push_back({aMale ? a : b, aMale ? b : a, year, children});
        const int f = int(families_.size()) - 1;
        people_[size_t(a)].fams.push_back(f);
        people_[size_t(b)].fams.push_back(f);
        for (int c : children)
            people_[size_t(c)].famc = f;
        return f;
    }

    // The parents of p (depth 1) and all their ancestors up to the last generation.
    void ancestors(int p, int depth, int year)
    {
        if (depth > generations_)
            return;
        if (depth == 6 && ++atDepth6_ % 16 == 0 && lastAtDepth6_ != 0) {
            families_[size_t(lastAtDepth6_)].children.push_back(p);
            people_[size_t(p)].famc = lastAtDepth6_;
            return;
        }
        const int father = person(true, year - 30);
        const int mother = person(false, year - 28);
        const int sibling = person(depth % 2 == 0, year + 2);
        const int own = family(father, mother, {p, sibling}, year - 2);
        if (depth == 6)
            lastAtDepth6_ = own;
        const int partner = person(!people_[size_t(sibling)].male, year + 3);
        family(sibling, partner, {person(true, year + 30), person(false, year + 32)}, year + 25);
        ancestors(father, depth + 1, year - 30);
        ancestors(mother, depth + 1, year - 28);
    }

    void descendants(int p, int year, int generations)
    {
        if (generations <= 0)
            return;
        const int partner = person(!people_[size_t(p)].male, year + 2);
        std::vector<int> children;
        for (int k = 0; k < 4; ++k)
            children.push_back(person(k % 2 == 0, year + 25 + 2 * k));
        family(p, partner, children, year + 24);
        for (size_t k = 0; k < children.size(); ++k)
            descendants(children[k], year + 25 + 2 * int(k), generations - 1);
    }

    QString write() const
    {
        static const char* const Given[] = {"John", "Mary",   "William", "Elizabeth", "James",
                                            "Anna", "Thomas", "Sarah",   "Henry",     "Ingrid"};
        static const char* const Surnames[] = {"Smith", "Brown",  "Nowak",    "Johansson",
                                               "Lee",   "Garcia", "Kowalski", "O'Brien"};
        static const char* const Places[] = {"Springfield, Sangamon, Illinois, USA",
                                             "Cork, Munster, Ireland", "Trondheim, Norge",
                                             "Krakow, Malopolskie, Polska"};
        QString out;
        out.reserve(qsizetype(people_.size()) * 200);
        out += QStringLiteral("0 HEAD\n1 SOUR BENCH\n1 GEDC\n2 VERS 5.5.1\n"
                              "2 FORM LINEAGE-LINKED\n1 CHAR UTF-8\n");
        for (size_t i = 1; i < people_.size(); ++i) {
            const Person& p = people_[i];
            out += QStringLiteral("0 @I%1@ INDI\n1 NAME %2 /%3/\n1 SEX %4\n1 BIRT\n2 DATE %5\n"
                                  "2 PLAC %6\n")
                       .arg(i)
                       .arg(QLatin1String(Given[(i * 7) % std::size(Given)]))
                       .arg(QLatin1String(Surnames[(i / 3) % std::size(Surnames)]))
                       .arg(p.male ? u'M' : u'F')
                       .arg(p.year)
                       .arg(QLatin1String(Places[i % std::size(Places)]));
            if (p.year < 1930)
                out += QStringLiteral("1 DEAT\n2 DATE %1\n").arg(p.year + 40 + int(i % 40));
            if (p.famc != 0)
                out += QStringLiteral("1 FAMC @F%1@\n").arg(p.famc);
            for (int f : p.fams)
                out += QStringLiteral("1 FAMS @F%1@\n").arg(f);
        }
        for (size_t f = 1; f < families_.size(); ++f) {
            const Family& fam = families_[f];
            out += QStringLiteral("0 @F%1@ FAM\n1 HUSB @I%2@\n1 WIFE @I%3@\n1 MARR\n2 DATE %4\n")
                       .arg(f)
                       .arg(fam.husband)
                       .arg(fam.wife)
                       .arg(fam.year);
            for (int c : fam.children)
                out += QStringLiteral("1 CHIL @I%1@\n").arg(c);
        }
        out += QStringLiteral("0 TRLR\n");
        return out;
    }

    std::vector<Person> people_{1};   // from 1
    std::vector<Family> families_{1}; // from 1
    int generations_ = 0;
    int atDepth6_ = 0;
    int lastAtDepth6_ = 0;
};

} // namespace rw::bench
