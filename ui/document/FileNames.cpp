/*
 * Converts file names between raw bytes and QString without loss, and answers path questions
 * through that pair. FileNameFromBytes escapes each byte that Utf8Sequence rejects, and
 * FileNameBytes undoes it. Functions that ask the system pass it the bytes and decode any name it
 * gives back, so an escaped byte reaches the disk unchanged. RecoverFileName and FileNameOfUrl
 * bring names from a dialog or a URL into the same form.
 */
#include "ui/document/FileNames.h"

#include <cstdlib>
#include <dirent.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QStringList>

namespace {

constexpr char16_t kEscapeBase = 0xDC00;  // + the byte, for bytes 0x80..0xFF

bool IsEscape(char32_t c) { return c >= 0xDC80 && c <= 0xDCFF; }

// Length of the well-formed UTF-8 sequence at `i` and its code point; 0 when
// the byte there starts none (overlong forms and surrogates are not UTF-8).
int Utf8Sequence(const QByteArray& bytes, qsizetype i, char32_t& code) {
    const auto at = [&](qsizetype k) { return static_cast<unsigned char>(bytes[k]); };
    const unsigned char lead = at(i);
    int length = 0;
    char32_t min = 0;
    if (lead < 0x80) {
        code = lead;
        return 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, code = lead & 0x1F, min = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, code = lead & 0x0F, min = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, code = lead & 0x07, min = 0x10000;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the name is refused here, which also keeps at() inside the
    // array.
    if (i + length > bytes.size()) return 0;
    for (int k = 1; k < length; ++k) {
        const unsigned char next = at(i + k);
        if ((next & 0xC0) != 0x80) return 0;
        code = (code << 6) | (next & 0x3F);
    }
    // The lead byte alone cannot rule out E0 80 80, which gives 0, below 0x800. ED B2 80 would
    // give U+DC80, the escape for byte 0x80; refusing it makes three escapes of it and keeps the
    // way back unambiguous.
    if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    return length;
}

void AppendUtf8(QByteArray& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

QString CurrentFolder() {
    // With a null buffer getcwd allocates the result by malloc, so it is released with free.
    std::unique_ptr<char, decltype(&std::free)> cwd(::getcwd(nullptr, 0), &std::free);
    return cwd ? FileNameFromBytes(QByteArray(cwd.get())) : QStringLiteral("/");
}

// The entry of `folder` that Qt shows as `shown`, when exactly one does.
QString EntryShownAs(const QString& folder, const QString& shown) {
    // An empty folder stands for the root: RecoverFileName has an empty path when it reaches the
    // first part after the leading slash.
    DIR* dir = ::opendir(FileNameBytes(folder.isEmpty() ? QStringLiteral("/") : folder).constData());
    if (!dir) return shown;
    QString found;
    int matches = 0;
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray bytes(entry->d_name);
        // The comparison uses Qt's own lossy decoding, the one that produced `shown`. Names ending
        // in FE and in FF both decode to U+FFFD there, so they count as two matches and neither is
        // chosen.
        if (QFile::decodeName(bytes) == shown) {
            found = FileNameFromBytes(bytes);
            ++matches;
        }
    }
    ::closedir(dir);
    return matches == 1 ? found : shown;
}

}  // namespace

QString FileNameFromBytes(const QByteArray& bytes) {
    QString name;
    name.reserve(bytes.size());
    for (qsizetype i = 0; i < bytes.size();) {
        char32_t code = 0;
        const int length = Utf8Sequence(bytes, i, code);
        if (length == 0) {
            // Only this byte is escaped; the next is tried afresh as a lead. In 61 E9 62 the E9
            // asks for three bytes where two are left, so the name becomes a, U+DCE9, b. ASCII
            // never gets here, which keeps the result within U+DC80..U+DCFF.
            name += QChar(static_cast<char16_t>(kEscapeBase + static_cast<unsigned char>(bytes[i])));
            ++i;
            continue;
        }
        name += QString::fromUcs4(&code, 1);
        i += length;
    }
    return name;
}

QString FileNameFromBytes(const std::string& bytes) { return FileNameFromBytes(QByteArray::fromStdString(bytes)); }

QByteArray FileNameBytes(const QString& name) {
    QByteArray bytes;
    bytes.reserve(name.size());
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t unit = name[i].unicode();
        // Pairs are tested before escapes, because the low half of a real pair can lie in the
        // escape range: U+1F480 is D83D DC80, and its second unit must not become the byte 0x80.
        if (QChar::isHighSurrogate(unit) && i + 1 < name.size() && name[i + 1].isLowSurrogate()) {
            AppendUtf8(bytes, QChar::surrogateToUcs4(unit, name[i + 1].unicode()));
            ++i;
        } else if (IsEscape(unit)) {
            bytes += static_cast<char>(unit - kEscapeBase);
        } else if (QChar::isSurrogate(unit)) {
            AppendUtf8(bytes, 0xFFFD);  // no name decodes to it
        } else {
            AppendUtf8(bytes, unit);
        }
    }
    return bytes;
}

