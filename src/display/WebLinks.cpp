/*
 * Cuts a web address out of free text, turns an address into a URL that may be opened and passes
 * it to a launcher the caller supplies; separately, it finds where a typed place belongs in the
 * place library. WebLinkInString only picks text out, so BrowseWebLink puts whatever address it is
 * given through WebLinkUrl before opening it. The functions that take a DisplayContext do their
 * main work inside Trap, each with a fallback result for a failure.
 */
#include "display/WebLinks.h"

#include "display/DisplaySupport_p.h"
#include "display/PlaceLabels.h"
#include "store/Libraries.h"
#include "store/RecordStore.h"

namespace rw {

namespace {

constexpr const char* Module = "RTWVROUTINES";

QString AddressFrom(const QString& text, qsizetype start)
{
    const qsizetype space = text.indexOf(u' ', start);
    return space < 0 ? text.mid(start) : text.mid(start, space - start);
}

QString FirstLink(const QString& text)
{
    QString address;
    const qsizetype http = text.indexOf(QStringLiteral("http://"));
    if (http >= 0) {
        address = AddressFrom(text, http);
    } else {
        const qsizetype www = text.indexOf(QStringLiteral("www."));
        if (www >= 0)
            address = AddressFrom(text, www);
        if (address == u"www.")
            address.clear();
    }
    static constexpr char16_t Trailing[] = u"\".,;:!'()";
    while (!address.isEmpty() && QStringView(Trailing).contains(address.back()))
        address.chop(1);
    return address;
}

// The place library's own bisection, so that the look-up runs in the order the library is kept
// in: the typed text as a key, its coordinates apart when it ends with them.
Row PlaceMatch(DisplayContext& d, const QString& typed)
{
    const Row count = d.active().PlaceLibrary.count();
    if (count == 0)
        return 0;
    const std::optional<PlaceLine> line = PlaceLineParts(d, typed);
    const QString key = line ? PlaceKey(d.store(), line->place, line->latitude, line->longitude)
                             : PlaceKey(d.store(), typed, {}, {});
    const Row at = ChopPlaceLibFor(d.store(), key);
    // With 5 places, -1 (before the first) becomes 1, -6 (after the last) becomes 0, and -3 stays
    // -3.
    if (at > 0 || at == -1)
        return at > 0 ? at : 1;
    return at == -(count + 1) ? 0 : at;
}

} // namespace

QString WebLinkInString(DisplayContext& d, const QString& text)
{
    return Trap(
        d.reporter(), Module, "WebLinkInString", [&] { return QStringList{text}; }, QString(),
        [&] { return FirstLink(text); });
}

QUrl WebLinkUrl(const QString& address)
{
    const QString written =
        address.startsWith(QStringLiteral("www.")) ? QStringLiteral("http://") + address : address;
    // Strict mode refuses a malformed address, where the default mode would try to repair it.
    const QUrl url(written, QUrl::StrictMode);
    if (!url.isValid())
        return {};
    const QString scheme = url.scheme().toLower();
    if ((scheme == u"http" || scheme == u"https") && !url.host().isEmpty())
        return url;
    // A mailto address has no host; its recipient is the path.
    if (scheme == u"mailto" && !url.path().isEmpty())
        return url;
    return {};
}

bool BrowseWebLink(DisplayContext& d, const QString& address,
                   const std::function<bool(const QUrl&)>& openUrl)
{
    const QUrl url = WebLinkUrl(address);
    // Calling an empty std::function would throw, so a missing launcher counts as not opened.
    if (url.isEmpty() || !openUrl)
        return false;
    return Trap(
        d.reporter(), Module, "BrowseWebLink", [&] { return QStringList{address}; }, false,
        [&] {
            // Thrown inside Trap, so that the failure is reported as well as answered with false.
            if (!openUrl(url))
                throw ProgramError(FileNotFoundError,
                                   QStringLiteral("The browser could not be started"));
            return true;
        });
}

Row GetFirstPlaceMatch(DisplayContext& d, const QString& text)
{
    return Trap(
        d.reporter(), Module, "GetFirstPlaceMatch", [&] { return QStringList{text}; }, Row(0),
        [&] { return PlaceMatch(d, text); });
}

} // namespace rw
