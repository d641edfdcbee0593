/*
 * Wraps one widget in a layout whose margins follow the app's insets as they change.
 */
#include "AppSafeArea.h"

#include "MyApp.h"

#include <QVBoxLayout>

AppSafeArea::AppSafeArea(QWidget *child, QWidget *parent) : QWidget(parent), m_child(child)
{
    setObjectName(QStringLiteral("AppSafeArea"));
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    if (m_child)
        layout->addWidget(m_child);
    applyInsets();
    if (MyApp *app = MyApp::instance())
        connect(app, &MyApp::insetsChanged, this, &AppSafeArea::applyInsets);
}

void AppSafeArea::applyInsets()
{
    // Without a MyApp instance the insets count as zero, so the widget can still be laid out.
    const QMargins m = MyApp::instance() ? MyApp::instance()->insets() : QMargins();
    layout()->setContentsMargins(MyApp::pageInsets(m));
}
