// Recorded objects (form objects painted by name, or by themselves on chosen pages), layers
// (optional content groups) and layout regions (local coordinate systems, table cells).
#include "pdf/PdfFormat.h"
#include "pdf/QuirePDF.h"

namespace rw::pdf {

void QuirePDF::resetRecording()
{
    // Names, buffers and layers go together, because the resource texts hold object numbers of the
    // document they were written in.
    objects_.clear();
    recordingObject_ = false;
    objectBuffer_.clear();
    objectResources_.clear();
    layers_.clear();
    layerResources_.clear();
    // The copies of imported objects belong to the document they were written into.
    for (auto& file : imports_) {
        // The files themselves stay open and parsed. With form back at 0, ImportPage writes the
        // page's form again the first time the new document uses it.
        file->newNumbers.clear();
        for (ImportedPage& page : file->pages)
            page.form = 0;
    }
}

void QuirePDF::BeginObject(const QString& Alias, int Options)
{
    if (recordingObject_)
        return; // objects do not nest
    recordingObject_ = true;
    // The name is encoded by PdfName here and in PlayObject, so both spell the same resource.
    // Options are bits that PlayPageObjects reads: 1 first page, 2 even pages, 4 odd pages, 8 not
    // on the first page, 16 at the end of the page instead of its start.
    objects_.push_back({Alias, "/" + PdfName(Alias), {}, Options});
    objectBuffer_.clear();
}

void QuirePDF::EndObject()
{
    if (!recordingObject_)
        return;
    // The open object is the last one, since BeginObject appends it and refuses a second while it
    // is open.
    const RecordedObject& o = objects_.back();
    const int n = BeginObj();
    // The box reaches two page sizes in each direction, so content placed outside the page is not
    // clipped away: a page of 612 by 792 gives -1224 -1584 1224 1584.
    OutLine("<< /Type /XObject /Subtype /Form /FormType 1 /Name " + o.resourceName + "\r/BBox [" +
            FmtNum(-2 * pageWidth_) + " " + FmtNum(-2 * pageHeight_) + " " +
            FmtNum(2 * pageWidth_) + " " + FmtNum(2 * pageHeight_) +
            "]\r/Matrix [1 0 0 1 0 0]\r/Resources 2 0 R");
    // The form is painted in the page's space and finds its fonts and pictures in the
    // resources that every page shares.
    WriteStream(objectBuffer_, n, {}, 0);
    EndObj();
    // The form can be found by name only from here on. Imported pages add their names to the same
    // text.
    objectResources_ += o.resourceName + " " + QByteArray::number(n) + " 0 R \r";
    objectBuffer_.clear();
    recordingObject_ = false;
}

void QuirePDF::PlayObject(const QString& Name)
{
    OutContent("q /" + PdfName(Name) + " Do Q");
}

void QuirePDF::PlayPageObjects(bool atEnd)
{
    const int p = pageCount_;
    for (const RecordedObject& o : objects_) {
        // One call handles one end of the page: objects with bit 16 wait for the call with atEnd
        // true, the others are painted in the other call.
        if (bool(o.options & 16) != atEnd)
            continue;
        bool all = (o.options & 7) == 7;
        bool odd = p % 2 == 1 && (o.options & 4);
        const bool even = p % 2 == 0 && (o.options & 2);
        // Page 1 counts as odd unless bit 8 keeps it free. Options 4 paint pages 1, 3, 5; options
        // 14 (8 + 4 + 2) paint every page but the first; options 1 paint page 1 alone.
        if (p == 1) {
            if (o.options & 8)
                all = odd = false;
            else if (o.options & 1)
                odd = true;
        }
        if (all || even || odd) {
            OutContent("q " + o.resourceName + " Do Q");
            // A form cannot carry annotations, so links made while recording are listed again on
            // each page the object is painted on.
            pageAnnots_ += o.annots;
        }
    }
}

void QuirePDF::BeginLayer(const QString& Layer, bool StartState, bool ShowInList)
{
    // Layers are matched without regard to case. The first call fixes the spelling, start state
    // and listing; later calls with that name only reopen the layer.
    const QString key = Layer.toUpper();
    size_t n = 0;
    while (n < layers_.size() && layers_[n].name.toUpper() != key)
        ++n;
    if (n == layers_.size())
        layers_.push_back({Layer, StartState, ShowInList});
    OutContent("/OC /_LAY_" + QByteArray::number(qsizetype(n) + 1) + " BDC");
}

void QuirePDF::EndLayer()
{
    // EMC closes a BDC, and without a layer there has been none from BeginLayer.
    if (!layers_.empty())
        OutContent("EMC");
}

// One optional content group per layer; returns the catalog's /OCProperties entry and fills
// the /Properties resources.
QByteArray QuirePDF::WriteLayers()
{
    if (layers_.empty())
        return {};
    // The argument counts minor versions up from 1.3, as ImportPage's minorVersion - 3 shows: 2
    // asks for PDF 1.5, which brought optional content.
    RequireVersion(2);
    QByteArray all, on, off, order, properties;
    for (size_t i = 0; i < layers_.size(); ++i) {
        const LayerEntry& layer = layers_[i];
        // These two names work only in capitals. They fix the state whatever StartState said:
        // SCREEN begins on, PRINTER begins off.
        const bool screen = layer.name == QLatin1String("SCREEN");
        const bool printer = layer.name == QLatin1String("PRINTER");
        const int n = BeginObj();
        QByteArray usage;
        if (screen)
            usage = " /Usage << /View << /ViewState /ON >> /Print << /PrintState /OFF >> >>";
        else if (printer)
            usage = " /Usage << /View << /ViewState /OFF >> /Print << /PrintState /ON >> >>";
        OutLine("<< /Type /OCG /Name " + PdfString(layer.name) + usage + " >>");
        EndObj();
        const QByteArray ref = QByteArray::number(n) + " 0 R ";
        all += ref;
        ((screen || (layer.startState && !printer)) ? on : off) += ref;
        if (layer.showInList)
            order += ref;
        // i + 1 must match the number BeginLayer put in the page content, so layers_ may not be
        // reordered in between.
        properties += "/_LAY_" + QByteArray::number(qsizetype(i) + 1) + " " + ref;
    }
    layerResources_ = "/Properties << " + properties + ">>\r";
    // The /AS entries make a reader apply the /Usage states when it views or prints. Without them
    // those states would just be recorded.
    return "\r/OCProperties << /OCGs [ " + all + "] /D << /ON [ " + on + "] /OFF [ " + off +
           "] /Order [ " + order + "] /AS [ << /Event /View /OCGs [ " + all +
           "] /Category [ /View ] >> << /Event /Print /OCGs [ " + all +
           "] /Category [ /Print ] >> ] >> >>";
}

void QuirePDF::BeginSpace(double NewX, double NewY, double ScaleX, double ScaleY, double Angle)
{
    OutContent("q");
    // An identity matrix is left out of the content.
    if (NewX != 0 || NewY != 0 || ScaleX != 1 || ScaleY != 1)
        OutContent(FmtNum(ScaleX) + " 0 0 " + FmtNum(ScaleY) + " " + FmtUser(NewX) + " " +
                   FmtUser(NewY) + " cm");
    // The rotation follows the move, so it turns about the new origin and not about the page's.
    if (Angle != 0)
        AxisRotation(Angle);
    SetXY(0, 0);
}

void QuirePDF::EndSpace()
{
    OutContent("Q");
}

void QuirePDF::BeginTable(double X, double Y)
{
    tableX_ = X;
    tableY_ = Y;
    SetXY(X, Y);
    // Saved after SetXY, so that the state put back by EndTable has the table's corner as its
    // position.
    PushGState();
    rowOpen_ = columnOpen_ = false;
    OutContent("q");
}

void QuirePDF::EndTable()
{
    OutContent("Q");
    PopGState();
}

// A cell at the table cursor: its own origin, the fill colour inside its border.
void QuirePDF::BeginCell(double width, double height)
{
    BeginSpace(tableX_, tableY_, 1, 1, 0);
    // lineWidth_ is in points, width and height in user units, hence the division by scale_. The
    // border is centred on the cell's edge, so the fill is drawn in by half a line: with a line of
    // 2 points, a 72-point cell is filled from 1 to 71.
    const double w = lineWidth_;
    if (!fillColor_.isEmpty())
        OutContent(FmtNum(w / 2) + " " + FmtNum(w / 2) + " " + FmtUser(width - w / scale_) + " " +
                   FmtUser(height - w / scale_) + " re f*");
    if (lineWidth_ > 0)
        OutContent("0 0 " + FmtUser(width) + " " + FmtUser(height) + " re S");
}

void QuirePDF::BeginRow(double Height)
{
    // Whichever of row and column is opened first is the outer one: it only notes its size and
    // saves the state. The inner one makes the cell, so tables can be filled by rows or by
    // columns.
    if (!columnOpen_) {
        rowHeight_ = Height;
        PushGState();
        rowOpen_ = true;
        return;
    }
    BeginCell(columnWidth_, Height);
    tableY_ += Height;
}

void QuirePDF::EndRow()
{
    if (columnOpen_) {
        EndSpace();
    } else {
        PopGState();
        // This relies on PopGState putting curX_ and curY_ back to the row's start. For a row at
        // (1, 2) of height 0.5 with scale_ 72, curY_ goes from 144 to 180, tableX_ returns to 1
        // and tableY_ becomes 2.5.
        curY_ += rowHeight_ * scale_;
        tableX_ = curX_ / scale_;
        tableY_ += rowHeight_;
    }
    rowOpen_ = false;
}

void QuirePDF::BeginColumn(double Width)
{
    if (!rowOpen_) {
        columnWidth_ = Width;
        PushGState();
        columnOpen_ = true;
        return;
    }
    BeginCell(Width, rowHeight_);
    tableX_ += Width;
}

void QuirePDF::EndColumn()
{
    if (rowOpen_) {
        EndSpace();
    } else {
        PopGState();
        // The mirror of EndRow: the next column starts one width to the right, at the top height
        // that PopGState brought back.
        tableX_ += columnWidth_;
        tableY_ = curY_ / scale_;
    }
    columnOpen_ = false;
}

} // namespace rw::pdf
