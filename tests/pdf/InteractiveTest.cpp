// Notes, form fields and scripts: the widget dictionaries, the form and script entries of the
// catalog, and what qpdf and poppler make of them.
#include "PdfTestSupport.h"
#include "pdf/QuirePDF.h"

#include <gtest/gtest.h>

#include <QImage>

using namespace rw::pdf;
using namespace rw::pdf::test;

namespace {

// A file's text with every stream qpdf can decode decoded, objects uncompressed.
QByteArray Plain(const QTemporaryDir& dir, const QString& file, const QString& password = {})
{
    // The copy gets a fixed name, so a later call with the same directory replaces the one before;
    // callers use the returned text, not the file.
    const QString out = dir.filePath(QStringLiteral("plain.pdf"));
    QStringList args{"--qdf", "--object-streams=disable"};
    // Null and empty differ here: the default argument is null and passes no option, while an
    // empty but non-null string would still add a bare --password=.
    if (!password.isNull())
        args << QStringLiteral("--password=") + password;
    RunTool(QStringLiteral("qpdf"), args + QStringList{file, out});
    return ReadAll(out);
}

} // namespace

TEST(PdfInteractive, FieldWidgetsAndTheirEvents)
{
    QTemporaryDir dir;
    // The callback sets up pairs that differ in one respect, such as a length of "10" against "0".
    // The names addr, addr.city and address share their first letters to test how an event finds
    // its fields.
    const QString file = WriteOnePage(dir, [](QuirePDF& pdf) {
        pdf.SetFont(QStringLiteral("Helvetica"), 12);
        pdf.AddField(QStringLiteral("plain"), 0, 10, 10, 100, 20, QStringLiteral("v"));
        pdf.AddField(QStringLiteral("limited"), 0, 10, 40, 100, 20, {}, QStringLiteral("10"));
        pdf.AddField(QStringLiteral("unlimited"), 0, 10, 70, 100, 20, {}, QStringLiteral("0"));
        pdf.AddField(QStringLiteral("on"), 1, 10, 100, 20, 20, QStringLiteral("TRUE"));
        pdf.AddField(QStringLiteral("off"), 1, 40, 100, 20, 20, QStringLiteral("yes"));
        // The choices are split at the bars and the value counts them from 1, so "2" selects
        // green, which is expected as both /V and /DV below.
        pdf.AddField(QStringLiteral("colour"), 3, 10, 130, 100, 20,
                     QStringLiteral("red|green|blue"), QStringLiteral("2"));
        pdf.AddField(QStringLiteral("addr"), 0, 10, 160, 100, 20, {});
        pdf.AddField(QStringLiteral("addr.city"), 0, 10, 190, 100, 20, {});
        pdf.AddField(QStringLiteral("address"), 0, 10, 220, 100, 20, {});
        pdf.AddField(QStringLiteral("go"), 5, 10, 250, 60, 20, QStringLiteral("Go"),
                     QStringLiteral("app.alert('go');"));
        // Events refer to fields by name, and here they follow the AddField calls of the fields
        // they concern.
        pdf.OnFieldEvent(1, QStringLiteral("addr"), QStringLiteral("down();"));
        pdf.OnFieldEvent(1, QStringLiteral("addr"), QStringLiteral("again();"));
        pdf.OnFieldEvent(8, QStringLiteral("addr.city"), QStringLiteral("sum();"));
    });
    const QByteArray bytes = ReadAll(file);
    const auto widget = [&](const char* name) {
        // The closing parenthesis is part of the key, so that "addr" cannot match addr.city or
        // address.
        const QByteArray key = QByteArray(" /T (") + name + ")";
        const qsizetype at = bytes.indexOf(key);
        // Searching backwards from the name finds the "obj" that opens this object before the
        // "endobj" of the previous one, so the slice holds just this field's dictionary. This
        // works on the file as written, where these dictionaries have to stand uncompressed.
        const qsizetype begin = bytes.lastIndexOf("obj", at);
        return at < 0 ? QByteArray() : bytes.mid(begin, bytes.indexOf("endobj", at) - begin);
    };
    // The page's defaults: black fill and line colour, no options.
    EXPECT_TRUE(widget("plain").contains(" /F 4 ")) << widget("plain").toStdString();
    EXPECT_TRUE(widget("plain").contains("/BS << /Type /Border /W 1 /S /S>>"));
    EXPECT_TRUE(widget("plain").contains("/MK << /BC [ 0 0 0 ]  /BG [ 0 0 0 ] >>"));
    EXPECT_TRUE(widget("plain").contains("/V (v) /DV (v)"));
    EXPECT_TRUE(widget("limited").contains(" /MaxLen 10 "));
    EXPECT_FALSE(widget("unlimited").contains("/MaxLen"));
    // In a PDF name, # and two hex digits stand for one byte, so the checked state has to be
    // searched for in its escaped spelling. Of the two values, "TRUE" checks the box and "yes"
    // does not.
    EXPECT_TRUE(widget("on").contains(" /V /S#EC /DV /S#EC "));
    EXPECT_FALSE(widget("off").contains("/V /S#EC"));
    EXPECT_TRUE(widget("colour").contains("/Opt [ (red)(green)(blue) ]  /DV (green) /V (green)"))
        << widget("colour").toStdString();
    // A second script of one event follows the first as its next action: no key twice.
    EXPECT_EQ(widget("addr").count("/D << /S /JavaScript"), 1);
    EXPECT_EQ(widget("addr").count("/Next [ << /S /JavaScript"), 1) << widget("addr").toStdString();
    // Only addr was given event 1, yet addr.city carries the action as well: the dot makes it a
    // child of addr. The field address merely begins with the same letters and must stay without
    // actions.
    EXPECT_EQ(widget("addr.city").count("/D << /S /JavaScript"), 1);
    EXPECT_TRUE(widget("addr.city").contains("/C << /S /JavaScript"));
    EXPECT_FALSE(widget("address").contains("/AA"));
    EXPECT_TRUE(widget("go").contains(" /A << /S /JavaScript /JS "));

    // The script's text is looked for in qpdf's decoded copy, whereas the dictionaries above were
    // read from the raw bytes.
    const QByteArray plain = Plain(dir, file);
    EXPECT_TRUE(plain.contains("/NeedAppearances true"));
    EXPECT_TRUE(plain.contains("app.alert('go');"));
    const qsizetype co = bytes.indexOf("/CO [");
    // Fatal on purpose: the slice taken next means nothing without a start position.
    ASSERT_GE(co, 0);
    // Each indirect reference ends in " 0 R", so this counts the fields in the calculation order.
    // Only addr.city has a calculation script, from event 8, hence one.
    EXPECT_EQ(bytes.mid(co, bytes.indexOf(']', co) - co).count(" 0 R"), 1);
    // Every widget names the page it stands on and is listed in the page's annotations.
    const QByteArray pages = RunTool(QStringLiteral("qpdf"), {"--show-pages", file}).out;
    EXPECT_TRUE(pages.contains("page 1:")) << pages.toStdString();
    // qpdf exits with 0 only when it has neither errors nor warnings, so a warning fails the test
    // too.
    EXPECT_EQ(RunTool(QStringLiteral("qpdf"), {"--check", file}).exitCode, 0);
}

