/*
 * Builds the main window's set of translatable lexicons and connects them to a translation engine.
 * The constructor creates eight lexicons. Each one gets the shared owner string, a name spelled
 * exactly like its member, and a fixed list of Russian texts. bindTo later gives every one of
 * those eight lexicons the same LexiconTranslator engine, so the lexicons already exist, with
 * their texts, before any engine is attached to them.
 */
#include "localisation/main_lexicons.h"

namespace localisation {

// All eight lexicons receive the same owner. Each is named by a string identical to its member
// name, and its texts are given in the order listed. Some lists contain empty texts: D2 has one,
// Dlang2 has two and D3 has eight. Several D4 texts have %1, %2 or %3 markers. In one of them, the
// database text, %3 comes before %2 in the sentence; QString::arg fills the lowest number first,
// wherever the marker stands, so the order of the arguments follows the numbers, not their
// position.
MainLexicons::MainLexicons(const QString& owner) :
    Dlang_connect(owner, QStringLiteral("Dlang_connect"),
                  {QStringLiteral("Подключить"), QStringLiteral("Отключить"), QStringLiteral("Подключаемся..."),
                   QStringLiteral("Нет подключения"), QStringLiteral("Подключено"), QStringLiteral("Отключено"),
                   QStringLiteral("Ошибка сканирования!!")}),
    Dlang1(owner, QStringLiteral("Dlang1"),
           {QStringLiteral("М"), QStringLiteral("к"), QStringLiteral("м"), QStringLiteral("мк"), QStringLiteral("н"),
            QStringLiteral("п")}),
    Dlang2(owner, QStringLiteral("Dlang2"),
           {QStringLiteral("Последовательная"), QStringLiteral("Параллельная"), QStringLiteral("S"),
            QStringLiteral("P"), QString(), QString()}),
    Dlang3(owner, QStringLiteral("Dlang3"),
           {QStringLiteral("Гц"), QStringLiteral("Вскз"), QStringLiteral("В"), QStringLiteral("Ом"),
            QStringLiteral("Гн"), QStringLiteral("Ф"), QStringLiteral("скз"), QStringLiteral("п-п")}),
    D1(owner, QStringLiteral("D1"),
       {QStringLiteral("Профиль"), QStringLiteral("Запись данных"), QStringLiteral("Стоп"), QStringLiteral("Пусто"),
        QStringLiteral("Файл успешно создан!"), QStringLiteral("Неудача!"), QStringLiteral("Данные эталона"),
        QStringLiteral("ru"), QStringLiteral("Пуск")}),
    D2(owner, QStringLiteral("D2"),
       {QString(), QStringLiteral("Позиция"), QStringLiteral("Время"), QStringLiteral("Основной"),
        QStringLiteral("Дополнительн."), QStringLiteral("Схема"), QStringLiteral("Частота"), QStringLiteral("Уровень"),
        QStringLiteral("Брак"), QStringLiteral("Основ.% откл."), QStringLiteral("Допол.% откл."),
        QStringLiteral("Наименование"), QStringLiteral("Основн. эталон"), QStringLiteral("Дополн.эталон"),
        QStringLiteral("Нач.позиция"), QStringLiteral("Интервал")}),
    D3(owner, QStringLiteral("D3"),
       {QStringLiteral("п"), QStringLiteral("о"), QStringLiteral("ПН"), QStringLiteral("+"), QStringLiteral("-"),
        QStringLiteral("сек"), QString(), QString(), QString(), QString(), QString(), QString(), QString(), QString()}),
    D4(owner, QStringLiteral("D4"),
       {QStringLiteral("Журнал записи: "),
        QStringLiteral("Журнал не ведётся: "),
        QStringLiteral("Файл CSV записан: "),
        QStringLiteral("Не удалось записать файл: "),
        QStringLiteral("Файл Excel записан: "),
        QStringLiteral("Нет программы для открытия файла: "),
        QStringLiteral("Путь профиля слишком длинный, при следующем запуске профиль не откроется: "),
        QStringLiteral("Сначала создайте или откройте профиль."),
        QStringLiteral("Тренд"),
        QStringLiteral("Нет доступа к %1. Установите правило udev для адаптера (оно входит в пакет программы), "
                       "затем отключите и снова подключите адаптер; или войдите в группу %2 и войдите в "
                       "систему заново."),
        QStringLiteral("%1 занят другой программой. Закройте её, и программа подключится сама."),
        QStringLiteral("Адаптер на %1 отключён. Программа подключится снова, когда он вернётся."),
        QStringLiteral("Не удаётся открыть %1: %2"),
        QStringLiteral("Нет измерений от прибора %1 с. Проверьте, что прибор включён и находится рядом с "
                       "адаптером."),
        QStringLiteral("Измерения поступают снова."),
        QStringLiteral("Файл состояния не прочитан: "),
        QStringLiteral("База измерений не ведётся: "),
        QStringLiteral("Партия и база данных"),
        QStringLiteral("Настройки рабочего места не прочитаны: "),
        QStringLiteral("Настройки рабочего места не сохранены: "),
        QStringLiteral("Запись в %1 не завершилась вовремя: адаптер перестал принимать данные. Отключите адаптер "
                       "и подключите его снова."),
        QStringLiteral("Ошибка порта адаптера %1: %2. Если связь не восстановится, отключите адаптер и "
                       "подключите его снова."),
        QStringLiteral("Измерения отправляются в базу данных %1. Ждут отправки: %2."),
        QStringLiteral("База данных %1 недоступна; запись продолжается, измерения ждут в локальной базе, пока она "
                       "не ответит. Ждут отправки: %3. Причина: %2"),
        QStringLiteral("База данных %1 снова отвечает. Ждут отправки: %2."),
        QStringLiteral("Измерения не отправляются на сервер: "),
        QStringLiteral("Отправка измерений на сервер приостановлена: "),
        QStringLiteral("Все измерения переданы в базу данных %1."),
        QStringLiteral("Ждут отправки до следующего запуска: %1. Они хранятся в %2 и будут отправлены в %3, "
                       "когда программа запустится снова."),
        QStringLiteral("Сортировка по бинам"),
        QStringLiteral("Бин"),
        QStringLiteral("Режим"),
        QStringLiteral("Нижний"),
        QStringLiteral("Верхний"),
        QStringLiteral("Втор. нижний"),
        QStringLiteral("Втор. верхний"),
        QStringLiteral("Бин AUX"),
        QStringLiteral("Добавить бин"),
        QStringLiteral("Удалить бин"),
        QStringLiteral("Импорт…"),
        QStringLiteral("Экспорт…"),
        QStringLiteral("Сбросить счёт"),
        QStringLiteral("Последнее измерение"),
        QStringLiteral("Нет таблицы бинов: измерения не сортируются."),
        QStringLiteral("Таблицы бинов (*.csv)"),
        QStringLiteral("Таблица бинов не прочитана: "),
        QStringLiteral("Таблица бинов не сохранена: "),
        QStringLiteral("Таблица бинов записана: "),
        QStringLiteral("Отчёт о партии записан: "),
        QStringLiteral("Отчёт о партии не записан: "),
        QStringLiteral("Нечего включить в отчёт: сначала запишите партию."),
        QStringLiteral("база измерений не сохранила запись целиком (см. выше)."),
        QStringLiteral("Деталь снята, не успев установиться: её строка не записана. Установите её снова."),
        QStringLiteral("Строка %1 уже хранила деталь этой записи; теперь в ней новая."),
        QStringLiteral("Номинал не задаёт порог присутствия детали: взят порог пустой оснастки %1. Другой задаётся "
                       "в окне стенда (rlc-record: --presence)."),
        QStringLiteral("Оснастка пуста: установите деталь"),
        QStringLiteral("Деталь устанавливается…"),
        QStringLiteral("Деталь принята: %1"),
        QStringLiteral("Профиль и таблицы бинов: "),
        QStringLiteral(". Измерения продолжают записываться в остальные файлы; когда запись туда снова станет "
                       "возможна (место на диске освобождено, носитель возвращён или запись разрешена), следующее "
                       "измерение будет записано и туда, а пропуск отмечен."),
        QStringLiteral("Журнал записи снова пишется, пропуск отмечен: "),
        QStringLiteral("База измерений снова пишется, пропуск отмечен: ")})
{
}

// Hands the engine to every lexicon the constructor creates, one at a time. If a lexicon is added
// to the constructor but not to the list here, it never gets the engine.
void MainLexicons::bindTo(LexiconTranslator* engine)
{
    // The braced list contains pointers to the eight members, in the same order the constructor
    // initialises them.
    for (TDesignedLexicon* lexicon : {&Dlang_connect, &Dlang1, &Dlang2, &Dlang3, &D1, &D2, &D3, &D4})
        lexicon->setLangManEngine(engine);
}

} // namespace localisation
