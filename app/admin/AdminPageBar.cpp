/*
 * Builds the coloured title band of an administration page and stacks the page under it. The
 * constructor lays out the back arrow and the stretching title, and later buttons are appended
 * after them in the order they are added. The frame function then puts the bar, the optional strip
 * and the body into the page's layout.
 */
#include "AdminPageBar.h"

#include "shell/BackgroundApp.h"
#include "shell/DynamicThemeManager.h"
#include "shell/Icons.h"
#include "shell/Navigator.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

AdminPageBar::AdminPageBar(const QString &title, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("adminPageBar"));
    // A QWidget subclass paints its style sheet background only with this attribute set. The
    // object name in the rule keeps the colour off the child widgets.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#adminPageBar { background: %1; }")
                      .arg(DynamicThemeManager::instance().colors().primary.name()));
    m_layout = new QHBoxLayout(this);
    m_layout->setContentsMargins(8, 6, 8, 6);
    m_back = new QToolButton(this);
    m_back->setObjectName(QStringLiteral("backButton"));
    m_back->setAutoRaise(true);
    m_back->setIcon(Icons::icon(QStringLiteral("arrow_back"), Qt::white, 24));
    m_back->setIconSize(QSize(24, 24));
    m_back->setToolTip(qtTrId("shell.Back"));
    m_back->setAccessibleName(qtTrId("shell.Back"));
    connect(m_back, &QToolButton::clicked, this, [this] { closeRoute(this); });
    auto *caption = new QLabel(title, this);
    caption->setObjectName(QStringLiteral("pageTitle"));
    caption->setAccessibleName(title);
    caption->setStyleSheet(QStringLiteral("color: white; font-size: 16pt; font-weight: bold;"));
    m_layout->addWidget(m_back);
    // The title takes all spare width, which pushes the buttons added later to the right edge.
    m_layout->addWidget(caption, 1);
}

QToolButton *AdminPageBar::addAction(const QString &icon, const char *tooltipId, std::function<void()> action)
{
    auto *b = new QToolButton(this);
    b->setAutoRaise(true);
    b->setIcon(Icons::icon(icon, Qt::white, 24));
    b->setIconSize(QSize(24, 24));
    b->setToolTip(qtTrId(tooltipId));
    b->setAccessibleName(qtTrId(tooltipId));
    // The untranslated id serves as object name, so a button can be found in whatever language is
    // shown.
    b->setObjectName(QString::fromLatin1(tooltipId));
    connect(b, &QToolButton::clicked, this, [action] { action(); });
    m_layout->addWidget(b);
    return b;
}

// The page must have no layout yet, as this one becomes its own. Only the body's frame stretches;
// that frame is returned.
QWidget *adminPageFrame(QWidget *page, AdminPageBar *bar, QWidget *body, QWidget *underBar)
{
    auto *outer = new QVBoxLayout(page);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(bar);
    if (underBar)
        outer->addWidget(underBar);
    auto *frame = new BackgroundApp(body, page);
    outer->addWidget(frame, 1);
    return frame;
}
