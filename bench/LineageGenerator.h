// A generated family history around one subject, I1, shaped as the charts of a report see it:
// his whole pedigree over a number of generations, a brother or sister in every ancestral
// family who married and had two children, and his descendants, four children to a family.
// Every sixteenth ancestor six generations up is the brother or sister of the one before, so
// the pedigree collapses and the ancestors above them are reached along two paths. With 14
// generations of ancestors and 6 of descendants the file holds about 100,000 individuals. The
// same arguments give the same file.
//
// connected(N) is the family history a report is really made of, at about N individuals: the
// pedigree as above (up to 14 generations: 12 for 50,000, 13 for 100,000), and the
// subject's descendant lines, three or four children to a family, each line 7 to 11
// generations deep, taken generation by generation until N is reached (from further marriages
// of the subject where one marriage's lines are too few); every individual with
// full dates, places of three or four parts (a parish of its county, region and country, about
// one for every fifty individuals), an occupation and citations of sources (one for every 500
// individuals), one in ten with a note.
// Letters are ASCII, so that every target (PDF engine 0 too) takes the file.
#pragma once

#include <QString>

#include <algorithm>
#include <deque>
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
        return write(false);
    }

    QString connected(int persons)
    {
        *this = LineageGenerator();
        generations_ = 8;
        while (generations_ < 14 && AncestryPersons(generations_ + 1) <= persons * 6 / 10)
            ++generations_;
        // Born early enough that his longest lines end in the last century.
        const int subject = person(true, 1700);
        ancestors(subject, 1, 1700);
        lines(subject, persons);
        sources_ = std::max(24, persons / 500);
        places_ = std::max(40, persons / 50);
        return write(true);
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

    // About the individuals the pedigree of a number of generations makes: six to each of its
    // families, one in sixteen of those above the sixth generation shared.
    static int AncestryPersons(int generations)
    {
        const int families = (1 << generations) - 1;
        return 6 * (families - (families >> 5) / 16 * 15);
    }

    // The subject's descendant lines, breadth first, until the file holds about `persons`. The
    // lines of one marriage hold about half a million individuals: a larger file gives the
    // subject a further marriage, four years after the one before, whose children start lines
    // of their own.
    void lines(int subject, int persons)
    {
        struct Line {
            int person, year, left;
        };
        std::deque<Line> queue;
        int marriages = 0;
        int n = 0;
        while (this->persons() < persons) {
            if (queue.empty())
                queue.push_back({subject, people_[size_t(subject)].year + 4 * marriages++, 11});
            const Line line = queue.front();
            queue.pop_front();
            if (line.left <= 0)
                continue;
            const int partner = person(!people_[size_t(line.person)].male, line.year + 2);
            std::vector<int> children;
            const int count = 3 + (n++ % 3 == 0 ? 1 : 0);
            for (int k = 0; k < count; ++k)
                children.push_back(person((n + k) % 2 == 0, line.year + 25 + 2 * k));
            family(line.person, partner, children, line.year + 24);
            for (int k = 0; k < count; ++k) {
                // A line runs out 7 to 11 generations below the subject.
                static const int Depth[] = {11, 8, 10, 7};
                const int depthLeft = line.person == subject ? Depth[k] - 1 : line.left - 1;
                queue.push_back({children[size_t(k)], line.year + 25 + 2 * k, depthLeft});
            }
        }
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

    // The file: the plain records of text(), or with rich details those of connected().
    QString write(bool rich) const
    {
        static const char* const Given[] = {"John", "Mary",   "William", "Elizabeth", "James",
                                            "Anna", "Thomas", "Sarah",   "Henry",     "Ingrid"};
        QString out;
        out.reserve(qsizetype(people_.size()) * (rich ? 520 : 200));
        out += QStringLiteral("0 HEAD\n1 SOUR BENCH\n1 GEDC\n2 VERS 5.5.1\n"
                              "2 FORM LINEAGE-LINKED\n1 CHAR UTF-8\n");
        for (size_t i = 1; i < people_.size(); ++i) {
            const Person& p = people_[i];
            out += QStringLiteral("0 @I%1@ INDI\n1 NAME %2 /%3/\n1 SEX %4\n1 BIRT\n2 DATE %5\n"
                                  "2 PLAC %6\n")
                       .arg(i)
                       .arg(QLatin1String(Given[given(i, p.male, rich) % std::size(Given)]))
                       .arg(QLatin1String(surname(i, rich)))
                       .arg(QChar(p.male ? u'M' : u'F'))
                       .arg(rich ? dated(i, p.year) : QString::number(p.year))
                       .arg(place(i, rich));
            if (rich)
                out += citation(i);
            if (p.year < 1930) {
                const int died = p.year + 40 + int(i % 40);
                out += QStringLiteral("1 DEAT\n2 DATE %1\n")
                           .arg(rich ? dated(i + 5, died) : QString::number(died));
                if (rich)
                    out += QStringLiteral("2 PLAC %1\n").arg(place(i + 1, rich));
            }
            if (rich)
                out += details(i, p);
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
                       .arg(rich ? dated(f + 2, fam.year) : QString::number(fam.year));
            if (rich)
                out += QStringLiteral("2 PLAC %1\n").arg(place(f, rich)) + citation(f + 1);
            for (int c : fam.children)
                out += QStringLiteral("1 CHIL @I%1@\n").arg(c);
        }
        if (rich)
            for (int s = 1; s <= sources_; ++s)
                out += QStringLiteral("0 @S%1@ SOUR\n1 TITL Parish register of %2, volume %1\n"
                                      "1 AUTH Diocesan archive\n1 PUBL Microfilm, reel %3\n")
                           .arg(s)
                           .arg(place(size_t(s), rich))
                           .arg(1000 + s * 7);
        out += QStringLiteral("0 TRLR\n");
        return out;
    }

    // The place of a key: of the plain file one of four; of the rich one a parish of one of
    // places_, with its county, region and country.
    QString place(size_t key, bool rich) const
    {
        static const char* const Places[] = {"Springfield, Sangamon, Illinois, USA",
                                             "Cork, Munster, Ireland", "Trondheim, Norge",
                                             "Krakow, Malopolskie, Polska"};
        if (!rich)
            return QLatin1String(Places[key % std::size(Places)]);
        static const char* const Parishes[] = {"Saint Mary", "Holy Trinity", "Saint Peter",
                                               "All Saints", "Saint John",   "Christ Church",
                                               "Saint Olaf", "Saint Brigid"};
        static const char* const Countries[] = {"England", "Ireland", "Norge", "Polska",
                                                "Deutschland"};
        // Neighbours in the file share their parish, as families do.
        const size_t n = key / 16 * 7919 % size_t(places_);
        QString text = QStringLiteral("%1 %2, County %3")
                           .arg(QLatin1String(Parishes[n % std::size(Parishes)]))
                           .arg(n)
                           .arg(n / 40);
        if (n % 3 != 0)
            text += QStringLiteral(", Region %1").arg(n / 400);
        return text + QStringLiteral(", ") +
               QLatin1String(Countries[n / 400 % std::size(Countries)]);
    }

    // The given name's place in the table: of the rich file, a man's name or a woman's.
    static size_t given(size_t i, bool male, bool rich)
    {
        return rich ? (i * 7 / 2) % 5 * 2 + (male ? 0 : 1) : i * 7;
    }

    // A surname of the plain file by the record's number; of the rich one by the father's line.
    const char* surname(size_t i, bool rich) const
    {
        static const char* const Surnames[] = {"Smith", "Brown",  "Nowak",    "Johansson",
                                               "Lee",   "Garcia", "Kowalski", "O'Brien"};
        size_t key = i / 3;
        if (rich) {
            // The father's, up to the first of the line; a wife keeps her own.
            size_t at = i;
            while (people_[at].famc != 0)
                at = size_t(families_[size_t(people_[at].famc)].husband);
            key = at * 5;
        }
        return Surnames[key % std::size(Surnames)];
    }

    static QString dated(size_t i, int year)
    {
        static const char* const Months[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                             "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
        return QStringLiteral("%1 %2 %3")
            .arg(1 + int(i * 13 % 28))
            .arg(QLatin1String(Months[i * 5 % 12]))
            .arg(year);
    }

    QString citation(size_t i) const
    {
        return QStringLiteral("2 SOUR @S%1@\n3 PAGE folio %2, entry %3\n")
            .arg(1 + int(i % size_t(sources_)))
            .arg(1 + int(i % 400))
            .arg(1 + int(i * 7 % 90));
    }

    // An adult's occupation with its citation, and one note in ten.
    QString details(size_t i, const Person& p) const
    {
        static const char* const Occupations[] = {"Farmer",    "Blacksmith", "Teacher",
                                                  "Carpenter", "Seamstress", "Merchant",
                                                  "Miner",     "Clerk",      "Nurse"};
        QString out;
        if (p.year < 1990)
            out += QStringLiteral("1 OCCU %1\n").arg(QLatin1String(Occupations[i % 9])) +
                   citation(i + 3);
        if (i % 10 == 0)
            out += QStringLiteral(
                       "1 NOTE Remembered in the family as a patient and generous person, who "
                       "kept the\n2 CONC  accounts of the household in a small book still kept "
                       "by a grandchild.\n2 CONT Letters of %1 survive from the years after "
                       "the move.\n")
                       .arg(p.year + 20);
        return out;
    }

    std::vector<Person> people_{1};   // from 1
    std::vector<Family> families_{1}; // from 1
    int generations_ = 0;
    int atDepth6_ = 0;
    int lastAtDepth6_ = 0;
    int sources_ = 24; // of the rich file
    int places_ = 40;
};

} // namespace rw::bench
