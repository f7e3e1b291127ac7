// The report file that cannot be opened (another program holds it, the medium is read-only, the
// folder went away): the "File In Use" question and what each answer makes of the next attempt.
// Retry opens the same name again, Alternative the name with the lowest free "_<n>", Browse a
// name the user gives in the save dialog, Cancel (or closing the question) gives the report up;
// the run itself never goes on past a file it could not open.
//
//     FileInUseFlow flow(folder, "RTPS", "pdf");
//     while (!run(flow.folder(), flow.baseName()).ok && run.couldNotOpen) {
//         const FileInUseChoice choice = ask(flow.existingLine(), flow.alternativeLine());
//         if (!flow.answer(choice, choice == FileInUseChoice::Browse ? askPath() : QString()))
//             break; // given up
//     }
#pragma once

#include <QString>

#include <functional>

namespace rw {

// The answers, by the numbers the question has always given them.
enum class FileInUseChoice { Retry = 0, Alternative = 1, Cancel = 2, Browse = 3 };

// The lowest n above after for which "<baseName>_<n>.<extension>" is not in folder.
int FreeOutputSequence(const QString& folder, const QString& baseName, const QString& extension,
                       int after);

class FileInUseFlow {
public:
    FileInUseFlow(QString folder, QString baseName, QString extension);

    // Where the next attempt writes: the folder and the file name without its extension.
    const QString& folder() const { return folder_; }
    QString baseName() const;
    // The question's two lines, in English (the caller translates the captions): the report's
    // own name, and the free name the Alternative button takes.
    QString existingName() const;
    QString alternativeName() const;

    // Takes the answer; browsedPath is the save dialog's answer for Browse (empty: cancelled).
    // False when the report is given up.
    bool answer(FileInUseChoice choice, const QString& browsedPath = {});

private:
    QString folder_;
    QString baseName_;
    QString extension_;
    int sequence_ = 0; // the "_<n>" of the current name; 0 none
    int offered_ = 0;  // the sequence the question offers
};

} // namespace rw
