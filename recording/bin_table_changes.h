#pragma once
#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

namespace recording {

// The changes of a profile's bin tables that go with one change of the profile file: the
// table of a renamed part follows it, a deleted part's table goes, save-as takes them all
// along. Only the profile says which part a table belongs to, so profile and tables must
// change together, while the disk takes one file at a time. So the changes are written
// down in the tables' folder (".pending-table-changes" in P.hex1.bins), with a digest of
// the profile they belong to, before the profile is replaced; then the profile is replaced,
// then the tables are changed, then the record is struck out.
//
// A crash, or a failure, may stop this anywhere. Whoever opens the profile next settles what
// was written down: where the profile holds the content the changes were written down with,
// it was replaced, and the changes are made now; where it does not, it never was, no table
// was touched either, and the record is dropped. Either way the tables follow the parts the
// profile names, and the user is told.
class BinTableChanges {
public:
    explicit BinTableChanges(QString profilePath);

    // The table file, by its name in the tables' folder, is to hold the content.
    void put(const QString& fileName, const QByteArray& content);
    // The table file is to go.
    void remove(const QString& fileName);
    bool isEmpty() const { return m_steps.empty(); }
    const QString& profilePath() const { return m_profilePath; }

    // Before the profile is replaced with newProfile. FileError when they cannot be written
    // down; the profile must then stay as it is.
    void writeDown(const QByteArray& newProfile) const;
    // After the profile was replaced: the tables are changed and the record struck out.
    // FileError when a change cannot be made; the record then stays for the next opening.
    void make() const;

    // What became of changes written down beside the profile that were never struck out, in
    // words for the user; nothing when there were none.
    static std::optional<QString> Settle(const QString& profilePath);

private:
    struct Step {
        QString fileName;
        std::optional<QByteArray> content; // none: the file goes
    };

    QString recordPath() const;
    QByteArray record(const QByteArray& profileDigest) const;
    // The steps the record holds, and the digest of the profile they belong to; nothing for
    // a record that is not one.
    std::optional<QByteArray> read(const QByteArray& record);

    QString m_profilePath;
    std::vector<Step> m_steps;
};

} // namespace recording
