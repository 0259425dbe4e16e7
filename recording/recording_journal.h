#pragma once
#include "recording/log_cell.h"
#include "recording/log_cell_text.h"

#include <QDateTime>
#include <QFile>
#include <QString>
#include <QStringList>

#include <array>

namespace recording {

// A CSV file that receives every logged row the moment it is logged, so that a crash or a
// power cut loses at most the row being written. One file per recording start, named
// after the start time ("recording_2024-05-17_14-03-09.csv", with "_2", "_3"... when a
// file of that name exists), in UTF-8 with byte-order mark. It has every column a file of
// rows may have (kJournalColumns): each row its ten cells as the log shows them, its time,
// its verdict's word, an empty event, its numbers, and the part it was taken for with the
// nominal and the verdict's limits it was judged against, so that a lot can be told again
// from the journal alone. Moments that are no reading (the link went, the meter fell
// silent) are lines of their own: ten empty cells, the time, no verdict, what happened, and
// no numbers. So is every change of the bin table in force (bins::BinTableEvent), with the
// number and name of the part it belongs to. Every line is handed to the
// disk before the call returns. Failures come as FileError; a file removed while it is
// written (its folder deleted) is one too, since nothing written to it could be read again.
//
// Journals of earlier versions held the verdict's code (0 to 4) in the Verdict column;
// the readers of journals take the verdict from the numeric column "verdict", which has
// always held its word.
class RecordingJournal {
public:
    // Where the journals are kept: "journal" beside the state file.
    static QString defaultFolder();

    // The table's ten column titles head the journal's first line.
    RecordingJournal(const QString& folder, const QDateTime& start, const QStringList& tableTitles);

    const QString& path() const { return m_path; }
    // Whether a line follows the titles.
    bool hasLines() const { return m_wholeBytes > m_titles.size(); }

    void appendRow(const LogRow& row, const LogDisplayTexts& texts);
    // The part where the event concerns one.
    void appendEvent(const QDateTime& when, const QString& event, const PartInForce& part = {});

    // Writes on after a failure: in the same file, cut back to its last line known whole on
    // the disk, so that a line torn by the failure goes; or, where that file is gone or is
    // shorter than what was written (not the file written any more), in a file made as at
    // the start (its name again when free), its titles first.
    void reopen();

private:
    void create();
    void begin();
    void writeDurably(const QByteArray& bytes);
    [[noreturn]] void fail(const QString& what) const;
    [[noreturn]] void failWithSystemReason(const QString& what) const;

    QString m_folder;
    QDateTime m_start;
    QByteArray m_titles; // the byte-order mark and the line of titles
    QString m_path;
    QFile m_file;
    qint64 m_wholeBytes = 0; // the file's bytes up to its last line synced
};

} // namespace recording
