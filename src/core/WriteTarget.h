// The one check of a file a command is about to write, made before anything is written: a
// target that is a folder, or that is one of the files the command reads, is refused. Every
// command that writes a file it was given (import, save as, export, branch export, merge,
// datasheets, settings files, a host's report) asks here, so that none writes over its input.
#pragma once

#include <QString>

#include <initializer_list>
#include <span>

namespace rw {

class TextLookup;

// A file a command reads, and what it is to the user ("project file", "GEDCOM file").
struct ReadFile {
    QString path;
    const char* role;
};

// Why target must not be written by a command that reads inputs: it is a folder, or it is one
// of the inputs (the same canonical path, or the same file through another link). The reason
// names the target, in the interface language of text (English without one); empty when the
// target may be written. Inputs with an empty path are left out. Nothing is created or changed.
QString WriteTargetProblem(const QString& target, std::span<const ReadFile> inputs,
                           const TextLookup* text = nullptr);
QString WriteTargetProblem(const QString& target, std::initializer_list<ReadFile> inputs = {},
                           const TextLookup* text = nullptr);

} // namespace rw
