// Notes, form fields and scripts. Notes are written at once; the fields of a page wait for the
// page's end, when they become widget annotations that name their page; the document's
// scripts and its form dictionary are written when the document ends.
#include "pdf/PdfFormat.h"
#include "pdf/QuirePDF.h"

namespace rw::pdf {

namespace {

// Tells a "#RRGGBB" colour from a pattern name or an empty string. The callers below leave the
// colour entry out for those two, as an annotation's colour is a plain list of numbers.
bool IsPlainColor(const QString& color)
{
    return color.startsWith(QLatin1Char('#'));
}

// A whole number from a text argument, 0 for none.
int WholeNumber(const QString& text)
{
    // The whole trimmed text must be a number, unlike LeadingNumber: " 12 " gives 12 and "3x"
    // gives 0. Halves round away from zero, so "2.5" gives 3.
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    return ok ? int(std::lround(v)) : 0;
}

// The entries of an additional-actions dictionary: one per event, a second script of the
// same event chained to the first as its /Next action.
QByteArray EventActions(const std::vector<std::pair<QByteArray, QByteArray>>& events)
{
    QByteArray entries;
    std::vector<QByteArray> done;
    for (const auto& [key, action] : events) {
        // A key is handled in full at its first appearance, so later entries with the same key are
        // skipped here: a dictionary may hold a key only once.
        if (std::find(done.begin(), done.end(), key) != done.end())
            continue;
        done.push_back(key);
        QByteArray first, next;
        for (const auto& [other, more] : events) {
            if (other != key)
                continue;
            if (first.isEmpty())
                first = more;
            else
                next += more + " ";
        }
        // The insertion goes just before the closing ">>", so an action must end with exactly
        // these two characters, as ScriptAction's do. With scripts in objects 7 and 8, "<< /S
        // /JavaScript /JS 7 0 R >>" becomes "<< /S /JavaScript /JS 7 0 R /Next [ << /S /JavaScript
        // /JS 8 0 R >> ] >>".
        if (!next.isEmpty())
            first.insert(first.size() - 2, "/Next [ " + next + "] ");
        entries += key + " " + first + " ";
    }
    return entries;
}

} // namespace

// Drops the fields still waiting for a page's end together with the references gathered for the
// form dictionary; a reference kept past this point would name an object of the wrong document.
void QuirePDF::resetForms()
{
    fields_.clear();
    fieldRefs_.clear();
    calcOrderRefs_.clear();
    scripts_ = {};
}

// left, top, right, bottom in the page's default space.
QByteArray QuirePDF::NoteRect(double X, double Y, double Width, double Height) const
{
    // Y is measured down from the page's top while PDF measures up from the bottom, hence the
    // subtraction. With a scale of 1 and a page height of 842, X 10, Y 20, Width 100 and Height 50
    // give "10 822 110 772".
    const double left = X * scale_, top = pageHeight_ - Y * scale_;
    return FmtNum(left) + " " + FmtNum(top) + " " + FmtNum(left + Width * scale_) + " " +
           FmtNum(top - Height * scale_);
}

// Not a mere getter: with no font set yet it selects Helvetica, which then stays the current font
// for what follows.
QByteArray QuirePDF::CurrentFontName()
{
    if (!curFont_)
        SetFont(QStringLiteral("Helvetica"));
    return curFont_->resourceName;
}

// Takes head as a dictionary still open and closes it here, so callers must not end it with ">>".
// The reference to the finished note goes to the object being recorded, if there is one, and
// otherwise to the page's annotations.
void QuirePDF::WriteNote(const QByteArray& head, const QString& text, const QString& appearance)
{
    const int number = BeginObj(); // the strings are encrypted with this object's key
    QByteArray line = head + " /Contents " + PdfString(text) + " /T " + PdfString(infoAuthor_);
    if (!appearance.isEmpty())
        line += " /DA " + PdfString(appearance);
    OutLine(line + " >>");
    EndObj();
    (recordingObject_ ? objects_.back().annots : pageAnnots_) +=
        QByteArray::number(number) + " 0 R ";
}

void QuirePDF::AddNoteBox(const QString& Text, double X, double Y, double Width, double Height,
                          int TextAlign, int Border, double DashOn, double DashOff, int Flag)
{
    QByteArray head = "<< /Type /Annot /Subtype /FreeText\r/Rect [" +
                      NoteRect(X, Y, Width, Height) + "]\r /F " + QByteArray::number(Flag);
    // /Q 2 aligns right and /Q 1 centres; every other TextAlign writes nothing, which means left.
    if (TextAlign == 2)
        head += "\r/Q 2";
    else if (TextAlign == 4)
        head += "\r/Q 1";
    if (IsPlainColor(fillColor_))
        head += "\r/C [" + ColorOperands(fillColor_, nullptr) + "]";
    // The border style dictionary always gets the current line width. A Border outside 0 to 4 adds
    // no /S, which leaves the reader its default, a solid line.
    head += "\r/BS << /Type /Border /W " + FmtNum(lineWidth_);
    switch (Border) {
    case 0:
        head += "/S /S";
        break;
    case 1:
        head += "/S /D /D [" + FmtNum(DashOn) + " " + FmtNum(DashOff) + "]";
        break;
    case 2:
        head += "/S /B";
        break;
    case 3:
        head += "/S /I";
        break;
    case 4:
        head += "/S /U";
        break;
    default:
        break;
    }
    head += ">>\r";
    // The default appearance is a piece of content stream: font and size, then the colour. The
    // text takes the line colour here, since the fill colour already went to /C.
    QString appearance = QLatin1Char('/') + QString::fromLatin1(CurrentFontName()) +
                         QLatin1Char(' ') + QString::fromLatin1(FmtNum(fontSize_)) +
                         QStringLiteral(" Tf");
    if (IsPlainColor(lineColor_))
        appearance += QLatin1Char(' ') + QString::fromLatin1(ColorOperands(lineColor_, nullptr)) +
                      QStringLiteral(" rg ");
    WriteNote(head, Text, appearance);
}

void QuirePDF::AddNoteIcon(const QString& Text, int Icon, double X, double Y, bool Opened, int Flag)
{
    static const char* const icons[] = {"Note",      "Comment",      "Key",   "Help",
                                        "Paragraph", "NewParagraph", "Insert"};
    // An icon has no extent of its own, so the rectangle shrinks to the point X, Y.
    QByteArray head = "<< /Type /Annot\r/Subtype /Text\r/Rect [" + NoteRect(X, Y, 0, 0) + "]\r/F " +
                      QByteArray::number(Flag);
    if (IsPlainColor(fillColor_))
        head += "\r/C [" + ColorOperands(fillColor_, nullptr) + "]";
    // The bounds check guards the table; for any other number /Name is left out and the reader
    // picks its default icon.
    if (Icon >= 0 && Icon <= 6)
        head += QByteArray("\r /Name /") + icons[Icon];
    head += QByteArray("\r /Open ") + (Opened ? "true" : "false") + " ";
    // The empty appearance makes WriteNote leave out /DA, which only the text box needs.
    WriteNote(head, Text, {});
}

// Nothing of the widget itself is written yet. Position, colours, font and flags are fixed from
// the state at this call, so later changes to them don't touch the field, and the entry waits in
// fields_ for WritePageInteractive.
void QuirePDF::AddField(const QString& FieldName, int FieldType, double X, double Y, double XDim,
                        double YDim, const QString& Value, const QString& Param,
                        const QString& Tooltip, int Options)
{
    FieldEntry field;
    // ff becomes the field flags /Ff and f the annotation flags /F. Every amount added below is a
    // different power of two, added at most once, so the sums work as a bitwise or. Options 0
    // gives f = 4, and Options 3 gives f = 2.
    int ff = 0, f = 0;
    if (Options & 1)
        f += 2;
    if (!(Options & 2))
        f += 4;
    if (Options & 8)
        ff += 1;
    if (Options & 16)
        ff += 4096;
    if (Options & 32)
        ff += 8192;
    if (Options & 128)
        ff += 2097152;
    if (Options & 256) {
        ff += 4194304;
        RequireVersion(1);
    }
    if (Options & 512) {
        ff += 8388608;
        RequireVersion(1);
    }
    if (Options & 1024) {
        ff += 16777216;
        RequireVersion(2);
    }
    // This dictionary stays open: WritePageInteractive adds the strings and the page reference and
    // closes it.
    QByteArray head =
        "<< /Type /Annot /Subtype /Widget \r /Rect [ " + NoteRect(X, Y, XDim, YDim) + "]";
    if (f != 0)
        head += " /F " + QByteArray::number(f) + " ";
    // What is gathered in look goes inside the /MK dictionary later, not beside the entries of
    // head.
    if (IsPlainColor(fillColor_) && !(Options & 4))
        field.look = " /BG [ " + ColorOperands(fillColor_, nullptr) + " ] ";
    if (IsPlainColor(lineColor_) && !(Options & 16384)) {
        head += "\r/BS << /Type /Border /W ";
        // Where several bits of a group are set, the first one tested wins: 32768 gives width 2
        // even with 65536 set. The styles after it and the rotations further down follow the same
        // rule.
        head += (Options & 32768) ? "2 " : (Options & 65536) ? "3 " : "1 ";
        head += (Options & 131072)    ? "/S /D /D [ 1 1 ]"
                : (Options & 524288)  ? "/S /I"
                : (Options & 262144)  ? "/S /B"
                : (Options & 1048576) ? "/S /U"
                                      : "/S /S";
        head += ">>";
        field.look.prepend(" /BC [ " + ColorOperands(lineColor_, nullptr) + " ] ");
    }
    if (Options & 67108864)
        field.look += "/R 90 ";
    else if (Options & 134217728)
        field.look += "/R 180 ";
    else if (Options & 268435456)
        field.look += "/R 270 ";

    switch (FieldType) {
    case 0:
        head += " /FT /Tx /Ff " + QByteArray::number(ff) + " ";
        if (Options & 2048)
            head += "\r/Q 2 ";
        else if (Options & 4096)
            head += "\r/Q 1 ";
        if (WholeNumber(Param) > 0)
            head += " /MaxLen " + QByteArray::number(WholeNumber(Param)) + " ";
        field.value = Value;
        break;
    case 1:
    case 4:
        if (FieldType == 1) {
            // The bits are tested in this order and the first one set chooses the mark; "4" stands
            // when none is set. A radio button below ignores them.
            field.caption = (Options & 4194304)    ? QStringLiteral("5")
                            : (Options & 8388608)  ? QStringLiteral("F")
                            : (Options & 2097152)  ? QStringLiteral("l")
                            : (Options & 16777216) ? QStringLiteral("H")
                            : (Options & 33554432) ? QStringLiteral("n")
                                                   : QStringLiteral("4");
        } else {
            ff += 32768 + 16384; // radio, no toggle to off
            field.caption = QStringLiteral("l");
        }
        head += " /FT /Btn /Ff " + QByteArray::number(ff);
        // Only "true", in any letter case, sets the value and the default value; any other text
        // leaves the button without either.
        head += Value.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0
                    ? " /V /S#EC /DV /S#EC "
                    : " ";
        break;
    case 2:
    case 3:
        head += " /FT /Ch /Ff " + QByteArray::number(ff + (FieldType == 3 ? 131072 : 0)) + " ";
        // Value holds all the choices, parted by "|", and Param the number of the chosen one,
        // counted from 1. Both are resolved only when the widget is written.
        field.value = Value;
        if (WholeNumber(Param) > 0)
            field.selected = WholeNumber(Param);
        break;
    case 5:
        head += " /FT /Btn /Ff " + QByteArray::number(ff + 65536);
        field.caption = Value;
        // The script gets its stream now, while no widget object is open. A later OnFieldEvent
        // with event 0 replaces this action.
        if (!Param.isEmpty())
            field.action = " /A " + ScriptAction(Param) + " ";
        break;
    default:
        break;
    }
    field.name = FieldName;
    // A size of 0 in the appearance string lets the reader fit the text to the field.
    const double size = (Options & 8192) ? 0 : fontSize_;
    field.appearance =
        QLatin1Char('/') + QString::fromLatin1(CurrentFontName()) + QLatin1Char(' ') +
        QString::fromLatin1(FmtNum(size)) + QStringLiteral(" Tf ") +
        QString::fromLatin1(ColorOperands(textColor_, nullptr)) + QStringLiteral(" rg ");
    field.tooltip = Tooltip;
    field.head = head;
    field.kind = FieldType;
    fields_.push_back(std::move(field));
}

// Each call writes the script to a stream of its own and returns a dictionary that points to it.
// Call it before BeginObj, not between BeginObj and EndObj, and keep the closing ">>" last, as
// EventActions inserts before it.
QByteArray QuirePDF::ScriptAction(const QString& script)
{
    return "<< /S /JavaScript /JS " + QByteArray::number(WriteTextStream(script)) + " 0 R >>";
}

// Reaches only the fields added since the last WritePageInteractive, which empties the list.
void QuirePDF::OnFieldEvent(int OnEvent, const QString& FieldName, const QString& Action)
{
    if (Action.isEmpty() || fields_.empty())
        return;
    // Written once and shared by all the fields that match, so a group of fields does not repeat
    // the script.
    const QByteArray a = ScriptAction(Action);
    static const char* const keys[] = {nullptr, "/D", "/E", "/X", "/Fo",
                                       "/Bl",   "/K", "/V", "/C", "/F"};
    // The dot keeps the match to whole name parts: "total" reaches "total" and "total.net", but
    // not "totals".
    const QString child = FieldName + QLatin1Char('.');
    for (auto it = fields_.rbegin(); it != fields_.rend(); ++it) {
        if (it->name != FieldName && !it->name.startsWith(child))
            continue;
        if (OnEvent == 0) {
            it->action = " /A " + a + " ";
        } else if (OnEvent >= 1 && OnEvent <= 9) {
            // Events pile up, so a second script for the same event is chained by EventActions,
            // while event 0 above overwrites the earlier action.
            it->events.emplace_back(keys[OnEvent], a);
            if (OnEvent == 8)
                it->calculated = true;
        }
    }
}

void QuirePDF::OnDocEvent(int EventType, const QString& Script, bool ResetScript)
{
    // The order is that of the EventType numbers, 0 for pageOpen up to 8 for global; the range
    // check below depends on there being nine.
    QString* const targets[] = {&scripts_.pageOpen,  &scripts_.pageClose, &scripts_.docOpen,
                                &scripts_.willClose, &scripts_.willPrint, &scripts_.willSave,
                                &scripts_.didPrint,  &scripts_.didSave,   &scripts_.global};
    if (EventType < 0 || EventType > 8)
        return;
    QString& target = *targets[EventType];
    // Appended scripts are joined with nothing between them, so each must end in a way that lets
    // the next one follow.
    target = ResetScript ? Script : target + Script;
    if (EventType >= 3 && EventType <= 7)
        RequireVersion(1);
}

// The page's scripts and its field widgets, written before the page object; returns the
// page's additional-actions entry.
QByteArray QuirePDF::WritePageInteractive()
{
    QByteArray actions;
    if (!scripts_.pageOpen.isEmpty())
        actions += "/O " + ScriptAction(scripts_.pageOpen) + " ";
    if (!scripts_.pageClose.isEmpty())
        actions += "/C " + ScriptAction(scripts_.pageClose) + " ";

    // The page object's number is worked out ahead, since each widget names its page. With
    // maxObject_ at 20 and three fields, the widgets take 21 to 23 and the page 24. So the scripts
    // above must be written first, the loop may begin one object per field and no more, and the
    // page must be the next object begun.
    const QByteArray page = QByteArray::number(maxObject_ + qsizetype(fields_.size()) + 1);
    for (const FieldEntry& field : fields_) {
        const int w = BeginObj();
        const QByteArray ref = QByteArray::number(w) + " 0 R ";
        // The texts were kept plain in the entry until now because PdfString must run inside the
        // object whose key encrypts them.
        QByteArray rest = " /DA " + PdfString(field.appearance) + " /T " + PdfString(field.name);
        if (!field.tooltip.isEmpty())
            rest += " /TU " + PdfString(field.tooltip);
        switch (field.kind) {
        case 0:
            rest += " /MK <<" + field.look + ">> \r /V " + PdfString(field.value) + " /DV " +
                    PdfString(field.value) + " ";
            break;
        case 1:
        case 4:
        case 5:
            rest += " /MK << /CA " + PdfString(field.caption) + " " + field.look + ">> ";
            break;
        case 2:
        case 3: {
            const QStringList options = field.value.split(QLatin1Char('|'));
            rest += " /MK <<" + field.look + ">> /Opt [ ";
            for (const QString& option : options)
                rest += PdfString(option);
            rest += " ] ";
            // A choice beyond the list leaves the field without a value: with "a|b|c", 2 selects
            // "b" and 4 selects nothing.
            if (field.selected >= 1 && field.selected <= options.size()) {
                const QByteArray s = PdfString(options[field.selected - 1]);
                rest += " /DV " + s + " /V " + s;
            }
            break;
        }
        default:
            break;
        }
        if (!field.events.empty()) {
            rest += " /AA << " + EventActions(field.events) + ">> ";
            // Readers recalculate in the order of /CO, which is thus the order in which the fields
            // were added, page after page.
            if (field.calculated)
                calcOrderRefs_ += ref;
        }
        rest += field.action;
        OutLine(field.head + rest + " /P " + page + " 0 R >>");
        EndObj();
        // The form lists every widget of the document, the page only those written while no object
        // is being recorded.
        fieldRefs_ += ref;
        if (!recordingObject_)
            pageAnnots_ += ref;
    }
    fields_.clear();
    return actions.isEmpty() ? QByteArray() : "\r/AA << " + actions + ">>";
}

// The document's scripts and form dictionary; returns the catalog's entries for them.
QByteArray QuirePDF::WriteDocumentInteractive()
{
    // Needs the references of all pages, so it must follow the last WritePageInteractive. It
    // writes objects itself and therefore has to run before the catalog is begun.
    QByteArray entries;
    if (!scripts_.docOpen.isEmpty())
        entries += "\r/OpenAction " + ScriptAction(scripts_.docOpen);
    QByteArray actions;
    for (const auto& [key, script] :
         {std::pair{"/WC ", &scripts_.willClose}, std::pair{"/WP ", &scripts_.willPrint},
          std::pair{"/WS ", &scripts_.willSave}, std::pair{"/DP ", &scripts_.didPrint},
          std::pair{"/DS ", &scripts_.didSave}})
        if (!script->isEmpty())
            actions += key + ScriptAction(*script) + " ";
    if (!actions.isEmpty())
        entries += "\r/AA << " + actions + ">>";
    if (!scripts_.global.isEmpty()) {
        // Taken before BeginObj, as the script's stream is an object of its own.
        const QByteArray action = ScriptAction(scripts_.global);
        const int a = BeginObj();
        OutLine(action);
        EndObj();
        const int tree = BeginObj(); // the name string takes this object's key
        OutLine("<< /Names [ " + PdfString(QStringLiteral("globalscript")) + " " +
                QByteArray::number(a) + " 0 R ] >>");
        EndObj();
        entries += "\r/Names << /JavaScript " + QByteArray::number(tree) + " 0 R >>";
    }
    // The widgets carry no appearance streams, so /NeedAppearances asks the reader to draw them.
    // It finds the fonts named in their /DA strings through /DR, which is why fontResources_ must
    // be complete by now.
    if (!fieldRefs_.isEmpty())
        entries += "\r/AcroForm << /NeedAppearances true /Fields [" + fieldRefs_ + "] /CO [" +
                   calcOrderRefs_ + "] /DR << /Font << " + fontResources_ + ">> >> >>";
    return entries;
}

} // namespace rw::pdf
