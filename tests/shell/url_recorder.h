#pragma once
// Stands in for the desktop's "open with the default application": what the window asks to
// open is kept, and nothing is opened.
#include <QList>
#include <QObject>
#include <QUrl>

class UrlRecorder : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void open(const QUrl& url) { opened << url; }
};
