#include "media/Geocoder.h"

#include "platform/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QThread>
#include <QUrl>

#include <cmath>

namespace rw {

namespace {

// A coordinate of an answer: a number or a text holding one, within range.
std::optional<double> Degrees(const QJsonValue& value, double limit)
{
    bool ok = value.isDouble();
    double degrees = value.toDouble();
    if (value.isString())
        degrees = value.toString().toDouble(&ok);
    if (!ok || !std::isfinite(degrees) || std::abs(degrees) > limit)
        return std::nullopt;
    return degrees;
}

// One kept point a line: the query, its latitude and its longitude, apart by tabs.
QString KeptLine(const QString& query, MapCoordinates where)
{
    return query + u'\t' + QString::number(where.latitude, 'g', 10) + u'\t' +
           QString::number(where.longitude, 'g', 10);
}

} // namespace

std::optional<MapCoordinates> ReadGeocodeAnswer(const QByteArray& json, bool* isAnswer)
{
    QJsonParseError problem;
    const QJsonDocument answer = QJsonDocument::fromJson(json, &problem);
    const bool list = problem.error == QJsonParseError::NoError && answer.isArray();
    if (isAnswer)
        *isAnswer = list;
    if (!list || answer.array().isEmpty())
        return std::nullopt;
    const QJsonObject first = answer.array().first().toObject();
    const std::optional<double> lat = Degrees(first.value(QLatin1String("lat")), 90);
    const std::optional<double> lon = Degrees(first.value(QLatin1String("lon")), 180);
    if (!lat || !lon)
        return std::nullopt;
    return MapCoordinates{*lon, *lat};
}

QString GeocodeQuery(const QString& placeText)
{
    return placeText.simplified().toLower();
}

Geocoder::Geocoder(GeocodingService service) : service_(std::move(service)) {}

void Geocoder::readKept()
{
    keptRead_ = true;
    QFile file(service_.cacheFile);
    if (service_.cacheFile.isEmpty() || !file.open(QIODevice::ReadOnly))
        return;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n')) {
        const QStringList fields = line.split(u'\t');
        if (fields.size() != 3)
            continue;
        bool okLat = false, okLon = false;
        const double lat = fields[1].toDouble(&okLat), lon = fields[2].toDouble(&okLon);
        if (okLat && okLon && std::abs(lat) <= 90 && std::abs(lon) <= 180)
            answers_.insert(fields[0], MapCoordinates{lon, lat});
    }
}

void Geocoder::saveKept() const
{
    if (service_.cacheFile.isEmpty())
        return;
    QStringList lines;
    for (auto it = answers_.cbegin(); it != answers_.cend(); ++it)
        if (it.value())
            lines << KeptLine(it.key(), *it.value());
    lines.sort();
    // A point that cannot be kept is asked for again in the next run.
    if (QDir().mkpath(QFileInfo(service_.cacheFile).absolutePath()))
        WriteFileAtomically(service_.cacheFile, lines.join(u'\n').toUtf8() + '\n');
}

GeocodeResult Geocoder::locate(const QString& placeText, const KeepDownloading& keepGoing)
{
    const QString query = GeocodeQuery(placeText);
    if (query.isEmpty() || service_.urlTemplate.isEmpty())
        return {};
    if (!keptRead_)
        readKept();
    if (const auto kept = answers_.constFind(query); kept != answers_.cend())
        return kept.value() ? GeocodeResult{true, *kept.value(), {}} : GeocodeResult{};

    QString address = service_.urlTemplate;
    address.replace(QStringLiteral("{query}"),
                    QString::fromLatin1(QUrl::toPercentEncoding(placeText.simplified())));
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid() || !(url.scheme() == u"https" || url.scheme() == u"http"))
        return {false, {}, QStringLiteral("The geocoding address is not valid: %1").arg(address)};
    // The service's interval between two requests, whoever asks.
    if (sinceLast_.isValid())
        for (qint64 wait = service_.minIntervalMs - sinceLast_.elapsed(); wait > 0;
             wait = service_.minIntervalMs - sinceLast_.elapsed()) {
            if (keepGoing && !keepGoing())
                return {false, {}, QStringLiteral("Stopped.")};
            QThread::msleep(ulong(std::min<qint64>(wait, 50)));
        }
    sinceLast_.start();
    ++requests_;
    const DownloadResult answer = Download(url, service_.userAgent, service_.limits, keepGoing);
    if (!answer.ok)
        return {false,
                {},
                QStringLiteral("The geocoding service did not answer: %1").arg(answer.error)};
    bool isAnswer = false;
    const std::optional<MapCoordinates> where = ReadGeocodeAnswer(answer.bytes, &isAnswer);
    if (!isAnswer) // a page of another kind (a login, an error): asked again next time
        return {
            false, {}, QStringLiteral("The geocoding service's answer is not a list of places.")};
    answers_.insert(query, where);
    if (!where)
        return {};
    saveKept();
    return {true, *where, {}};
}

} // namespace rw
