// Page layout of a narrative report of 100,000 persons: three paragraphs a person (an entry of
// about 60 words with cross-references and a link, a children list with bullets, a note with
// style tokens and a private passage), set on a page target that measures by a table of
// character widths and draws nothing (the road of the PDF target), against the same
// paragraphs written to the plain text report, which lays nothing out. Reported (processor
// seconds): layout_s, text_s, and the cost a paragraph.
//
//   bench_report_layout                  100,000 persons
//   bench_report_layout --persons=N
#include "BenchSupport.h"
#include "MeasuringPageTarget.h"

#include "core/MarkerChars.h"
#include "core/RunContext.h"
#include "output/AttPrimitives.h"
#include "output/PageTarget.h"
#include "output/text/TextFileTarget.h"
#include "report/layout/PageLayout.h"
#include "report/options/ReportOptions.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <cstdlib>
#include <cstring>
#include <random>

namespace {

int Persons = 100000;

QStringList Paragraphs(int persons)
{
    std::mt19937 random(28);
    const QStringList words = {
        QStringLiteral("born"),   QStringLiteral("in"),      QStringLiteral("the"),
        QStringLiteral("parish"), QStringLiteral("of"),      QStringLiteral("Leeds,"),
        QStringLiteral("he"),     QStringLiteral("married"), QStringLiteral("Yorkshire"),
        QStringLiteral("and"),    QStringLiteral("worked"),  QStringLiteral("as"),
        QStringLiteral("a"),      QStringLiteral("weaver."), QStringLiteral("They"),
        QStringLiteral("lived"),  QStringLiteral("at"),      QStringLiteral("Mill"),
        QStringLiteral("Street"), QStringLiteral("until"),   QStringLiteral("1871."),
    };
    auto sentence = [&](int n) {
        QStringList chosen;
        for (int i = 0; i < n; ++i)
            chosen << words[random() % words.size()];
        return chosen.join(u' ');
    };
    QStringList paragraphs;
    for (int p = 1; p <= persons; ++p) {
        const QString number = QString::number(p);
        paragraphs << QStringLiteral("John Smith") + rw::CrossRefOpen + number + rw::CrossRefClose +
                          u' ' + sentence(25) + u' ' + rw::LinkStartMark + u'I' +
                          QString::number(p + 1) + rw::LinkTextMark + QStringLiteral("Mary Brown") +
                          rw::LinkEndMark + rw::CrossRefOpen + QString::number(p + 1) +
                          rw::CrossRefClose + u' ' + sentence(30);
        paragraphs << QString(rw::BulletMarker) + sentence(8) + QStringLiteral("\r\n") +
                          rw::BulletMarker + sentence(9);
        paragraphs << QStringLiteral("«i»Note:«/i» ") + sentence(12) + QStringLiteral(" <priv>") +
                          sentence(6) + QStringLiteral("</priv> ") + sentence(6);
    }
    return paragraphs;
}

template <typename Target, typename Setup>
double LayOut(const QStringList& paragraphs, qint16 format, Target& target, Setup&& setup)
{
    rw::RunContext context;
    context.flags().processActive = true;
    rw::ReportOptions options;
    options.OutputFormat = format;
    options.BlockJustify = 1;
    rw::AttPrimitives out(context, options, target);
    rw::PageState page;
    page.PageTopMargin = page.PageBottomMargin = 50;
    page.StyleTokensInText = true;
    rw::PageLayout layout(out, page);
    layout.hooks().setMargins = [&out] {
        out.state().PageLeftMargin = 50;
        out.state().PageRightMargin = 50;
    };
    layout.hooks().setMargins();
    out.AttSetFont(QStringLiteral("Times"));
    out.AttSetFontSize(10);
    out.AttSetCurrentY(50);
    setup(target);
    const double start = rw::bench::CpuSeconds();
    for (const QString& paragraph : paragraphs)
        layout.PrintWrap(0, 0, paragraph, 0);
    return rw::bench::CpuSeconds() - start;
}

void BM_NarrativeLayout(benchmark::State& state)
{
    const QStringList paragraphs = Paragraphs(Persons);
    QTemporaryDir folder;
    double layoutSeconds = 0, textSeconds = 0;
    qint64 pages = 0;
    for (auto _ : state) {
        rw::bench::MeasuringPageTarget page;
        layoutSeconds = LayOut(paragraphs, 0, page, [](auto&) {});
        pages = page.pages;
        rw::TextFileTarget file;
        textSeconds = LayOut(paragraphs, 6, file, [&](rw::TextFileTarget& t) {
            t.TextFileOpen(folder.filePath(QStringLiteral("RTPS.txt")));
        });
        file.TextFileClose();
    }
    state.counters["paragraphs"] = double(paragraphs.size());
    state.counters["pages"] = double(pages);
    state.counters["layout_s"] = layoutSeconds;
    state.counters["text_s"] = textSeconds;
    state.counters["us_per_paragraph"] = layoutSeconds * 1e6 / double(paragraphs.size());
}
BENCHMARK(BM_NarrativeLayout)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--persons=", 10) == 0)
            Persons = std::atoi(argv[i] + 10);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
