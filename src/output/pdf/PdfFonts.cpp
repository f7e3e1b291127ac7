/*
 * Maps a report's face name to a Liberation family, asks fontconfig for that family's file in a
 * given style, and forms the alias of a styled font. The functions share no state, and the file
 * lookup answers with an empty path when it finds no exact family.
 */
#include "output/pdf/PdfFonts.h"

#include <fontconfig/fontconfig.h>

#include <memory>

namespace rw {

QString LiberationFamily(const QString& face)
{
    const QString f = face.toLower();
    // Tested before the sans names, since a face can hold both words: "DejaVu Sans Mono" has to
    // give Liberation Mono. A name that matches neither test, such as "MyTimesFont", falls through
    // to Serif.
    if (f.contains(QLatin1String("courier")) || f.contains(QLatin1String("mono")))
        return QStringLiteral("Liberation Mono");
    if (f.contains(QLatin1String("arial")) || f.contains(QLatin1String("sans")) ||
        f.contains(QLatin1String("helvetica")))
        return QStringLiteral("Liberation Sans");
    return QStringLiteral("Liberation Serif");
}

QString FontFileOf(const QString& family, bool bold, bool italic)
{
    const std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> pattern(FcPatternCreate(),
                                                                          FcPatternDestroy);
    const QByteArray name = family.toUtf8();
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(name.data()));
    FcPatternAddInteger(pattern.get(), FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern.get(), FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
    // FcFontMatch expects a pattern that has been through both substitutions, the configuration's
    // rules first and then the defaults.
    FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    const std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> match(
        FcFontMatch(nullptr, pattern.get(), &result), FcPatternDestroy);
    if (!match)
        return {};
    FcChar8* found = nullptr;
    FcChar8* file = nullptr;
    if (FcPatternGetString(match.get(), FC_FAMILY, 0, &found) != FcResultMatch ||
        FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch)
        return {};
    // The match may be another family altogether; its file would bring other letter widths, so
    // only the same name, in any case, counts.
    if (QString::fromUtf8(reinterpret_cast<const char*>(found))
            .compare(family, Qt::CaseInsensitive) != 0)
        return {};
    // The path belongs to the match and is copied here before the match is destroyed.
    return QString::fromUtf8(reinterpret_cast<const char*>(file));
}

QString StyledAlias(const QString& alias, int style)
{
    static constexpr const char* Words[] = {"Normal", "Bold", "Italic", "BoldItal"};
    QString styled = alias;
    // The mask keeps the index within the four words: style 3 turns "MyArialFontNormal" into
    // "MyArialFontBoldItal", and 5 counts as 1, Bold. An alias without "Normal" comes back
    // unchanged.
    return styled.replace(QLatin1String("Normal"), QLatin1String(Words[style & 3]));
}

} // namespace rw
