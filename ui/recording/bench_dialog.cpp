/*
 * A modal window with seven text fields for the bench settings: the lot, station, operator and
 * database names, and the three figures by which one-row-per-part capture tells parts apart. offer
 * copies given settings into the fields and opens the window without blocking. OK runs confirm,
 * which starts from the offered settings, takes the name fields trimmed, parses the capture fields
 * with takeCaptureFields and then checks the whole with BenchSettingsProblem. The first problem
 * found is shown in red under the form and the window stays open. Only settings that pass both
 * checks close the window and are emitted with settingsChosen.
 */
#include "ui/recording/bench_dialog.h"

#include "recording/capture_mode.h"
#include "recording/row_numbers.h"
#include "session/capture_rule.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace recording {
namespace {

constexpr int kFieldWidth = 420;
// The tag by which the translating client leaves a widget's text alone: the fields hold the
// user's values, not texts of the program.
constexpr int kUntranslatedTag = -799;

// Builds one captioned row of the form. The object names let each caption and field be found by
// name, and the tag keeps the user's text in the field from being translated.
QLineEdit* field(QFormLayout* form, const char* captionName, const char16_t* caption, const char* editName)
{
    auto* label = new QLabel(QString::fromUtf16(caption));
    label->setObjectName(captionName);
    auto* edit = new QLineEdit;
    edit->setObjectName(editName);
    edit->setMinimumWidth(kFieldWidth);
    edit->setProperty("tag", kUntranslatedTag);
    form->addRow(label, edit);
    return edit;
}

QPushButton* pushButton(const char* name, const char16_t* caption)
{
    auto* button = new QPushButton(QString::fromUtf16(caption));
    button->setObjectName(name);
    return button;
}

} // namespace

BenchDialog::BenchDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName("BenchDialog");
    // Window-modal blocks input to the parent window only; offer opens it with open(), so the
    // caller returns at once and the result comes by signal.
    setWindowModality(Qt::WindowModal);
    auto* form = new QFormLayout;
    m_lot = field(form, "BenchLotCaption", u"Партия", "BenchLotEdit");
    m_station = field(form, "BenchStationCaption", u"Рабочее место", "BenchStationEdit");
    m_operator = field(form, "BenchOperatorCaption", u"Оператор", "BenchOperatorEdit");
    m_database = field(form, "BenchDatabaseCaption", u"База данных", "BenchDatabaseEdit");
    m_presence = field(form, "BenchPresenceCaption", u"Порог присутствия детали (Ом, Гн, Ф)", "BenchPresenceEdit");
    m_settle = field(form, "BenchSettleCaption", u"Измерений до установки", "BenchSettleEdit");
    m_settleTolerance =
        field(form, "BenchSettleToleranceCaption", u"Разброс установившихся измерений, %", "BenchSettleToleranceEdit");
    // The problem line is tagged like the fields because its text is built from the user's input,
    // and it stays hidden until confirm finds something wrong.
    m_problem = new QLabel;
    m_problem->setObjectName("BenchProblem");
    m_problem->setProperty("tag", kUntranslatedTag);
    m_problem->setWordWrap(true);
    m_problem->setStyleSheet(QStringLiteral("color: #c00000;"));
    m_problem->hide();

    QPushButton* ok = pushButton("BenchOkButton", u"ОК");
    ok->setDefault(true);
    QPushButton* cancel = pushButton("BenchCancelButton", u"Отмена");
    // OK goes through confirm rather than accept, so input that cannot be kept leaves the window
    // open for correction.
    connect(ok, &QPushButton::clicked, this, &BenchDialog::confirm);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(m_problem);
    layout->addLayout(buttons);
}

void BenchDialog::offer(const store::BenchSettings& settings, const Defaults& defaults)
{
    // The offered settings are kept whole so that confirm can start from them and carry over what
    // no field edits, such as the capture mode.
    m_offered = settings;
    m_lot->setText(settings.lot);
    m_station->setText(settings.station);
    // Placeholders show the defaults used when a field is left empty; the lot has no default, so
    // it has none.
    m_station->setPlaceholderText(defaults.station);
    m_operator->setText(settings.operatorName);
    m_operator->setPlaceholderText(defaults.operatorName);
    m_database->setText(settings.database);
    m_database->setPlaceholderText(defaults.database);
    // Unset figures show as empty fields: with no settle readings set the field is empty and its
    // placeholder shows kDefaultSettleReadings.
    const auto shown = [](const auto& value) { return value ? recording::NumberText(double(*value)) : QString(); };
    m_presence->setText(shown(settings.presence));
    m_settle->setText(shown(settings.settleReadings));
    m_settle->setPlaceholderText(QString::number(session::kDefaultSettleReadings));
    m_settleTolerance->setText(shown(settings.settleTolerancePct));
    // A problem from an earlier offering is hidden again so that the window opens clean.
    m_problem->hide();
    open();
    m_lot->setFocus();
}

void BenchDialog::confirm()
{
    // What the window sets elsewhere (the capture) stays as offered.
    store::BenchSettings chosen = m_offered;
    // Trimming turns a field of spaces into an empty name, which the settings then treat as not
    // named.
    chosen.database = m_database->text().trimmed();
    chosen.station = m_station->text().trimmed();
    chosen.operatorName = m_operator->text().trimmed();
    chosen.lot = m_lot->text().trimmed();
    // The capture fields are checked before the settings as a whole, and the first problem found
    // is the only one shown.
    QString problem = takeCaptureFields(chosen);
    if (problem.isEmpty())
        problem = store::BenchSettingsProblem(chosen);
    if (!problem.isEmpty()) {
        m_problem->setText(problem);
        m_problem->show();
        return;
    }
    // The window closes before the settings go out, so whoever receives settingsChosen finds it
    // already accepted.
    accept();
    emit settingsChosen(chosen);
}

// An empty field leaves its setting to the part.
QString BenchDialog::takeCaptureFields(store::BenchSettings& settings) const
{
    // Each capture field follows the same rule: empty gives no value, text that parses gives the
    // value, and text that does not parse returns a message at once, before the later fields are
    // read. For example "0" or "abc" in the presence field yields the presence message quoting
    // that text.
    const QString presence = m_presence->text().trimmed();
    settings.presence = presence.isEmpty() ? std::nullopt : PresenceOfText(presence);
    if (!presence.isEmpty() && !settings.presence)
        return QStringLiteral("The presence level is a value above 0 in Ω, H or F, such as 1e-8, not '%1'.")
            .arg(presence);
    const QString settle = m_settle->text().trimmed();
    settings.settleReadings = settle.isEmpty() ? std::nullopt : SettleReadingsOfText(settle);
    if (!settle.isEmpty() && !settings.settleReadings)
        return QStringLiteral("The readings a part settles on are a number from %1 to %2, not '%3'.")
            .arg(kFewestSettleReadings)
            .arg(kMostSettleReadings)
            .arg(settle);
    const QString tolerance = m_settleTolerance->text().trimmed();
    settings.settleTolerancePct = tolerance.isEmpty() ? std::nullopt : SettleToleranceOfText(tolerance);
    if (!tolerance.isEmpty() && !settings.settleTolerancePct)
        return QStringLiteral("The settled readings' spread is a percentage above 0 and below 100, not '%1'.")
            .arg(tolerance);
    // An empty message tells confirm that all three fields were taken.
    return {};
}

} // namespace recording
