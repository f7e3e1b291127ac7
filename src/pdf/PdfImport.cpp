// Page import: pages of other PDF files become form objects of the output, with every object
// their resources need copied under new numbers, and are drawn scaled into a box.
#include "pdf/ImportedPdf.h"
#include "pdf/PdfFormat.h"
#include "pdf/QuirePDF.h"
#include "pdf/StreamFilters.h"
#include "platform/DesktopOpen.h"

#include <QFileInfo>
#include <QUrl>

namespace rw::pdf {

ImportRecord::ImportRecord() = default;
ImportRecord::~ImportRecord() = default;

int QuirePDF::ReserveObj()
{
    const int number = maxObject_ + 1;
    maxObject_ = number;
    if (size_t(number) >= xref_.size())
        xref_.resize(size_t(number) + 10 + size_t(memoryUsage_) * size_t(number) / 5, -1);
    xref_[size_t(number)] = -1;
    return number;
}

// The record of an imported file, read on first use; nullptr with the error recorded when the
// file is missing or encrypted. index is its 1-based position, which names its forms.
ImportRecord* QuirePDF::FindImport(const QString& Filename, int* index)
{
    const QString method = QStringLiteral("GetInfo");
    const QFileInfo info(Filename);
    if (!info.isFile()) {
        SetError(method, 53, QStringLiteral("File not found"), Filename);
        return nullptr;
    }
    const QString key = info.canonicalFilePath();
    for (size_t i = 0; i < imports_.size(); ++i) {
        if (imports_[i]->key == key) {
            *index = int(i) + 1;
            return imports_[i].get();
        }
    }
    auto record = std::make_unique<ImportRecord>();
    record->key = key;
    record->path = Filename;
    record->file.setFileName(Filename);
    if (!record->file.open(QIODevice::ReadOnly)) {
        SetError(method, 75, QStringLiteral("Path/File access error"), Filename);
        return nullptr;
    }
    const qint64 size = record->file.size();
    uchar* mapped = size > 0 ? record->file.map(0, size) : nullptr;
    QByteArray bytes =
        mapped ? QByteArray::fromRawData(reinterpret_cast<const char*>(mapped), qsizetype(size))
               : record->file.readAll();
    record->reader = std::make_unique<ImportedPdf>(std::move(bytes));
    const bool ok = record->reader->read();
    if (record->reader->encrypted()) {
        SetError(method, 321, QStringLiteral("Invalid file format: the file is encrypted"),
                 Filename);
        return nullptr;
    }
    if (!ok)
        SetError(method, 321, QStringLiteral("Invalid file format: ") + record->reader->problem(),
                 Filename);
    record->minorVersion = record->reader->minorVersion();
    for (const int page : record->reader->pages())
        record->pages.push_back({page});
    record->title = record->reader->title();
    record->author = record->reader->author();
    record->subject = record->reader->subject();
    imports_.push_back(std::move(record));
    *index = int(imports_.size());
    return imports_.back().get();
}

int QuirePDF::GetInfo(const QString& Filename, QString* PDFTitle, QString* PDFSubject,
                      QString* PDFAuthor, bool* PDFEncrypted)
{
    int index = 0;
    const ImportRecord* file = FindImport(Filename, &index);
    if (!file)
        return 0;
    if (PDFTitle)
        *PDFTitle = file->title;
    if (PDFSubject)
        *PDFSubject = file->subject;
    if (PDFAuthor)
        *PDFAuthor = file->author;
    if (PDFEncrypted)
        *PDFEncrypted = false;
    return int(file->pages.size());
}

// Copies the objects that `text` refers to, and the objects they refer to, into the output
// once per imported file, and returns the text with its references renumbered. inObject is
// the output object the text goes into: in a protected document its strings are encrypted
// with that object's key.
QByteArray QuirePDF::CopyImportRefs(ImportRecord& file, const QByteArray& text, int inObject)
{
    std::vector<std::pair<int, int>> queue; // (number in the file, number in the output)
    const auto ref = [&](int number, int) -> QByteArray {
        if (!file.reader->has(number))
            return "null"; // a reference to no object is null, and must not become one of ours
        auto found = file.newNumbers.constFind(number);
        int copy = found != file.newNumbers.constEnd() ? *found : 0;
        if (copy == 0) {
            // Numbered before it is written, so that objects that refer to each other are
            // each copied once.
            copy = ReserveObj();
            file.newNumbers.insert(number, copy);
            queue.emplace_back(number, copy);
        }
        return QByteArray::number(copy) + " 0 R";
    };
    int target = inObject;
    std::function<QByteArray(const QByteArray&)> string;
    if (protected_)
        string = [&](const QByteArray& bytes) {
            return "<" + ToASCIIHex(rc4_.crypt(ObjectKey(fileKey_, target), bytes)) + ">";
        };
    const QByteArray result = RewriteObjectText(text, ref, string);
    for (size_t i = 0; i < queue.size(); ++i) {
        const auto [number, copy] = queue[i];
        const auto o = file.reader->object(number, true);
        BeginObj(copy);
        if (!o) {
            OutLine("null");
            EndObj();
            continue;
        }
        target = copy;
        OutLine(RewriteObjectText(o->text, ref, string));
        if (o->isStream) {
            const QByteArray data =
                protected_ ? rc4_.crypt(ObjectKey(fileKey_, copy), o->data) : o->data;
            OutLine("stream\r\n" + data + "\rendstream");
        }
        EndObj();
    }
    return result;
}

bool QuirePDF::ImportPageForm(ImportRecord& file, int index, int pageNumber)
{
    const QString method = QStringLiteral("ImportPage");
    ImportedPage& page = file.pages[size_t(pageNumber - 1)];
    ImportedPdf& reader = *file.reader;
    const auto resources = reader.inheritedKey(page.object, "Resources");
    const auto box = reader.inheritedKey(page.object, "MediaBox");
    const auto content = resources && box ? reader.pageContent(page.object) : std::nullopt;
    if (!content) {
        SetError(method, 321, QStringLiteral("Invalid file format: ") + reader.problem(),
                 file.path);
        return false;
    }
    const std::vector<double> corners = NumberList(*box);
    if (corners.size() < 4 || corners[0] == corners[2] || corners[1] == corners[3]) {
        SetError(method, 321, QStringLiteral("Invalid file format: the page has no page box"),
                 file.path);
        return false;
    }
    page.x1 = std::min(corners[0], corners[2]);
    page.x2 = std::max(corners[0], corners[2]);
    page.y1 = std::min(corners[1], corners[3]);
    page.y2 = std::max(corners[1], corners[3]);

    const int form = ReserveObj();
    const QByteArray resourceText =
        resources->isEmpty() ? QByteArray("<< >>") : CopyImportRefs(file, *resources, form);
    const QByteArray filter = CopyImportRefs(file, content->filter, form);
    const QByteArray parms = CopyImportRefs(file, content->decodeParms, form);
    BeginObj(form);
    OutLine("<< /Type /XObject /Subtype /Form /FormType 1");
    OutLine("   /BBox [" + FmtNum(page.x1) + " " + FmtNum(page.y1) + " " + FmtNum(page.x2) + " " +
            FmtNum(page.y2) + " ]");
    OutLine("   /Resources " + resourceText);
    if (filter.isEmpty()) {
        WriteStream(content->data, form, {}, 0);
    } else {
        // One stream as it was stored, with its filter and the filter's parameters.
        OutLine("   /Filter " + filter);
        if (!parms.isEmpty())
            OutLine("   /DecodeParms " + parms);
        const QByteArray data =
            protected_ ? rc4_.crypt(ObjectKey(fileKey_, form), content->data) : content->data;
        OutLine("   /Length " + QByteArray::number(data.size()) + " >>\rstream\r\n" + data +
                "\rendstream");
    }
    EndObj();
    objectResources_ += "/_PDF_" + QByteArray::number(index) + "." +
                        QByteArray::number(pageNumber) + " " + QByteArray::number(form) + " 0 R \r";
    page.form = form;
    return true;
}

bool QuirePDF::ImportPage(const QString& Filename, int PageNumber, double DestX, double DestY,
                          double XDim, double YDim)
{
    const QString method = QStringLiteral("ImportPage");
    int index = 0;
    ImportRecord* file = FindImport(Filename, &index);
    if (!file)
        return false;
    if (PageNumber < 1 || size_t(PageNumber) > file->pages.size()) {
        SetError(method, 9,
                 QStringLiteral("Subscript out of range: the file has no page %1").arg(PageNumber),
                 Filename);
        return false;
    }
    if (!out_) {
        SetError(method, 91, QStringLiteral("No document is open"), Filename);
        return false;
    }
    ImportedPage& page = file->pages[size_t(PageNumber - 1)];
    if (page.form == 0 && !ImportPageForm(*file, index, PageNumber))
        return false;

    SetXY(DestX, DestY);
    const double s = scale_;
    const double boxWidth = page.x2 - page.x1, boxHeight = page.y2 - page.y1;
    double w = XDim, h = YDim;
    if (w == 0 && h == 0) {
        w = boxWidth / s;
        h = boxHeight / s;
    } else if (w == 0) {
        w = h * boxWidth / boxHeight;
    } else if (h == 0) {
        h = boxHeight * w / boxWidth;
    }
    const double sx = w * s / boxWidth, sy = h * s / boxHeight;
    // The page runs downward: the negative vertical factor sets the form upright, and its
    // box's lower-left corner lands on the box's lower-left corner.
    OutContent("q");
    OutContent(FmtNum(sx) + " 0 0 " + FmtNum(-sy) + " " +
               FmtNum(float(DestX) * float(s) - sx * page.x1) + " " +
               FmtNum(float(DestY + h) * float(s) + sy * page.y1) + " cm");
    OutContent("/_PDF_" + QByteArray::number(index) + "." + QByteArray::number(PageNumber) + " Do");
    OutContent("Q");
    SetLastRect(curX_, pageHeight_ - curY_, curX_ + w * s, pageHeight_ - curY_ - h * s);
    RequireVersion(file->minorVersion - 3);
    return true;
}

bool QuirePDF::OpenDoc() const
{
    // The name goes to the desktop as a file address, never into a command line.
    const QFileInfo info(outFileName_);
    if (outFileName_.isEmpty() || !info.isFile())
        return false;
    return OpenWithDesktop(QUrl::fromLocalFile(info.absoluteFilePath()));
}

} // namespace rw::pdf
