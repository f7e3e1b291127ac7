// The link targets and named destinations of a PDF file as qpdf reads them ("/_REF_S.3").
#pragma once

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSet>
#include <QString>

#include <functional>

namespace rw {

struct PdfLinks {
    QSet<QString> jumps;        // the /Dest of every link
    QSet<QString> destinations; // every named destination
    bool read = false;
};

inline PdfLinks ReadPdfLinks(const QString& pdf)
{
    PdfLinks links;
    QProcess qpdf;
    qpdf.start(QStringLiteral("qpdf"), {QStringLiteral("--json=2"), pdf});
    if (!qpdf.waitForFinished(60000))
        return links;
    const std::function<void(const QJsonValue&)> visit = [&](const QJsonValue& v) {
        if (v.isArray())
            for (const QJsonValue& item : v.toArray())
                visit(item);
        if (!v.isObject())
            return;
        const QJsonObject o = v.toObject();
        for (auto it = o.begin(); it != o.end(); ++it) {
            if (it.key() == u"/Dest" && it.value().isString())
                links.jumps.insert(it.value().toString());
            if (it.key().startsWith(QStringLiteral("/_REF_")))
                links.destinations.insert(it.key());
            visit(it.value());
        }
    };
    visit(QJsonDocument::fromJson(qpdf.readAllStandardOutput()).object());
    links.read = true;
    return links;
}

} // namespace rw
