// Pictures just over and just at the size at which a picture counts as large, made by the test
// (a grey PNG compresses to a few kilobytes), and a small GEDCOM file whose subject "I1" shows
// them.
#pragma once

#include <QFile>
#include <QImage>
#include <QString>
#include <QStringList>

#include <utility>

namespace rw::test {

// 3300 x 3210 pixels: 10.1 megapixels. 3240 x 3240: 10.0 megapixels, not large.
inline constexpr std::pair<int, int> LargePictureSize{3300, 3210};
inline constexpr std::pair<int, int> TenMegaPixSize{3240, 3240};

// A PNG of width x height grey pixels; false when it cannot be written.
inline bool WriteGreyPicture(const QString& path, std::pair<int, int> size)
{
    QImage picture(size.first, size.second, QImage::Format_Grayscale8);
    picture.fill(160);
    return picture.save(path, "PNG", 100);
}

// A GEDCOM file of Ann Smith (I1), her husband and their son, Ann showing the pictures.
inline bool WriteGedcomShowing(const QString& path, const QStringList& pictures)
{
    QByteArray text = "0 HEAD\n1 CHAR UTF-8\n1 GEDC\n2 VERS 5.5.1\n"
                      "0 @I1@ INDI\n1 NAME Ann /Smith/\n1 SEX F\n1 BIRT\n2 DATE 1900\n"
                      "1 FAMS @F1@\n";
    for (qsizetype i = 0; i < pictures.size(); ++i)
        text += "1 OBJE\n2 FILE " + pictures[i].toUtf8() + "\n2 FORM png\n2 TITL Picture " +
                QByteArray::number(i + 1) + "\n";
    text += "0 @I2@ INDI\n1 NAME John /Smith/\n1 SEX M\n1 BIRT\n2 DATE 1898\n1 FAMS @F1@\n"
            "0 @I3@ INDI\n1 NAME Tom /Smith/\n1 SEX M\n1 BIRT\n2 DATE 1925\n1 FAMC @F1@\n"
            "0 @F1@ FAM\n1 HUSB @I2@\n1 WIFE @I1@\n1 CHIL @I3@\n0 TRLR\n";
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

} // namespace rw::test
