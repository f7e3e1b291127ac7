#include "output/docx/DocxPackage.h"

#include "platform/ReplacementFile.h"

#include <QXmlStreamWriter>

#include <zip.h>

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace rw {

namespace {

QString ZipReason(zip_error_t* error)
{
    return QString::fromLocal8Bit(zip_error_strerror(error));
}

// The archive owns nothing it is given: each part's bytes stay alive in the package until
// zip_close has compressed them.
class ZipWriter {
public:
    ZipWriter()
    {
        zip_error_init(&error_);
        source_ = zip_source_buffer_create(nullptr, 0, 0, &error_);
        if (source_)
            archive_ = zip_open_from_source(source_, ZIP_TRUNCATE, &error_);
    }
    ~ZipWriter()
    {
        if (archive_)
            zip_discard(archive_);
        if (source_)
            zip_source_free(source_);
        zip_error_fini(&error_);
    }
    ZipWriter(const ZipWriter&) = delete;
    ZipWriter& operator=(const ZipWriter&) = delete;

    bool ok() const { return archive_ != nullptr; }
    QString reason() { return ZipReason(&error_); }

    bool add(const QString& name, const QByteArray& data, bool compress)
    {
        zip_source_t* part =
            zip_source_buffer(archive_, data.constData(), zip_uint64_t(data.size()), 0);
        if (!part)
            return fail();
        const zip_int64_t index = zip_file_add(archive_, name.toUtf8().constData(), part,
                                               ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
        if (index < 0) {
            zip_source_free(part);
            return fail();
        }
        // Pictures are compressed already; the XML parts squeeze well at the quickest level.
        zip_set_file_compression(archive_, zip_uint64_t(index),
                                 compress ? ZIP_CM_DEFLATE : ZIP_CM_STORE, compress ? 1 : 0);
        return true;
    }

    // Closes the archive and takes its bytes out of the buffer source.
    bool finish(QByteArray& bytes)
    {
        zip_source_keep(source_);
        if (zip_close(archive_) < 0) {
            zip_error_set(&error_, zip_error_code_zip(zip_get_error(archive_)),
                          zip_error_code_system(zip_get_error(archive_)));
            return false;
        }
        archive_ = nullptr;
        zip_stat_t stat;
        if (zip_source_stat(source_, &stat) < 0 || zip_source_open(source_) < 0) {
            zip_error_set(&error_, ZIP_ER_READ, 0);
            return false;
        }
        bytes.resize(qsizetype(stat.size));
        const zip_int64_t got = zip_source_read(source_, bytes.data(), stat.size);
        zip_source_close(source_);
        if (got != zip_int64_t(stat.size)) {
            zip_error_set(&error_, ZIP_ER_READ, 0);
            return false;
        }
        return true;
    }

private:
    bool fail()
    {
        zip_error_set(&error_, zip_error_code_zip(zip_get_error(archive_)),
                      zip_error_code_system(zip_get_error(archive_)));
        return false;
    }

    zip_error_t error_;
    zip_source_t* source_ = nullptr;
    zip_t* archive_ = nullptr;
};

bool IsCompressedPicture(const QString& name)
{
    return name.endsWith(QLatin1String(".jpeg")) || name.endsWith(QLatin1String(".jpg")) ||
           name.endsWith(QLatin1String(".png"));
}

} // namespace

void DocxPackage::addPart(const QString& name, const QString& contentType, QByteArray data)
{
    parts_.push_back(Part{name, contentType, std::move(data)});
}

void DocxPackage::addDefault(const QString& extension, const QString& contentType)
{
    for (const auto& d : defaults_)
        if (d.first == extension)
            return;
    defaults_.emplace_back(extension, contentType);
}

QByteArray DocxPackage::contentTypes() const
{
    QByteArray xml;
    QXmlStreamWriter w(&xml);
    w.writeStartDocument(QStringLiteral("1.0"), true);
    w.writeStartElement(QStringLiteral("Types"));
    w.writeDefaultNamespace(
        QStringLiteral("http://schemas.openxmlformats.org/package/2006/content-types"));
    auto def = [&w](const QString& extension, const QString& type) {
        w.writeEmptyElement(QStringLiteral("Default"));
        w.writeAttribute(QStringLiteral("Extension"), extension);
        w.writeAttribute(QStringLiteral("ContentType"), type);
    };
    def(QStringLiteral("rels"),
        QStringLiteral("application/vnd.openxmlformats-package.relationships+xml"));
    def(QStringLiteral("xml"), QStringLiteral("application/xml"));
    for (const auto& d : defaults_)
        def(d.first, d.second);
    for (const Part& part : parts_) {
        if (part.contentType.isEmpty())
            continue;
        w.writeEmptyElement(QStringLiteral("Override"));
        w.writeAttribute(QStringLiteral("PartName"), u'/' + part.name);
        w.writeAttribute(QStringLiteral("ContentType"), part.contentType);
    }
    w.writeEndElement();
    w.writeEndDocument();
    return xml;
}

QByteArray DocxPackage::zipped(QString& error) const
{
    ZipWriter zip;
    if (!zip.ok()) {
        error = zip.reason();
        return {};
    }
    const QByteArray types = contentTypes();
    if (!zip.add(QStringLiteral("[Content_Types].xml"), types, true)) {
        error = zip.reason();
        return {};
    }
    for (const Part& part : parts_)
        if (!zip.add(part.name, part.data, !IsCompressedPicture(part.name))) {
            error = zip.reason();
            return {};
        }
    QByteArray bytes;
    if (!zip.finish(bytes)) {
        error = zip.reason();
        return {};
    }
    return bytes;
}

bool DocxPackage::save(const QString& path, QString& error) const
{
    const QByteArray bytes = zipped(error);
    if (bytes.isEmpty())
        return false;
    ReplacementFile file(path);
    if (!file.create()) {
        error = QString::fromLocal8Bit(std::strerror(file.error()));
        return false;
    }
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n =
            ::write(file.handle(), bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            error = QString::fromLocal8Bit(std::strerror(n < 0 ? errno : ENOSPC));
            file.discard();
            return false;
        }
        done += n;
    }
    if (!file.commit()) {
        error = QString::fromLocal8Bit(std::strerror(file.error()));
        return false;
    }
    return true;
}

} // namespace rw
