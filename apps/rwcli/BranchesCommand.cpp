// branches: the branch analysis around a root person, one line per individual in row order:
// the identifier, the branch (the section's place in the Analysis window's list, 1 the root's
// own), the generation and the relationship to the section's root in words. Persons the
// analysis left unplaced show "-" for branch and generation. With --export, the chosen branches
// are written as a GEDCOM file with exactly their records.
#include "Batch.h"

#include "branches/BranchAnalysis.h"
#include "branches/BranchExport.h"
#include "branches/BranchWords.h"
#include "display/DisplayContext.h"

#include <QTextStream>

namespace rw::cli {

namespace {

// Turns the numbers of --sections, which count places in the window's list, into the section rows
// that BranchExportChoice takes. GetLatchRef does the mapping, and a result of 0 is treated as no
// such branch. Without the option the root's own branch, number 1, is chosen.
std::vector<qint32> SectionsOption(const QString& text, const BranchAnalysis& analysis,
                                   const QString& usage)
{
    std::vector<qint32> rows;
    if (text.isEmpty()) {
        rows.push_back(analysis.GetLatchRef(1));
        return rows;
    }
    // Blanks around a number are allowed, so "1, 3" gives two rows, but "1,,3" is refused because
    // its empty middle part is not a number. One bad part refuses the whole list.
    for (const QString& part : text.split(u',')) {
        bool ok = false;
        const int k = part.trimmed().toInt(&ok);
        // The parse is tested first, so GetLatchRef is not asked about text that was no number.
        if (!ok || analysis.GetLatchRef(k) == 0)
            throw CommandFailure{QStringLiteral("no branch \"%1\": the branches are 1 to %2 (%3)")
                                     .arg(part.trimmed())
                                     .arg(analysis.latchCount())
                                     .arg(usage)};
        rows.push_back(analysis.GetLatchRef(k));
    }
    return rows;
}

// The words must match exactly, in lower case and without blanks. No text at all means the same as
// "all".
ExportMemberFilter ScopeOption(const QString& text, const QString& usage)
{
    if (text.isEmpty() || text == u"all")
        return ExportMemberFilter::AllMembers;
    if (text == u"direct")
        return ExportMemberFilter::DirectLine;
    if (text == u"ancestors")
        return ExportMemberFilter::DirectAncestors;
    if (text == u"descendants")
        return ExportMemberFilter::DirectDescendants;
    throw CommandFailure{
        QStringLiteral("unknown scope \"%1\": use all, direct, ancestors or descendants (%2)")
            .arg(text, usage)};
}

} // namespace

int RunBranches(const QStringList& args)
{
    const QString usage = QStringLiteral(
        "branches PROJECT.rtwv|FILE.ged --root ID [--language NAME] [--export OUT.ged "
        "[--sections K,K...] [--scope all|direct|ancestors|descendants] [--no-roots]]");
    const Arguments parsed = ParseArguments(args,
                                            {QStringLiteral("root"), QStringLiteral("language"),
                                             QStringLiteral("export"), QStringLiteral("sections"),
                                             QStringLiteral("scope")},
                                            1, usage, {QStringLiteral("no-roots")});
    QString rootId = parsed.option(QStringLiteral("root"));
    // An identifier may be given as it stands in a GEDCOM file: "@I12@" becomes "I12". The test
    // for an empty one comes afterwards, so that "@@" counts as no root too.
    rootId.remove(u'@');
    if (rootId.isEmpty())
        throw CommandFailure{QStringLiteral("no root given: ") + usage};
    const QString& path = parsed.positional[0];
    const QString exportPath = parsed.option(QStringLiteral("export"));
    // Done before the load and the analysis, so that an unusable target ends the command before
    // any line is printed.
    if (!exportPath.isEmpty())
        RequireWriteTarget(exportPath,
                           {{path, IsProjectFile(path) ? "project file" : "GEDCOM file"}});
    Batch batch;
    if (IsProjectFile(path)) {
        batch.loadProject(path, false);
    } else {
        QString encoding;
        ReadGedcomFile(batch, "branches", path, encoding);
    }
    // Record rows count from 1, which leaves 0 free to mean that the identifier was not found.
    const Row root = batch.store.GetITableInd(rootId);
    if (root == 0)
        throw CommandFailure{QStringLiteral("no individual %1 in %2").arg(rootId, path)};

    DisplayContext d(batch.store);
    BranchAnalysis analysis(d);
    if (!analysis.run(root))
        throw CommandFailure{QStringLiteral("the branch analysis was stopped")};

    // The section's place in the window's list, by section row.
    std::vector<qint32> shownAt(size_t(analysis.latchCount()) + 1, 0);
    // Indexed by a person's row: the row of the section that person is the root of, or 0 for
    // someone who heads none. Like shownAt it has one element more than the count, as rows start
    // at 1.
    std::vector<qint32> sectionOfRoot(size_t(analysis.personCount()) + 1, 0);
    // Turns GetLatchRef round. If place 1 of the list holds section row 3, shownAt[3] becomes 1,
    // and the individual heading section 3 leads back to 3 through sectionOfRoot.
    for (qint32 k = 1; k <= analysis.latchCount(); ++k) {
        const qint32 row = analysis.GetLatchRef(k);
        shownAt[size_t(row)] = k;
        sectionOfRoot[size_t(analysis.latch(row).RootIndi)] = row;
    }
    // Comes before BranchWords is built, which is handed the phrases.
    batch.loadLanguage(parsed.option(QStringLiteral("language")));
    const BranchWords words(analysis, d, batch.phrases(), batch.options());
    QTextStream out(stdout);
    const SlotTables& t = batch.store.active();
    for (Row p = 1; p <= analysis.personCount(); ++p) {
        // A row without an identifier gets no line, so the lines printed can be fewer than
        // personCount.
        const QStringView id = t.IndiRecords[p].Id.view();
        if (id.isEmpty())
            continue;
        const BranchIndi& x = analysis.person(p);
        // A person leads to a section by way of its root: FirstSectionRoot is an individual's row,
        // not a section's. A SectionRoot of 0 marks a person the analysis did not place.
        const qint32 section = x.SectionRoot == 0 ? 0 : sectionOfRoot[size_t(x.FirstSectionRoot)];
        if (section == 0) {
            // The last tab stands before an empty relationship, so this line has four columns like
            // the others.
            out << id << "\t-\t-\t\n";
            continue;
        }
        out << id << '\t' << shownAt[size_t(section)] << '\t' << x.Generation << '\t'
            << words.RTWVDescRel(p, shownAt[size_t(section)]) << '\n';
    }

    // The options --sections, --scope and --no-roots are read below this point, so without
    // --export they have no effect.
    if (exportPath.isEmpty())
        return 0;
    BranchExportChoice choice;
    // The numbers can be checked only now, as the count of branches comes from the analysis. A
    // wrong one therefore ends the command after the list has been written.
    choice.sections = SectionsOption(parsed.option(QStringLiteral("sections")), analysis, usage);
    choice.filter = ScopeOption(parsed.option(QStringLiteral("scope")), usage);
    choice.includeRoots = !parsed.options.contains(QStringLiteral("no-roots"));
    const BranchMembers members = PrepareExportCollections(analysis, batch.store, choice);
    ExportRequest request;
    request.path = exportPath;
    const ExportResult result = ExportBranch(batch.store, members, request);
    if (!result.ok)
        throw CommandFailure{result.message};
    // The count goes to standard error, which keeps standard output to the tab-separated list. A
    // message can accompany a successful export as well, and is then passed on here rather than
    // thrown.
    QTextStream err(stderr);
    err << result.individuals << " individuals exported.\n";
    if (!result.message.isEmpty())
        err << result.message << '\n';
    return 0;
}

} // namespace rw::cli
