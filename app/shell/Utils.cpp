/*
 * Provides awaitable message boxes and pauses, and the check for a second back press.
 */
#include "Utils.h"

#include "MyApp.h"
#include "DialogResult.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <qcorosignal.h>
#include <qcorotimer.h>

namespace Utils {

QCoro::Task<void> showMessageDialog(QWidget *context, QString message, QString title, QString button)
{
    QWidget *parent = context ? context->window() : static_cast<QWidget *>(MyApp::instance());
    QPointer<QMessageBox> box = new QMessageBox(parent);
    box->setObjectName(QStringLiteral("MessageDialog"));
    box->setWindowTitle(title);
    box->setText(QStringLiteral("<b>%1</b>").arg(title.toHtmlEscaped()));
    // Escaped because the box renders rich text; a "<" in the message could otherwise start a tag.
    box->setInformativeText(message.toHtmlEscaped());
    box->setTextFormat(Qt::RichText);
    box->setIcon(QMessageBox::NoIcon);
    box->addButton(button.isEmpty() ? qtTrId("app.OK") : button, QMessageBox::AcceptRole);
    co_await dialogs::run(box.data());
}

QCoro::Task<void> sleepMs(int ms)
{
    // The timer is part of the coroutine's state, so it lives through the wait.
    QTimer t;
    t.setSingleShot(true);
    t.start(ms);
    co_await t;
}

bool backPressExits(QDateTime &lastPress)
{
    const QDateTime now = QDateTime::currentDateTime();
    // A press 2000 ms after the remembered one quits; one at 2001 ms is remembered as a new first
    // press.
    if (lastPress.isValid() && lastPress.msecsTo(now) <= 2000) {
        QApplication::quit();
        return true;
    }
    lastPress = now;
    return false;
}

} // namespace Utils
