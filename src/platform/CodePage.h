// CodePage: conversion between QString and the bytes of a named code page, over ICU converters.
// "ANSI" stands for the Windows code page of the run: the one Windows gives the user's locale
// (windows-1250 for a Polish one), which each program takes at start-up, and windows-1252 until
// then. Never the charset of the Linux locale, which is UTF-8 nearly everywhere: files written on
// Windows under the same locale read back the same here.
#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

struct UConverter;

namespace rw {

inline constexpr char DefaultAnsiCodePage[] = "windows-1252";

// The converter name that "ANSI" stands for. Set once at start-up, before any other thread runs;
// an empty or unknown name gives the default back.
QString AnsiCodePageName();
void SetAnsiCodePageName(const QString& name);

class CodePage {
public:
    // name: an ICU converter name or alias ("windows-1252", "UTF-8", "ibm-437", "cp1250") or
    // "ANSI" (any case), which stands for ansiName.
    explicit CodePage(const QString& name = QStringLiteral("ANSI"),
                      const QString& ansiName = AnsiCodePageName());

    // False when ICU knows no converter of that name; conversions then give empty results.
    bool isValid() const { return valid_; }
    // The converter name as given after "ANSI" was resolved.
    const QString& name() const { return name_; }

    // Bytes that the code page does not define become U+FFFD.
    QString toUnicode(const QByteArray& bytes) const;
    // Characters that the code page cannot hold become "?", as the Windows conversions do.
    QByteArray fromUnicode(const QString& text) const;
    // True when every character of text survives the conversion there and back.
    bool canEncode(const QString& text) const;
    // True when each character is one byte (the Western and most other Windows pages).
    bool isSingleByte() const;

private:
    QString name_;
    bool valid_ = false;
};

// A converter that decodes a byte stream in pieces: a character cut between two pieces is kept
// until the rest arrives. Used by the text-file reader.
class CodePageDecoder {
public:
    explicit CodePageDecoder(const CodePage& codePage);
    ~CodePageDecoder();
    CodePageDecoder(const CodePageDecoder&) = delete;
    CodePageDecoder& operator=(const CodePageDecoder&) = delete;

    bool isValid() const { return converter_ != nullptr; }
    // Appends the text of bytes to out; last = true flushes an incomplete trailing sequence.
    void decode(const char* bytes, qsizetype size, bool last, QString& out);

private:
    UConverter* converter_ = nullptr;
};

} // namespace rw
