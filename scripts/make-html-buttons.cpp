// Draws the button pictures of the HTML site ("HTML Templates" in data/): the front-page,
// contents, index and family-tree buttons in each report language that has its own set, and
// the 26 letters of the index bar; and the person panel's blank pictures by sex. Run by
// make-html-buttons.sh; its output is committed.
#include <FreeImage.h>

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QString>

#include <cstdio>

namespace {

struct Labels {
    const char* suffix;
    const char* front;
    const char* contents;
    const char* index;
    const char* trees;
};

// The four captions per language (UTF-8), each the name the report gives that page (its
// picture's alternative text); English is the set without a suffix. A family-tree caption too
// long to read at the button's width keeps its first word ("Arbres" for "Arbres
// généalogiques"), which names the same page.
const Labels Languages[] = {
    {"", "Front Page", "Contents", "Index", "Family Trees"},
    {"_pol", "Strona tytułowa", "Spis treści", "Indeks", "Drzewa"},
    {"_ces", "Titulní strana", "Obsah", "Rejstřík", "Rodokmeny"},
    {"_fra", "Page de titre", "Sommaire", "Index", "Arbres"},
    {"_fin", "Nimiölehti", "Sisällys", "Hakemisto", "Sukupuut"},
    {"_cat", "Portada", "Sumari", "Índex", "Arbres"},
    {"_deu", "Titelseite", "Inhalt", "Register", "Stammbäume"},
    {"_esp", "Portada", "Índice general", "Índice", "Árboles"},
    {"_ita", "Frontespizio", "Sommario", "Indice", "Alberi"},
    {"_ned", "Titelpagina", "Inhoud", "Register", "Stambomen"},
    {"_por", "Página de rosto", "Índice geral", "Índice", "Árvores"},
    {"_porb", "Folha de rosto", "Índice geral", "Índice", "Árvores"},
    {"_slo", "Titulná strana", "Obsah", "Register", "Rodokmene"},
    {"_sve", "Titelsida", "Innehåll", "Register", "Släktträd"},
    {"_nor", "Tittelside", "Innhold", "Register", "Slektstrær"},
    {"_dan", "Titelblad", "Indhold", "Register", "Stamtræer"},
};

QImage Button(int width, int height, const QString& caption)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    QLinearGradient fill(0, 0, 0, height);
    fill.setColorAt(0, QColor(0xF4, 0xF7, 0xFC));
    fill.setColorAt(1, QColor(0xC9, 0xD6, 0xEC));
    p.setBrush(fill);
    p.setPen(QPen(QColor(0x33, 0x33, 0x99), 1));
    p.drawRoundedRect(QRectF(0.5, 0.5, width - 1, height - 1), 4, 4);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    int size = 11;
    for (; size > 6; --size) {
        font.setPixelSize(size);
        if (QFontMetrics(font).horizontalAdvance(caption) <= width - 8)
            break;
    }
    font.setPixelSize(size);
    p.setFont(font);
    p.setPen(QColor(0x22, 0x22, 0x77));
    p.drawText(QRect(0, 0, width, height), Qt::AlignCenter, caption);
    return image;
}

bool SaveGif(const QImage& image, const QString& path)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    FIBITMAP* full = FreeImage_ConvertFromRawBits(
        const_cast<BYTE*>(rgb.constBits()), rgb.width(), rgb.height(), int(rgb.bytesPerLine()), 32,
        FI_RGBA_RED_MASK, FI_RGBA_GREEN_MASK, FI_RGBA_BLUE_MASK, TRUE);
    FIBITMAP* colour = FreeImage_ConvertTo24Bits(full);
    FIBITMAP* quantised = FreeImage_ColorQuantize(colour, FIQ_WUQUANT);
    const bool saved =
        quantised && FreeImage_Save(FIF_GIF, quantised, path.toLocal8Bit().constData());
    FreeImage_Unload(quantised);
    FreeImage_Unload(colour);
    FreeImage_Unload(full);
    return saved;
}

// The person panel's blank picture: a head and shoulders on a light ground, hair for a woman.
QImage Blank(QColor ground, QColor figure, QColor hair)
{
    QImage image(96, 120, QImage::Format_RGB32);
    image.fill(ground);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    if (hair.isValid()) {
        p.setBrush(hair);
        p.drawEllipse(QPointF(48, 46), 27, 32);
        p.drawRect(QRectF(21, 46, 54, 34));
    }
    p.setBrush(figure);
    p.drawEllipse(QPointF(48, 124), 42, 46);
    p.drawEllipse(QPointF(48, 44), 21, 23);
    return image;
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: make-html-buttons FOLDER [BLANK-PICTURES-FOLDER]\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]) + u'/';
    bool ok = true;
    for (const Labels& l : Languages) {
        const QString suffix = QString::fromUtf8(l.suffix);
        ok &= SaveGif(Button(101, 20, QString::fromUtf8(l.front)),
                      folder + "frontbut" + suffix + ".gif");
        ok &= SaveGif(Button(100, 20, QString::fromUtf8(l.contents)),
                      folder + "contentsbut" + suffix + ".gif");
        ok &= SaveGif(Button(100, 20, QString::fromUtf8(l.index)),
                      folder + "indexbut" + suffix + ".gif");
        ok &= SaveGif(Button(100, 20, QString::fromUtf8(l.trees)),
                      folder + "famtreebut" + suffix + ".gif");
    }
    for (char c = 'a'; c <= 'z'; ++c)
        ok &= SaveGif(Button(25, 20, QString(QChar(c)).toUpper()), folder + QChar(c) + ".gif");
    if (argc > 2) {
        const QString blanks = QString::fromLocal8Bit(argv[2]) + u'/';
        ok &= SaveGif(Blank(QColor(0xe6, 0xe6, 0xe6), QColor(0x9a, 0x9a, 0x9a), QColor()),
                      blanks + "unknown.gif");
        ok &= SaveGif(Blank(QColor(0xdd, 0xe6, 0xf2), QColor(0x5b, 0x7f, 0xb0), QColor()),
                      blanks + "man.gif");
        ok &= SaveGif(
            Blank(QColor(0xf2, 0xdd, 0xe6), QColor(0xb0, 0x5b, 0x7f), QColor(0x8a, 0x47, 0x64)),
            blanks + "woman.gif");
    }
    return ok ? 0 : 1;
}
