#pragma once
// What every catalogue screen and editor state tells its widget: a long step
// under "app.Processing", a text for the red snack bar, a list that could not
// be read.

#include <QObject>
#include <QString>

class CatalogueState : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

signals:
    // A long step starts (true) or ends (false).
    void processing(bool on);
    void message(const QString &text);
    void loadFailed(const QString &message);
};
