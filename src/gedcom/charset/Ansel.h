// Ansel: conversion of GEDCOM values between the ANSEL character set and UTF-16, one value at a
// time. The GEDCOM reader applies ConvertFromAnsel to the values of a file whose header declares
// "ANSEL"; the GEDCOM writer applies EncodeAnsel to the texts it writes.
//
// In ANSEL a combining mark stands in front of the letter it modifies; in UTF-16 it follows it.
// Reading composes mark and letter into a precomposed letter where the letter table has one and
// otherwise puts the marks behind their letter; writing puts them back in front, so ANSEL bytes
// read and written again come out unchanged. A mark that ends a value has no letter at all: it is
// read onto U+25CC DOTTED CIRCLE, which writing turns back into the lone mark.
//
// ANSEL text travels either as bytes or, as the rest of the program has it, as a QString with one
// character per byte (U+0000 to U+00FF).
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace rw {

class AnselTable;

// The carrier of a combining mark that has no letter to modify.
inline constexpr char16_t AnselMarkCarrier = 0x25CC;

// The bytes 0xCD and 0xCE (GEDCOM's midline e and midline o) are read onto the carriers U+CDCD
// and U+CECE, so that ANSEL written again keeps them byte for byte. Every other character set
// writes the characters they stand for instead.
inline constexpr char16_t AnselCarrierCD = 0xCDCD;
inline constexpr char16_t AnselCarrierCE = 0xCECE;
inline constexpr char16_t AnselMidlineE = 0x1D49; // MODIFIER LETTER SMALL E
inline constexpr char16_t AnselMidlineO = 0x1D52; // MODIFIER LETTER SMALL O
// text with the two carriers turned into those characters; a null QString when it holds neither.
QString AnselCarriersReplaced(QStringView text);

// What the writer could not put into ANSEL as it stood, so that the export can warn.
struct AnselWriteStats {
    qsizetype decomposed = 0; // characters written through their canonical decomposition
    qsizetype replaced = 0;   // characters written as "?"
};

// ANSEL text, one character per byte, to UTF-16. Returns text itself when it holds no byte of
// the ANSEL upper ranges (0xA1-0xCF, 0xE0-0xFF). A code unit above U+00FF, which no ANSEL byte
// gives, is kept as it is.
QString ConvertFromAnsel(const QString& text);

// The conversions between the raw bytes of an ANSEL value and UTF-16.
QString DecodeAnsel(QByteArrayView bytes);
QByteArray EncodeAnsel(QStringView text, AnselWriteStats* stats = nullptr);

// The reading scan over a given table; the table itself uses it while it is being built.
QString DecodeAnsel(QByteArrayView bytes, const AnselTable& table);

} // namespace rw
