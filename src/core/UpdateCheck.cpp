/*
 * Finds the newest build number on the update server and tells the user whether to fetch it.
 * ReadOnlineAddresses and updateServers supply the server, OnlineBuildNumber downloads and parses
 * the number without showing anything, and TellOnlineBuild turns that result into message boxes
 * and, on consent, opens the download page. A build of 0 stands for failure all the way through.
 */
#include "core/UpdateCheck.h"

#include "core/ErrorReporter.h"
#include "core/RunContext.h"
#include "platform/Registry.h"

namespace rw {
namespace {

// The longest build-number file that counts as usable.
constexpr qsizetype MaxBuildNumberLength = 6;

// Works on a copy, so scheme, host and port stay those of server. Trailing slashes are cut because
// path brings its own: "/files/" with "/rtps2012bld.txt" gives "/files/rtps2012bld.txt", not a
// double slash.
QUrl OnServer(const QUrl& server, const QString& path)
{
    QUrl url = server;
    QString base = url.path();
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    url.setPath(base + path);
    return url;
}

ErrorSite SystemSite(const char* procedure)
{
    return ErrorSite(QStringLiteral("RTPSSystem"), QString::fromLatin1(procedure));
}

} // namespace

// One configured address serves both purposes; limits keeps its defaults.
UpdateServers OnlineAddresses::updateServers() const
{
    UpdateServers servers;
    servers.buildNumberServer = updateServer;
    servers.downloadPageServer = updateServer;
    return servers;
}

OnlineAddresses ReadOnlineAddresses(const Registry& registry, const QString& program,
                                    const QString& section)
{
    const QString server = registry.value(program, section, QStringLiteral("UpdateServer"));
    OnlineAddresses addresses;
    // Blanks around a stored address are dropped before parsing. A blank entry gives an empty
    // QUrl, which OnlineBuildNumber reports as no server set.
    addresses.updateServer = QUrl(server.trimmed());
    addresses.forumPage =
        registry.value(program, section, QStringLiteral("ForumAddress")).trimmed();
    addresses.supportAddress =
        registry.value(program, section, QStringLiteral("SupportAddress")).trimmed();
    return addresses;
}

QString BuildNumberPath(Program program)
{
    return program == Program::Rootpress ? QStringLiteral("/rtps2012bld.txt")
                                         : QStringLiteral("/rtwv2012bld.txt");
}

// The length is tested before trimming, so line breaks count towards the six bytes: "1234\r\n"
// gives 1234, while a longer body, such as an HTML error page, gives 0 unparsed. Text that is no
// whole number gives 0 too.
int ParseBuildNumber(const QByteArray& content)
{
    if (content.isEmpty() || content.size() > MaxBuildNumberLength)
        return 0;
    bool ok = false;
    const int build = content.trimmed().toInt(&ok);
    return ok ? build : 0;
}

OnlineBuild OnlineBuildNumber(const ProgramIdentity& program, const UpdateServers& servers,
                              const KeepDownloading& keepGoing)
{
    OnlineBuild online;
    // Tested first, since a path put on an empty address would give a URL without a host.
    if (servers.buildNumberServer.isEmpty()) {
        online.error = QStringLiteral("No update server is set.");
        return online;
    }
    const QUrl url = OnServer(servers.buildNumberServer, BuildNumberPath(program.program));
    const DownloadResult answer = Download(url, program.fileName, servers.limits, keepGoing);
    if (!answer.ok) {
        online.error = answer.error;
        return online;
    }
    online.build = ParseBuildNumber(answer.bytes);
    // The download itself worked here, so the error names the address whose content was unusable.
    if (online.build == 0)
        online.error = QStringLiteral("%1 does not hold a build number.").arg(url.toString());
    return online;
}

void TellOnlineBuild(RunContext& context, const UpdateServers& servers, const OnlineBuild& found,
                     const OpenPage& openPage)
{
    // The body runs inside Guard under this site name; a return in it leaves only the lambda.
    Guard(context.errorReporter(), SystemSite("CheckForUpdate"), [&] {
        const QString title = context.GuiStr(QStringLiteral("Check For Updates..."));
        auto unableToAccess = [&] {
            context.shell().messageBox(context.GuiStr(QStringLiteral("Unable to access Internet")),
                                       title, MessageButtons::Ok, MessageIcon::Stop);
        };
        const int online = found.build;
        // A missing server, a failed download and unusable content all end in this one message;
        // found.error is not shown.
        if (online <= 0)
            return unableToAccess();
        // A running build newer than the server's also counts as the latest: 120 against 118
        // offers nothing.
        if (ProgramBuild >= online) {
            context.shell().messageBox(
                context.GuiStr(QStringLiteral("You are using the latest release.")), title,
                MessageButtons::Ok, MessageIcon::Information);
            return;
        }
        const QString offer = context.GuiStr(QStringLiteral("A more recent update is available.")) +
                              QStringLiteral("  ") + context.GuiStr(QStringLiteral("(Build ")) +
                              QString::number(online) + QStringLiteral(")\r\n\r\n") +
                              context.GuiStr(QStringLiteral("Visit website now?"));
        if (context.shell().messageBox(offer, title, MessageButtons::YesNo,
                                       MessageIcon::Question) != MessageResult::Yes)
            return;
        const QUrl page =
            OnServer(servers.downloadPageServer, QString::fromLatin1(DownloadPagePath));
        // An empty openPage is tested first, as calling it would throw; it gets the same message
        // as a page that did not open.
        if (!openPage || !openPage(page))
            unableToAccess();
    });
}

} // namespace rw
