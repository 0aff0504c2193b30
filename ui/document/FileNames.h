#pragma once
// File names as the system's bytes. A name on Linux is any bytes but '/' and
// NUL; Qt decodes it as UTF-8 and turns every byte that is not UTF-8 (a
// Latin-1 or Shift-JIS name, a stray 0xFF) into U+FFFD, after which no file
// of that name can be found again. Here such a byte is kept inside the
// QString as the lone surrogate U+DC80..U+DCFF (no UTF-8 text decodes to
// one), so the name goes through the window's QString code and comes back as
// the very bytes it was. Every name the editor reads or writes crosses
// between bytes and QString here, never through QFile::encodeName or
// decodeName, and never reaches a Qt call that goes to the disk with it.

#include <string>

#include <QByteArray>
#include <QString>

// Bytes → name, without loss.
QString FileNameFromBytes(const QByteArray& bytes);
QString FileNameFromBytes(const std::string& bytes);
// Name → bytes: the inverse of FileNameFromBytes.
QByteArray FileNameBytes(const QString& name);
std::string LocalFileName(const QString& name);

// For the eyes: the name with each byte the system's encoding cannot show
// written as \xNN (the title, messages, menus).
QString ReadableFileName(const QString& name);

// The absolute, cleaned name ("." and ".." taken out) against the current
// folder as the system gives it; no link is followed.
QString AbsoluteFileName(const QString& name);
// The absolute name with the links resolved when the file exists, else
// AbsoluteFileName.
QString CanonicalFileName(const QString& name);
QString FolderOfFileName(const QString& name);  // "/a/b" of "/a/b/c.dat"
bool IsFolderName(const QString& name);
bool ExistsFileName(const QString& name);  // links followed, as QFileInfo::exists

// A name that came through a Qt widget (the file dialog) that already turned
// bytes into U+FFFD: each part of the path holding U+FFFD is looked up in its
// folder and replaced by the one entry that Qt would show so. A part no entry
// matches, or several, stays as it was (a new name typed for Save As).
QString RecoverFileName(const QString& shown);

// The file a local file: URL names, byte for byte (QUrl::toLocalFile decodes
// the percent-escaped bytes as UTF-8); empty for anything else.
QString FileNameOfUrl(const QByteArray& encodedUrl);
