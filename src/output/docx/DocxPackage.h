// DocxPackage: the zip container of one .docx file. Parts are added with their content type;
// the package writes "[Content_Types].xml" itself. The archive is built in memory and written
// beside its final name, then moved over it, so that a failed save leaves any earlier document
// of that name as it was and is never reported as a success.
#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

namespace rw {

class DocxPackage {
public:
    // A part of the package: its name inside the zip ("word/document.xml") and content type.
    void addPart(const QString& name, const QString& contentType, QByteArray data);
    // A default content type by extension ("png" -> "image/png").
    void addDefault(const QString& extension, const QString& contentType);

    // Writes the package to path. False, with the reason in error, when the archive cannot be
    // built, written or moved into place; the earlier file of that name is then unchanged.
    bool save(const QString& path, QString& error) const;

    // The package as the bytes of a zip file; empty with error set on failure.
    QByteArray zipped(QString& error) const;

private:
    struct Part {
        QString name;
        QString contentType;
        QByteArray data;
    };
    QByteArray contentTypes() const;

    std::vector<Part> parts_;
    std::vector<std::pair<QString, QString>> defaults_;
};

} // namespace rw
