// The update check: reads the build number that the maker publishes on its web server, compares
// it with this program's build and tells the user, offering to open the download page.
#pragma once

#include "platform/Download.h"

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <functional>

namespace rw {

class Registry;
class RunContext;
struct ProgramIdentity;
enum class Program;

// Where the build number and the download page are published (a setting; none by default).
struct UpdateServers {
    QUrl buildNumberServer;
    QUrl downloadPageServer;
    DownloadLimits limits{15000, 100, 5}; // the build-number file is a handful of bytes
};

// Where a program looks online: the server of its update check, the page of the discussion
// forum and the e-mail address of its support. Empty means none: the commands then ask nothing
// and say that none is set.
struct OnlineAddresses {
    QUrl updateServer;
    QString forumPage;
    QString supportAddress;

    UpdateServers updateServers() const;
};

// The registry values "UpdateServer", "ForumAddress" and "SupportAddress" of the program's own
// section, which whoever packages the programs sets; empty where a value is not set.
OnlineAddresses ReadOnlineAddresses(const Registry& registry, const QString& program,
                                    const QString& section);

// "/rtwv2012bld.txt" for the editor, "/rtps2012bld.txt" for the report program.
QString BuildNumberPath(Program program);
inline constexpr char DownloadPagePath[] = "/rlnpdown.htm";

// The build number a build-number file holds: one to six characters that read as a number;
// 0 for anything else.
int ParseBuildNumber(const QByteArray& content);

struct OnlineBuild {
    int build = 0; // 0 when it could not be read
    QString error; // why not, in words
};

// Asks the server of the program's build file and waits for the answer; keepGoing, asked while
// it waits, gives up on it. It touches nothing but the network: the windows run it off their
// thread.
OnlineBuild OnlineBuildNumber(const ProgramIdentity& program, const UpdateServers& servers,
                              const KeepDownloading& keepGoing = {});

using OpenPage = std::function<bool(const QUrl& page)>;

// Tells the user what the server said: "Unable to access Internet", "You are using the latest
// release.", or the newer build with the offer to visit the download page (opened by openPage).
void TellOnlineBuild(RunContext& context, const UpdateServers& servers, const OnlineBuild& online,
                     const OpenPage& openPage);

} // namespace rw