std::string LocalFileName(const QString& name) { return FileNameBytes(name).toStdString(); }

QString ReadableFileName(const QString& name) {
    QString shown;
    shown.reserve(name.size());
    for (const QChar c : name) {
        if (IsEscape(c.unicode()))
            shown += QStringLiteral("\\x") + QString::number(c.unicode() - kEscapeBase, 16).toUpper();
        else
            shown += c;
    }
    return shown;
}

QString AbsoluteFileName(const QString& name) {
    // Left empty, since joining it to the current folder would name that folder.
    if (name.isEmpty()) return name;
    // QDir::cleanPath works on the characters alone; the escapes pass unchanged.
    return QDir::cleanPath(name.startsWith(QLatin1Char('/')) ? name : CurrentFolder() + QLatin1Char('/') + name);
}

QString CanonicalFileName(const QString& name) {
    // realpath fails when a part of the path is missing, as for a file not yet saved; the name is
    // then only made absolute.
    std::unique_ptr<char, decltype(&std::free)> real(::realpath(FileNameBytes(name).constData(), nullptr), &std::free);
    return real ? FileNameFromBytes(QByteArray(real.get())) : AbsoluteFileName(name);
}

QString FolderOfFileName(const QString& name) {
    const QString absolute = AbsoluteFileName(name);
    const qsizetype slash = absolute.lastIndexOf(QLatin1Char('/'));
    // The slash is at 0 for a file directly in the root, where left(0) would be empty, and at -1
    // for an empty name; both give the root.
    return slash <= 0 ? QStringLiteral("/") : absolute.left(slash);
}

bool IsFolderName(const QString& name) {
    struct stat st {};
    return ::stat(FileNameBytes(name).constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool ExistsFileName(const QString& name) {
    struct stat st {};
    // stat follows links, so a link whose target is gone counts as not existing.
    return ::stat(FileNameBytes(name).constData(), &st) == 0;
}

QString RecoverFileName(const QString& shown) {
    if (!shown.contains(QChar::ReplacementCharacter)) return shown;
    const QStringList parts = shown.split(QLatin1Char('/'));
    QString path;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString& part = parts[i];
        const QString found = part.contains(QChar::ReplacementCharacter) ? EntryShownAs(path, part) : part;
        // The path grows from recovered parts, so each lookup opens the real folder. The first
        // part takes no slash; for an absolute name it is empty, and the next step puts the
        // leading slash back.
        path = i == 0 ? found : path + QLatin1Char('/') + found;
    }
    return path;
}

QString FileNameOfUrl(const QByteArray& encodedUrl) {
    static const QByteArray scheme = "file://";
    if (!encodedUrl.startsWith(scheme)) return {};
    QByteArray rest = encodedUrl.mid(scheme.size());
    const qsizetype slash = rest.indexOf('/');
    if (slash < 0) return {};
    const QByteArray host = rest.left(slash);
    if (!host.isEmpty() && host != "localhost") return {};  // another machine's file
    rest = rest.mid(slash);
    const qsizetype end = rest.indexOf('?') >= 0 ? rest.indexOf('?') : rest.indexOf('#');
    if (end >= 0) rest.truncate(end);
    // Decoding comes after the cut, so an escaped %3F or %23 stays part of the name.
    return FileNameFromBytes(QByteArray::fromPercentEncoding(rest));
}
