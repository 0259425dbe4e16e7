#pragma once
// A folder of a test's own, with the files a bench keeps: a profile of three parts, two of
// them with bin tables, the state file naming it, bench settings, earlier exports and a
// recording journal, so that every operation replaces a file that is there. It can be put
// back as it was made, at the same path, byte for byte.
#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <map>

// Files by their path in the folder.
using Files = std::map<QString, QByteArray>;

class WorkFolder {
public:
    WorkFolder();

    bool isValid() const { return m_root.isValid(); }
    // The folder's path with every symbolic link resolved, as strace names files.
    const QString& path() const { return m_path; }
    QString path(const QString& name) const { return m_path + u'/' + name; }
    QString statePath() const { return path(QStringLiteral("RLC_Data/1.dat")); }
    QString profilePath() const { return path(QStringLiteral("parts.hex1")); }

    // Every file below the folder, hidden ones included.
    Files files() const;
    // Every file as it was made, and nothing else.
    void reset() const;

private:
    QTemporaryDir m_root;
    QString m_path;
    Files m_made;
};

// A temporary file a replacement left behind, by its name: ".NAME.XXXXXX.tmp".
bool IsLeftover(const QString& path);
