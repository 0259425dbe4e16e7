#pragma once
#include "recording/log_export.h"
#include "ui/panel/built_on_first_use.h"

#include <QObject>
#include <QString>

class QFileDialog;
class QWidget;

namespace recording {

// The window's part of an export: a save dialog that proposes a dated file in the user's
// documents, and the writing of the table's rows with a progress dialog for long tables.
// The dialog is one object the tests answer like a user ("ExportDialog"), built the first
// time a file is asked for.
class TableExport : public QObject {
    Q_OBJECT
public:
    explicit TableExport(QWidget* window);

    // The file the user chose, with the given extension; empty when cancelled.
    QString chooseFile(const QString& extension);
    // Runs an export of gridRows rows (headers in row 0), the progress dialog following it;
    // false, and the reason in failure, when a cell or the file could not be written.
    bool write(int gridRows, const std::function<void(const ExportProgress&)>& exporting, QString& failure);

signals:
    // The save dialog was built, the first time a file was asked for.
    void partBuilt(QWidget* part);

private:
    QWidget* m_window;
    panel::BuiltOnFirstUse<QFileDialog> ExportDialog;
};

} // namespace recording
