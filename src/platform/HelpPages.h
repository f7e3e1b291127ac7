// The help pages of a program: HTML files in its help folder that stand for the topics of the
// compiled help file a Windows program opens at a context number. A page names the context
// numbers it answers in its head, <meta name="help-contexts" content="20200 18900">, so one page
// serves a window or a group of windows; a page named "<context>.html" answers its number too.
// "index.html" is the contents, and answers every number no page names.
#pragma once

#include <QString>
#include <QStringList>

#include <map>

namespace rw {

// The context numbers a page's head names; empty when it names none.
QList<int> HelpPageContexts(const QString& html);

// Every context number named by the pages of folder, with the page that answers it. A number
// named twice goes to the first page in the order of file names.
std::map<int, QString> HelpContextPages(const QString& folder);

// The page that opens for a context number (0 is the contents): "<context>.html", else the
// page that names the number, else "index.html".
QString HelpPageFor(const QString& folder, int context);

// The editor's own help pages, among the shipped data ("help/rootweave").
QString EditorHelpFolder();

} // namespace rw
