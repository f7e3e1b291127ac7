/*
 * Turns a place text into a point, from a table filled once from the cache file or else by a
 * request to the service. GeocodeLookup::start asks the Geocoder for a ready result; without one,
 * the timer waits out the interval, ask sends the request, and answered reads the reply and stores
 * what it says. Results reach the caller through end, which posts the callback to the event loop.
 * A generation counter, raised by start and by end, makes late downloads and queued deliveries of
 * an earlier lookup fall away.
 */
#include "media/Geocoder.h"

#include "platform/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <utility>

namespace rw {

namespace {

// A coordinate of an answer: a number or a text holding one, within range.
std::optional<double> Degrees(const QJsonValue& value, double limit)
{
    bool ok = value.isDouble();
    double degrees = value.toDouble();
    if (value.isString())
        degrees = value.toString().toDouble(&ok);
    // A text such as "nan" or "inf" converts without an error, so the finite test is needed
    // besides ok.
    if (!ok || !std::isfinite(degrees) || std::abs(degrees) > limit)
        return std::nullopt;
    return degrees;
}

// One kept point a line: the query, its latitude and its longitude, apart by tabs.
QString KeptLine(const QString& query, MapCoordinates where)
{
    // Ten significant digits leave seven decimals for a longitude such as 100.1234567, about a
    // centimetre on the ground.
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
    // An entry that is not an object reads as an empty one: both coordinates are then missing and
    // no point is returned, though the bytes still count as an answer.
    const QJsonObject first = answer.array().first().toObject();
    const std::optional<double> lat = Degrees(first.value(QLatin1String("lat")), 90);
    const std::optional<double> lon = Degrees(first.value(QLatin1String("lon")), 180);
    if (!lat || !lon)
        return std::nullopt;
    return MapCoordinates{*lon, *lat};
}

QString GeocodeQuery(const QString& placeText)
{
    // Tabs and line breaks become blanks too, so a key cannot break the tab-separated lines of the
    // cache file.
    return placeText.simplified().toLower();
}

Geocoder::Geocoder(GeocodingService service) : service_(std::move(service)) {}

void Geocoder::readKept()
{
    // Set before the file is opened, so a missing file is tried only once.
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
    // The hash has no fixed order; sorting gives the same file for the same points.
    lines.sort();
    // A point that cannot be kept is asked for again in the next run.
    if (QDir().mkpath(QFileInfo(service_.cacheFile).absolutePath()))
        WriteFileAtomically(service_.cacheFile, lines.join(u'\n').toUtf8() + '\n');
}

std::optional<GeocodeResult> Geocoder::known(const QString& placeText, QUrl& address)
{
    const QString query = GeocodeQuery(placeText);
    if (query.isEmpty() || service_.urlTemplate.isEmpty())
        return GeocodeResult{};
    if (!keptRead_)
        readKept();
    // An entry without a point is a place known not to be found; it gives an empty result and no
    // new request.
    if (const auto kept = answers_.constFind(query); kept != answers_.cend())
        return kept.value() ? GeocodeResult{true, *kept.value(), {}} : GeocodeResult{};

    QString text = service_.urlTemplate;
    // The request keeps the letter case of the place, unlike the key. Percent encoding keeps an
    // ampersand or a hash sign in the text from ending the query value.
    text.replace(QStringLiteral("{query}"),
                 QString::fromLatin1(QUrl::toPercentEncoding(placeText.simplified())));
    address = QUrl(text, QUrl::StrictMode);
    if (!address.isValid() || !(address.scheme() == u"https" || address.scheme() == u"http"))
        return GeocodeResult{
            false, {}, QStringLiteral("The geocoding address is not valid: %1").arg(text)};
    return std::nullopt;
}

int Geocoder::msUntilNextRequest() const
{
    // The service's interval between two requests, whoever asks.
    if (!sinceLast_.isValid())
        return 0;
    // With an interval of 1000 ms and 300 ms gone, 700 are left; after 1500 ms the negative
    // difference becomes 0.
    return int(std::max<qint64>(0, service_.minIntervalMs - sinceLast_.elapsed()));
}

void Geocoder::requestSent()
{
    sinceLast_.start();
    ++requests_;
}

GeocodeResult Geocoder::answered(const QString& placeText, const DownloadResult& answer)
{
    if (!answer.ok)
        return {false,
                {},
                QStringLiteral("The geocoding service did not answer: %1").arg(answer.error)};
    bool isAnswer = false;
    const std::optional<MapCoordinates> where = ReadGeocodeAnswer(answer.bytes, &isAnswer);
    if (!isAnswer) // a page of another kind (a login, an error): asked again next time
        return {
            false, {}, QStringLiteral("The geocoding service's answer is not a list of places.")};
    // Stored before the test for a point, so a place not found is remembered for this run; the
    // file is rewritten only for a found one.
    answers_.insert(GeocodeQuery(placeText), where);
    if (!where)
        return {};
    saveKept();
    return {true, *where, {}};
}

GeocodeLookup::GeocodeLookup(Geocoder& geocoder)
    : geocoder_(geocoder), downloads_(std::make_unique<Downloads>()),
      interval_(std::make_unique<QTimer>()), context_(std::make_unique<QObject>())
{
    interval_->setSingleShot(true);
    QObject::connect(interval_.get(), &QTimer::timeout, context_.get(), [this] { ask(); });
}

// Defined here because the header only declares QTimer and QObject, and unique_ptr needs the
// complete types to delete them.
GeocodeLookup::~GeocodeLookup() = default;

void GeocodeLookup::start(const QString& placeText, Done done)
{
    // From here on a queued delivery of the previous lookup no longer matches; its callback, if
    // still held, is overwritten uncalled.
    ++generation_;
    delivering_ = false;
    interval_->stop();
    downloads_->cancelAll();
    placeText_ = placeText;
    done_ = std::move(done);
    if (std::optional<GeocodeResult> known = geocoder_.known(placeText, address_))
        return end(*known);
    // Even a wait of 0 runs ask from the event loop, not inside start.
    interval_->start(geocoder_.msUntilNextRequest());
}

void GeocodeLookup::ask()
{
    geocoder_.requestSent();
    const GeocodingService& service = geocoder_.service();
    downloads_->start(address_, service.userAgent, service.limits,
                      [this, generation = generation_](const DownloadResult& answer) {
                          if (generation == generation_)
                              end(geocoder_.answered(placeText_, answer));
                      });
}

void GeocodeLookup::cancel()
{
    // Once end has taken the callback, done_ is empty and this does nothing: the result on its way
    // is still delivered.
    if (done_)
        end({false, {}, QStringLiteral("Stopped.")});
}

void GeocodeLookup::end(GeocodeResult result)
{
    const quint64 ended = ++generation_;
    interval_->stop();
    downloads_->cancelAll();
    delivering_ = true;
    QTimer::singleShot(0, context_.get(),
                       [this, ended, done = std::exchange(done_, {}), result = std::move(result)] {
                           if (ended != generation_)
                               return;
                           // Cleared before the call, so the callback sees running() as false and
                           // may start the next lookup.
                           delivering_ = false;
                           done(result);
                       });
}

} // namespace rw
