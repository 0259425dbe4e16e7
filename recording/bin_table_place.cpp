/*
 * Maps a profile path and a part name to the bin table file: the folder is the profile path plus
 * ".bins", and the file is the escaped part name plus ".csv". Work without a profile uses one
 * fixed file under the state file's default folder.
 */
#include "recording/bin_table_place.h"

#include "recording/state_file.h"

#include <QDir>

namespace recording {
namespace {

constexpr char16_t kFirstPrintable = u' ';
constexpr char16_t kDelete = u'\x7f';
constexpr int kHexDigits = 2;
constexpr int kHexBase = 16;

// These characters are escaped wherever they stand; escaping "%" itself keeps two names from
// sharing a file.
bool refusedAnywhere(QChar character)
{
    return character.unicode() < kFirstPrintable || character.unicode() == kDelete
        || QStringView(u"%/\\:*?\"<>|").contains(character);
}

QString escaped(QChar character)
{
    // A ':' (code 0x3A) becomes "%3A" and a tab becomes "%09".
    return u'%' + QString::number(character.unicode(), kHexBase).toUpper().rightJustified(kHexDigits, u'0');
}

} // namespace

QString BinTableFolder(const QString& profilePath)
{
    return profilePath + QStringLiteral(".bins");
}

QString PartBinTablePath(const QString& profilePath, const QString& partName)
{
    return QDir(BinTableFolder(profilePath)).filePath(PartBinTableFileName(partName));
}

QString PartBinTableFileName(const QString& partName)
{
    return BinTableFileName(partName) + QStringLiteral(".csv");
}

QString SinglePartBinTablePath()
{
    return state_file::DefaultFolder() + QStringLiteral("/bins/current.csv");
}

QString BinTableFileName(const QString& partName)
{
    // No non-empty name yields a lone "%", because every "%" it writes is followed by two digits.
    if (partName.isEmpty())
        return QStringLiteral("%");
    QString name;
    for (qsizetype at = 0; at < partName.size(); ++at) {
        const QChar character = partName[at];
        const bool first = at == 0, last = at == partName.size() - 1;
        // A dot or space is escaped only at these ends: ".a." becomes "%2Ea%2E", while "a.b" stays
        // as it is.
        const bool special = refusedAnywhere(character) || (first && character == u'.')
            || (last && (character == u'.' || character == u' '));
        name += special ? escaped(character) : QString(character);
    }
    return name;
}

} // namespace recording
