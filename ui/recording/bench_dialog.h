#pragma once
#include "store/bench_settings.h"

#include <QDialog>

class QLabel;
class QLineEdit;

namespace recording {

// The small window for what the database records about the bench: the lot in work, the
// station's and operator's names and the database; and how a recording that takes one row
// per part tells parts apart, where the part's defaults do not suit. It offers the settings it is shown and
// hands back the ones the user confirms, once they can be kept.
class BenchDialog : public QDialog {
    Q_OBJECT
public:
    // The defaults show in empty fields: the names the computer gives and the database used
    // when none is named.
    struct Defaults {
        QString station;
        QString operatorName;
        QString database;
    };

    explicit BenchDialog(QWidget* parent);

    // Fills the fields and opens the window without waiting for it.
    void offer(const store::BenchSettings& settings, const Defaults& defaults);

signals:
    void settingsChosen(const store::BenchSettings& settings);

private:
    void confirm();
    // What the capture fields say, or why they cannot be taken.
    QString takeCaptureFields(store::BenchSettings& settings) const;

    store::BenchSettings m_offered; // what was offered, kept where no field changes it
    QLineEdit* m_lot = nullptr;
    QLineEdit* m_station = nullptr;
    QLineEdit* m_operator = nullptr;
    QLineEdit* m_database = nullptr;
    QLineEdit* m_presence = nullptr;
    QLineEdit* m_settle = nullptr;
    QLineEdit* m_settleTolerance = nullptr;
    QLabel* m_problem = nullptr;
};

} // namespace recording
