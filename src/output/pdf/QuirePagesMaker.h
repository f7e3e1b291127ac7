// QuirePagesMaker: pages of a report's PDF laid out on another thread than the document's. The
// maker measures with the writer's width tables as the document's target does (a writer of its
// own, with no document, set up for the same page and fonts), and records the calls the target
// would post to its writer as it draws (output/pdf/WriterQueue.h), a batch at a time, into the
// calls it keeps (output/pdf/PageCalls.h). The document's target hands those batches to its
// writer whole (QuirePdfTarget::drawMadePages) and makes itself only what the maker cannot: the
// page feet at the marks, the new pages, and lines the code page does not show whole (their
// letters go in the document's supplements). Where the recorded calls stop for such a call the
// maker keeps its font and text colour for the target to take over, and forgets what the writer
// has: the next line it draws gives the writer its font and colour again.
#pragma once

#include "output/pdf/PageCalls.h"
#include "output/pdf/QuirePdfTarget.h"

#include <QString>

namespace rw {

class QuirePagesMaker final : public QuirePdfTarget, public PagesKept {
public:
    QuirePagesMaker(PdfDocumentSettings settings, QHash<QString, QString> fontFiles);

    void selectFont(const QString& name, float size, qint32 style) override;
    float drawText(float x, float y, const QString& text) override;
    void drawImage(const QString&, float, float, float, float) override { spoiled_ = true; }
    void newPage() override;
    void beginPage() override;
    void endPage() override;
    void endDoc(bool) override { keepRecorded(); }
    void markKept(qsizetype id) override;
    void forgetKept() override;

private:
    // The calls recorded so far into the calls kept, with the state they leave.
    void keepRecorded();
};

} // namespace rw