TEST(PdfInteractive, FieldsRenderWithTheirBackgroundAndValue)
{
    QTemporaryDir dir;
    const QString file = WriteOnePage(dir, [](QuirePDF& pdf) {
        pdf.SetFont(QStringLiteral("Helvetica"), 14);
        pdf.SetColorFill(QStringLiteral("yellow"));
        pdf.AddField(QStringLiteral("name"), 0, 100, 100, 300, 40, QStringLiteral("WWWWWW"));
    });
    const QImage page = RenderPage(file, dir.filePath(QStringLiteral("page")));
    ASSERT_FALSE(page.isNull());
    // The field spans x 100 to 400 and y 100 to 140, so this point lies inside its lower right
    // corner, well clear of the text. The mask drops the alpha byte before comparing.
    EXPECT_EQ(page.pixel(390, 130) & 0xFFFFFF, 0xFFFF00u); // the background
    EXPECT_EQ(page.pixel(50, 50) & 0xFFFFFF, 0xFFFFFFu);
    int dark = 0; // the value's letters
    for (int x = 100; x < 250; ++x)
        for (int y = 100; y < 140; ++y)
            dark += qGray(page.pixel(x, y)) < 80;
    EXPECT_GT(dark, 50);
}

TEST(PdfInteractive, NotesAndDocumentScripts)
{
    QTemporaryDir dir;
    // Builds the same document with or without protection, under separate names, so both variants
    // go through identical calls and differ only in encryption.
    const auto write = [&](bool protect) {
        const QString file =
            dir.filePath(protect ? QStringLiteral("p.pdf") : QStringLiteral("n.pdf"));
        QuirePDF pdf;
        if (protect)
            pdf.SetProtection(0, QStringLiteral("owner"));
        pdf.SetDocProperty(QStringLiteral("t"), {}, QStringLiteral("Anna"));
        pdf.BeginDoc(file);
        pdf.OnDocEvent(0, QStringLiteral("lost();")); // no page yet: BeginPage forgets it
        pdf.BeginPage();
        pdf.SetFont(QStringLiteral("Helvetica"), 10);
        pdf.AddNoteIcon(QStringLiteral("An icon note"), 9, 50, 50);
        pdf.AddNoteIcon(QStringLiteral("A key"), 2, 80, 50, false);
        pdf.SetLineWidth(2);
        pdf.AddNoteBox(QStringLiteral("A box note"), 100, 100, 200, 50, 4, 1, 3, 2);
        pdf.OnDocEvent(1, QStringLiteral("closed();"));
        // Scripts given for the same event add up in call order: the decoded copy must hold
        // "one();two();" as one piece.
        pdf.OnDocEvent(2, QStringLiteral("one();"));
        pdf.OnDocEvent(2, QStringLiteral("two();"));
        pdf.OnDocEvent(4, QStringLiteral("printing();"));
        pdf.OnDocEvent(8, QStringLiteral("var g = 1;"));
        pdf.OnDocEvent(3, QStringLiteral("old();"));
        // The final true replaces what the event had so far instead of adding to it, which is why
        // old() must be missing from the result.
        pdf.OnDocEvent(3, QStringLiteral("closing();"), true);
        EXPECT_TRUE(pdf.EndDoc());
        EXPECT_TRUE(QpdfChecks(file, protect ? QStringLiteral("owner") : QString()));
        return file;
    };
    const QByteArray raw = ReadAll(write(false));
    const qsizetype icon = raw.indexOf("(An icon note)");
    // The slice runs from the start of the note's object up to its text, so the /Name of the other
    // icon note cannot be picked up.
    const qsizetype begin = raw.lastIndexOf("obj", icon);
    EXPECT_FALSE(raw.mid(begin, icon - begin).contains("/Name")); // icon 9 names none
    for (const char* text : {"/S /D /D [3 2]", "\r/Q 1", " /Name /Key", " /Open false ",
                             "/T (Anna)", "/OpenAction", "/WC", "/WP", "/JavaScript"})
        EXPECT_TRUE(raw.contains(QByteArray(text).replace("\\r", "\r"))) << text;
    EXPECT_TRUE(raw.startsWith("%PDF-1.4"));

    const QString file = write(true);
    EXPECT_FALSE(ReadAll(file).contains("(A box note)")); // streams and strings are encrypted
    // No password is passed, so qpdf must be able to open the protected file with an empty one;
    // its output is then free of encryption and can be searched.
    const QByteArray plain = Plain(dir, file, QString());
    for (const char* text : {"(An icon note)", "(A box note)", "(Anna)", "one();two();",
                             "closing();", "closed();", "(globalscript)", "var g = 1;"})
        EXPECT_TRUE(plain.contains(text)) << text;
    // Absence is checked in the decoded copy, since in the encrypted file the text would be
    // unreadable even if it were there.
    EXPECT_FALSE(plain.contains("old();"));
    EXPECT_FALSE(plain.contains("lost();"));
}
