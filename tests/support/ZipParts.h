// The parts of a zip file (a Word document) in the order they are stored, each with its bytes
// as they were before compression: two documents are the same part for part, whatever pieces
// their streams were compressed in. Tests that use it link PkgConfig::LIBZIP.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <utility>
#include <vector>

#include <zip.h>

namespace rw::test {

using ZipPartList = std::vector<std::pair<QString, QByteArray>>;

// Empty when the bytes are no zip file.
inline ZipPartList ZipParts(const QByteArray& bytes)
{
    ZipPartList parts;
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source =
        zip_source_buffer_create(bytes.constData(), zip_uint64_t(bytes.size()), 0, &error);
    zip_t* zip = source ? zip_open_from_source(source, ZIP_RDONLY, &error) : nullptr;
    if (!zip) {
        if (source)
            zip_source_free(source);
        zip_error_fini(&error);
        return parts;
    }
    for (zip_int64_t k = 0; k < zip_get_num_entries(zip, 0); ++k) {
        zip_stat_t stat;
        zip_file_t* file = zip_stat_index(zip, zip_uint64_t(k), 0, &stat) == 0
                               ? zip_fopen_index(zip, zip_uint64_t(k), 0)
                               : nullptr;
        if (!file) {
            parts.clear();
            break;
        }
        QByteArray data(qsizetype(stat.size), Qt::Uninitialized);
        const zip_int64_t read = zip_fread(file, data.data(), stat.size);
        zip_fclose(file);
        if (read != zip_int64_t(stat.size)) {
            parts.clear();
            break;
        }
        parts.emplace_back(QString::fromUtf8(stat.name), std::move(data));
    }
    zip_close(zip);
    zip_error_fini(&error);
    return parts;
}

inline ZipPartList ZipPartsOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? ZipParts(file.readAll()) : ZipPartList();
}

} // namespace rw::test
